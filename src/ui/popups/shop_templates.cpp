/*
 * Builds the object trees of the coin shops, the booster store, the booster, season and starter
 * packs, and the spin wheels, and registers each under the name it is opened by. A builder makes a
 * root with its popup component, adds a panel, fills it with rows or a wheel, and hands the parts
 * the popup works with to that component's fields. Clicks go back to the popup through a Ref, so a
 * press after it is gone does nothing. Each panel ends with a PanelFit whose callback places the
 * main blocks for portrait or landscape. Row templates must be registered by the time a popup that
 * instantiates them is built.
 */
#include "ui/popups/shop_templates.h"

#include <cmath>
#include <string>

#include "platform/runtime/templates.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/popups/items_in_game_store.h"
#include "ui/popups/items_shop_coin_package.h"
#include "ui/popups/popup_booster_pack.h"
#include "ui/popups/popup_daily_spin_reward.h"
#include "ui/popups/popup_in_game_item_store.h"
#include "ui/popups/popup_season_spin_event_normal.h"
#include "ui/popups/popup_shop_coin.h"
#include "ui/popups/popup_starter_pack.h"
#include "ui/popups/shop_layout.h"
#include "ui/widgets/ui_layout.h"

namespace plumvale {

namespace {
using namespace shop_layout;
using namespace ui_layout;
using platform::GameObject;

constexpr platform::Color SALE_RED{0.85f, 0.16f, 0.3f, 1.0f};

void RegisterIfMissing(const std::string& name, platform::TemplateBuilder builder) {
  if (!platform::Templates::Has(name)) platform::Templates::Register(name, std::move(builder));
}

void Sliced(GameObject* go, const char* sprite) {
  Picture(go, sprite)->type = platform::Image::Type::Sliced;
}

// Sets the scale as well as the position, so a call that leaves it out puts back 1. The season
// wheel relies on this: it shrinks to 0.95 in landscape and is full size again in portrait.
void Place(GameObject* go, float x, float y, float scale = 1.0f) {
  platform::RectOf(go)->SetAnchoredPosition({x, y});
  go->GetTransform().SetLocalScale({scale, scale, 1.0f});
}

// The dimming backdrop some popups fade in themselves.
platform::Image* Backdrop(GameObject* root) {
  GameObject* back = GameObject::Create("ImageBackBlocking", root);
  platform::RectTransform* rt = platform::RectOf(back);
  rt->anchorMin = {0.0f, 0.0f};
  rt->anchorMax = {1.0f, 1.0f};
  // With the anchors stretched over the root this is extra size, so the backdrop is 400 wider and
  // 400 taller than the root and still covers the edges.
  rt->sizeDelta = {400.0f, 400.0f};
  platform::Image* image = Picture(back, "", false);
  // Starts fully transparent, so a fade-in begins from nothing.
  image->color = {0.0f, 0.0f, 0.0f, 0.0f};
  return image;
}

// The `arrange` callbacks hold plain pointers to the panel and to objects under it. That works
// because the callback lives in a component on the same panel; one that reaches for an object
// outside the panel would need a Ref.
PanelFit* Fit(GameObject* panel, platform::Vec2 portrait, platform::Vec2 landscape,
              std::function<void(bool)> arrange) {
  auto* fit = panel->AddComponent<PanelFit>();
  fit->portraitSize = portrait;
  fit->landscapeSize = landscape;
  fit->arrange = std::move(arrange);
  return fit;
}

// A server coin row: the coin amount, the rate ribbon, the x2 amount of the double-coin shop
// and the buy button, under the child names the shop looks up.
GameObject* CoinRow(GameObject* parent, int index, bool doubleCoin, PopupShopCoin* shop) {
  // Names count from 1 but the click passes the index from 0, so "CoinRow1" buys entry 0. The
  // position is left at 0, 0 because the layout group on the parent stacks the rows.
  GameObject* row = Box("CoinRow" + std::to_string(index + 1), parent, 580, 80, 0, 0);
  Sliced(row, "UI/Shop/Row");
  BoxIcon(row, "IconCoin", "UI/Coin", 56, 56, -240, 0);
  platform::Text* coins = BoxLabel(row, "Text_Price2", 170, 60, -120, 0, 38, "", TITLE_COLOR);
  // In the double-coin shop the plain amount turns small and grey next to a large red one, and the
  // rate ribbon below moves from x 20 to x 100 to make room.
  if (doubleCoin) {
    coins->color = {0.55f, 0.5f, 0.58f, 1.0f};
    coins->fontSize = 28;
    BoxLabel(row, "Text_X2", 170, 60, 20, 0, 42, "", SALE_RED);
  }
  // The ribbon sits in a box of its own, so the box can be moved without changing the ribbon's own
  // place inside it.
  GameObject* tween = Box("Tween", row, 120, 60, doubleCoin ? 100.0f : 20.0f, 0);
  GameObject* rate = Box("GroupRateMore", tween, 120, 52, 0, 0);
  Sliced(rate, "UI/Shop/Badge");
  BoxLabel(rate, "Text_RatePercent", 110, 44, 0, 2, 26, "", WHITE);
  BoxLabel(rate, "Text_More", 110, 20, 0, -30, 16, "", SALE_RED, "SHOP_RATE_MORE");
  platform::Ref<PopupShopCoin> self(shop);
  platform::Button* buy =
      PushButton(row, "Button_Buy", "UI/Button", 170, 62, 195, 0, [self, index] {
        if (self) self->OnPressPurchaseButton(index);
      });
  BoxLabel(buy->GetGameObject(), "Text_Buy", 160, 56, 0, 2, 28, "", WHITE);
  return row;
}

GameObject* BundleRow() {
  GameObject* row = GameObject::Create(ItemsShopCoinPackage::TEMPLATE_NAME);
  platform::RectOf(row)->sizeDelta = {580, 100};
  Sliced(row, "UI/Shop/Row");
  auto* item = row->AddComponent<ItemsShopCoinPackage>();
  // The frame is 10 larger than the row each way, so it shows as a border around it. It and the
  // banner start hidden and are separate objects, so marking a row as recommended means switching
  // on both.
  GameObject* frame = Box("RecommendedFrame", row, 590, 110, 0, 0);
  Sliced(frame, "UI/Shop/RowRecommended");
  frame->SetActive(false);
  item->RecommendedFrame = frame;
  GameObject* banner = Box("RecommendedTitleBanner", row, 150, 40, -200, 48);
  Sliced(banner, "UI/Shop/Badge");
  BoxLabel(banner, "TextBest", 130, 32, 0, 2, 20, "", WHITE, "SHOP_BUNDLE_BEST");
  banner->SetActive(false);
  item->RecommendedTitleBanner = banner;
  item->tmpTextName = BoxLabel(row, "TextName", 250, 36, -150, 24, 26, "", TITLE_COLOR);
  BoxIcon(row, "IconCoin", "UI/Coin", 40, 40, 20, 24);
  item->tmpTextRewardCoin = BoxLabel(row, "TextRewardCoin", 90, 36, 80, 24, 28, "", TITLE_COLOR);
  for (int k = 0; k < 7; ++k) {
    // Seven slots, 56 apart, run from x -250 to 86. The last count label ends at 119, just short
    // of the buy button, whose left edge is at 130; a wider step or an eighth slot would run under
    // the button.
    const float x = -250.0f + static_cast<float>(k) * 56.0f;
    // Icons and counts are appended in the same pass, so entry k of one list belongs to entry k of
    // the other.
    item->ImageRewardItems.emplace_back(
        BoxIcon(row, "ImageItem" + std::to_string(k), "UI/Sparkle", 38, 38, x, -14));
    item->tmpTextRewardValue.emplace_back(
        BoxLabel(row, "TextItem" + std::to_string(k), 50, 22, x + 8, -38, 18, "", TEXT_COLOR));
  }
  platform::Ref<ItemsShopCoinPackage> self(item);
  platform::Button* buy = PushButton(row, "ButtonPurchase", "UI/Button", 150, 64, 205, -8, [self] {
    if (self) self->OnPressPurchaseButton();
  });
  item->ButtonPurchase = buy;
  item->tmpTextPrice = BoxLabel(buy->GetGameObject(), "TextPrice", 140, 52, 0, 2, 26, "", WHITE);
  return row;
}

platform::TemplateBuilder CoinShop(const std::string& name, PopupShopCoin::CoinShopType type) {
  // Name and type are captured by value, because the builder runs after this call has returned.
  return [name, type] {
    GameObject* root = GameObject::Create(name);
    auto* shop = root->AddComponent<PopupShopCoin>();
    shop->coinShopType = type;
    const bool doubleCoin = type == PopupShopCoin::CoinShopType::DoubleCoin;
    shop->ImageBackBlocking = Backdrop(root);
    GameObject* panel = Panel(root, 640, 1150, "", doubleCoin ? "SHOP_DOUBLE_TITLE" : "SHOP_TITLE");
    platform::Ref<PopupShopCoin> self(shop);
    shop->CloseTweeningButtons.emplace_back(CornerCloseButton(panel, [self] {
                                              if (self) self->OnEventClose();
                                            })->GetGameObject());
    // Five rows of 80 with four gaps of 6 fill the 424 exactly, so a change to the row height, the
    // spacing or the number of rows has to change this box too.
    GameObject* rows = Box("CoinRows", panel, 580, 424, 0, 0);
    auto* rowLayout = rows->AddComponent<platform::VerticalLayoutGroup>();
    rowLayout->spacing = 6;
    rowLayout->childAlignment = platform::TextAnchor::UpperCenter;
    for (int i = 0; i < 5; ++i) shop->listItem.emplace_back(CoinRow(rows, i, doubleCoin, shop));
    // The 532 holds five rows of 100 with four gaps of 8. A larger PACKAGE_COUNT would need a
    // taller box and new positions in the portrait arrangement.
    GameObject* bundles = Box("Bundles", panel, 580, 532, 0, 0);
    auto* bundleLayout = bundles->AddComponent<platform::VerticalLayoutGroup>();
    bundleLayout->spacing = 8;
    bundleLayout->childAlignment = platform::TextAnchor::UpperCenter;
    for (int i = 0; i < PopupShopCoin::PACKAGE_COUNT; ++i) {
      // Bundle rows come from the registered template and not from a direct call to BundleRow, so
      // a layout registered under that name beforehand is used here. Such a layout needs an
      // ItemsShopCoinPackage on its root, as that is what the shop is given.
      GameObject* row =
          platform::Instantiate(ItemsShopCoinPackage::TEMPLATE_NAME, &bundles->GetTransform());
      row->SetName("Bundle" + std::to_string(i + 1));
      shop->shopCoinPackageBehavior[static_cast<std::size_t>(i)] =
          row->GetComponent<ItemsShopCoinPackage>();
      // The first number grows by 0.06 a row (0.25, 0.31, 0.37 and so on), which staggers the
      // bundles; the second is the same for each row.
      shop->tweeningObjects.push_back({row, 0.25f + 0.06f * static_cast<float>(i), 0.26f});
    }
    platform::Button* daily =
        PushButton(panel, "ButtonDailyFreeCoin", "UI/ButtonPlum", 300, 72, 0, 0, [self] {
          if (self) self->OnPressDailyFreeCoin();
        });
    BoxLabel(daily->GetGameObject(), "TextDaily", 220, 56, 20, 2, 26, "", WHITE,
             "SHOP_DAILY_FREE_COIN");
    BoxIcon(daily->GetGameObject(), "IconAd", "UI/AdCreative", 44, 44, -112, 2);
    shop->ObjDailyFreeCoin = daily->GetGameObject();
    // Portrait is tight: in a panel reaching 575 either way from its centre, the coin rows span y
    // 56 to 480, the bundles -488 to 44 and the daily button -572 to -500. Moving or growing one
    // block means checking the other two. Landscape puts the coin rows and the daily button in the
    // left column and the bundles in the right.
    Fit(panel, {640, 1150}, {1400, 720}, [panel, rows, bundles, daily](bool landscape) {
      if (landscape) {
        platform::RectOf(panel)->SetAnchoredPosition({0.0f, -20.0f});
        Place(rows, -345, 50);
        Place(bundles, 345, -6);
        Place(daily->GetGameObject(), -345, -250);
      } else {
        // Below the coin overlay at the top of the screen.
        platform::RectOf(panel)->SetAnchoredPosition({0.0f, -40.0f});
        Place(rows, 0, 268);
        Place(bundles, 0, -222);
        Place(daily->GetGameObject(), 0, -536);
      }
    });
    return root;
  };
}

GameObject* StoreRow() {
  GameObject* row = GameObject::Create("ItemsInGameStore");
  platform::RectOf(row)->sizeDelta = {560, 120};
  Sliced(row, "UI/Shop/Row");
  auto* item = row->AddComponent<ItemsInGameStore>();
  // All eight icons lie on the same spot and start hidden, so a row shows its booster by switching
  // on one of them. The slot number is the booster type that BoosterSprite takes.
  for (int i = 0; i < 8; ++i) {
    GameObject* icon = BoxIcon(row, "Icon" + std::to_string(i), BoosterSprite(i), 84, 84, -210, 0)
                           ->GetGameObject();
    icon->SetActive(false);
    item->ObjsBoosterIcon[static_cast<std::size_t>(i)] = icon;
  }
  // Two marks share one place as well, each made of a badge and a label kept in separate arrays.
  // Entry m of both has to be switched together, or a label would show without its badge.
  const char* markKey[2] = {"SHOP_BUNDLE_BEST", "SHOP_MARK_HOT"};
  for (int m = 0; m < 2; ++m) {
    GameObject* bg =
        BoxIcon(row, "MarkBG" + std::to_string(m + 1), "UI/Shop/Badge", 110, 38, -200, 50)
            ->GetGameObject();
    GameObject* mark =
        BoxLabel(row, "Mark" + std::to_string(m + 1), 100, 30, -200, 52, 20, "", WHITE, markKey[m])
            ->GetGameObject();
    bg->SetActive(false);
    mark->SetActive(false);
    item->ObjsMarkBG[static_cast<std::size_t>(m)] = bg;
    item->ObjsMark[static_cast<std::size_t>(m)] = mark;
  }
  item->TextCount = BoxLabel(row, "TextCount", 110, 60, -90, 0, 40, "", TITLE_COLOR);
  // The discount text is a child of the burst, so hiding the burst hides both. Unlike the marks,
  // it is built visible.
  GameObject* sale = BoxIcon(row, "Discount", "UI/Shop/SaleBurst", 92, 92, 30, 0)->GetGameObject();
  item->TextDiscount = BoxLabel(sale, "TextDiscount", 80, 70, 0, 0, 20, "", SALE_RED);
  platform::Ref<ItemsInGameStore> self(item);
  platform::Button* buy = PushButton(row, "ButtonBuy", "UI/Button", 180, 72, 175, 0, [self] {
    if (self) self->OnPressBuyItem();
  });
  item->ButtonBuy = buy;
  BoxIcon(buy->GetGameObject(), "IconCoin", "UI/Coin", 40, 40, -48, 2);
  item->TextCost = BoxLabel(buy->GetGameObject(), "TextCost", 100, 52, 22, 2, 30, "", WHITE);
  return row;
}

GameObject* InGameStore() {
  GameObject* root = GameObject::Create("PopupInGameItemStore");
  auto* store = root->AddComponent<PopupInGameItemStore>();
  GameObject* panel = Panel(root, 620, 860, "", "");
  store->tmpTextTitle =
      panel->GetTransform().Find("TextTitle")->GetGameObject()->GetComponent<platform::Text>();
  // The booster's own title replaces this one, so the label does not follow a key.
  LocalizingStringManager::Instance().SetLangValue(store->tmpTextTitle.Get(),
                                                   "POPUP_BOOSTER_STORE_TITLE");
  platform::Ref<PopupInGameItemStore> self(store);
  store->CloseTweeningButtons.emplace_back(CornerCloseButton(panel, [self] {
                                             if (self) self->OnEventClose();
                                           })->GetGameObject());
  store->tmpTextDesc = BoxLabel(panel, "TextDesc", 540, 90, 0, 290, 26, "", TEXT_COLOR);
  // The portrait size has room for four rows in one column: 4 x 120 plus three gaps of 10 is 510
  // of the 520.
  GameObject* rows = Box("Rows", panel, 560, 520, 0, -90);
  auto* layout = rows->AddComponent<platform::GridLayoutGroup>();
  layout->cellSize = {560, 120};
  layout->spacing = {12, 10};
  layout->constraint = platform::GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = 1;
  layout->childAlignment = platform::TextAnchor::UpperCenter;
  // Only one row is built here, and the popup receives it as `ObjBaseItem`. The "ItemsInGameStore"
  // template has to be registered before this popup is built.
  GameObject* first = platform::Instantiate("ItemsInGameStore", &rows->GetTransform());
  store->ObjBaseItem = first;
  platform::Text* desc = store->tmpTextDesc.Get();
  // The column count and the box size change together. Two columns need 560 + 12 + 560 = 1132, the
  // exact width given, and two rows need 250 of the 260; with only one of the two changed, the
  // cells would not fit the box.
  Fit(panel, {620, 860}, {1200, 640}, [rows, layout, desc](bool landscape) {
    layout->constraintCount = landscape ? 2 : 1;
    if (landscape) {
      platform::RectOf(rows)->sizeDelta = {1132, 260};
      Place(rows, 0, -80);
      Place(desc->GetGameObject(), 0, 190);
    } else {
      platform::RectOf(rows)->sizeDelta = {560, 520};
      Place(rows, 0, -90);
      Place(desc->GetGameObject(), 0, 290);
    }
  });
  return root;
}

// A pack's buy button with its price, and the panel's two layouts: contents and button side by
// side in landscape, one above the other in portrait.
template <class Pack>
void BuyButtonAndFit(Pack* pack, GameObject* panel, GameObject* show) {
  // Works for any popup type that has OnPressButtonBuy, `tmpTextRatedPrice` and
  // `DefaultTweeningButtons`; the booster packs and the starter pack share it.
  platform::Ref<Pack> self(pack);
  platform::Button* buy = PushButton(panel, "ButtonBuy", "UI/Button", 280, 90, 0, -270, [self] {
    if (self) self->OnPressButtonBuy();
  });
  pack->tmpTextRatedPrice =
      BoxLabel(buy->GetGameObject(), "TextPrice", 260, 76, 0, 2, 36, "", WHITE);
  pack->DefaultTweeningButtons.emplace_back(buy->GetGameObject());
  GameObject* buyObject = buy->GetGameObject();
  // In portrait the contents span y -170 to 250 and the button -315 to -225. In landscape the
  // contents end at x 40 and the button starts at 160, so both arrangements leave a gap for a
  // `show` box of 540 by 420.
  Fit(panel, {600, 760}, {1100, 600}, [show, buyObject](bool landscape) {
    if (landscape) {
      Place(show, -230, -30);
      Place(buyObject, 300, -40);
    } else {
      Place(show, 0, 40);
      Place(buyObject, 0, -270);
    }
  });
}

// A builder keeps a copy of this struct, but the copy holds only the pointers, so the strings have
// to outlive it. The literals in RegisterMissing do.
struct PackLook {
  const char* name;
  PopupBoosterPack::BoosterPackType type;
  const char* titleKey;
};

platform::TemplateBuilder BoosterPack(PackLook look) {
  return [look] {
    GameObject* root = GameObject::Create(look.name);
    auto* pack = root->AddComponent<PopupBoosterPack>();
    pack->boosterPackType = look.type;
    // The price and contents are the store's tables.
    const int step = PopupBoosterPack::SeasonStep(look.type);
    // Step 0 marks a plain booster pack, any other step a season pack. For plain packs the type's
    // own number is the index into the BoosterPacks table, so the enum and the table must keep the
    // same order.
    if (step != 0) {
      pack->priceDollar = OfferTables::SeasonPack(step).priceDollar;
    } else {
      const auto& sold = OfferTables::BoosterPacks()[static_cast<std::size_t>(look.type)];
      pack->priceDollar = sold.priceDollar;
      pack->rewardBoosterCount = sold.count;
    }
    GameObject* panel = Panel(root, 600, 760, "", look.titleKey);
    platform::Ref<PopupBoosterPack> self(pack);
    pack->CloseTweeningButtons.emplace_back(CornerCloseButton(panel, [self] {
                                              if (self) self->OnEventClose();
                                            })->GetGameObject());
    GameObject* show = Box("Contents", panel, 540, 420, 0, 40);
    BoxIcon(show, "Glow", "UI/Sparkle", 360, 360, 0, 40);
    // A plain pack gets one large icon and one count label, both handed to the popup with neutral
    // contents. A season pack gets its icons and amounts written here, once, when the popup is
    // built.
    if (step == 0) {
      pack->ImageRewardBoosterType = BoxIcon(show, "ImageReward", "UI/Sparkle", 200, 200, 0, 50);
      pack->tmpTextRewardBoosterCount =
          BoxLabel(show, "TextCount", 200, 70, 0, -110, 54, "", TITLE_COLOR);
    } else {
      BoxIcon(show, "GiftBox", "UI/Shop/GiftBox", 190, 190, 0, 90);
      // The contents come from PopupBoosterPack while the price above comes from OfferTables, both
      // looked up with the same step.
      const auto& contents = PopupBoosterPack::SeasonPack(step);
      BoxIcon(show, "IconCoin", "UI/Coin", 56, 56, -60, -40);
      BoxLabel(show, "TextCoins", 120, 56, 20, -40, 40, "x" + std::to_string(contents.coins),
               TITLE_COLOR);
      for (std::size_t k = 0; k < contents.boosters.size(); ++k) {
        // Four boosters sit evenly about the middle, at x -165, -55, 55 and 165. A fifth would be
        // centred at 275, past the box's half width of 270.
        const float x = -165.0f + 110.0f * static_cast<float>(k);
        BoxIcon(show, "Item" + std::to_string(k),
                ItemSprite(static_cast<int>(contents.boosters[k].item_index)), 70, 70, x, -125);
        BoxLabel(show, "ItemCount" + std::to_string(k), 70, 32, x + 22, -160, 24,
                 "x" + std::to_string(contents.boosters[k].value), TITLE_COLOR);
      }
    }
    BuyButtonAndFit(pack, panel, show);
    return root;
  };
}

GameObject* StarterPack() {
  GameObject* root = GameObject::Create("PopupStarterPack");
  auto* pack = root->AddComponent<PopupStarterPack>();
  pack->ImageBackBlocking = Backdrop(root);
  GameObject* panel = Panel(root, 600, 760, "", "POPUP_STARTER_PACK_TITLE");
  platform::Ref<PopupStarterPack> self(pack);
  pack->CloseTweeningButtons.emplace_back(CornerCloseButton(panel, [self] {
                                            if (self) self->OnEventClose();
                                          })->GetGameObject());
  GameObject* show = Box("Contents", panel, 540, 420, 0, 40);
  BoxIcon(show, "GiftBox", "UI/Shop/GiftBox", 200, 200, 0, 90);
  // The order coin, hammer, candy pack is also the order of `tmpTextRewardCount`, so count i has
  // to describe sprite i.
  const char* sprites[3] = {"UI/Coin", "UI/Booster/Hammer", "UI/Booster/CandyPack"};
  for (int i = 0; i < 3; ++i) {
    // Gives x -150, 0 and 150 for the three items.
    const float x = -150.0f + 150.0f * static_cast<float>(i);
    BoxIcon(show, "Item" + std::to_string(i), sprites[i], 90, 90, x, -80);
    pack->tmpTextRewardCount[static_cast<std::size_t>(i)] =
        BoxLabel(show, "TextCount" + std::to_string(i), 100, 40, x, -150, 32, "", TITLE_COLOR);
  }
  BuyButtonAndFit(pack, panel, show);
  return root;
}

// The wheel with its pointer; each segment's content sits 45 i degrees clockwise from the top.
GameObject* Wheel(GameObject* parent, GameObject*& pointer,
                  const std::function<void(GameObject* segment, int i)>& fill) {
  // The group holds the disc and the pointer as siblings, so the disc can turn while the pointer
  // stays, and moving or scaling the group carries both. It is left at 0, 0 for the caller's
  // arrangement to place.
  GameObject* group = Box("WheelGroup", parent, 440, 500, 0, 0);
  GameObject* wheel = Box("Roulette", group, 420, 420, 0, -20);
  Picture(wheel, "UI/Shop/Wheel");
  for (int i = 0; i < 8; ++i) {
    // Negative angles turn clockwise. Segment 0 is at the top (0, 130); segment 2 has a = -90, so
    // x is -130 x sin(-90°) = 130 and y is 0, the right-hand side; segment 4 is at the bottom.
    const float a = -45.0f * static_cast<float>(i);
    const float rad = a * 3.14159265f / 180.0f;
    GameObject* seg = Box("Segment" + std::to_string(i), wheel, 110, 110, -130.0f * std::sin(rad),
                          130.0f * std::cos(rad));
    // Turned by the same angle as its place on the disc, so the foot of each segment's content
    // points to the hub.
    seg->GetTransform().SetLocalRotation(a);
    // `fill` runs only inside this call and is not kept, which is why callers may capture a plain
    // popup pointer in it.
    fill(seg, i);
  }
  GameObject* p = Box("Pointer", group, 70, 88, 0, 0);
  platform::RectTransform* prt = platform::RectOf(p);
  // The pivot lies near the pointer's foot, so a rotation swings its upper part. The position
  // places that pivot: at y 175 the foot reaches down to about 166, which overlaps the disc, whose
  // top edge is at 190.
  prt->pivot = {0.5f, 0.1f};
  prt->SetAnchoredPosition({0.0f, 175.0f});
  Picture(p, "UI/Shop/Pointer");
  pointer = p;
  return group;
}

platform::Image* WheelBackground(GameObject* panel) {
  GameObject* bg = GameObject::Create("BG", panel);
  platform::RectTransform* rt = platform::RectOf(bg);
  rt->anchorMin = {0.0f, 0.0f};
  // Stretched anchors with no extra size make the background follow the panel when PanelFit
  // resizes it.
  rt->anchorMax = {1.0f, 1.0f};
  rt->sizeDelta = {0.0f, 0.0f};
  // Panel has already added the title ribbon, so a new child would come after it; index 0 puts the
  // background first, behind the ribbon and all that is added later.
  bg->GetTransform().SetSiblingIndex(0);
  platform::Image* image = Picture(bg, "UI/Sparkle", false);
  image->color = {1.0f, 1.0f, 1.0f, 0.25f};
  return image;
}

// The two spin buttons in one place: the free spin, or another for coins; the popup shows one.
struct SpinButtonLook {
  const char* paidName;
  float height;
  int freeSize;  // of the free button's label
  int paidSize;  // of the paid button's label
  const char* cost;
};

// Both buttons lie on the same spot and call the same OnPressSpin, so the popup itself has to know
// whether a press is free or paid. They are both active when built; until one is hidden, the paid
// button, added second, covers the free one.
template <class SpinPopup>
GameObject* SpinButtons(GameObject* panel, SpinPopup* popup, const SpinButtonLook& look,
                        platform::Ref<platform::Text>& cost) {
  platform::Ref<SpinPopup> self(popup);
  // Leaves 16 of the button's height free around the label: 92 gives 76, 88 gives 72.
  const float labelHeight = look.height - 16;
  GameObject* buttons = Box("SpinButtons", panel, 300, 100, 0, 0);
  platform::Button* free =
      PushButton(buttons, "ButtonSpinFree", "UI/Button", 280, look.height, 0, 0, [self] {
        if (self) self->OnPressSpin();
      });
  BoxLabel(free->GetGameObject(), "Text", 250, labelHeight, 0, 2, look.freeSize, "", WHITE,
           "POPUP_DAILY_SPIN_FREE");
  platform::Button* paid =
      PushButton(buttons, look.paidName, "UI/ButtonPlum", 280, look.height, 0, 0, [self] {
        if (self) self->OnPressSpin();
      });
  BoxLabel(paid->GetGameObject(), "Text", 150, labelHeight, -40, 2, look.paidSize, "", WHITE,
           "POPUP_DAILY_SPIN_AGAIN");
  BoxIcon(paid->GetGameObject(), "IconCoin", "UI/Coin", 44, 44, 56, 2);
  // The label goes out through the reference because the two popup types keep it in fields of
  // different names.
  cost = BoxLabel(paid->GetGameObject(), "TextCost", 70, 50, 104, 2, 28, look.cost, WHITE);
  // Order matters to the popup: entry 0 is the free button, entry 1 the paid one.
  popup->ObjsSpinButton = {free->GetGameObject(), paid->GetGameObject()};
  return buttons;
}

GameObject* DailySpin() {
  GameObject* root = GameObject::Create("PopupEventDailySpinReward");
  auto* popup = root->AddComponent<PopupDailySpinReward>();
  GameObject* panel = Panel(root, 620, 900, "", "POPUP_DAILY_SPIN_TITLE");
  // Only the background's rectangle is kept, so the popup can move or size it without touching the
  // rest of the panel.
  popup->BGRectTransform = platform::RectOf(WheelBackground(panel)->GetGameObject());
  platform::Ref<PopupDailySpinReward> self(popup);
  popup->objCloseButton = CornerCloseButton(panel, [self] {
                            if (self) self->OnEventClose();
                          })->GetGameObject();
  GameObject* pointer = nullptr;
  // The plain `popup` pointer is enough here, as the wheel is filled before this call returns. The
  // click handlers run later and go through `self`.
  GameObject* wheel = Wheel(panel, pointer, [popup](GameObject* seg, int i) {
    popup->ImageRewardItems[static_cast<std::size_t>(i)] =
        BoxIcon(seg, "Icon", "UI/Sparkle", 64, 64, 0, 14);
    popup->tmpTextRewardItemValues[static_cast<std::size_t>(i)] =
        BoxLabel(seg, "Count", 100, 34, 0, -34, 26, "", TITLE_COLOR);
  });
  // Wheel returns the whole group, so the disc is looked up by its child name; renaming "Roulette"
  // in Wheel breaks this lookup and the one in SeasonWheel.
  popup->rouletteBody = wheel->GetTransform().Find("Roulette")->GetGameObject();
  popup->selectBar = pointer;
  GameObject* buttons =
      SpinButtons(panel, popup, {"ButtonSpinCoin", 92, 38, 34, ""}, popup->tmpTextRetryCoinCount);
  // Landscape sets the wheel on the left and the buttons on the right. In portrait the wheel group
  // spans y -190 to 310 and the button box -380 to -280, inside a panel that reaches 450 either
  // way.
  Fit(panel, {620, 900}, {1100, 640}, [wheel, buttons](bool landscape) {
    if (landscape) {
      Place(wheel, -250, -30);
      Place(buttons, 280, -40);
    } else {
      Place(wheel, 0, 60);
      Place(buttons, 0, -330);
    }
  });
  return root;
}

// The pack on offer under a season's wheel: its coins and items, the price and the discounted
// price the wheel won, and the buy button.
GameObject* SeasonOffer(GameObject* panel, PopupSeasonSpinEventNormal* popup) {
  // The offer is built apart from the wheel, but its buy button reports to the same popup.
  platform::Ref<PopupSeasonSpinEventNormal> self(popup);
  GameObject* offer = Box("Offer", panel, 580, 330, 0, 0);
  Sliced(offer, "UI/Shop/Row");
  popup->tmpTextDescription = BoxLabel(offer, "TextDescription", 540, 40, 0, 135, 24, "",
                                       TEXT_COLOR, "SEASON_SPIN_EVENT_DESC");
  BoxIcon(offer, "IconCoin", "UI/Coin", 52, 52, -220, 80);
  popup->tmpTextRewardCoin = BoxLabel(offer, "TextCoin", 90, 48, -150, 80, 32, "", TITLE_COLOR);
  for (int k = 0; k < 7; ++k) {
    // Seven slots from x -225 to 225, 75 apart and each 70 wide, leave 5 between neighbours.
    const float x = -225.0f + 75.0f * static_cast<float>(k);
    // Icon and count share one slot object, so an item that a pack lacks can be hidden as a whole
    // through `ObjRewardItems`.
    GameObject* slot = Box("Item" + std::to_string(k), offer, 70, 90, x, 10);
    popup->ObjRewardItems[static_cast<std::size_t>(k)] = slot;
    popup->ImageRewardItems[static_cast<std::size_t>(k)] =
        BoxIcon(slot, "Icon", "UI/Sparkle", 54, 54, 0, 12);
    popup->tmpTextRewardItemValues[static_cast<std::size_t>(k)] =
        BoxLabel(slot, "Count", 70, 28, 0, -30, 20, "", TITLE_COLOR);
  }
  BoxIcon(offer, "IconPrice", "UI/Coin", 40, 40, -230, -70);
  popup->tmpTextSalePrice = BoxLabel(offer, "TextSalePrice", 80, 44, -170, -70, 30, "", TEXT_COLOR);
  // The arrow and the reduced price hang under one object, so both appear or vanish together and
  // the plain price can stand alone.
  GameObject* discounted = Box("Discount", offer, 200, 50, -60, -70);
  popup->ObjDiscount = discounted;
  BoxLabel(discounted, "Arrow", 40, 44, -70, 0, 30, ">", SALE_RED);
  popup->tmpTextDiscountedPrice =
      BoxLabel(discounted, "TextDiscounted", 120, 50, 10, 0, 38, "", SALE_RED);
  platform::Button* buy = PushButton(offer, "ButtonBuy", "UI/Button", 190, 72, 170, -70, [self] {
    if (self) self->OnPressBuyItem();
  });
  BoxLabel(buy->GetGameObject(), "Text", 170, 60, 0, 2, 32, "", WHITE, "SHOP_BUY");
  // The ticket reaches 35 above the offer's top edge (y 200 against 165) and lies over the right
  // end of the description. It is added last, after the label it overlaps.
  GameObject* ticket =
      BoxIcon(offer, "DiscountTicket", "UI/Shop/Ticket", 200, 100, 180, 150)->GetGameObject();
  popup->ObjDiscountTicket = ticket;
  popup->tmpTextDiscountTicket = BoxLabel(ticket, "Text", 150, 70, 0, 0, 32, "", SALE_RED);
  return offer;
}

platform::TemplateBuilder SeasonWheel(const std::string& name, const std::string& eventName,
                                      const std::string& titleKey) {
  // The three strings are copied into the builder, so the caller's own may go once it is
  // registered.
  return [name, eventName, titleKey] {
    GameObject* root = GameObject::Create(name);
    auto* popup = root->AddComponent<PopupSeasonSpinEventNormal>();
    // Set per template: one popup class serves all the season wheels, and this name and the title
    // are what tell them apart here.
    popup->eventName = eventName;
    GameObject* panel = Panel(root, 640, 1120, "", titleKey);
    popup->BGRectTransform = platform::RectOf(WheelBackground(panel)->GetGameObject());
    platform::Ref<PopupSeasonSpinEventNormal> self(popup);
    popup->objCloseButton = CornerCloseButton(panel, [self] {
                              if (self) self->OnEventClose();
                            })->GetGameObject();
    // This starting place is replaced as soon as the arrangement below runs.
    GameObject* remain = Box("EventRemainTime", panel, 300, 40, 0, 480);
    popup->ObjEventRemainTime = remain;
    popup->tmpTextEventRemainTime = BoxLabel(remain, "Text", 300, 40, 0, 0, 26, "", SALE_RED);
    GameObject* pointer = nullptr;
    // Segments carry only a discount label here, where the daily wheel has an icon and a count.
    // Entry i of `tmpTextDiscounts` belongs to the segment 45 i degrees clockwise from the top.
    GameObject* wheel = Wheel(panel, pointer, [popup](GameObject* seg, int i) {
      popup->tmpTextDiscounts[static_cast<std::size_t>(i)] =
          BoxLabel(seg, "Discount", 110, 70, 0, 0, 26, "", TITLE_COLOR);
    });
    popup->rouletteBody = wheel->GetTransform().Find("Roulette")->GetGameObject();
    popup->selectBar = pointer;
    GameObject* offer = SeasonOffer(panel, popup);
    GameObject* buttons =
        SpinButtons(panel, popup, {"ButtonSpinAgain", 88, 36, 32, "x1"}, popup->tmpTextRetryCoin);
    // Portrait leaves little slack: the wheel group ends at y -50 and the discount ticket on the
    // offer reaches up to -60, the offer ends at -425 and the button box starts at -435. Landscape
    // shrinks the wheel a little and stacks the time, the offer and the buttons on the right.
    Fit(panel, {640, 1120}, {1300, 700}, [wheel, offer, buttons, remain](bool landscape) {
      if (landscape) {
        Place(wheel, -330, -40, 0.95f);
        Place(offer, 300, 40);
        Place(buttons, 300, -240);
        Place(remain, 300, 250);
      } else {
        Place(wheel, 0, 200);
        Place(offer, 0, -260);
        Place(buttons, 0, -485);
        Place(remain, 0, 470);
      }
    });
    return root;
  };
}
}  // namespace

void ShopTemplates::RegisterMissing() {
  // The row templates are registered along with the popups that instantiate them by name.
  // Registering only makes the builders known, so the order matters just in that both must be
  // there before a shop is built.
  RegisterIfMissing(ItemsShopCoinPackage::TEMPLATE_NAME, BundleRow);
  RegisterIfMissing("PopupShopCoin",
                    CoinShop("PopupShopCoin", PopupShopCoin::CoinShopType::Regular));
  RegisterIfMissing("PopupCoinDoubleShop",
                    CoinShop("PopupCoinDoubleShop", PopupShopCoin::CoinShopType::DoubleCoin));
  RegisterIfMissing("ItemsInGameStore", StoreRow);
  RegisterIfMissing("PopupInGameItemStore", InGameStore);
  using T = PopupBoosterPack::BoosterPackType;
  // The horizontal and vertical bomb packs share one title key. The other names, types and keys
  // pair up one to one, and a new pack type needs a row here to have a layout.
  const PackLook packs[] = {
      {"PopupBoosterPackCandyPack", T::CandyPack, "POPUP_BOOSTER_PACK_CANDYPACK_TITLE"},
      {"PopupBoosterPackHammer", T::Hammer, "POPUP_BOOSTER_PACK_HAMMER_TITLE"},
      {"PopupBoosterPackHBomb", T::HBomb, "POPUP_BOOSTER_PACK_LINEBOMB_TITLE"},
      {"PopupBoosterPackVBomb", T::VBomb, "POPUP_BOOSTER_PACK_LINEBOMB_TITLE"},
      {"PopupBoosterValentinePack1", T::ValentinePack_1, "SEASON_PACK_VALENTINE_1"},
      {"PopupBoosterValentinePack2", T::ValentinePack_2, "SEASON_PACK_VALENTINE_2"},
      {"PopupBoosterPicnicPack1", T::PicnicPack_1, "SEASON_PACK_PICNIC_1"},
      {"PopupBoosterPicnicPack2", T::PicnicPack_2, "SEASON_PACK_PICNIC_2"},
      {"PopupBoosterHalloWeenPack1", T::HalloWeenPack_1, "SEASON_PACK_HALLOWEEN_1"},
      {"PopupBoosterHalloWeenPack2", T::HalloWeenPack_2, "SEASON_PACK_HALLOWEEN_2"},
      {"PopupBoosterBlackFridayPack1", T::BlackFridayPack_1, "SEASON_PACK_BLACKFRIDAY_1"},
      {"PopupBoosterBlackFridayPack2", T::BlackFridayPack_2, "SEASON_PACK_BLACKFRIDAY_2"},
      {"PopupBoosterChristmasPack1", T::ChristmasPack_1, "SEASON_PACK_CHRISTMAS_1"},
      {"PopupBoosterChristmasPack2", T::ChristmasPack_2, "SEASON_PACK_CHRISTMAS_2"}};
  // BoosterPack copies the entry into its builder, so the builder does not depend on this local
  // array.
  for (const PackLook& look : packs) RegisterIfMissing(look.name, BoosterPack(look));
  RegisterIfMissing("PopupStarterPack", StarterPack);
  RegisterIfMissing("PopupEventDailySpinReward", DailySpin);
  struct WheelLook {
    const char* name;
    const char* eventName;
    const char* titleKey;
  };
  // The names are lookup keys, spelling included: a corrected letter here without the same change
  // where the popup is opened would leave the name without a template.
  const WheelLook wheels[] = {
      {"PopupSeansonSpinEventValentine", "SeasonSpinValentine", "SEASON_SPIN_TITLE_VALENTINE"},
      {"PopupSeansonSpinEventPicnic", "SeasonSpinPicnic", "SEASON_SPIN_TITLE_PICNIC"},
      {"PopupSeansonSpinEventHalloWeen", "SeasonSpinHalloWeen", "SEASON_SPIN_TITLE_HALLOWEEN"},
      {"PopupSeansonSpinEventBlackFriday", "SeasonSpinBlackFriday",
       "SEASON_SPIN_TITLE_BLACKFRIDAY"},
      {"PopupSeansonSpinEventChristmas", "SeasonSpinChristmas", "SEASON_SPIN_TITLE_CHRISTMAS"}};
  // SeasonWheel takes strings, so the literals are copied on the way in and no builder points back
  // into the table.
  for (const WheelLook& look : wheels)
    RegisterIfMissing(look.name, SeasonWheel(look.name, look.eventName, look.titleKey));
}

}  // namespace plumvale
