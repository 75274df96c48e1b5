#pragma once
// What the command handlers share: the fields of a request and the shape of a reply.

#include <string>

#include "request_fields.h"
#include "server_storage.h"

namespace plumvale::server {

struct Reply {
  int status = 200;
  std::string body;
};

inline Reply Json(const json& j, int status = 200) { return {status, j.dump()}; }

// A refusal the client and its log can read.
inline Reply Refused(int status, const std::string& why) {
  return Json({{"error", status}, {"result", "refused"}, {"message", why}}, status);
}

// The status block of a reply that went well.
inline json Status() { return {{"error", 0}, {"result", "success"}}; }

// The common reply fields.
inline json ReplyBase(int order) {
  return {{"crypt_fail", 0}, {"network_result", 0}, {"order", order}};
}

inline std::string Get(const Fields& f, const char* key) {
  auto it = f.find(key);
  return it == f.end() ? std::string() : it->second;
}

inline int GetInt(const Fields& f, const char* key, int fallback = 0) {
  int v = fallback;
  ParseInt(Get(f, key), v);
  return v;
}

}  // namespace plumvale::server
