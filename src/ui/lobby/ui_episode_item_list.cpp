/*
 * Shows one episode cell in a recycled row and animates its height. SetData binds the cell and
 * calls SetOpen or SetClose; a tween then moves the layout element's minimum height,
 * FitPanelToLayout copies it to the panel, and Update signals the change while the cell is Opening
 * or Closing. The tween's completion writes the settled state into the shared cell, so the next
 * row bound to that cell can restore it. OnPressButton is the guarded way in: it refuses locked
 * episodes and rows in motion.
 */
#include "ui/lobby/ui_episode_item_list.h"

#include <string>
#include <utility>

#include "core/events/season_spin_event_data.h"
#include "core/profile/player_data_manager.h"
#include "core/sound/sound_sfx.h"
#include "level/level_table_loader.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/transform.h"
#include "platform/tween/tween.h"
#include "ui/lobby/scene_lobby.h"
#include "ui/localisation/localizing_string_manager.h"

namespace plumvale {

namespace {

using State = UIEpisodeCellData::EpisodeItemTweenState;

// The name becomes the last part of the sprite path built in SetOpen, so its spelling, capital W
// included, has to match the art.
const char* EventSpriteName(SeasonSpinEvent e) {
  switch (e) {
    case SeasonSpinEvent::BlackFriday:
      return "BlackFriday";
    case SeasonSpinEvent::Christmas:
      return "Christmas";
    case SeasonSpinEvent::Valentine:
      return "Valentine";
    case SeasonSpinEvent::Picnic:
      return "Picnic";
    case SeasonSpinEvent::HalloWeen:
      return "HalloWeen";
    default:
      return "";
  }
}

// A ball without the named child is passed over.
void Show(platform::Transform& ball, std::string_view child, bool show) {
  if (platform::Transform* t = ball.Find(child)) t->GetGameObject()->SetActive(show);
}

}  // namespace

UIEpisodeItemList::BallLook UIEpisodeItemList::LookOf(int level, int currentLevel,
                                                      bool allLevelCleared, SeasonSpinEvent event,
                                                      bool inTables) {
  BallLook look;
  // Returns before the progress tests, so a level missing from the tables gets no mark besides the
  // lock.
  if (!inTables) {
    look.disabled = true;
    return look;
  }
  look.cleared = level < currentLevel;
  look.current = level == currentLevel;
  look.disabled = level > currentLevel;
  // With current level 30 and not all levels cleared, level 30 is current and has a box, 40 is
  // locked and has one, and 20 is cleared without one.
  look.rewardBox = !allLevelCleared && level >= currentLevel && level % 10 == 0;
  // Multiples of ten are left to the reward box, so the two never share a ball: in levels 1 to 20
  // the event can mark 5 and 15, the box 10 and 20.
  look.seasonEvent =
      event != SeasonSpinEvent::None && level >= currentLevel && level % 10 != 0 && level % 5 == 0;
  return look;
}

void UIEpisodeItemList::Start() {
  // The template sets the closed size before any tween can move the panel.
  if (RectPanel && baseSizeDelta.y <= 0.0f) baseSizeDelta = RectPanel->sizeDelta;
}

void UIEpisodeItemList::FitPanelToLayout() {
  if (!RectPanel || !layoutElement) return;
  const float h = layoutElement->minHeight;
  // A minimum height of 0 counts as not set and leaves the panel at its present size.
  if (h > 0.0f && RectPanel->sizeDelta.y != h) RectPanel->sizeDelta = {RectPanel->sizeDelta.x, h};
}

void UIEpisodeItemList::Update() {
  // The panel is fitted before the signal, so a listener that asks for the row's height gets this
  // frame's value.
  FitPanelToLayout();
  if (data && (data->tweenState == State::Opening || data->tweenState == State::Closing))
    RaiseSizeChanged();
}

void UIEpisodeItemList::RaiseSizeChanged() const {
  if (data && data->OnSizeChanged) data->OnSizeChanged();
}

void UIEpisodeItemList::KillHeightTween() {
  // The height tween is registered on the layout element and the rotation on the image's
  // transform, so each is stopped by its own target.
  if (layoutElement) platform::Tweens::Kill(layoutElement.Get());
  if (ImageEpisodeState) platform::Tweens::Kill(ImageEpisodeState->GetTransform());
}

void UIEpisodeItemList::SetData(std::shared_ptr<UIEpisodeCellData> cellData) {
  // Stops the tweens begun for the previous cell, which would otherwise go on moving this row
  // after it shows another episode.
  KillHeightTween();
  data = std::move(cellData);
  if (!data) return;
  LocalizingStringManager& lang = LocalizingStringManager::Instance();
  const int first = FirstLevel();
  // Episode 3 runs from 3 * 20 - 19 = 41 to 60; a player at level 40 sees it locked, one at 41
  // does not.
  const int last = data->episodeNo * 20;
  if (TextEpisodeNo) {
    lang.SetFont(TextEpisodeNo.Get());
    TextEpisodeNo->text =
        lang.GetLangValue("LOBBY_EPISODE_PREFIX") + std::to_string(data->episodeNo);
  }
  if (TextLevelRange) {
    lang.SetFont(TextLevelRange.Get());
    TextLevelRange->text = std::to_string(first) + "~" + std::to_string(last) + " " +
                           lang.GetLangValue("LOBBY_LEVELS");
  }
  const bool locked = PlayerDataManager::Instance().CurrentLevelNo < first;
  if (ObjButtonLocked) ObjButtonLocked->SetActive(locked);
  if (ObjButtonNormal) ObjButtonNormal->SetActive(!locked);
  if (ImageEpisodeState) ImageEpisodeState->SetNativeSize();
  // Four maps in rotation: episodes 1 to 4 take maps 1 to 4, and episode 5 takes map 1 again.
  if (ImageEpisodeMap)
    ImageEpisodeMap->SetSprite("Lobby/EpisodeMap" + std::to_string((data->episodeNo - 1) % 4 + 1));
  // A cell caught in Opening or Closing is bound as closed.
  if (data->tweenState == State::Open)
    SetOpen();
  else
    SetClose();
}

void UIEpisodeItemList::SetOpen() {
  if (!data) return;
  const PlayerDataManager& profile = PlayerDataManager::Instance();
  const int current = profile.CurrentLevelNo;
  const SeasonSpinEvent event = SceneLobby::CurrentEvent();
  if (PosLevelBallParent) {
    platform::Transform& parent = PosLevelBallParent->GetTransform();
    // Bounded both ways: a template with fewer children is not overrun, and children past the
    // twentieth are left alone.
    const int balls = std::min(parent.ChildCount(), BALL_COUNT);
    for (int i = 0; i < balls; ++i) {
      platform::Transform& ball = *parent.GetChild(i);
      const int level = i + data->episodeNo * 20 - 19;
      ball.GetGameObject()->SetActive(true);
      // UILevelBallButtonEvent reads the level back from this name and ignores a press unless the
      // whole name parses as a number, so it must stay plain digits.
      ball.GetGameObject()->SetName(std::to_string(level));
      if (platform::Transform* t = ball.Find("TextLevel"))
        if (auto* label = t->GetGameObject()->GetComponent<platform::Text>())
          label->text = std::to_string(level);
      const BallLook look =
          LookOf(level, current, profile.AllLevelCleared, event, IsLevelInTables(level));
      Show(ball, "Cleared", look.cleared);
      Show(ball, "Current", look.current);
      Show(ball, "Disabled", look.disabled);
      Show(ball, "RewardBox", look.rewardBox);
      Show(ball, "SeasonEvent", look.seasonEvent);
      if (look.seasonEvent)
        if (platform::Transform* t = ball.Find("SeasonEvent"))
          if (auto* image = t->GetGameObject()->GetComponent<platform::Image>()) {
            image->SetSprite(std::string("Lobby/SeasonEvent/") + EventSpriteName(event));
            image->SetNativeSize();
          }
    }
  }
  if (ImageEpisodeMap) ImageEpisodeMap->GetGameObject()->SetActive(true);
  if (ImageEpisodeState)
    platform::Tweens::RotateLocal(ImageEpisodeState->GetTransform(), -90.0f, 0.4f);
  // Set before the tween so that Update signals the growth and OnPressButton ignores presses until
  // the row settles.
  data->tweenState = State::Opening;
  if (layoutElement && layoutElement->minHeight < OpenHeight) {
    // Completion writes to this captured cell and not to the row's data, which may belong to
    // another episode by then. The row itself is held by a Ref and tested on each update.
    std::shared_ptr<UIEpisodeCellData> shown = data;
    platform::Ref<UIEpisodeItemList> self(this);
    platform::Tweens::MinSize(layoutElement.Get(), {baseSizeDelta.x, OpenHeight}, 0.5f)
        .OnUpdate([self] {
          if (self) self->FitPanelToLayout();
        })
        .OnComplete([shown] {
          shown->tweenState = State::Open;
          if (shown->OnSizeChanged) shown->OnSizeChanged();
        });
  } else {
    // Already at full height, as when a recycled row was open before: no tween runs, so no
    // completion would settle the state.
    data->tweenState = State::Open;
  }
}

// Does not set Closing itself; OnPressButton does that before the call, while a rebind from
// SetData goes without it.
void UIEpisodeItemList::SetClose() {
  if (!data) return;
  if (ImageEpisodeState)
    platform::Tweens::RotateLocal(ImageEpisodeState->GetTransform(), 0.0f, 0.4f);
  if (PosLevelBallParent) {
    platform::Transform& parent = PosLevelBallParent->GetTransform();
    // Hides every child, including those past the twenty that SetOpen fills.
    for (int i = 0; i < parent.ChildCount(); ++i)
      parent.GetChild(i)->GetGameObject()->SetActive(false);
  }
  if (ImageEpisodeMap) ImageEpisodeMap->GetGameObject()->SetActive(false);
  if (layoutElement && layoutElement->minHeight > baseSizeDelta.y) {
    std::shared_ptr<UIEpisodeCellData> shown = data;
    platform::Ref<UIEpisodeItemList> self(this);
    platform::Tweens::MinSize(layoutElement.Get(), baseSizeDelta, 0.1f)
        .OnUpdate([self] {
          if (self) self->FitPanelToLayout();
        })
        .OnComplete([shown] {
          shown->tweenState = State::Close;
          if (shown->OnSizeChanged) shown->OnSizeChanged();
        });
  } else {
    // At or below the closed height there is nothing to animate, so the cell settles at once.
    data->tweenState = State::Close;
  }
}

void UIEpisodeItemList::OnPressButton(bool /*doNotTween*/) {
  if (!data) return;
  // A locked episode does not react; the current level must have reached its first level.
  if (PlayerDataManager::Instance().CurrentLevelNo < FirstLevel()) return;
  if (data->tweenState == State::Open) {
    SoundSFX::Play(SFXIndex::ButtonClick);
    // Marks the cell before SetClose, so Update signals the shrinking and a second press is
    // ignored meanwhile.
    data->tweenState = State::Closing;
    SetClose();
  } else if (data->tweenState == State::Close) {
    SoundSFX::Play(SFXIndex::ButtonClick);
    SetOpen();
  }
}

}  // namespace plumvale
