#include "fixture_pages.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace plumvale::server {

namespace {

// Only plain names: a page name never reaches outside the folder.
bool PlainName(const std::string& name) {
  if (name.empty() || name.size() > 200 || name.find("..") != std::string::npos) return false;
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

}  // namespace

void ServeFixturePages(httplib::Server& http, const std::string& dir) {
  if (dir.empty()) return;
  const std::filesystem::path root(dir);
  http.Get("/store/apps/details", [root](const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.get_param_value("id");
    std::string page;
    if (!PlainName(id) || !ReadFile(root / "store" / (id + ".html"), page)) {
      res.status = 404;
      res.set_content("no such app", "text/plain");
      return;
    }
    res.set_content(page, "text/html; charset=utf-8");
  });
}

}  // namespace plumvale::server
