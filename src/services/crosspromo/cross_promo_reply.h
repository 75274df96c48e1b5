#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plumvale {

// The promoted game, from the first object of the promotion list.
struct CrossPromoTarget {
  std::string destinationApp;  // destination_app
  std::string storeUrl;        // store_url
  std::string iconUrl;         // icon_url
  std::string imageUrl;        // image_url
  std::string videoUrl;        // video_url; empty when the reply has none
};

// Reads the list reply. No promotion (nullopt) for anything but a JSON list whose first entry is
// an object with the four required keys as texts; a video_url that is no text counts as absent.
std::optional<CrossPromoTarget> ParseCrossPromoReply(std::string_view text);

// The video's name in the cache: a hash of the whole address, with the address's extension when
// it is a short plain one, so nothing the server sends ever becomes a path.
std::string CrossPromoMediaFileName(const std::string& videoUrl);

}  // namespace plumvale
