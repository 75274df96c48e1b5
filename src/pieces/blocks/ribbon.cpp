/*
 * Cuts knots off a ribbon chain, then rolls the chain up piece by piece. BlockCrush is the single
 * way in: on a knotted piece it starts CutKnot, on a bare piece RollUp, and the bare piece needs
 * CanRemoveRibbon set first. When the board agrees that the ribbon can go, the last cut calls
 * RemoveNextRibbon, which hands startDir and permission to the neighbours and crushes them; each
 * of those that is not an end does the same after its own roll. checkRemove stops the wave from
 * turning back, while destroying shuts out further hits during the waits.
 */
#include "pieces/blocks/ribbon.h"

#include <cmath>

#include "board/board_manager.h"
#include "board/board_render.h"
#include "board/slot.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/content_assistant.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/tween/tween.h"

namespace plumvale {

namespace {
using E = SpawnStringEffectType;

bool Has(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

// A y turn of 180 degrees shows the art mirrored left to right.
void ApplyTurn(platform::Transform& t, float y, float z) {
  // The sign is taken off before it is chosen again, so a transform that is already mirrored is
  // not flipped back.
  platform::Vec3 s = t.LocalScale();
  s.x = std::fabs(s.x) * (std::fabs(y - 180.0f) < 1.0f ? -1.0f : 1.0f);
  t.SetLocalScale(s);
  t.SetLocalRotation(z);
}

// The middle of the cell edge on a side, in the cell's local units.
platform::Vec3 EdgeMiddle(Side side) {
  // The cell is treated as 68 units wide, so an edge lies 34 from the middle. Side::Null gives the
  // middle itself.
  switch (side) {
    case Side::Right:
      return {34.0f, 0.0f, 0.0f};
    case Side::Left:
      return {-34.0f, 0.0f, 0.0f};
    case Side::Top:
      return {0.0f, 34.0f, 0.0f};
    case Side::Bottom:
      return {0.0f, -34.0f, 0.0f};
    default:
      return {};
  }
}
}  // namespace

// The links are emptied here, so the pieces must be joined after this call, not before it.
void Ribbon::Initialize(const std::string& ribbonName) {
  if (Slot* s = slot.Get()) s->gravity = false;
  nextRibbon.Reset();
  prevRibbon.Reset();
  curRibbonName = ribbonName;
  float z = 0.0f;
  const std::string sprite = ShapeSprite(ribbonName, z);
  if (auto* art = GetTransform().Find("Sprite")) {
    if (auto* sr = art->GetGameObject()->GetComponent<platform::SpriteRenderer>()) {
      SetRendererSprite(sr, sprite);
    }
    art->SetLocalRotation(z);
  }
}

std::string Ribbon::ShapeSprite(const std::string& name, float& z) {
  z = 0.0f;
  // "V" is answered here because EffectTurn needs an entry side for straight pieces and would
  // leave z at 0. Corners and ends ignore the side, so Side::Null serves for them: "SR" gives
  // RibbonEnd turned by 270.
  if (name == "V") {
    z = 270.0f;
    return "Block/RibbonStraight";
  }
  if (name == "BL" || name == "TL" || name == "TR" || name == "BR") {
    float y = 0.0f;
    EffectTurn(name, Side::Null, y, z);
    return "Block/RibbonCorner";
  }
  if (Has(name, "S")) {
    float y = 0.0f;
    EffectTurn(name, Side::Null, y, z);
    return "Block/RibbonEnd";
  }
  return "Block/RibbonStraight";
}

// Sets the knot count as well as the picture. The count is stored before the image is looked for,
// so a piece without an image still takes the right number of hits. An image already held for the
// level is kept, not doubled.
void Ribbon::CreateKnot(int level, const std::string& ribbonName) {
  if (level <= 0 || level > 3) return;
  curRibbonName = ribbonName;
  knotLevel = level;
  if (dicKnot.contains(level) || ContentAssistant::main == nullptr) return;
  platform::GameObject* img = ContentAssistant::main->GetItem(KnotTemplate(level));
  if (img == nullptr) return;
  img->GetTransform().SetParent(&GetTransform(), false);
  img->GetTransform().SetLocalPosition({});
  for (platform::SpriteRenderer* r : img->GetComponentsInChildren<platform::SpriteRenderer>(true))
    r->sortingOrder += 2;
  float z = 0.0f;
  if (KnotTurn(curRibbonName, z)) img->GetTransform().SetLocalRotation(z);
  dicKnot[level] = img;
}

// Walks the chain: given the piece one came from, returns the one on the other side, or null at
// the chain's end. With null as the start it gives whichever neighbour exists, prevRibbon first.
Ribbon* Ribbon::GetOtherRibbon(const Ribbon* startRibbon) const {
  if (prevRibbon.Get() != startRibbon) return prevRibbon.Get();
  if (nextRibbon.Get() != startRibbon) return nextRibbon.Get();
  return nullptr;
}

int Ribbon::CellX() const { return slot ? slot->x : 0; }
int Ribbon::CellY() const { return slot ? slot->y : 0; }

// Columns are compared before rows, and y grows upward. With this piece at (4, 2) and the target
// at (3, 2), the answer is Right: the roll enters the target through its right edge.
Side Ribbon::GetDirectionStartEffect(const Ribbon& target) const {
  if (target.CellX() < CellX()) return Side::Right;
  if (target.CellX() > CellX()) return Side::Left;
  if (target.CellY() < CellY()) return Side::Top;
  if (target.CellY() > CellY()) return Side::Bottom;
  return Side::Null;
}

bool Ribbon::KnotTurn(const std::string& name, float& z) {
  if (Has(name, "H")) {
    z = 0.0f;
    return true;
  }
  if (Has(name, "V")) {
    z = 270.0f;
    return true;
  }
  return false;
}

// For "H" and "V" the entry side decides the turn, and false comes back for a side the piece does
// not open to; "V" then leaves z as the caller set it. Corners and ends have one fixed turn
// whatever the side.
bool Ribbon::EffectTurn(const std::string& name, Side dir, float& y, float& z) {
  y = 0.0f;
  if (name == "H") {
    if (dir == Side::Right) y = 180.0f;
    z = 0.0f;
    return dir == Side::Right || dir == Side::Left;
  }
  if (name == "V") {
    if (dir == Side::Top) z = 270.0f;
    if (dir == Side::Bottom) z = 90.0f;
    return dir == Side::Top || dir == Side::Bottom;
  }
  if (name == "BL") return z = 0.0f, true;
  if (name == "TL") return z = 270.0f, true;
  if (name == "TR") return z = 180.0f, true;
  if (name == "BR") return z = 90.0f, true;
  if (name.size() == 2 && name[0] == 'S') {
    switch (name[1]) {
      case 'T':
        return z = 0.0f, true;
      case 'R':
        return z = 270.0f, true;
      case 'B':
        return z = 180.0f, true;
      case 'L':
        return z = 90.0f, true;
      default:
        break;
    }
  }
  return false;
}

bool Ribbon::RollerTurn(Side dir, float& y, float& z) {
  switch (dir) {
    case Side::Right:
      return y = 180.0f, z = 0.0f, true;
    case Side::Left:
      return y = 0.0f, z = 0.0f, true;
    case Side::Top:
      return y = 180.0f, z = 270.0f, true;
    case Side::Bottom:
      return y = 0.0f, z = 90.0f, true;
    default:
      return false;
  }
}

// A corner's two letters name the edges it joins, so each can be entered two ways. One way uses
// the plain effect, the other the reversed one: "BL" entered from Left is plain, from Bottom
// reversed.
bool Ribbon::CornerReverse(const std::string& name, Side dir) {
  return (name == "BL" && dir == Side::Bottom) || (name == "TL" && dir == Side::Left) ||
         (name == "TR" && dir == Side::Top) || (name == "BR" && dir == Side::Right);
}

void Ribbon::BlockCrush(int, int) {
  if (destroying) return;
  if (knotLevel <= 0) {
    // An ordinary hit on a bare piece ends here. Only RemoveNextRibbon grants the permission, and
    // it is used up at once.
    if (!CanRemoveRibbon) return;
    CanRemoveRibbon = false;
    destroying = true;
    StartRoutine(RollUp());
    return;
  }
  const int level = knotLevel;
  if (auto it = dicKnot.find(level); it != dicKnot.end()) {
    if (it->second) platform::Destroy(it->second.Get());
    dicKnot.erase(it);
  }
  // The count drops right away, not after the animation, so a second hit during the wait takes the
  // next knot. CutKnot gets the old level to pick its effect.
  knotLevel = level - 1;
  StartRoutine(CutKnot(level));
}

// Returns null when pooled effects are off or none is available, so callers must test the result.
// The effect hangs on the cell rather than on this piece, and goes back to the pool after life
// seconds.
platform::GameObject* Ribbon::PlayEffect(int kind, float life) {
  if (!PoolRegistry::IsEnablePoolGameEffect()) return nullptr;
  platform::GameObject* fx = SpawnStringEffect::GetSpawnEffectObject(static_cast<E>(kind));
  if (fx == nullptr) return nullptr;
  if (Slot* s = slot.Get()) {
    fx->GetTransform().SetParent(&s->GetTransform(), false);
    fx->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  } else {
    fx->GetTransform().SetPosition(GetTransform().Position());
  }
  // Callers turn the effect only when their turn lookup succeeds, so it has to start from zero.
  fx->GetTransform().SetLocalRotation(0.0f);
  PoolRegistry::PoolGameEffect().Despawn(fx, life);
  return fx;
}

void Ribbon::HideOwnSprite() {
  if (auto* art = GetTransform().Find("Sprite")) art->GetGameObject()->SetActive(false);
}

platform::Routine Ribbon::CutKnot(int from) {
  BoardManager* board = BoardManager::main;
  // Cutting this piece's last knot is not enough; the board must also agree that the ribbon can
  // go. Otherwise the piece stays, bare, through the branch below.
  if (from - 1 == 0 && board != nullptr && board->CheckCanRemoveRibbonBlock(0, 0, this)) {
    // Both flags are set before the wait: destroying drops hits that land during the 1.167
    // seconds, and checkRemove keeps the neighbours from starting this piece again.
    checkRemove = true;
    destroying = true;
    board->ReplaceRibbonLink(0, 0, this);
    HideOwnSprite();
    if (platform::GameObject* fx = PlayEffect(static_cast<int>(E::RemoveRibbonStart), START_TIME)) {
      float z = 0.0f;
      if (KnotTurn(curRibbonName, z)) fx->GetTransform().SetLocalRotation(z);
    }
    SoundSFX::PlayCap(SFXIndex::RibbonCut);
    co_await platform::Seconds(START_TIME);
    // The neighbours come first, since their entry side is worked out from this piece's own cell.
    RemoveNextRibbon();
    RemoveCurrentRibbon();
    co_return;
  }
  // The knot effects follow one another in the enum, so from = 3 plays the one two places after
  // RemoveKnotHP1.
  if (platform::GameObject* fx =
          PlayEffect(static_cast<int>(E::RemoveKnotHP1) + from - 1, KNOT_TIME)) {
    float z = 0.0f;
    if (KnotTurn(curRibbonName, z)) fx->GetTransform().SetLocalRotation(z);
  }
  SoundSFX::PlayCap(SFXIndex::RibbonCut);
  platform::Tweens::PunchScale(GetTransform(), {0.15f, 0.15f, 0.0f}, 0.3f);
  co_await platform::Seconds(from - 1 == 0 ? LAST_KNOT_TIME : KNOT_TIME);
  // Reads the member, not from - 1, because more knots may have gone during the wait. If level 3
  // is hit twice quickly, both routines ask for knot 1, and the second finds its image already
  // there.
  if (knotLevel > 0) CreateKnot(knotLevel, curRibbonName);
}

void Ribbon::RemoveNextRibbon() {
  BoardManager* board = BoardManager::main;
  for (Ribbon* q : {prevRibbon.Get(), nextRibbon.Get()}) {
    // The piece the roll came from is already marked, so the wave only moves on. The piece that
    // starts it finds both sides unmarked and sends it both ways.
    if (q == nullptr || q->checkRemove) continue;
    // The side and the permission must be in place before BlockCrush, which tests the permission
    // and starts the roll that reads the side.
    q->startDir = GetDirectionStartEffect(*q);
    if (board != nullptr && board->CheckCanRemoveRibbonBlock(0, 0, this)) q->CanRemoveRibbon = true;
    q->BlockCrush(-1, -1);
    q->checkRemove = true;
  }
}

platform::Routine Ribbon::RollUp() {
  HideOwnSprite();
  const bool straight = curRibbonName == "H" || curRibbonName == "V";
  const bool end = Has(curRibbonName, "S");
  const bool linked = prevRibbon || nextRibbon;
  int kind = static_cast<int>(E::RemoveRibbonHV);
  float time = ROLL_TIME;
  // A straight piece with no neighbours has nothing to roll towards, so it plays the longer
  // closing effect and gets no roller.
  if (straight && !linked) {
    kind = static_cast<int>(E::RemoveRibbonEnd);
    time = END_TIME;
  } else if (end) {
    kind = static_cast<int>(E::RemoveRibbonEdge);
  } else if (!straight) {
    kind = static_cast<int>(CornerReverse(curRibbonName, startDir) ? E::RemoveRibbonCornerReverse
                                                                   : E::RemoveRibbonCorner);
  }
  if (platform::GameObject* fx = PlayEffect(kind, time)) {
    float y = 0.0f, z = 0.0f;
    if (EffectTurn(curRibbonName, startDir, y, z)) ApplyTurn(fx->GetTransform(), y, z);
  }
  if (linked) {
    if (platform::GameObject* roller = PlayEffect(static_cast<int>(E::RemoveRibbonRolling), time)) {
      float y = 0.0f, z = 0.0f;
      if (RollerTurn(startDir, y, z)) ApplyTurn(roller->GetTransform(), y, z);
      const platform::Vec3 entry = EdgeMiddle(startDir);
      if (straight || end) {
        // The roller crosses from the entry edge to the opposite one: entering from Right it goes
        // from x = 34 to x = -34 in the time of the roll.
        roller->GetTransform().SetLocalPosition({entry.x, entry.y, -10.0f});
        platform::Tweens::MoveLocal(roller->GetTransform(), {-entry.x, -entry.y, 0.0f}, time)
            .SetEase(platform::Ease::Linear);
      } else {
        // A quarter turn about the corner the two edges share carries the roller round the bend.
        const float cx = Has(curRibbonName, "R") ? 34.0f : -34.0f;
        const float cy = Has(curRibbonName, "T") ? 34.0f : -34.0f;
        auto* pivot = platform::GameObject::Create("PivotParent", this->GetGameObject());
        pivot->GetTransform().SetLocalPosition({cx, cy, 0.0f});
        roller->GetTransform().SetParent(&pivot->GetTransform(), false);
        // The position is taken relative to the pivot. For "BL" entered from Left the pivot is
        // (-34, -34) and the roller sits at (0, 34) from it; a turn of -90 brings it to (34, 0),
        // which is (0, -34) in the cell, the middle of the bottom edge.
        roller->GetTransform().SetLocalPosition({entry.x - cx, entry.y - cy, -10.0f});
        float angle = 90.0f;
        if ((curRibbonName == "BL" && startDir == Side::Left) ||
            (curRibbonName == "TL" && startDir == Side::Top) ||
            (curRibbonName == "TR" && startDir == Side::Right) ||
            (curRibbonName == "BR" && startDir == Side::Bottom))
          angle = -90.0f;
        platform::Tweens::RotateLocal(pivot->GetTransform(), angle, time)
            .SetEase(platform::Ease::Linear);
      }
    }
  }
  loopSound = SoundSFX::Play(SFXIndex::RibbonRoll, true);
  co_await platform::Seconds(time);
  loopSound.Stop();
  // An end piece closes the roll at the edge opposite its entry and passes nothing on; other
  // shapes start their neighbours.
  if (end) {
    if (platform::GameObject* fx =
            PlayEffect(static_cast<int>(E::RemoveRibbonRollingEnd), END_TIME)) {
      const platform::Vec3 far = EdgeMiddle(startDir);
      fx->GetTransform().SetLocalPosition({-far.x, -far.y, -10.0f});
      float y = 0.0f, z = 0.0f;
      if (RollerTurn(startDir, y, z)) ApplyTurn(fx->GetTransform(), y, z);
    }
  } else {
    RemoveNextRibbon();
  }
  RemoveCurrentRibbon();
}

void Ribbon::RemoveCurrentRibbon() {
  // The flag makes a repeated call harmless, so the piece leaves the board once.
  if (removed) return;
  removed = true;
  destroying = true;
  LeaveBoard(false);
}

}  // namespace plumvale
