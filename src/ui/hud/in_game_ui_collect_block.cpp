/*
 * Shows one goal of the level. SetData fixes the kind, the icon and the first count, then passes
 * on to UpdateTargetCount, which takes each later remainder and drives the number, its pulse and
 * the tick. Only SetData hides the tick, so once lit it stays until the next goal is set.
 */
#include "ui/hud/in_game_ui_collect_block.h"

#include <algorithm>
#include <string>

#include "board/board_manager.h"
#include "core/scenes/scene_control_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "play/game_main.h"

namespace plumvale {

void InGameUICollectBlock::SetData(CollectBlockType type, int count,
                                   std::shared_ptr<platform::Sprite> sprite) {
  if (ObjCheck) ObjCheck->SetActive(false);
  collectType = type;
  targetCount = count;
  if (ImageTarget) {
    ImageTarget->sprite = std::move(sprite);
    ImageTarget->preserveAspect = true;
  }
  UpdateTargetCount(count, 0);
}

void InGameUICollectBlock::UpdateTargetCount(int count, int /*param1*/) {
  if (collectType == CollectBlockType::GlimmerwayConnect) {
    // This goal is met by a connection, not a number, so the tick follows GameMain's flag instead
    // of the count.
    if (tmpTextTargetCount) tmpTextTargetCount->GetGameObject()->SetActive(false);
    if (ObjCheck && GameMain::main != nullptr && GameMain::main->isConnectedOnlyGlimmerway)
      ObjCheck->SetActive(true);
    return;
  }
  const int shown = std::max(count, 0);
  targetCount = shown;
  if (tmpTextTargetCount) {
    int text = shown;
    const bool testPlay = SceneControlManager::Instance().OldSceneType == SceneType::MapTool;
    // Only the number shown comes from the board's tally; the tick below still goes by the count
    // passed in.
    if (collectType == CollectBlockType::RescueFriend && !testPlay && BoardManager::main != nullptr)
      text = BoardManager::main->remainRescueFriendInBoard;
    tmpTextTargetCount->text = std::to_string(text);
    platform::Transform& t = tmpTextTargetCount->GetGameObject()->GetTransform();
    // A pulse cut off halfway would leave the label enlarged, so the scale returns to 1 before a
    // new one starts.
    platform::Tweens::Kill(t);
    platform::Tweens::Kill(tmpTextTargetCount->GetGameObject());
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    platform::Sequence pulse = platform::Tweens::NewSequence();
    pulse.Append(platform::Tweens::Scale(t, 2.0f, 0.2f))
        .Append(platform::Tweens::Scale(t, 1.0f, 0.2f));
    pulse.SetTarget(tmpTextTargetCount->GetGameObject());
  }
  if (shown == 0 && ObjCheck) ObjCheck->SetActive(true);
}

}  // namespace plumvale
