#pragma once

#include <string_view>

namespace platform {
class GameObject;
class SpriteRenderer;
}  // namespace platform

namespace plumvale {

// The few sprite-renderer calls the board makes, kept in one place.
platform::SpriteRenderer* FindSlotRenderer(platform::GameObject& go);
void SetRendererEnabled(platform::SpriteRenderer* renderer, bool enabled);
void SetRendererSprite(platform::SpriteRenderer* renderer, std::string_view spritePath);
// Every sprite renderer under go; includeInactive reaches inactive children too.
void SetRenderersEnabledUnder(platform::GameObject& go, bool enabled, bool includeInactive);

}  // namespace plumvale
