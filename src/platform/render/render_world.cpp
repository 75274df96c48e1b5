/*
 * Holds the registered cameras, drawables and masks, and turns them into one backend frame. The
 * lists are plain pointers that own nothing, so each object has to be removed before it dies.
 * Render runs the prepare steps, drops cameras that would be painted over, then draws each
 * remaining camera's sorted drawables inside its viewport, and last the overlays over the full
 * screen. The registration number given to a drawable settles ties in both sorts.
 */
#include "platform/render/render_world.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_mask.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"

namespace platform {

RenderWorld& RenderWorld::Get() { return Engine::Current().Service<RenderWorld>(); }

// Null without a current engine, or when its world was never made, which lets objects unregister
// during shutdown without creating a world.
RenderWorld* RenderWorld::Find() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->FindService<RenderWorld>() : nullptr;
}

void RenderWorld::AddCamera(Camera* camera) {
  if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end())
    cameras_.push_back(camera);
}

void RenderWorld::RemoveCamera(Camera* camera) { std::erase(cameras_, camera); }

std::vector<Camera*> RenderWorld::Cameras() const {
  // Sorts a copy, so cameras_ keeps registration order and the stable sort can use it for equal
  // depths.
  std::vector<Camera*> out = cameras_;
  std::stable_sort(out.begin(), out.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

void RenderWorld::AddDrawable(Drawable* d) {
  // Adding twice keeps the first sequence number. Removing and adding again gives a higher one,
  // which moves the drawable behind its equals in the list and so on top of them on screen.
  if (std::find(drawables_.begin(), drawables_.end(), d) != drawables_.end()) return;
  d->drawSequence = nextSequence_++;
  drawables_.push_back(d);
}

void RenderWorld::RemoveDrawable(Drawable* d) { std::erase(drawables_, d); }

void RenderWorld::AddMask(SpriteMask* mask) {
  if (std::find(masks_.begin(), masks_.end(), mask) == masks_.end()) masks_.push_back(mask);
}

void RenderWorld::RemoveMask(SpriteMask* mask) { std::erase(masks_, mask); }

void RenderWorld::Prepare() {
  for (auto& step : prepare_) step();
}

namespace {

bool DrawsBefore(Drawable* a, Drawable* b) {
  if (a->SortingLayerID() != b->SortingLayerID()) return a->SortingLayerID() < b->SortingLayerID();
  if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
  // Farther from the camera (larger z) first.
  float za = a->DrawableObject()->GetTransform().Position().z;
  float zb = b->DrawableObject()->GetTransform().Position().z;
  // With equal layer and order, z = 5 is drawn before z = 0 and ends up beneath it.
  if (za != zb) return za > zb;
  return a->drawSequence < b->drawSequence;
}

}  // namespace

void RenderWorld::Render(RenderBackend& backend) {
  Prepare();
  int screenH = Screen::height();
  std::vector<Camera*> cameras = Cameras();
  // A camera that paints the whole screen one colour hides everything the cameras before it
  // drew: the frame starts with the last such camera.
  auto coversScreen = [&](const Camera* cam) {
    const RectInt pr = cam->pixelRect();
    return cam->clearFlags == CameraClearFlags::SolidColor && pr.x <= 0 && pr.y <= 0 &&
           pr.x + pr.width >= Screen::width() && pr.y + pr.height >= screenH;
  };
  // Searches from the last camera and stops before index 0, which has nothing ahead of it to drop.
  // If the third of three cameras covers the screen, the first two are erased and their drawables
  // are not drawn for them.
  for (size_t i = cameras.size(); i-- > 1;) {
    if (!coversScreen(cameras[i])) continue;
    cameras.erase(cameras.begin(), cameras.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  // A first camera that paints the whole screen one colour gives the frame's clear colour: the
  // screen is cleared once instead of cleared and then painted over.
  Camera* clearingCamera = nullptr;
  Color32 clear = backgroundColor;
  if (!cameras.empty() && coversScreen(cameras.front())) {
    clearingCamera = cameras.front();
    clear = Color32(clearingCamera->backgroundColor);
    // Forced opaque, in line with coversScreen, which ignores the background's alpha.
    clear.a = 255;
  }
  backend.BeginFrame(clear);
  for (Camera* cam : cameras) {
    RenderContext ctx;
    ctx.backend = &backend;
    ctx.camera = cam;
    RectInt pr = cam->pixelRect();
    // pixelRect counts y from the bottom while the backend counts from the top: on a screen 1280
    // high, y = 100 with height 200 becomes 1280 - 100 - 200 = 980.
    ctx.viewport = {pr.x, screenH - pr.y - pr.height, pr.width, pr.height};
    ctx.worldToScreen = cam->WorldToBackend();
    ctx.pixelsPerUnit = cam->PixelsPerUnit();
    backend.SetClip(&ctx.viewport);
    // Other solid-colour cameras fill just their own viewport; the quad has no texture, so the
    // tint is the fill.
    if (cam->clearFlags == CameraClearFlags::SolidColor && cam != clearingCamera) {
      QuadCommand q;
      q.dst = {static_cast<float>(ctx.viewport.x), static_cast<float>(ctx.viewport.y),
               static_cast<float>(ctx.viewport.width), static_cast<float>(ctx.viewport.height)};
      q.tint = Color32(cam->backgroundColor);
      q.tint.a = 255;
      q.blend = BlendMode::Opaque;
      backend.DrawQuad(q);
    }
    std::vector<RectInt> maskRects;
    for (SpriteMask* m : masks_) {
      if (!cam->Sees(m->GetGameObject()->layer)) continue;
      m->AppendScreenRects(ctx.worldToScreen, maskRects);
    }
    ctx.hasMasks = !maskRects.empty();
    // Renderers set these rectangles as the clip in place of the viewport, so they must already be
    // cut to it.
    ctx.insideMasks = ClipRegion::Union(maskRects).Intersect(ClipRegion::Everything(ctx.viewport));

    std::vector<Drawable*> items;
    for (Drawable* d : drawables_) {
      if (d->IsScreenOverlay()) continue;
      Camera* target = d->TargetCamera();
      // An explicit target camera overrides the layer test: such a drawable appears for that
      // camera alone, whatever its layer.
      if (target ? target == cam : cam->Sees(d->DrawableObject()->layer)) items.push_back(d);
    }
    std::stable_sort(items.begin(), items.end(), DrawsBefore);
    for (Drawable* d : items) d->Draw(ctx);
  }
  // Screen overlays: world units are screen pixels.
  std::vector<Drawable*> overlays;
  for (Drawable* d : drawables_)
    if (d->IsScreenOverlay()) overlays.push_back(d);
  // Overlays compare neither sorting layer nor z, only order and then registration.
  std::stable_sort(overlays.begin(), overlays.end(), [](Drawable* a, Drawable* b) {
    if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
    return a->drawSequence < b->drawSequence;
  });
  if (!overlays.empty()) {
    RenderContext ctx;
    ctx.backend = &backend;
    ctx.viewport = {0, 0, Screen::width(), screenH};
    // Flips y, so that world (10, 100) on a screen 1280 high lands at pixel (10, 1180).
    ctx.worldToScreen = Affine2D{1, 0, 0, -1, 0, static_cast<float>(screenH)};
    ctx.pixelsPerUnit = 1;
    backend.SetClip(&ctx.viewport);
    for (Drawable* d : overlays) d->Draw(ctx);
  }
  backend.SetClip(nullptr);
  backend.EndFrame();
}

}  // namespace platform
