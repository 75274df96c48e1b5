/*
 * Supplies code-built versions of interface templates for names that have none yet.
 * RegisterMissing lets the shop and reward groups register first, then adds the common popups, the
 * coin and firework sprites and the update banner. Registering only stores a builder; the objects
 * come into being when that builder runs and returns its root.
 */
#include "ui/ui_templates.h"

#include <string>

#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/banners/banner.h"
#include "ui/popup_common.h"
#include "ui/popups/popup_no_ads.h"
#include "ui/popups/reward_setting_quit_templates.h"
#include "ui/popups/shop_templates.h"
#include "ui/widgets/ui_layout.h"

namespace plumvale {

namespace {
using namespace ui_layout;

// Returns a builder and creates nothing itself. The negative flag is tested at run time, so both
// branches are compiled for each Kind: even a popup without a No button must have OnEventNegative.
template <typename Kind>
platform::TemplateBuilder CommonPopup(const std::string& name, bool negative) {
  // Captured by value because the builder outlives this call and its arguments.
  return [name, negative] {
    platform::GameObject* root = platform::GameObject::Create(name);
    auto* popup = root->AddComponent<Kind>();
    // The title box is as tall as a line of the Arabic face, the tallest of the languages' fonts.
    platform::GameObject* panel = Box("Panel", root, 600, 460, 0, 0);
    Picture(panel, "UI/Panel");
    popup->tmpTextTitle = Label(Box("TextTitle", panel, 540, 96, 0, 170), 44, {}, TITLE_COLOR);
    platform::Text* message = Label(Box("TextMessage", panel, 520, 200, 0, 20), 32, {}, TEXT_COLOR);
    message->horizontalOverflow = platform::HorizontalWrapMode::Wrap;
    popup->tmpTextMessage = message;
    // The click handlers hold this reference and test it before calling, so a click does nothing
    // once the popup is gone.
    platform::Ref<Kind> self(popup);
    // The button labels stay white on their green.
    platform::GameObject* ok = ButtonBox("ButtonOK", panel, negative ? 220 : 280, 90,
                                         negative ? 130.0f : 0.0f, -160, "UI/Button", [self] {
                                           if (self) self->OnEventOK();
                                         });
    popup->tmpTextButton = Label(Box("TextButton", ok, 200, 80, 0, 0), 34, "Common_OK");
    popup->DefaultTweeningButtons.emplace_back(ok);
    // With two buttons, each is 220 wide and centred 130 to its side, which leaves a gap of 40
    // between them. A lone OK is 280 wide and centred.
    if (negative) {
      platform::GameObject* no =
          ButtonBox("ButtonNo", panel, 220, 90, -130, -160, "UI/Button", [self] {
            if (self) self->OnEventNegative();
          });
      Label(Box("TextNo", no, 200, 80, 0, 0), 34, "Common_No");
      popup->DefaultTweeningButtons.emplace_back(no);
    }
    popup->CloseTweeningButtons.emplace_back(CloseButton(panel, popup, 270, 200));
    return root;
  };
}

// The first registration of a name wins: a builder already there is kept and the new one dropped,
// so repeating the call changes nothing.
void RegisterIfMissing(const std::string& name, platform::TemplateBuilder builder) {
  if (!platform::Templates::Has(name)) platform::Templates::Register(name, std::move(builder));
}

platform::GameObject* Sprite(const std::string& name, const std::string& sprite, float size) {
  platform::GameObject* go = platform::GameObject::Create(name);
  platform::RectOf(go)->sizeDelta = {size, size};
  Picture(go, sprite, false);
  return go;
}
}  // namespace

void UiTemplates::RegisterMissing() {
  ShopTemplates::RegisterMissing();
  RewardSettingQuitTemplates::RegisterMissing();
  // The name is given twice: once as the key for lookup, once for the root object the builder
  // creates.
  RegisterIfMissing("PopupCommonYesNo", CommonPopup<PopupCommonYesNo>("PopupCommonYesNo", true));
  RegisterIfMissing("PopupCommonInfo", CommonPopup<PopupCommonInfo>("PopupCommonInfo", false));
  RegisterIfMissing("PopupCommonAlarm", CommonPopup<PopupCommonAlarm>("PopupCommonAlarm", false));
  PopupNoAds::RegisterTemplate();
  // Lookup goes by this key, while the object it builds is named CombinationBG.
  RegisterIfMissing("TemplateCombinationBG", [] {
    platform::GameObject* root = platform::GameObject::Create("CombinationBG");
    platform::RectOf(root)->sizeDelta = {640, 820};
    Picture(root, "UI/Panel");
    Label(Box("TextTitle", root, 560, 96, 0, 350), 44, {}, TITLE_COLOR);
    platform::GameObject* close = Box("ButtonClose", root, 70, 70, 290, 380);
    Picture(close, "UI/ButtonClose");
    close->AddComponent<platform::Button>();
    return root;
  });
  // The three coin keys equal the default template names in UIManager, and the fireworks key below
  // equals the one in UIOverlayEffectManager. Changing one side alone breaks the match; the
  // overlay would then run its timer with no effect to show.
  RegisterIfMissing("GetCoinEffect1", [] { return Sprite("GetCoinGlow", "UI/Sparkle", 160); });
  RegisterIfMissing("GetCoinEffect2", [] { return Sprite("GetCoin", "UI/Coin", 56); });
  RegisterIfMissing("GetCoinEffect3", [] { return Sprite("GetCoinBurst", "UI/Sparkle", 90); });
  RegisterIfMissing("EffectRibbonFireworks",
                    [] { return Sprite("RibbonFireworks", "UI/Sparkle", 400); });
  RegisterIfMissing("BannerUpdateNotification", [] {
    platform::GameObject* root = platform::GameObject::Create("BannerUpdateNotification");
    platform::RectTransform* rt = platform::RectOf(root);
    // Both anchors lie on the parent's top edge, from its left to its right side, and the top
    // pivot makes the banner hang down from there. The size is added to the anchored span, so a
    // parent 720 wide gives a banner of 720 by 110.
    rt->anchorMin = {0.0f, 1.0f};
    rt->anchorMax = {1.0f, 1.0f};
    rt->pivot = {0.5f, 1.0f};
    rt->sizeDelta = {0.0f, 110.0f};
    auto* banner = root->AddComponent<BannerUpdateNotification>();
    platform::GameObject* view = platform::GameObject::Create("MainView", root);
    platform::RectTransform* vrt = platform::RectOf(view);
    vrt->anchorMin = {0.0f, 0.0f};
    vrt->anchorMax = {1.0f, 1.0f};
    // Anchors at opposite corners with no extra size make the view fill the banner; the background
    // below fills the view in the same way.
    vrt->sizeDelta = {0.0f, 0.0f};
    banner->ObjectMainView = view;
    platform::GameObject* bg = platform::GameObject::Create("BG", view);
    platform::RectTransform* brt = platform::RectOf(bg);
    brt->anchorMin = {0.0f, 0.0f};
    brt->anchorMax = {1.0f, 1.0f};
    brt->sizeDelta = {0.0f, 0.0f};
    Picture(bg, "UI/Banner");
    banner->BGRectTransform = brt;
    platform::GameObject* text = platform::GameObject::Create("TextMessage", bg);
    platform::RectOf(text)->Stretch();
    Label(text, 30, "Banner_UpdateMessage");
    platform::Ref<BannerUpdateNotification> self(banner);
    platform::GameObject* store = Box("ButtonStore", bg, 160, 70, 0, 0);
    platform::RectTransform* srt = platform::RectOf(store);
    // Both anchors meet at the middle of the right edge, so the button keeps its distance from
    // that edge at any banner width. Its position is set after the anchors because it is measured
    // from them: with a centred pivot, a width of 160 at -100 spans 180 to 20 units from the edge.
    srt->anchorMin = srt->anchorMax = {1.0f, 0.5f};
    srt->SetAnchoredPosition({-100.0f, 0.0f});
    Picture(store, "UI/ButtonPlum");
    // The handler tests its reference first, so a press after the banner is destroyed is ignored.
    OnClick(store, [self] {
      if (self) self->OnPressStore();
    });
    Label(Box("TextStore", store, 150, 60, 0, 0), 28, "Banner_UpdateButton");
    return root;
  });
}

}  // namespace plumvale
