/*
 * Turns the server's reply into checked values: one function reads the promoted game from the JSON
 * list, the other derives a local file name from its video address.
 */
#include "services/crosspromo/cross_promo_reply.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/files/resource_pack.h"

namespace plumvale {

std::optional<CrossPromoTarget> ParseCrossPromoReply(std::string_view text) {
  // With exceptions off, malformed text gives a discarded value instead of a throw.
  const auto list = nlohmann::json::parse(text, nullptr, false);
  if (list.is_discarded() || !list.is_array() || list.empty() || !list[0].is_object())
    return std::nullopt;
  const auto& first = list[0];
  auto text_of = [&first](const char* key) -> std::optional<std::string> {
    auto it = first.find(key);
    // The type is tested first because get would throw on a number or null.
    if (it == first.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  auto app = text_of("destination_app");
  auto store = text_of("store_url");
  auto icon = text_of("icon_url");
  auto image = text_of("image_url");
  // Only presence and type are required; an empty text passes.
  if (!app || !store || !icon || !image) return std::nullopt;
  CrossPromoTarget target{*app, *store, *icon, *image, text_of("video_url").value_or("")};
  return target;
}

std::string CrossPromoMediaFileName(const std::string& videoUrl) {
  if (videoUrl.empty()) return {};
  std::string_view path(videoUrl);
  // Query and fragment are cut only for finding the extension; the hash takes the whole address.
  // An address ending in "/clip.MP4?v=2" gives 32 hex digits plus ".mp4", and the same one with
  // "v=3" gives a different name.
  path = path.substr(0, path.find_first_of("?#"));
  const auto slash = path.find_last_of('/');
  const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::string name = platform::Sha256Hex(videoUrl).substr(0, 32);
  const auto dot = file.find_last_of('.');
  if (dot != std::string_view::npos) {
    const std::string_view ext = file.substr(dot + 1);
    // With at most five letters or digits the name has 38 characters at most, which fits the rules
    // of CacheManager::IsPlainName.
    bool plain = !ext.empty() && ext.size() <= 5;
    for (char c : ext) plain = plain && std::isalnum(static_cast<unsigned char>(c));
    if (plain) {
      name += '.';
      for (char c : ext) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return name;
}

}  // namespace plumvale
