// The promotion service's list reply: any bytes give a promotion or none, a promotion's video
// name is always a plain cache name, and the same bytes read as a picture decode or give
// nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/bitmap.h"
#include "services/crosspromo/cache_manager.h"
#include "services/crosspromo/cross_promo_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto target = plumvale::ParseCrossPromoReply(text)) {
    const std::string name = plumvale::CrossPromoMediaFileName(target->videoUrl);
    if (!target->videoUrl.empty() &&
        !Quiillonplay::CrossPromo::Util::CacheManager::IsPlainName(name))
      __builtin_trap();
    if (target->videoUrl.empty() && !name.empty()) __builtin_trap();
  }
  const platform::Bitmap picture = platform::Bitmap::DecodePng(text, 512);
  if (!picture.Empty() &&
      (picture.width > 512 || picture.height > 512 ||
       picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height * 4))
    __builtin_trap();
  return 0;
}
