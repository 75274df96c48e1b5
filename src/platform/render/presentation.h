#pragma once
// The presentation layer in brief:
//
//   auto* cam = GameObject::Create("BoardCamera")->AddComponent<Camera>();   // orthographic
//   cam->orthographicSize = 6.4f; cam->depth = 0; cam->cullingMask = 1u << 0;
//   auto* chip = GameObject::Create("Chip", board)->AddComponent<SpriteRenderer>();
//   chip->SetSprite("Chip/Red");            // assets/sprites/Chip/Red.svg
//   chip->SetSortingLayerName("Chip"); chip->sortingOrder = 2; chip->color.a = 0.5f;
//   chip->GetGameObject()->AddComponent<BoxCollider2D>()->size = {1, 1};
//   Ray ray = cam->ScreenPointToRay(Input::mousePosition());
//   RaycastHit2D hit = Physics2D::Raycast(ray.origin.XY(), {0, 0});
//
//   GameObject* ui = GameObject::Create("Canvas");
//   auto* canvas = ui->AddComponent<Canvas>();        // overlay, or ScreenSpaceCamera +
//   worldCamera ui->AddComponent<CanvasScaler>()->referenceResolution = {720, 1280}; RectTransform*
//   rt = RectOf(GameObject::Create("Play", ui)); rt->anchorMin = rt->anchorMax = {0.5f, 0};
//   rt->sizeDelta = {320, 110}; rt->SetAnchoredPosition({0, 110});
//   rt->GetGameObject()->AddComponent<Image>()->SetSprite("UI/Button");
//   rt->GetGameObject()->AddComponent<Button>()->onClick.AddListener([] { ... });
//   auto* label = GameObject::Create("Label", rt->GetGameObject())->AddComponent<Text>();
//   label->text = "<color=#ffd23a>Play</color>"; label->fontSize = 46;
//   GameObject::Create("EventSystem")->AddComponent<EventSystem>();
//
//   SoundManager::Instance().PlaySound("GW_ingame_sfx_move");       // by clip name
//   SoundHandle loop = SoundManager::Instance().PlaySound("GW_ingame_sfx_15_loop", true);
//   loop.Stop();
//   SoundManager::Instance().PlayMusic("BGM");

namespace platform {

class Engine;
class RenderBackend;

// Hooks the presentation layer into an engine's frame: input state and interface pointer events
// in the input phase, the sound manager's clock at the end of the frame, drawing in the render
// phase (skipped with no backend).
class Presentation {
 public:
  static void Install(Engine& engine, RenderBackend* backend);
};

}  // namespace platform
