/*
 * Cuts cloth buttons level by level and unravels the yarn lines between them. A hit lowers the
 * button's level at once and leaves the visuals to a routine; losing the last level starts a break
 * toward the straight sides. A break passes from piece to piece through the dicYarn links,
 * removing the facing images at each border, until it meets another button or runs out of linked
 * pieces. Several of these routines can overlap on one piece, so CutLevel and BreakPath read the
 * shared level, links and images again after waiting.
 */
#include "pieces/blocks/yarn.h"

#include "board/slot.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/content_assistant.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_effect.h"
#include "core/util/util_manager.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/tween/tween.h"

namespace plumvale {

namespace {
using E = SpawnStringEffectType;

// Effects sit under the piece's cell, drawn above the cell's other children.
void PlayUnderCell(E kind, const Yarn& piece, platform::Vec3 at, float life) {
  platform::GameObject* fx = SpawnStringEffect::GetSpawnEffectObject(kind);
  if (fx == nullptr) return;
  // The effect hangs on the cell, not on the piece, so it does not go away with a piece that
  // leaves the board. The local z is set last because setting the world position would overwrite
  // it.
  if (Slot* s = piece.GetSlot()) {
    fx->GetTransform().SetParent(&s->GetTransform(), false);
    fx->GetTransform().SetPosition(at);
    platform::Vec3 local = fx->GetTransform().LocalPosition();
    local.z = -10.0f;
    fx->GetTransform().SetLocalPosition(local);
  } else {
    fx->GetTransform().SetPosition(at);
  }
  PoolRegistry::PoolGameEffect().Despawn(fx, life);
}

// A link can outlast its target, so a piece that is gone and one that is already leaving both
// count as off the board.
bool OnBoard(const platform::Ref<Yarn>& y) { return y && !y->destroying; }
}  // namespace

std::string Yarn::ButtonTemplate(int level) {
  return "ribbon_0" + std::to_string(level) + "_before";
}

void Yarn::Initialize() {
  // With gravity off, the search for empty neighbours in Chip::IsMatchable passes over this cell.
  if (Slot* s = slot.Get()) s->gravity = false;
}

void Yarn::CreateYarn(Side side) {
  if (dicYarnImg.contains(side) || ContentAssistant::main == nullptr) return;
  platform::GameObject* img = ContentAssistant::main->GetItem(IMAGE_TEMPLATE);
  if (img == nullptr) return;
  img->GetTransform().SetParent(&GetTransform(), false);
  platform::Vec3 at{};
  float turn = 0.0f;
  switch (side) {
    case Side::Right:
      at = {17.0f, 0.0f, 0.0f};
      break;
    case Side::Left:
      at = {-17.0f, 0.0f, 0.0f};
      break;
    case Side::Top:
      at = {0.0f, 17.0f, 0.0f};
      turn = 270.0f;
      break;
    case Side::Bottom:
      at = {0.0f, -17.0f, 0.0f};
      turn = 270.0f;
      break;
    default:
      break;
  }
  img->GetTransform().SetLocalPosition(at);
  img->GetTransform().SetLocalRotation(turn);
  dicYarnImg[side] = img;
}

void Yarn::SetSideYarn(Side side, Yarn* yarn) {
  // The first link of a side stands; later calls for that side are ignored.
  if (!dicYarn.contains(side)) dicYarn[side] = yarn;
}

void Yarn::CreateClothButton(int level) {
  if (level <= 0 || level > 3) return;
  // The level is stored before the image is sought, so the button takes hits even when no image
  // can be made.
  clothButtonLevel = level;
  if (dicClothButton.contains(level) || ContentAssistant::main == nullptr) return;
  platform::GameObject* img = ContentAssistant::main->GetItem(ButtonTemplate(level));
  if (img == nullptr) return;
  img->GetTransform().SetParent(&GetTransform(), false);
  img->GetTransform().SetLocalPosition({});
  for (platform::SpriteRenderer* r : img->GetComponentsInChildren<platform::SpriteRenderer>(true))
    r->sortingOrder += 2;
  dicClothButton[level] = img;
}

bool Yarn::ShowsYarn() const {
  for (const auto& [side, img] : dicYarnImg)
    if (img) return true;
  return false;
}

void Yarn::BlockCrush(int, int) {
  if (clothButtonLevel <= 0 || destroying) return;
  const int level = clothButtonLevel;
  if (auto it = dicClothButton.find(level); it != dicClothButton.end()) {
    if (it->second) platform::Destroy(it->second.Get());
    dicClothButton.erase(it);
  }
  // Lowered before the routine starts, so a second hit during the animation counts against the new
  // level.
  clothButtonLevel = level - 1;
  StartRoutine(CutLevel(level));
}

platform::Routine Yarn::CutLevel(int from) {
  SoundSFX::PlayCap(SFXIndex::ClothButtonBreak);
  const float t = from - 1 == 0 ? 1.5f : 1.0f;
  // The kind is found by counting on from HP1, so level 3 gives HP1 + 2; the enumerators of the
  // three levels must stay in a row.
  PlayUnderCell(static_cast<E>(static_cast<int>(E::RemoveClothButtonHP1) + from - 1), *this,
                GetTransform().Position(), t);
  platform::Tweens::PunchScale(GetTransform(), {0.2f, 0.2f, 0.0f}, 0.3f);
  if (from - 1 > 0) {
    co_await platform::Seconds(t);
    // A newer hit makes this redraw stale. Hit at 3 and again within the second, the level is 1,
    // not 2, and the first routine draws nothing.
    if (clothButtonLevel == from - 1) CreateClothButton(from - 1);
    co_return;
  }
  co_await platform::Seconds(0.5f);
  SoundSFX::PlayCap(SFXIndex::ClothButtonBreakFinal);
  for (Side side : UtilManager::straightSides) RemoveYarnPath(side);
  co_await platform::Seconds(1.0f);
}

void Yarn::BreakImage(Side side) {
  auto it = dicYarnImg.find(side);
  if (it == dicYarnImg.end()) return;
  if (it->second) {
    PlayUnderCell(E::RemoveYarn, *this, it->second->GetTransform().Position(), 5.0f);
    SoundSFX::PlayCap(SFXIndex::YarnBreak);
    platform::Destroy(it->second.Get());
  }
  dicYarnImg.erase(it);
}

void Yarn::RemoveYarnPath(Side side) { StartRoutine(BreakPath(side)); }

platform::Routine Yarn::BreakPath(Side s) {
  const Side m = UtilManager::MirrorSide(s);
  co_await platform::Seconds(0.1f);
  platform::Ref<Yarn> next;
  if (auto it = dicYarn.find(s); it != dicYarn.end()) next = it->second;
  // The near half of the border goes first and the neighbour's half follows 0.1 seconds later,
  // which makes the break travel outward.
  if (dicYarnImg.contains(s) && OnBoard(next)) {
    BreakImage(s);
    co_await platform::Seconds(0.1f);
  }
  if (OnBoard(next)) next->BreakImage(m);
  // Without a link on this side the break ends here and the piece stays.
  if (!dicYarn.contains(s)) co_return;
  // A piece where two lines cross stays for the other line; it leaves once it shows no yarn.
  if (clothButtonLevel > 0 || !ShowsYarn()) DestroyBlock();
  if (!OnBoard(next)) co_return;
  if (next->clothButtonLevel != 0) {
    if (next->ShowsYarn()) {
      // The button is still held by another line. Dropping its link back keeps its own later break
      // from running along this side again.
      next->dicYarn.erase(m);
    } else {
      next->CrushClothButtonAllLevel();
    }
    co_return;
  }
  // A plain piece hands the break on in the same direction: entered from its left, it goes on to
  // its right.
  next->RemoveYarnPath(s);
}

void Yarn::CrushClothButtonAllLevel() { StartRoutine(CrushAll()); }

platform::Routine Yarn::CrushAll() {
  for (auto& [level, img] : dicClothButton)
    if (img) platform::Destroy(img.Get());
  dicClothButton.clear();
  const int level = clothButtonLevel;
  const E finish = level == 1   ? E::RemoveClothButtonHP1
                   : level == 2 ? E::RemoveClothButtonHP2Finish
                                : E::RemoveClothButtonHP3Finish;
  PlayUnderCell(finish, *this, GetTransform().Position(), level == 3 ? 1.433f : 1.5f);
  // Set to 0 during the animation so that BlockCrush ignores further hits; the effect above needed
  // the old level.
  clothButtonLevel = 0;
  co_await platform::Seconds(0.5f);
  SoundSFX::PlayCap(SFXIndex::ClothButtonBreakFinal);
  co_await platform::Seconds(0.2f);
  DestroyBlock();
}

void Yarn::DestroyBlock() {
  // Breaks from two lines can reach the same piece, but it may leave the board only once.
  if (destroying) return;
  destroying = true;
  LeaveBoard(false);
}

}  // namespace plumvale
