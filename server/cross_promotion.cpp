/*
 * Answers two GET routes from files that are read anew on each request, so edits show without a
 * restart. Each handler first records what was asked through Store, then checks the name with
 * PlainName before it becomes part of a path. The list also gets its "{base}" marks replaced with
 * the address the client used.
 */
#include "cross_promotion.h"

#include <httplib.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "server_storage.h"

#include "served_files.h"

namespace plumvale::server {

namespace {

constexpr std::size_t MAX_NAME = 128;

bool PlainName(const std::string& name) { return PlainFileName(name, MAX_NAME); }

// The comparison is case-sensitive, so "a.PNG" goes out as application/octet-stream.
std::string ContentType(const std::string& name) {
  const auto ext = std::filesystem::path(name).extension().string();
  if (ext == ".png") return "image/png";
  if (ext == ".mp4") return "video/mp4";
  if (ext == ".webm") return "video/webm";
  return "application/octet-stream";
}

void Store(ServerStorage& storage, const std::string& kind, const std::string& body) {
  try {
    storage.StoreReport(kind, body);
  } catch (const std::exception&) {
    // What was asked for is a record for tests; the reply goes out without it.
  }
}

}  // namespace

void ServeCrossPromotion(httplib::Server& http, ServerStorage& storage, const std::string& dir,
                         bool secure) {
  if (dir.empty()) return;
  const std::filesystem::path root(dir);
  // The handlers run after this function has returned, so root and secure are copied; storage is
  // held by reference and must outlive the server's use of them.
  http.Get("/mobile_xpromo/list.php", [root, secure, &storage](const httplib::Request& req,
                                                               httplib::Response& res) {
    nlohmann::json asked = nlohmann::json::object();
    for (const char* key : {"from", "display", "platform", "data"})
      if (req.has_param(key)) asked[key] = req.get_param_value(key);
    Store(storage, "xpromo_list", asked.dump());
    const std::string platform = req.get_param_value("platform");
    std::string list;
    // A refused platform name and an unreadable platform file both fall through to list.json.
    if (!(PlainName(platform) && ReadWholeFile(root / ("list_" + platform + ".json"), list)) &&
        !ReadWholeFile(root / "list.json", list))
      list = "[]";
    const std::string base =
        std::string(secure ? "https://" : "http://") + req.get_header_value("Host");
    // The search resumes behind the inserted text, so a Host value that itself contains "{base}"
    // cannot make the loop endless.
    for (std::size_t at = list.find("{base}"); at != std::string::npos;
         at = list.find("{base}", at + base.size()))
      list.replace(at, 6, base);
    res.set_content(list, "application/json");
  });
  http.Get(R"(/mobile_xpromo/media/([A-Za-z0-9._-]+))",
           [root, &storage](const httplib::Request& req, httplib::Response& res) {
             const std::string name = req.matches[1];
             // Stored before the lookup, so requests that end in 404 are recorded too.
             Store(storage, "xpromo_media", name);
             std::string bytes;
             if (!PlainName(name) || !ReadWholeFile(root / "media" / name, bytes)) {
               res.status = 404;
               res.set_content("no such file", "text/plain");
               return;
             }
             res.set_content(bytes, ContentType(name));
           });
}

}  // namespace plumvale::server
