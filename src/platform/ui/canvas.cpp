/*
 * Lays out, draws and hit-tests trees of interface objects. An enabled canvas joins a list held by
 * the engine and the render world's drawables, and a prepare step there runs UpdateLayout on the
 * root canvases. Draw and Raycast walk the tree in the same order, and both stop at a nested
 * canvas that overrides sorting, since that one is drawn and hit through its own calls. Both take
 * clip regions from ClipOf, so hits follow the same masks as drawing.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/render/screen.h"
#include "platform/render/sorting_layer.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_mask.h"

namespace platform {

namespace {

struct CanvasRegistry {
  std::vector<Canvas*> canvases;
  bool prepareAdded = false;
};

CanvasRegistry* Registry(bool make) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return nullptr;
  return make ? &e->Service<CanvasRegistry>() : e->FindService<CanvasRegistry>();
}

// A parent's size and its group's placements are settled before the children's subtrees are laid
// out. An inactive object ends the walk for its whole subtree.
void LayoutTree(GameObject* go) {
  if (!go->ActiveInHierarchy()) return;
  if (auto* rt = go->GetComponent<RectTransform>()) rt->ApplyLayout();
  if (auto* group = go->GetComponent<LayoutGroup>(); group && group->IsEnabled()) group->Arrange();
  for (Transform* child : go->GetTransform().Children()) LayoutTree(child->GetGameObject());
}

RectInt Bounds(const Affine2D& m, const Rect& r) {
  Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.x, r.yMax()}),
               m.Apply({r.xMax(), r.yMax()})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
  return {ix0, iy0, static_cast<int>(std::lround(x1)) - ix0,
          static_cast<int>(std::lround(y1)) - iy0};
}

bool IsSeparateCanvas(GameObject* go) {
  Canvas* c = go->GetComponent<Canvas>();
  return c && c->IsEnabled() && c->overrideSorting;
}

}  // namespace

void Canvas::OnEnable() {
  if (sortingLayerID_ < 0) sortingLayerID_ = SortingLayer::NameToID(sortingLayerName_);
  CanvasRegistry* reg = Registry(true);
  reg->canvases.push_back(this);
  if (!reg->prepareAdded) {
    reg->prepareAdded = true;
    RenderWorld::Get().AddPrepareStep([] {
      CanvasRegistry* r = Registry(false);
      if (!r) return;
      // A copy, so that a canvas enabled or disabled during layout does not invalidate the loop.
      auto list = r->canvases;
      for (Canvas* c : list)
        if (c->isRootCanvas()) c->UpdateLayout();
    });
  }
  // Every canvas is registered: one made a separate canvas after it was enabled (overrideSorting
  // set right after AddComponent, as the drop-down list does) must still be drawn. Draw skips the
  // nested ones, which their root draws.
  RenderWorld::Get().AddDrawable(this);
}

void Canvas::OnDisable() {
  if (CanvasRegistry* reg = Registry(false)) std::erase(reg->canvases, this);
  if (RenderWorld* w = RenderWorld::Find()) w->RemoveDrawable(this);
}

std::vector<Canvas*> Canvas::AllCanvases() {
  CanvasRegistry* reg = Registry(false);
  return reg ? reg->canvases : std::vector<Canvas*>{};
}

void Canvas::SetSortingLayerName(const std::string& name) {
  sortingLayerName_ = name;
  sortingLayerID_ = SortingLayer::NameToID(name);
}

bool Canvas::isRootCanvas() const {
  Transform* p = GetTransform().Parent();
  return !p || !p->GetGameObject()->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* p = GetTransform().Parent(); p; p = p->Parent())
    if (Canvas* c = p->GetGameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

int Canvas::SortingLayerID() const {
  if (!isRootCanvas() && !overrideSorting)
    return const_cast<Canvas*>(this)->rootCanvas()->SortingLayerID();
  return sortingLayerID_ < 0 ? SortingLayer::NameToID(sortingLayerName_) : sortingLayerID_;
}

int Canvas::SortingOrder() const { return sortingOrder; }

Camera* Canvas::TargetCamera() const {
  const Canvas* root = isRootCanvas() ? this : const_cast<Canvas*>(this)->rootCanvas();
  if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  return root->worldCamera.Get();
}

// A camera canvas without a camera counts as an overlay, which matches UpdateLayout sizing and
// placing it by the screen in that case.
bool Canvas::IsScreenOverlay() const {
  const Canvas* root = isRootCanvas() ? this : const_cast<Canvas*>(this)->rootCanvas();
  return root->renderMode == RenderMode::ScreenSpaceOverlay ||
         (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera);
}

// Backend pixels count y downwards, so without a camera y becomes height - y: on a screen 1920
// high, 100 becomes 1820. Raycast flips its point the same way before testing it against clip
// regions.
Affine2D Canvas::WorldToBackend() const {
  Camera* cam = TargetCamera();
  if (cam && !IsScreenOverlay()) return cam->WorldToBackend();
  return Affine2D{1, 0, 0, -1, 0, static_cast<float>(Screen::height())};
}

void Canvas::UpdateLayout() {
  if (!isRootCanvas()) return;
  RectTransform* rt = RectOf(GetGameObject());
  Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
  if (renderMode != RenderMode::WorldSpace) {
    float w = cam ? static_cast<float>(cam->pixelWidth()) : static_cast<float>(Screen::width());
    float h = cam ? static_cast<float>(cam->pixelHeight()) : static_cast<float>(Screen::height());
    CanvasScaler* scaler = GetComponent<CanvasScaler>();
    // Example: 1080 x 1920 pixels at scale 1.5 give a canvas of 720 x 1280 units. As an overlay it
    // is centred at (540, 960) and scaled by 1.5, so one world unit is one pixel.
    scaleFactor_ = scaler && scaler->IsEnabled() ? scaler->ComputeScale(w, h) : 1;
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {w / scaleFactor_, h / scaleFactor_};
    Transform& t = GetTransform();
    if (cam) {
      Vec3 c = cam->GetTransform().Position();
      // World units per canvas unit: the camera shows 2 * orthographicSize units over h pixels.
      // With size 5, h 1920 and scale 1.5, k is 1.5 * 10 / 1920 = 0.0078125, and the canvas height
      // of 1280 units covers exactly those 10.
      float k = scaleFactor_ * 2 * cam->orthographicSize / h;
      t.SetPosition({c.x, c.y, c.z + planeDistance});
      t.SetLocalScale({k, k, 1});
    } else {
      t.SetPosition({w * 0.5f, h * 0.5f, 0});
      t.SetLocalScale({scaleFactor_, scaleFactor_, 1});
    }
    t.SetRotation(0);
  }
  for (Transform* child : GetTransform().Children()) LayoutTree(child->GetGameObject());
  // A group on the canvas itself arranges the children after they were laid out once; the second
  // walk carries what it changed down to their subtrees.
  if (auto* group = GetComponent<LayoutGroup>(); group && group->IsEnabled()) {
    group->Arrange();
    for (Transform* child : GetTransform().Children()) LayoutTree(child->GetGameObject());
  }
}

// Gives the clip region for the children of go, in backend pixels. has tells whether go itself
// masks; if not, the parent's region is passed through. An enabled RectMask2D goes before a Mask
// on the same object.
ClipRegion Canvas::ClipOf(GameObject* go, const Affine2D& worldToScreen, const ClipRegion* parent,
                          bool& has) const {
  has = false;
  std::vector<RectInt> rects;
  Affine2D m = worldToScreen * go->GetTransform().LocalToWorld();
  auto* rt = go->GetComponent<RectTransform>();
  if (!rt) return parent ? *parent : ClipRegion();
  Rect r = rt->rect();
  if (auto* rm = go->GetComponent<RectMask2D>(); rm && rm->IsEnabled()) {
    has = true;
    rects.push_back(Bounds(m, r));
  } else if (auto* mk = go->GetComponent<Mask>(); mk && mk->IsEnabled()) {
    has = true;
    Image* img = go->GetComponent<Image>();
    if (img && img->sprite && img->sprite->width > 0 && img->sprite->height > 0) {
      const Sprite& s = *img->sprite;
      for (const Rect& o : s.opaqueRects) {
        // Scales an opaque part from sprite pixels to the object's rectangle: with a rectangle
        // from x -100, 200 wide, and a sprite 50 wide, a part at 10 with width 20 starts at -60
        // and is 80 wide.
        Rect lr{r.x + o.x / s.width * r.width, r.y + o.y / s.height * r.height,
                o.width / s.width * r.width, o.height / s.height * r.height};
        rects.push_back(Bounds(m, lr));
      }
    } else {
      rects.push_back(Bounds(m, r));
    }
  }
  if (!has) return parent ? *parent : ClipRegion();
  ClipRegion region = ClipRegion::Union(rects);
  return parent ? region.Intersect(*parent) : region;
}

void Canvas::Draw(RenderContext& ctx) {
  if (!isRootCanvas() && !overrideSorting) return;
  GameObject* go = GetGameObject();
  float alpha = 1;
  // Starts from the groups above this object, because a nested canvas is drawn apart from its
  // parents; DrawTree adds the groups on the object itself. Masks above it do not clip it.
  if (Transform* p = go->GetTransform().Parent()) alpha = GroupAlpha(p->GetGameObject());
  DrawTree(go, ctx, alpha, nullptr, true);
}

void Canvas::DrawTree(GameObject* go, RenderContext& ctx, float alpha, const ClipRegion* clip,
                      bool top) {
  if (!go->ActiveInHierarchy()) return;
  if (!top && IsSeparateCanvas(go)) return;
  for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
    if (!g->IsEnabled()) continue;
    alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
  }
  if (alpha <= 0) return;
  bool hasClip = false;
  ClipRegion childClip = ClipOf(go, ctx.worldToScreen, clip, hasClip);
  Mask* mask = go->GetComponent<Mask>();
  bool drawSelf = !(mask && mask->IsEnabled() && !mask->showMaskGraphic);
  if (drawSelf) {
    Affine2D m = ctx.worldToScreen * go->GetTransform().LocalToWorld();
    for (Component* c : go->Components()) {
      auto* g = dynamic_cast<Graphic*>(c);
      if (!g || !g->IsEnabled()) continue;
      // The graphic is drawn once for each visible clip rectangle. The viewport is set again
      // afterwards, or graphics drawn later without a clip would be cut to the last rectangle.
      if (clip) {
        for (const RectInt& r : clip->Rects()) {
          RectInt rr = r.Intersect(ctx.viewport);
          if (rr.Empty()) continue;
          ctx.backend->SetClip(&rr);
          g->DrawGraphic(*ctx.backend, m, alpha);
        }
        ctx.backend->SetClip(&ctx.viewport);
      } else {
        g->DrawGraphic(*ctx.backend, m, alpha);
      }
    }
  }
  // The object's own graphics used the clip from above; its mask applies to its children only.
  const ClipRegion* next = hasClip ? &childClip : clip;
  if (hasClip && childClip.Empty()) return;
  // Children may be added while drawing (never expected, but keep the walk safe).
  auto children = go->GetTransform().Children();
  for (Transform* child : children) DrawTree(child->GetGameObject(), ctx, alpha, next, false);
}

void Canvas::Raycast(Vec2 screen, std::vector<Hit>& out) {
  Camera* cam = TargetCamera();
  Vec2 world = screen;
  if (cam && !IsScreenOverlay()) {
    Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    world = {w.x, w.y};
    RectInt pr = cam->pixelRect();
    if (!pr.Contains(static_cast<int>(screen.x), static_cast<int>(screen.y))) return;
  }
  Vec2 backendPoint{screen.x, Screen::height() - screen.y};
  int order = 0;
  std::vector<Hit> mine;
  RaycastTree(GetGameObject(), world, backendPoint, nullptr, order, mine, true);
  // The walk collects hits in draw order, and what is drawn last lies in front.
  std::reverse(mine.begin(), mine.end());
  out.insert(out.end(), mine.begin(), mine.end());
}

void Canvas::RaycastTree(GameObject* go, Vec2 world, Vec2 bp, const ClipRegion* clip, int& order,
                         std::vector<Hit>& out, bool top) {
  if (!go->ActiveInHierarchy()) return;
  if (!top && IsSeparateCanvas(go)) return;
  for (CanvasGroup* g : go->GetComponents<CanvasGroup>())
    if (g->IsEnabled() && !g->blocksRaycasts) return;
  bool hasClip = false;
  ClipRegion childClip = ClipOf(go, WorldToBackend(), clip, hasClip);
  bool inside = !clip || clip->Contains(static_cast<int>(bp.x), static_cast<int>(bp.y));
  for (Component* c : go->Components()) {
    auto* g = dynamic_cast<Graphic*>(c);
    if (!g || !g->IsEnabled() || !g->raycastTarget) continue;
    // Counted before the hit test, so order is the place among the raycast targets walked, not
    // among the hits.
    ++order;
    if (inside && g->HitTest(world)) out.push_back({g, order});
  }
  const ClipRegion* next = hasClip ? &childClip : clip;
  for (Transform* child : go->GetTransform().Children())
    RaycastTree(child->GetGameObject(), world, bp, next, order, out, false);
}

}  // namespace platform
