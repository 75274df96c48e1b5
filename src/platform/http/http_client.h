#pragma once
// HTTP over libcurl's multi interface, with no thread of its own: the app loop calls Poll() once
// per frame, and every completion callback runs inside that call, on the caller's thread.
//
//   platform::HttpClient http;
//   http.PostForm(url, {{"patch", "1"}}, [](const platform::HttpResponse& r) { ... });
//   ... every frame: http.Poll();
//
// Only http and https addresses are accepted (redirects included). Each request has a time-out
// (the client's default unless the request sets one) and can be aborted.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class HttpResult {
  Finished,  // the server answered; look at status (404 and 500 are Finished too)
  Error,     // no answer: refused, unknown host, TLS failure, bad address, broken transfer
  Aborted,   // Abort() or the client went away
  TimedOut,  // the request's time-out ran out (connecting or transferring)
};

const char* HttpResultName(HttpResult result);

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;
using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpResponse {
  HttpResult result = HttpResult::Error;
  long status = 0;           // 0 unless Finished
  std::string body;          // bytes as received (empty for a download to file)
  HttpHeaders headers;       // reply headers, names as sent
  std::string error;         // what went wrong, for the log
  bool unreachable = false;  // Error because the host did not resolve or refused the connection
  bool ok() const { return result == HttpResult::Finished && status >= 200 && status < 300; }
  std::optional<std::string> Header(std::string_view name) const;  // case-insensitive
};

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  HttpHeaders headers;
  std::string body;  // sent as is for POST and PUT
  bool hasBody = false;
  HttpFields formFields;   // POST form fields; used when hasBody is false
  bool multipart = false;  // form as multipart/form-data instead of urlencoded
  std::optional<double> timeoutSeconds;
  std::optional<std::filesystem::path> downloadTo;  // write the body to this file instead
  // A reply body longer than this ends the transfer as an Error (nothing is written).
  std::optional<std::size_t> maxBodyBytes;
};

using HttpCallback = std::function<void(const HttpResponse&)>;
using HttpRequestId = std::uint64_t;

class HttpClient {
 public:
  explicit HttpClient(double defaultTimeoutSeconds = 60.0);
  ~HttpClient();  // outstanding requests end without callbacks
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  HttpRequestId Send(HttpRequest request, HttpCallback callback);

  // Form fields, urlencoded; multipart/form-data when multipart is set.
  HttpRequestId PostForm(const std::string& url, const HttpFields& fields, HttpCallback callback,
                         bool multipart = false);
  // A JSON body with "Content-Type: application/json" plus the given headers.
  HttpRequestId PostJson(const std::string& url, std::string json, const HttpHeaders& headers,
                         HttpCallback callback);
  // Query fields are urlencoded and appended to the address.
  HttpRequestId Get(const std::string& url, const HttpFields& query, HttpCallback callback);
  HttpRequestId Put(const std::string& url, std::string bytes, const HttpHeaders& headers,
                    HttpCallback callback);
  // Body to bytes: Get. To a file: written whole and atomically, only for a 2xx reply.
  HttpRequestId DownloadToFile(const std::string& url, const std::filesystem::path& file,
                               HttpCallback callback,
                               std::optional<std::size_t> maxBodyBytes = std::nullopt);

  // The callback still runs, at the next Poll, with Aborted.
  void Abort(HttpRequestId id);
  void AbortAll();

  // Advances transfers and runs the callbacks of those that ended. Never blocks.
  void Poll();
  // Waits up to maxSeconds for network activity, then polls. For tools and tests.
  void Wait(double maxSeconds);
  // Polls until nothing is pending or the wall time runs out; false on time-out.
  bool RunUntilIdle(double maxSeconds);

  std::size_t Pending() const;
  void SetDefaultTimeout(double seconds) { defaultTimeout_ = seconds; }

  // Appends urlencoded query fields to an address ("?" or "&" as needed).
  static std::string WithQuery(const std::string& url, const HttpFields& query);
  static std::string UrlEncode(std::string_view text);
  static bool IsAllowedUrl(std::string_view url);

 private:
  struct Transfer;
  void Finish(Transfer& t, HttpResponse response);

  void* multi_ = nullptr;
  double defaultTimeout_;
  HttpRequestId nextId_ = 1;
  std::map<HttpRequestId, std::unique_ptr<Transfer>> active_;
  std::vector<std::pair<HttpCallback, HttpResponse>> ready_;
};

}  // namespace platform
