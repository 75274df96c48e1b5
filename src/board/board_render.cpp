#include "board/board_render.h"

namespace plumvale {

platform::SpriteRenderer* FindSlotRenderer(platform::GameObject&) { return nullptr; }
void SetRendererEnabled(platform::SpriteRenderer*, bool) {}
void SetRendererSprite(platform::SpriteRenderer*, std::string_view) {}
void SetRenderersEnabledUnder(platform::GameObject&, bool, bool) {}

}  // namespace plumvale
