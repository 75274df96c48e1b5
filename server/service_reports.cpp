#include "service_reports.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "server_storage.h"

namespace plumvale::server {

namespace {

void Answer(httplib::Response& res, int status, const char* error) {
  res.status = status;
  nlohmann::json reply = {{"status", status < 400 ? "ok" : "refused"}, {"error", nullptr}};
  if (error) reply["error"] = error;
  res.set_content(reply.dump(), "application/json");
}

// The device a report names, so that it counts against that device's daily rows.
std::string ReportDevice(const nlohmann::json& body, const char* key) {
  auto it = body.find(key);
  return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void ServeServiceReports(httplib::Server& http, ServerStorage& storage) {
  http.Put("/api/appevent", [&storage](const httplib::Request& req, httplib::Response& res) {
    if (req.get_header_value("x-api-key").empty()) return Answer(res, 401, "no api key");
    if (req.body.size() > MAX_REPORT_BYTES) return Answer(res, 413, "event too large");
    const auto body = nlohmann::json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object() || !body.contains("ev_name") ||
        !body["ev_name"].is_string() || body["ev_name"].get<std::string>().empty())
      return Answer(res, 400, "not an event");
    try {
      if (!storage.StoreReport("appevent", req.body, ReportDevice(body, "p_user_id")))
        return Answer(res, 429, "the device has sent its rows for today");
    } catch (const std::exception&) {
      return Answer(res, 503, "storage");
    }
    Answer(res, 200, nullptr);
  });
  http.Post("/1/classes/CrashReport",
            [&storage](const httplib::Request& req, httplib::Response& res) {
              if (req.get_header_value("X-Parse-Application-Id").empty() ||
                  req.get_header_value("X-Parse-REST-API-Key").empty())
                return Answer(res, 401, "no application keys");
              if (req.body.size() > MAX_REPORT_BYTES) return Answer(res, 413, "report too large");
              const auto body = nlohmann::json::parse(req.body, nullptr, false);
              if (body.is_discarded() || !body.is_object()) return Answer(res, 400, "not a report");
              try {
                if (!storage.StoreReport("crash", req.body, ReportDevice(body, "DeviceUniqueKey")))
                  return Answer(res, 429, "the device has sent its rows for today");
              } catch (const std::exception&) {
                return Answer(res, 503, "storage");
              }
              Answer(res, 201, nullptr);
            });
}

}  // namespace plumvale::server
