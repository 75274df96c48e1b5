/*
 * Serves saved HTML pages from a folder, choosing the file by the request's id parameter and
 * reading it on each request.
 */
#include "fixture_pages.h"

#include <httplib.h>

#include <filesystem>

#include "served_files.h"

namespace plumvale::server {

namespace {

constexpr std::size_t MAX_NAME = 200;

bool PlainName(const std::string& name) { return PlainFileName(name, MAX_NAME); }

}  // namespace

void ServeFixturePages(httplib::Server& http, const std::string& dir) {
  if (dir.empty()) return;
  const std::filesystem::path root(dir);
  http.Get("/store/apps/details", [root](const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.get_param_value("id");
    std::string page;
    // An id of "a.b" reads store/a.b.html; a refused id and an unreadable file get the same 404.
    if (!PlainName(id) || !ReadWholeFile(root / "store" / (id + ".html"), page)) {
      res.status = 404;
      res.set_content("no such app", "text/plain");
      return;
    }
    res.set_content(page, "text/html; charset=utf-8");
  });
}

}  // namespace plumvale::server
