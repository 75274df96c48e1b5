/*
 * Supplies default templates for the booster buttons and effects, and maps a booster kind to its
 * icon. RegisterMissing stores builders, each of which creates a fresh object tree when its
 * template is used. The trees carry the parts that the booster components look up by child name,
 * so those names are a contract with that code. Both buttons wire their click through a Ref to
 * their own component.
 */
#include "boosters/booster_templates.h"

#include <string>

#include "board/board_geometry.h"
#include "board/board_render.h"
#include "boosters/booster_candy_pack.h"
#include "boosters/booster_magic_hammer.h"
#include "boosters/button_booster.h"
#include "boosters/pre_booster.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/widgets/ui_layout.h"

namespace plumvale {

namespace {
using namespace ui_layout;
using platform::GameObject;

GameObject* ButtonBoosterTemplate() {
  GameObject* root = GameObject::Create(ButtonBooster::TEMPLATE);
  platform::RectOf(root)->sizeDelta = {84, 84};
  Picture(root, "UI/BoosterSlot");
  Picture(Box("bg", root, 60, 60, 0, 0), "UI/BoosterSlot", false);
  // The sprite is left empty because one template serves each kind in the bar.
  Picture(Box("Item", root, 64, 64, 0, 2), "", false);
  GameObject* armed = Box("Eff_Item_use", root, 104, 104, 0, 0);
  Picture(armed, "UI/BoosterRing", false);
  Picture(Box("Check", armed, 30, 30, 28, 28), "UI/Check", false);
  // The ring and its check mark start hidden, as a new button is not armed.
  armed->SetActive(false);
  GameObject* badge = Box("Button_number", root, 36, 36, 30, -21);
  GameObject* yellow = Box("ImageYellow", badge, 36, 36, 0, 0);
  Picture(yellow, "UI/BoosterBadge", false);
  Label(Box("Text", badge, 36, 32, 0, 0), 22, {}, TITLE_COLOR, "0");
  Picture(Box("Button_buy", root, 36, 36, 30, -21), "UI/BoosterBuy", false);
  // BoosterShuffle finds this plate and its "Text" child by name; renaming either would leave its
  // price unshown or its caption unset.
  GameObject* price = Box("Button_buy_bg", root, 64, 30, 0, -38);
  Picture(price, "UI/HudPanel", false)->type = platform::Image::Type::Sliced;
  Picture(Box("Coin", price, 22, 22, -18, 0), "UI/Coin", false);
  Label(Box("Text", price, 44, 28, 10, 0), 20, {}, TITLE_COLOR, "x 3");
  price->SetActive(false);
  auto* button = root->AddComponent<platform::Button>();
  // The click goes to the holder and not to a booster, because the booster component is added
  // later, once the kind is known.
  auto* holder = root->AddComponent<ButtonBooster>();
  platform::Ref<ButtonBooster> self(holder);
  button->onClick.AddListener([self] {
    if (self) self->UseBoosterInterface();
  });
  return root;
}

// A pre-level toggle of the level-start popup; the popup sets its kind before it starts.
GameObject* PreBoosterTemplate() {
  GameObject* root = GameObject::Create(BoosterTemplates::PRE_BOOSTER);
  platform::RectOf(root)->sizeDelta = {110, 110};
  Picture(root, "UI/BoosterSlot");
  // PreBooster::Start finds "Item" by name and gives it the picture of the kind.
  Picture(Box("Item", root, 80, 80, 0, 2), "", false);
  GameObject* armed = Box("Eff_Item_use", root, 132, 132, 0, 0);
  Picture(armed, "UI/BoosterRing", false);
  Picture(Box("Check", armed, 36, 36, 40, 40), "UI/Check", false);
  armed->SetActive(false);
  GameObject* badge = Box("Button_number", root, 40, 40, 38, -34);
  Picture(Box("ImageYellow", badge, 40, 40, 0, 0), "UI/BoosterBadge", false);
  Label(Box("Text", badge, 40, 34, 0, 0), 24, {}, TITLE_COLOR, "0");
  Picture(Box("Button_buy", root, 40, 40, 38, -34), "UI/BoosterBuy", false);
  // PreBooster looks up this name and the "Text (TMP)" child; the bar's button uses
  // "Button_buy_bg" and "Text" instead.
  GameObject* price = Box("PriceSetForPreBooster", root, 80, 34, 0, -50);
  Picture(price, "UI/HudPanel", false)->type = platform::Image::Type::Sliced;
  Picture(Box("Coin", price, 26, 26, -22, 0), "UI/Coin", false);
  // A first value only: PreBooster::Start writes PriceCoin over it.
  Label(Box("Text (TMP)", price, 44, 30, 12, 0), 22, {}, TITLE_COLOR, "3");
  price->SetActive(false);
  auto* button = root->AddComponent<platform::Button>();
  auto* toggle = root->AddComponent<PreBooster>();
  platform::Ref<PreBooster> self(toggle);
  button->onClick.AddListener([self] {
    // PreBooster ignores the argument; a press either sets or clears the toggle.
    if (self) self->UseBooster(false);
  });
  return root;
}

// A world-space effect of one sprite over the board.
GameObject* WorldEffect(const char* name, const char* sprite, float size) {
  GameObject* root = GameObject::Create(name);
  // The sprite sits on a child so that its scale does not touch the root, which the user of the
  // effect places.
  GameObject* art = GameObject::Create("Sprite", root);
  art->GetTransform().SetLocalScale({size, size, 1.0f});
  auto* sr = art->AddComponent<platform::SpriteRenderer>();
  SetRendererSprite(sr, sprite);
  // Layer and order decide what the effect is drawn over, so effects made here share the same
  // depth.
  sr->SetSortingLayerName("GameEffect");
  sr->sortingOrder = 30;
  return root;
}

void RegisterIfMissing(const std::string& name, platform::TemplateBuilder builder) {
  if (!platform::Templates::Has(name)) platform::Templates::Register(name, std::move(builder));
}
}  // namespace

// Takes the number of the kind. Kinds 3 and 6 share one picture, and a number without a case, such
// as 5 or -1, gets the hammer, so the result is never null.
const char* BoosterTemplates::IconPath(int boosterType) {
  switch (boosterType) {
    case 0:
      return "UI/Booster/Hammer";
    case 1:
      return "UI/Booster/CandyPack";
    case 2:
      return "UI/Booster/Shuffle";
    case 3:
    case 6:
      return "UI/Booster/HBomb";
    case 4:
      return "UI/Booster/VBomb";
    case 7:
      return "Chip/Bomb";
    default:
      return "UI/Booster/Hammer";
  }
}

void BoosterTemplates::RegisterMissing() {
  RegisterIfMissing(ButtonBooster::TEMPLATE, ButtonBoosterTemplate);
  RegisterIfMissing(PRE_BOOSTER, PreBoosterTemplate);
  // The hammer's routine cancels itself when this template is absent, so it has to be registered
  // before a hammer is used.
  RegisterIfMissing(BoosterMagicHammer::EFFECT, [] {
    return WorldEffect(BoosterMagicHammer::EFFECT, "UI/Booster/Hammer", 80);
  });
  RegisterIfMissing(BoosterCandyPack::EFFECT, [] {
    return WorldEffect(BoosterCandyPack::EFFECT, "UI/Booster/CandyPack", 90);
  });
  RegisterIfMissing("Eff_Itemuse_fail", [] {
    return WorldEffect("Eff_Itemuse_fail", "Effect/ItemFail", BoardGeometry::SLOT_OFFSET);
  });
}

}  // namespace plumvale
