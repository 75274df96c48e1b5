#pragma once
// The promotion service the game asks which other game to promote, served from a folder:
//   GET /mobile_xpromo/list.php?from=&display=&platform=&data=   ->  <dir>/list_<platform>.json,
//       else <dir>/list.json, else "[]"; "{base}" in the file becomes this server's address
//   GET /mobile_xpromo/media/<name>                               ->  <dir>/media/<name>
// Every list request (its four fields) and every media request (its name) is stored as a report
// ("xpromo_list", "xpromo_media"), so tests see what the game asked for.

#include <string>

namespace httplib {
class Server;
}

namespace plumvale::server {

class ServerStorage;

// Adds the routes; nothing when dir is empty.
void ServeCrossPromotion(httplib::Server& http, ServerStorage& storage, const std::string& dir,
                         bool secure);

}  // namespace plumvale::server
