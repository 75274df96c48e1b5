#pragma once
// The endpoints of the services around the game, served locally so the whole path runs without
// the outside services: the analytics upload (PUT /api/appevent, one event body per request) and
// the crash reports (POST /1/classes/CrashReport).
// Each accepted report is stored as received.

namespace httplib {
class Server;
}

namespace plumvale::server {

class ServerStorage;

// An analytics body larger than this is refused for good (413).
inline constexpr unsigned long MAX_REPORT_BYTES = 64 * 1024;

void ServeServiceReports(httplib::Server& http, ServerStorage& storage);

}  // namespace plumvale::server
