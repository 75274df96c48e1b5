#include "cross_promotion.h"

#include <httplib.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "server_storage.h"

namespace plumvale::server {

namespace {

bool PlainName(const std::string& name) {
  if (name.empty() || name.size() > 128 || name.find("..") != std::string::npos) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-'))
      return false;
  return true;
}

bool ReadFile(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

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
  http.Get("/mobile_xpromo/list.php",
           [root, secure, &storage](const httplib::Request& req, httplib::Response& res) {
             nlohmann::json asked = nlohmann::json::object();
             for (const char* key : {"from", "display", "platform", "data"})
               if (req.has_param(key)) asked[key] = req.get_param_value(key);
             Store(storage, "xpromo_list", asked.dump());
             const std::string platform = req.get_param_value("platform");
             std::string list;
             if (!(PlainName(platform) && ReadFile(root / ("list_" + platform + ".json"), list)) &&
                 !ReadFile(root / "list.json", list))
               list = "[]";
             const std::string base =
                 std::string(secure ? "https://" : "http://") + req.get_header_value("Host");
             for (std::size_t at = list.find("{base}"); at != std::string::npos;
                  at = list.find("{base}", at + base.size()))
               list.replace(at, 6, base);
             res.set_content(list, "application/json");
           });
  http.Get(R"(/mobile_xpromo/media/([A-Za-z0-9._-]+))",
           [root, &storage](const httplib::Request& req, httplib::Response& res) {
             const std::string name = req.matches[1];
             Store(storage, "xpromo_media", name);
             std::string bytes;
             if (!PlainName(name) || !ReadFile(root / "media" / name, bytes)) {
               res.status = 404;
               res.set_content("no such file", "text/plain");
               return;
             }
             res.set_content(bytes, ContentType(name));
           });
}

}  // namespace plumvale::server
