/*
 * Builds a sprite mask from the grid of cells and switches a piece's renderers between showing
 * only inside it and showing everywhere. Attach hangs the mask under the slot group, so it moves
 * with the board, while Clip only sets a flag on the renderers.
 */
#include "board/board_clip.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "board/board_geometry.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/texture.h"
#include "platform/runtime/game_object.h"

namespace plumvale {

void BoardClip::Attach(platform::GameObject& slotGroup, const LevelGrid<bool>& cells, int width,
                       int height) {
  if (width <= 0 || height <= 0) return;
  std::vector<uint8_t> alpha(static_cast<size_t>(width * height), 0);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      if (InLevelGrid(x, y) && cells[x][y]) alpha[static_cast<size_t>(y * width + x)] = 255;
  auto texture =
      std::make_shared<platform::Texture2D>(width, height, platform::TextureFormat::Alpha8);
  texture->LoadRawTextureData(alpha);
  texture->Apply();
  // Centred on the slot group like the cell lattice, one pixel a cell.
  platform::GameObject* go = platform::GameObject::Create("BoardClip", &slotGroup.GetTransform());
  go->layer = slotGroup.layer;
  // Pixels per unit is 1/68, so one mask pixel spans a whole 68-unit cell and a mask 9 pixels wide
  // covers 612 units.
  go->AddComponent<platform::SpriteMask>()->sprite = platform::Sprite::Create(
      texture, {0, 0, static_cast<float>(width), static_cast<float>(height)}, 0.5f, 0.5f,
      1.0f / BoardGeometry::SLOT_OFFSET);
}

void BoardClip::Clip(platform::GameObject& piece, bool clipped) {
  const auto interaction = clipped ? platform::SpriteMaskInteraction::VisibleInsideMask
                                   : platform::SpriteMaskInteraction::None;
  // The true argument takes in inactive children too, so a part switched on later is already
  // clipped.
  for (platform::Renderer* r : piece.GetComponentsInChildren<platform::Renderer>(true))
    r->maskInteraction = interaction;
}

}  // namespace plumvale
