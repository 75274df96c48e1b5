#pragma once
// Resource packs served from a folder: GET /packs/<path> -> <dir>/<path>, where the path is a
// platform folder and a plain pack name ("Linux/episode_02").

#include <string>

namespace httplib {
class Server;
}

namespace plumvale::server {

// Adds the pack route; nothing when dir is empty.
void ServeResourcePacks(httplib::Server& http, const std::string& dir);

}  // namespace plumvale::server
