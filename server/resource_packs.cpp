/*
 * Registers a GET route that reads a pack from disk on each request and replies with its bytes as
 * a zip.
 */
#include "resource_packs.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files/resource_pack.h"

namespace plumvale::server {

void ServeResourcePacks(httplib::Server& http, const std::string& dir) {
  if (dir.empty()) return;
  const std::filesystem::path root(dir);
  // Each group matches one path segment without a slash. The handler holds its own copy of root,
  // since it runs after this function has returned.
  http.Get(R"(/packs/([^/]+)/([^/]+))",
           [root](const httplib::Request& req, httplib::Response& res) {
             const std::string folder = req.matches[1];
             const std::string name = req.matches[2];
             std::ifstream in(root / folder / name, std::ios::binary);
             if (!platform::IsSafePackName(folder) || !platform::IsSafePackName(name) || !in) {
               // A refused name and a missing file get the same answer.
               res.status = 404;
               res.set_content("no such pack", "text/plain");
               return;
             }
             std::ostringstream bytes;
             bytes << in.rdbuf();
             res.set_content(bytes.str(), "application/zip");
           });
}

}  // namespace plumvale::server
