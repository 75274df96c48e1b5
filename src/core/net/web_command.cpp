/*
 * Runs the untyped part of a command's life: packing the request, storing the reply and reporting
 * failure. A stored reply goes straight to the virtual UnPack, which WebCommand overrides to parse
 * it. The free functions let the header's templates reach NetworkManager and gzip without
 * including them.
 */
#include "core/net/web_command.h"

#include "core/net/network_manager.h"
#include "platform/crypto/gzip.h"

namespace plumvale {

const char* NetFailureName(NetFailureKind kind) {
  switch (kind) {
    case NetFailureKind::Offline:
      return "offline";
    case NetFailureKind::PackFailed:
      return "request did not pack";
    case NetFailureKind::Transport:
      return "transport failure";
    case NetFailureKind::TimedOut:
      return "timed out";
    case NetFailureKind::HttpStatus:
      return "HTTP status";
    case NetFailureKind::ErrorReply:
      return "error reply";
  }
  // Reached only by a value outside the enum; with no default case, compilers can warn when a new
  // kind lacks a name.
  return "failure";
}

bool WebCommandBase::Pack() {
  // Clears the last result first, so a command packed again cannot send an old body.
  RequestString.reset();
  if (packer_) RequestString = packer_();
  return RequestString.has_value();
}

void WebCommandBase::SetResponseStringData(std::string text) {
  ResponseStringData = std::move(text);
  UnPack(IsRetComressed);
}

void WebCommandBase::SetResponseByteData(std::string bytes) {
  ResponseByteData = std::move(bytes);
  UnPack(IsRetComressed);
}

void WebCommandBase::Fail(const NetFailure& failure) {
  if (OwnerGone() || !OnFailure) return;
  OnFailure(failure);
}

void WebCommandBase::MakeParam(const std::string& url) {
  TimeOut = DefaultTimeout;
  URL = url;
  MakeKey();
}

void WebCommandBase::MakeKey() {
  std::lock_guard lock(GenKeyLock);
  // Raised under the lock so that two threads never get the same key. The first key is 1; -1 marks
  // a command that has none yet.
  CommandKey = ++GenKey;
}

std::string CurrentGameUrl() { return NetworkManager::Instance().URL; }
std::string CurrentMapToolUrl() { return NetworkManager::Instance().MapToolURL; }
std::string CurrentPacketKey() { return NetworkManager::Instance().GetPacketKey(); }

std::optional<std::string> GunzipReply(const std::string& bytes) {
  auto out = platform::crypto::GzipDecompress(platform::crypto::AsBytes(bytes));
  if (!out) return std::nullopt;
  return platform::crypto::ToString(*out);
}

}  // namespace plumvale
