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
// A child of parent that draws sprite at size (art is drawn at 100 pixels per unit) in the given
// sorting order: the piece templates build their art from these.
platform::SpriteRenderer* AddSpriteChild(platform::GameObject* parent, std::string_view sprite,
                                         float size, int order, const char* name = "Sprite");
// Every sprite renderer under go; includeInactive reaches inactive children too.
void SetRenderersEnabledUnder(platform::GameObject& go, bool enabled, bool includeInactive);

}  // namespace plumvale
