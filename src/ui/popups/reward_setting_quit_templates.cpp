/*
 * Builds the reward, settings and quit popups as object trees in code and registers the builders
 * as templates by name. A builder creates the root, adds the popup component, lays out the panel
 * and stores the parts the popup works with in its public fields, so renaming or dropping a part
 * here affects the popup's own code. Press handlers hold a Ref and test it, since a button may
 * outlast its popup. The settings and quit builders choose between an upright and a lying layout
 * once, while building.
 */
#include "ui/popups/reward_setting_quit_templates.h"

#include <string>

#include "platform/render/screen.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/video/video_player.h"
#include "services/crosspromo/cross_promo_quit_popup_handler.h"
#include "ui/popups/popup_app_quit_cross_promotion.h"
#include "ui/popups/popup_reward_items.h"
#include "ui/popups/popup_setting.h"
#include "ui/widgets/ui_layout.h"

namespace plumvale {

namespace {
using namespace ui_layout;

// The fine print under the settings: the device id and the build.
constexpr platform::Color SMALL_COLOR{0.45f, 0.36f, 0.5f, 1.0f};

// A button with its label; the caller connects the press.
platform::GameObject* LabelledButton(const std::string& name, platform::GameObject* parent, float w,
                                     float h, float x, float y, const std::string& sprite,
                                     const std::string& key, int size = 32) {
  // The label box leaves a margin inside the button: 240 by 90 gives 216 by 78. The label is the
  // button's first child, and BuildRewardItems relies on that.
  platform::GameObject* go = Box(name, parent, w, h, x, y);
  Picture(go, sprite);
  Label(Box("Text", go, w - 24, h - 12, 0, 0), size, key);
  return go;
}

// The close button, tweened with the popup's closing.
template <typename Kind>
void TweenedCloseButton(platform::GameObject* panel, Kind* popup, float x, float y) {
  // Goes into the closing list, whereas the popups' main buttons go into DefaultTweeningButtons.
  // Kind must therefore have a CloseTweeningButtons list.
  popup->CloseTweeningButtons.emplace_back(CloseButton(panel, popup, x, y));
}

// A square screen counts as upright.
bool Landscape() { return platform::Screen::width() > platform::Screen::height(); }

// The slot arrays are filled by the same index, so items, ImageRewardItem and tmpTextRewardValue
// at i belong to one slot. Claim and double sit side by side: at 240 wide and centred on -130 and
// 130, they leave a gap of 20.
platform::GameObject* BuildRewardItems() {
  platform::GameObject* root = platform::GameObject::Create("PopupRewardItems");
  auto* popup = root->AddComponent<PopupRewardItems>();
  platform::Ref<PopupRewardItems> self(popup);
  platform::GameObject* panel = Box("Panel", root, 640, 480, 0, 0);
  Picture(panel, "UI/Panel");
  Label(Box("TextTitle", panel, 560, 96, 0, 180), 44, "Popup_RewardTitle", TITLE_COLOR);
  platform::GameObject* message = Box("MessagePanel", panel, 560, 60, 0, 125);
  Label(message, 28, "Popup_RewardMessage", TEXT_COLOR);
  popup->ObjMessagePanel = message;
  // Slots 200 apart from the row's origin; SetGrid centres the row for one to three.
  platform::GameObject* grid = Box("GridRoot", panel, 10, 10, 0, 10);
  popup->gridRoot = grid;
  // Offsets run 0, 200, 400 and so on from the grid's origin; slots 180 wide leave 20 between
  // them.
  for (int i = 0; i < PopupRewardItems::SLOT_COUNT; ++i) {
    platform::GameObject* slot =
        Box("Item" + std::to_string(i), grid, 180, 180, 200.0f * static_cast<float>(i), 0);
    Picture(slot, "UI/RewardSlot", false);
    popup->items[i] = slot;
    popup->ImageRewardItem[i] = Picture(Box("Icon", slot, 110, 110, 0, 16), "UI/Coin", false);
    popup->tmpTextRewardValue[i] = Label(Box("Count", slot, 170, 50, 0, -62), 34, "", TITLE_COLOR);
  }
  platform::GameObject* claim = LabelledButton("ButtonClaim", panel, 240, 90, -130, -160,
                                               "UI/Button", "Popup_RewardClaim", 34);
  OnClick(claim, [self] {
    if (self) self->OnPressClaim();
  });
  popup->DefaultTweeningButtons.emplace_back(claim);
  platform::GameObject* twice = LabelledButton("ButtonRewardVideoAD", panel, 240, 90, 130, -160,
                                               "UI/ButtonPlum", "Popup_RewardDouble", 30);
  Picture(Box("IconVideo", twice, 52, 52, -86, 2), "UI/IconVideo", false);
  // Child 0 is the label, made before the video icon. It moves 24 to the right to give room to the
  // icon, which covers -112 to -60 on the left side.
  platform::RectOf(twice->GetTransform().GetChild(0)->GetGameObject())
      ->SetAnchoredPosition({24.0f, 0.0f});
  OnClick(twice, [self] {
    if (self) self->OnPressDoubleRewardForWatchAD();
  });
  popup->ObjButtonRewardVideoAD = twice;
  popup->DefaultTweeningButtons.emplace_back(twice);
  return root;
}

// The toggle's graphic is the sound-off picture, so a toggle that is on shows the sound as off.
// The value passed to the popup's handlers has the same sense: true means silence.
platform::Toggle* SoundToggle(platform::GameObject* parent, const std::string& name, float x,
                              float y, const std::string& icon, const std::string& key) {
  platform::GameObject* go = Box(name, parent, 120, 120, x, y);
  Picture(go, icon);
  auto* toggle = go->AddComponent<platform::Toggle>();
  toggle->graphic = Picture(Box("Off", go, 96, 96, 0, 0), "UI/IconSoundOff", false);
  // Sits below the button: the button ends at -60 and the label covers -68 to -112.
  Label(Box("Text", go, 200, 44, 0, -90), 28, key, TEXT_COLOR);
  return toggle;
}

// The switches and the help button belong to the option group, while home and quit belong to the
// panel, so moving or hiding the group leaves the way out in place.
platform::GameObject* BuildSetting() {
  // Upright: the sound switches above the way out; lying: the switches left, the way out right.
  const bool wide = Landscape();
  platform::GameObject* root = platform::GameObject::Create("PopupSetting");
  auto* popup = root->AddComponent<PopupSetting>();
  platform::Ref<PopupSetting> self(popup);
  const float panelW = wide ? 860.0f : 620.0f;
  const float panelH = wide ? 440.0f : 700.0f;
  platform::GameObject* panel = Box("Panel", root, panelW, panelH, 0, 0);
  Picture(panel, "UI/Panel");
  Label(Box("TextTitle", panel, 540, 96, 0, panelH / 2 - 70), 44, "Popup_SettingTitle",
        TITLE_COLOR);
  // Measured from the panel's top right corner, so it follows either size: 262, 300 upright and
  // 382, 170 lying.
  TweenedCloseButton(panel, popup, panelW / 2 - 48, panelH / 2 - 50);
  // The option group sits at the panel's centre (SetPopup puts it there); its parts carry the
  // layout.
  platform::GameObject* group = Box("GroupOption", panel, panelW - 60, panelH - 200, 0, 0);
  popup->ObjGroupOption = group;
  // The middle of the pair of switches, which stand 110 to either side: centres at -110 and 110
  // upright, -300 and -80 lying.
  const float gx = wide ? -190.0f : 0.0f;
  const float gy = wide ? 20.0f : 90.0f;
  popup->ToggleSoundBGMButton =
      SoundToggle(group, "ToggleMusic", gx - 110, gy, "UI/IconMusic", "Popup_SettingMusic");
  popup->ToggleSoundBGMButton->onValueChanged.AddListener([self](bool on) {
    if (self) self->OnToggleSoundBGMButton(on);
  });
  popup->ToggleSoundEffectButton =
      SoundToggle(group, "ToggleEffect", gx + 110, gy, "UI/IconEffect", "Popup_SettingEffect");
  popup->ToggleSoundEffectButton->onValueChanged.AddListener([self](bool on) {
    if (self) self->OnToggleSoundEffectButton(on);
  });
  // One x serves children of both the group and the panel, which lines up because the group is
  // centred on the panel. Moving the group would put help out of line with the buttons below it.
  const float bx = wide ? 200.0f : 0.0f;
  platform::GameObject* help = LabelledButton("ButtonHelp", group, 240, 80, bx, wide ? 50 : -75,
                                              "UI/ButtonPlum", "Popup_SettingHelp", 30);
  OnClick(help, [self] {
    if (self) self->OnPressHelpShiftFAQ();
  });
  // Leaves 15 under the help button in both layouts: upright, help ends at -115 and this button
  // starts at -130; lying, they meet the gap at 10 and -5.
  const float wayOutY = wide ? -50.0f : -175.0f;
  platform::GameObject* home =
      LabelledButton("ButtonHome", panel, 320, 90, bx, wayOutY, "UI/Button", "Popup_QuitTitle", 32);
  OnClick(home, [self] {
    if (self) self->OnPressTitle();
  });
  popup->buttonHome = home;
  // Has the same place and size as the home button. The popup gets both, one for the lobby and one
  // for a level, so they are not meant to show together.
  platform::GameObject* quit = LabelledButton("ButtonQuit", panel, 320, 90, bx, wayOutY,
                                              "UI/Button", "Popup_SettingLeave", 32);
  OnClick(quit, [self] {
    if (self) self->OnPressGameQuit();
  });
  popup->buttonQuit = quit;
  const float infoY = -panelH / 2 + 90;
  popup->deviceID = Label(Box("TextDeviceID", panel, 560, 30, 0, infoY), 20, "", SMALL_COLOR);
  platform::GameObject* version = Box("Version", panel, 560, 30, 0, infoY - 28);
  // Starts hidden. DebugBuildVersion is the text inside this box, so setting the text is not
  // enough to show it: the box must be made active too.
  version->SetActive(false);
  popup->DebugBuildVersion = Label(Box("TextVersion", version, 560, 30, 0, 0), 20, "", SMALL_COLOR);
  return root;
}

// Unlike the other two builders, this one returns its root still inactive, so the popup has to be
// activated after it is made.
platform::GameObject* BuildAppQuit() {
  const bool wide = Landscape();
  platform::GameObject* root = platform::GameObject::Create("PopupAppQuitCrossPromotion");
  // Made inactive, so the promotion's handler wakes with its parts in place.
  root->SetActive(false);
  auto* popup = root->AddComponent<PopupAppQuitCrossPromotion>();
  platform::Ref<PopupAppQuitCrossPromotion> self(popup);
  // Upright: the promotion above the question; lying: beside it.
  const float panelW = wide ? 860.0f : 640.0f;
  const float panelH = wide ? 460.0f : 780.0f;
  platform::GameObject* panel = Box("Panel", root, panelW, panelH, 0, 0);
  Picture(panel, "UI/Panel");
  TweenedCloseButton(panel, popup, panelW / 2 - 40, panelH / 2 - 30);

  // Upright, the promotion covers 30 to 310 in height and the question's title starts below it at
  // -60.
  const float promoX = wide ? -180.0f : 0.0f;
  const float promoY = wide ? 0.0f : 170.0f;
  platform::GameObject* promo = Box("CrossPromotion", panel, 420, 280, promoX, promoY);
  platform::GameObject* area = Box("PromoCanvas", promo, 420, 280, 0, 0);
  Picture(Box("Frame", area, 436, 246, 0, 10), "UI/PromoFrame", false)->type =
      platform::Image::Type::Sliced;
  platform::GameObject* picture = Box("RawImage", area, 400, 200, 0, 10);
  // The picture and the button share one object, so the promotion's image is itself what the
  // player taps.
  auto* image = picture->AddComponent<platform::Image>();
  auto* tap = picture->AddComponent<platform::Button>();
  // The promotion only prepares the video; the player loops it and starts it once prepared.
  auto* video = promo->AddComponent<platform::VideoPlayer>();
  video->isLooping = true;
  video->playOnPrepare = true;
  // The handler's four parts must be assigned before the root is activated, as it wakes with them
  // then.
  auto* handler = promo->AddComponent<CrossPromoQuitPopupHandler>();
  handler->_videoPlayer = video;
  handler->_goCanvas = area;
  handler->_rawImage = image;
  handler->_button = tap;
  popup->crossPromoQuitPopupHandler = handler;
  // Hidden with the promotion: without one there is nothing to download.
  platform::GameObject* download = LabelledButton("ButtonDownload", area, 240, 70, 0, -150,
                                                  "UI/ButtonPlum", "Popup_QuitDownload", 28);
  OnClick(download, [self] {
    if (self) self->OnPressDownload();
  });

  // The question hangs from this point: message 90 below the title, button 220 below. Upright that
  // gives -100, -190 and -320, with the button ending 25 above the panel's edge.
  const float qx = wide ? 220.0f : 0.0f;
  const float qy = wide ? 110.0f : -100.0f;
  Label(Box("TextTitle", panel, 420, 80, qx, qy), 42, "Popup_QuitTitle", TITLE_COLOR);
  platform::Text* message =
      Label(Box("TextMessage", panel, 400, 120, qx, qy - 90), 30, "Popup_QuitMessage", TEXT_COLOR);
  // Breaks a long translation into lines inside the 400 wide box instead of letting it run out at
  // the sides.
  message->horizontalOverflow = platform::HorizontalWrapMode::Wrap;
  platform::GameObject* ok =
      LabelledButton("ButtonOK", panel, 240, 90, qx, qy - 220, "UI/Button", "Common_Yes", 34);
  OnClick(ok, [self] {
    if (self) self->OnEventOK();
  });
  // The one answer button is the yes; declining is done with the close button.
  popup->DefaultTweeningButtons.emplace_back(ok);
  return root;
}

// A template already registered under the name stays, and the new builder is dropped.
void RegisterIfMissing(const std::string& name, platform::TemplateBuilder builder) {
  if (!platform::Templates::Has(name)) platform::Templates::Register(name, std::move(builder));
}
}  // namespace

// For filling gaps: with PopupSetting already registered, just the other two are added.
void RewardSettingQuitTemplates::RegisterMissing() {
  RegisterIfMissing("PopupRewardItems", BuildRewardItems);
  RegisterIfMissing("PopupSetting", BuildSetting);
  RegisterIfMissing("PopupAppQuitCrossPromotion", BuildAppQuit);
}

// Registers the three builders without looking at what the names already hold. The names must
// match those in RegisterMissing, or the two would serve different templates.
void RewardSettingQuitTemplates::RegisterAll() {
  platform::Templates::Register("PopupRewardItems", BuildRewardItems);
  platform::Templates::Register("PopupSetting", BuildSetting);
  platform::Templates::Register("PopupAppQuitCrossPromotion", BuildAppQuit);
}

}  // namespace plumvale
