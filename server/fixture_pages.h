#pragma once
// Pages the game reads from hosts outside the game server (the store's app page), served from
// a folder so tests and local runs need no outside host:
//   GET /store/apps/details?id=ID   ->  <dir>/store/ID.html

#include <string>

namespace httplib {
class Server;
}

namespace plumvale::server {

// Adds the page routes; nothing when dir is empty.
void ServeFixturePages(httplib::Server& http, const std::string& dir);

}  // namespace plumvale::server
