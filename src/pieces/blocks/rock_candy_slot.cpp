// The slot's operations on its rock-candy layer.
#include "board/slot.h"
#include "core/spawn/content_assistant.h"
#include "pieces/blocks/rock_candy.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "play/game_main.h"

namespace plumvale {

RockCandy* Slot::GetRockCandy() const { return rockCandy.Get(); }

void Slot::GenerateRockCandy(int level) {
  platform::GameObject* go = ContentAssistant::main != nullptr
                                 ? ContentAssistant::main->GetItem(RockCandy::TEMPLATE_NAME)
                                 : platform::Instantiate(RockCandy::TEMPLATE_NAME);
  if (go == nullptr) return;
  go->GetTransform().SetParent(&GetTransform(), false);
  go->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  rockCandy = go->GetComponent<RockCandy>();
  // The crust must hang under the cell before this call, since SetLevel checks whether it is
  // active in the hierarchy to choose between animating and changing at once.
  if (RockCandy* rc = rockCandy.Get()) rc->SetLevel(level);
}

void Slot::RockCandyCrush() {
  RockCandy* rc = rockCandy.Get();
  // Crush returns true only for the last layer, so the rescue check waits until the cell is bare.
  if (rc != nullptr && rc->Crush() && GameMain::main != nullptr)
    GameMain::main->CheckRescueGingerMan(x, y);
}

void Slot::RockCandyRemove() {
  RockCandy* rc = rockCandy.Get();
  // Goes round Crush, so neither the goal count nor the rescue check is touched.
  if (rc != nullptr && rc->Level() > 0) rc->SetLevel(0);
}

bool Slot::IsExistRockCandy() const {
  RockCandy* rc = rockCandy.Get();
  // The crust object outlives its layers, so having one is not enough.
  return rc != nullptr && rc->Level() > 0;
}

}  // namespace plumvale
