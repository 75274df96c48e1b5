/*
 * Answers questions about the machine from system files and calls, keeps a persistent device id,
 * opens web pages and passes on toasts. System queries fall back to fixed text when nothing can be
 * read. Browser launches leave child processes behind, whose ids are kept in children_ and
 * collected at the next launch or on destruction.
 */
#include "platform/device/device.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>

#include "platform/crypto/encoding.h"
#include "platform/crypto/random.h"
#include "platform/files/files.h"
#include "platform/http/http_client.h"
#include "platform/log/log.h"
#include "platform/services/service_presenter.h"

// Handed to posix_spawnp so the browser inherits this process's environment.
extern char** environ;

namespace platform {
namespace {

// Accepts just the form HexEncode gives for 16 bytes; upper-case digits count as damage.
bool IsDeviceId(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c)) ||
        std::isupper(static_cast<unsigned char>(c)))
      return false;
  }
  return true;
}

std::string Trim(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return s.substr(i);
}

}  // namespace

// presenter is not owned and may be null, in which case toasts go to the log.
Device::Device(DataLocations locations, ServicePresenter* presenter, EnvReader env)
    : locations_(std::move(locations)), presenter_(presenter), env_(std::move(env)) {}

// Collects only children that have finished; it does not wait for running ones.
Device::~Device() { ReapChildren(); }

std::string Device::UniqueDeviceId() {
  if (!deviceId_.empty()) return deviceId_;
  auto path = locations_.dataFolder / "device_id";
  // The order is memory, then file, then a new id. Trim is needed because the id is stored with a
  // newline.
  if (auto text = Files::ReadText(path)) {
    std::string id = Trim(*text);
    if (IsDeviceId(id)) {
      deviceId_ = id;
      return deviceId_;
    }
    Log::Warning("device id file is damaged; a new id is made");
  }
  deviceId_ = crypto::HexEncode(crypto::RandomBytes(16));
  Files::CreateDirectory(locations_.dataFolder);
  // If the write fails, the id still stays in memory, so it is stable for this run.
  if (!Files::WriteAtomic(path, deviceId_ + "\n")) {
    Log::Error("device id could not be stored; it will change at the next start");
  }
  return deviceId_;
}

std::string Device::Model() const {
  auto text = Files::ReadText("/sys/devices/virtual/dmi/id/product_name");
  std::string model = text ? Trim(*text) : std::string();
  return model.empty() ? "PC" : model;
}

std::string Device::Name() const {
  char host[256] = {};
  // Withholding the last byte keeps the zeroed buffer terminated even if the name is cut.
  if (gethostname(host, sizeof host - 1) != 0 || host[0] == '\0') return "desktop";
  return host;
}

std::string Device::OperatingSystem() const {
  std::string out;
  utsname u{};
  if (uname(&u) == 0) out = std::string(u.sysname) + " " + u.release;
  if (auto release = Files::ReadText("/etc/os-release")) {
    auto pos = release->find("PRETTY_NAME=");
    if (pos != std::string::npos) {
      auto end = release->find('\n', pos);
      // 12 is the length of "PRETTY_NAME=". Surrounding double quotes are removed afterwards.
      std::string name =
          release->substr(pos + 12, end == std::string::npos ? std::string::npos : end - pos - 12);
      if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = name.substr(1, name.size() - 2);
      out += out.empty() ? name : " (" + name + ")";
    }
  }
  return out.empty() ? "Linux" : out;
}

bool Device::IsOpenableUrl(const std::string& url) {
  if (!HttpClient::IsAllowedUrl(url)) return false;
  // unsigned char matters: as signed values, bytes from 0x80 up would be negative and count as
  // control characters.
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;  // no blanks or control characters
  }
  return true;
}

bool Device::OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("refused to open a page that is not an http or https address");
    return false;
  }
  // A replacement opener still sees only addresses that passed the check.
  if (opener_) return opener_(url);
  ReapChildren();
  pid_t pid = 0;
  // argv needs writable char pointers, hence the string copies.
  std::string program = "xdg-open";
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Warning("cannot open a browser (xdg-open is missing)");
    return false;
  }
  // Remembered so that ReapChildren can collect the exit status; otherwise the finished child
  // would stay a zombie.
  children_.push_back(pid);
  return true;
}

void Device::ReapChildren() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    // With WNOHANG, 0 means still running, so the id is kept. A finished child or an error (-1)
    // removes it.
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

void Device::ShowToast(const std::string& message, bool isLong) {
  if (presenter_ == nullptr) {
    Log::Info("toast: " + message);
    return;
  }
  presenter_->ShowToast({message, isLong});
}

}  // namespace platform
