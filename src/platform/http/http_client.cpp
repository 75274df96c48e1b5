/*
 * Runs HTTP requests on a libcurl multi handle, advancing them only inside Poll. Send builds a
 * Transfer and files it in active_ under its id; the convenience calls just fill an HttpRequest
 * and hand it to Send. When curl reports a transfer done, Poll takes it out of active_ and Finish
 * queues its reply in ready_, where aborted requests go too. Poll then runs the callbacks from
 * that queue. An active_ entry owns the memory curl points into, so its handle must leave the
 * multi handle before the entry is erased.
 */
#include "platform/http/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>

#include "platform/files/files.h"
#include "platform/log/log.h"

namespace platform {

namespace {
// Where a reply body goes, and how much of it is allowed.
struct BodySink {
  // Not owned: points at the body of the same Transfer's response.
  std::string* body = nullptr;
  std::size_t cap = 0;  // 0: no limit
  bool overCap = false;
};
}  // namespace

// Everything one request needs until curl is done with it. Curl keeps raw pointers to the sink,
// the reply headers, the error buffer, the header list and the request body, so a Transfer stays
// at one heap address and only its unique_ptr moves.
struct HttpClient::Transfer {
  HttpRequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  curl_mime* mime = nullptr;
  std::string requestBody;
  HttpRequest request;
  HttpCallback callback;
  HttpResponse response;
  BodySink sink;
  // Starts zeroed, so an empty string later means curl wrote no message.
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The easy handle goes first because it still refers to the header list and the form. Parts
    // that were never created are null and skipped.
    if (easy) curl_easy_cleanup(easy);
    if (headerList) curl_slist_free_all(headerList);
    if (mime) curl_mime_free(mime);
  }
};

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Appends one chunk of the reply. With a cap of 1000 and 900 bytes held, a chunk of 200 is refused
// whole and 100 is accepted, since reaching the cap exactly is allowed.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const size_t n = size * count;
  if (sink->cap > 0 && sink->body->size() + n > sink->cap) {
    sink->overCap = true;
    return 0;  // curl ends the transfer with a write error
  }
  sink->body->append(data, n);
  return n;
}

// Called by curl once per header line. "Content-Type: text/html\r\n" is stored as "Content-Type"
// and "text/html". The split is at the first colon, so later colons stay in the value; repeated
// headers each get an entry, and the blank closing line has no colon and is ignored.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* headers = static_cast<HttpHeaders*>(user);
  std::string_view line(data, size * count);
  // A new status line starts the headers of the next reply (after a redirect or a 100).
  if (line.starts_with("HTTP/")) {
    headers->clear();
    return size * count;
  }
  auto colon = line.find(':');
  if (colon != std::string_view::npos) {
    auto name = line.substr(0, colon);
    auto value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
      value.remove_prefix(1);
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
      value.remove_suffix(1);
    headers->emplace_back(std::string(name), std::string(value));
  }
  return size * count;
}

bool HasHeader(const HttpHeaders& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(), [&](const auto& h) {
    return h.first.size() == name.size() &&
           std::equal(h.first.begin(), h.first.end(), name.begin(), [](char a, char b) {
             // The casts matter: tolower is undefined for negative char values.
             return std::tolower(static_cast<unsigned char>(a)) ==
                    std::tolower(static_cast<unsigned char>(b));
           });
  });
}

// {a: "1 2", b: "x&y"} becomes "a=1%202&b=x%26y". Order and duplicate names are kept.
std::string EncodeForm(const HttpFields& fields) {
  std::string out;
  for (const auto& [k, v] : fields) {
    if (!out.empty()) out += '&';
    out += HttpClient::UrlEncode(k);
    out += '=';
    out += HttpClient::UrlEncode(v);
  }
  return out;
}

}  // namespace

const char* HttpResultName(HttpResult result) {
  switch (result) {
    case HttpResult::Finished:
      return "finished";
    case HttpResult::Error:
      return "error";
    case HttpResult::Aborted:
      return "aborted";
    case HttpResult::TimedOut:
      return "timed out";
  }
  return "error";
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  for (const auto& [k, v] : headers) {
    // Wraps the one pair in a list to reuse the case-insensitive comparison; with repeated headers
    // the first one wins.
    if (HasHeader({{k, v}}, name)) return v;
  }
  return std::nullopt;
}

HttpClient::HttpClient(double defaultTimeoutSeconds) : defaultTimeout_(defaultTimeoutSeconds) {
  GlobalInit();
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  auto* multi = static_cast<CURLM*>(multi_);
  // Curl wants handles detached, then cleaned up, then the multi handle freed. Clearing active_
  // does the middle step through ~Transfer.
  for (auto& [id, t] : active_) curl_multi_remove_handle(multi, t->easy);
  active_.clear();
  curl_multi_cleanup(multi);
}

// Works on bytes, so UTF-8 "é" (C3 A9) becomes "%C3%A9": C3 >> 4 is 12, giving 'C', and C3 & 15 is
// 3. A space becomes "%20", not "+". The unsigned loop variable keeps the table index within 0 to
// 15.
std::string HttpClient::UrlEncode(std::string_view text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  // Worst case: every byte turns into three characters.
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}

std::string HttpClient::WithQuery(const std::string& url, const HttpFields& query) {
  if (query.empty()) return url;
  char joint = url.find('?') == std::string::npos ? '?' : '&';
  if (!url.empty() && (url.back() == '?' || url.back() == '&')) return url + EncodeForm(query);
  return url + joint + EncodeForm(query);
}

bool HttpClient::IsAllowedUrl(std::string_view url) {
  auto lower = [](std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  std::string head = lower(url.substr(0, 8));
  if (head.starts_with("http://")) return url.size() > 7;
  if (head.starts_with("https://")) return url.size() > 8;
  return false;
}

HttpRequestId HttpClient::Send(HttpRequest request, HttpCallback callback) {
  HttpRequestId id = nextId_++;
  auto fail = [&](std::string why) {
    HttpResponse r;
    r.result = HttpResult::Error;
    r.error = std::move(why);
    Log::Warning("http: " + r.error);
    ready_.emplace_back(std::move(callback), std::move(r));
    return id;
  };
  // A refused address is reported through ready_ at the next Poll, not from inside Send, so the
  // caller holds the id before its callback runs.
  if (!IsAllowedUrl(request.url)) return fail("only http and https addresses are allowed");
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->easy = curl_easy_init();
  if (t->easy == nullptr || multi_ == nullptr) return fail("cannot start a transfer");
  CURL* e = t->easy;
  t->request = std::move(request);
  t->callback = std::move(callback);
  HttpRequest& rq = t->request;

  curl_easy_setopt(e, CURLOPT_URL, rq.url.c_str());
  // IsAllowedUrl sees only the first address; these two options hold curl to the same schemes,
  // redirects included.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  // Keeps curl from using signals for its time-outs, which would affect the whole process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  double timeout = rq.timeoutSeconds.value_or(defaultTimeout_);
  if (timeout > 0) {
    // At least 1 ms, because curl reads 0 as "use the default": 0.0004 s would otherwise truncate
    // to 0. A time-out of zero or less skips this block and sets no limit on the transfer.
    long ms = std::max(1L, static_cast<long>(timeout * 1000.0));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
  }
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
  t->sink.body = &t->response.body;
  // An absent limit and a limit of 0 both mean unlimited.
  t->sink.cap = rq.maxBodyBytes.value_or(0);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->sink);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t->response.headers);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  // Lets Poll get from a finished curl handle back to its Transfer.
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());

  HttpHeaders headers = rq.headers;
  // No "100 continue" round trip before a body.
  headers.emplace_back("Expect", "");
  std::string method = rq.method;
  for (auto& c : method) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (method == "GET") {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  } else if (method == "POST" && !rq.hasBody && rq.multipart) {
    // No Content-Type is set here because curl writes its own, with the boundary that separates
    // the parts.
    t->mime = curl_mime_init(e);
    for (const auto& [k, v] : rq.formFields) {
      curl_mimepart* part = curl_mime_addpart(t->mime);
      curl_mime_name(part, k.c_str());
      // The explicit size lets a value contain zero bytes.
      curl_mime_data(part, v.data(), v.size());
    }
    curl_easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
  } else {
    if (method == "POST" && !rq.hasBody) {
      // Kept in the Transfer because CURLOPT_POSTFIELDS stores the pointer without copying the
      // data. A Content-Type given by the caller takes precedence over the form one.
      t->requestBody = EncodeForm(rq.formFields);
      if (!HasHeader(headers, "Content-Type")) {
        headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
      }
    } else {
      t->requestBody = rq.body;
    }
    // PUT and other methods travel as a POST whose method name is replaced, so they share the body
    // handling below.
    if (method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // Without the size, curl would measure the body with strlen and cut binary data at its first
    // zero byte.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(t->requestBody.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->requestBody.data());
  }
  for (const auto& [k, v] : headers) {
    // "Name;" sends an empty header, "Name:" removes one curl would add.
    std::string line = v.empty() && k != "Expect" ? k + ";" : k + ": " + v;
    if (v.empty() && k == "Expect") line = "Expect:";
    t->headerList = curl_slist_append(t->headerList, line.c_str());
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);

  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK)
    return fail("cannot queue a transfer");
  active_.emplace(id, std::move(t));
  return id;
}

HttpRequestId HttpClient::PostForm(const std::string& url, const HttpFields& fields,
                                   HttpCallback callback, bool multipart) {
  HttpRequest r;
  r.method = "POST";
  r.url = url;
  r.formFields = fields;
  r.multipart = multipart;
  return Send(std::move(r), std::move(callback));
}

HttpRequestId HttpClient::PostJson(const std::string& url, std::string json,
                                   const HttpHeaders& headers, HttpCallback callback) {
  HttpRequest r;
  r.method = "POST";
  r.url = url;
  r.headers = headers;
  if (!HasHeader(r.headers, "Content-Type"))
    r.headers.emplace_back("Content-Type", "application/json");
  r.body = std::move(json);
  r.hasBody = true;
  return Send(std::move(r), std::move(callback));
}

HttpRequestId HttpClient::Get(const std::string& url, const HttpFields& query,
                              HttpCallback callback) {
  HttpRequest r;
  r.url = WithQuery(url, query);
  return Send(std::move(r), std::move(callback));
}

HttpRequestId HttpClient::Put(const std::string& url, std::string bytes, const HttpHeaders& headers,
                              HttpCallback callback) {
  HttpRequest r;
  r.method = "PUT";
  r.url = url;
  r.headers = headers;
  r.body = std::move(bytes);
  r.hasBody = true;
  return Send(std::move(r), std::move(callback));
}

HttpRequestId HttpClient::DownloadToFile(const std::string& url, const std::filesystem::path& file,
                                         HttpCallback callback,
                                         std::optional<std::size_t> maxBodyBytes) {
  HttpRequest r;
  r.url = url;
  r.downloadTo = file;
  r.maxBodyBytes = maxBodyBytes;
  return Send(std::move(r), std::move(callback));
}

// Turns a completed transfer into a queued reply. A download is held in memory and written only
// here, so a 404 leaves the target file alone and is still reported as Finished. A failed write
// changes the result to Error.
void HttpClient::Finish(Transfer& t, HttpResponse response) {
  if (t.request.downloadTo) {
    if (response.ok()) {
      if (!Files::WriteAtomic(*t.request.downloadTo, response.body)) {
        response.result = HttpResult::Error;
        response.error = "cannot write " + t.request.downloadTo->string();
      }
    }
    response.body.clear();
  }
  ready_.emplace_back(std::move(t.callback), std::move(response));
}

// Does nothing for an id that is unknown or already finished; a reply waiting in ready_ stays as
// it is. Finish is bypassed, so an aborted download writes no file.
void HttpClient::Abort(HttpRequestId id) {
  auto it = active_.find(id);
  if (it == active_.end()) return;
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
  HttpResponse r;
  r.result = HttpResult::Aborted;
  r.error = "aborted";
  ready_.emplace_back(std::move(it->second->callback), std::move(r));
  active_.erase(it);
}

void HttpClient::AbortAll() {
  // Abort erases from active_, which would invalidate an iterator of a loop over it, hence the
  // copied ids.
  std::vector<HttpRequestId> ids;
  for (auto& [id, t] : active_) ids.push_back(id);
  for (auto id : ids) Abort(id);
}

void HttpClient::Poll() {
  auto* multi = static_cast<CURLM*>(multi_);
  if (multi != nullptr && !active_.empty()) {
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* raw = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
      // Read before the handle is removed, because removal invalidates msg.
      CURLcode code = msg->data.result;
      curl_multi_remove_handle(multi, msg->easy_handle);
      if (raw == nullptr) continue;
      auto it = active_.find(raw->id);
      if (it == active_.end()) continue;
      // Taking ownership before erasing keeps the handle, error buffer and sink alive until the
      // end of this pass.
      std::unique_ptr<Transfer> t = std::move(it->second);
      active_.erase(it);
      HttpResponse r = std::move(t->response);
      if (code == CURLE_OK) {
        r.result = HttpResult::Finished;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
      } else {
        r.result = code == CURLE_OPERATION_TIMEDOUT ? HttpResult::TimedOut : HttpResult::Error;
        r.error = t->errorBuffer[0] != '\0' ? t->errorBuffer : curl_easy_strerror(code);
        // Curl reports only a write error for an oversized reply, so the real reason replaces its
        // text.
        if (t->sink.overCap)
          r.error = "reply longer than " + std::to_string(t->sink.cap) + " bytes";
        r.unreachable = code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST ||
                        code == CURLE_COULDNT_RESOLVE_PROXY;
        // A broken transfer may have received part of a reply; none of it reaches the callback.
        r.body.clear();
        r.headers.clear();
      }
      Finish(*t, std::move(r));
    }
  }
  // Callbacks may send or abort requests: run them from a list of their own.
  auto ready = std::move(ready_);
  // A moved-from vector has no guaranteed content. Whatever the callbacks queue from here on waits
  // for the next Poll.
  ready_.clear();
  for (auto& [callback, response] : ready) {
    if (callback) callback(response);
  }
}

// With no active transfer there is nothing to sleep for, and queued callbacks run at once. Network
// activity ends the sleep early.
void HttpClient::Wait(double maxSeconds) {
  if (!active_.empty() && multi_ != nullptr) {
    int numfds = 0;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0,
                    std::max(0, static_cast<int>(maxSeconds * 1000)), &numfds);
  }
  Poll();
}

// The clock is checked between rounds of up to 20 ms, so the call can overrun slightly. Requests
// sent by callbacks count as pending and prolong the run.
bool HttpClient::RunUntilIdle(double maxSeconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  while (Pending() > 0) {
    if (std::chrono::steady_clock::now() > end) return false;
    Wait(0.02);
  }
  return true;
}

// Includes replies whose callbacks have not run: aborting the only request moves it from active_
// to ready_ and the count stays 1.
std::size_t HttpClient::Pending() const { return active_.size() + ready_.size(); }

}  // namespace platform
