#pragma once
// The request layer: posts server commands through the platform HTTP client (polled once a
// frame by the app loop, so every reply and callback runs on the main thread) and hands each
// reply to its command. A failing command is dropped alone; other pending commands go on.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/di/scene_singleton.h"
#include "core/net/web_command.h"

namespace plumvale {

class NetworkManager : public SceneSingleton<NetworkManager> {
 public:
  enum class URLList { Dev = 0, Release = 1 };

  std::array<std::string, 2> strURLLists;
  URLList ConnectURL = URLList::Dev;
  std::string URL;
  std::string MapToolURL;
  bool IsCustomizeTimeOut = false;
  float CustomizeTimeOut = 30.0f;
  bool syncToServer = false;
  bool IsConnecting = false;
  bool EncryptOn = false;
  std::string PacketKey;

  // Takes the addresses from the settings again (the app and tests call it after a change).
  void Configure();

  // The only way to send. While offline the command is dropped (its failure callback runs).
  void PushWebCommand(std::unique_ptr<WebCommandBase> cmd);
  void StartNetwork(std::unique_ptr<WebCommandBase> cmd);
  // Cancels every pending command without callbacks.
  void StopNetwork();
  std::string GetPacketKey() const { return EncryptOn ? PacketKey : std::string(); }
  void SyncUserDataToServer() { syncToServer = true; }

  std::size_t PendingCount() const { return pending_.size(); }

  // A base address ends in "plum_vale/": "http://host:8470" and "http://host:8470/" both become
  // "http://host:8470/plum_vale/". Empty stays empty (no server).
  static std::string NormaliseBaseUrl(std::string url);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Post(std::unique_ptr<WebCommandBase> cmd);
  void OnReply(std::uint64_t id, long status, int result, std::string body, std::string error);

  std::map<std::uint64_t, std::unique_ptr<WebCommandBase>> pending_;
  std::shared_ptr<NetworkManager*> self_ = std::make_shared<NetworkManager*>(this);
};

}  // namespace plumvale
