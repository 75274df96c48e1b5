// Draws small scenes into the offscreen surface and checks pixels at known points.
#include "support/render_fixture.h"

#include <algorithm>
#include <cstdlib>

#include "platform/render/camera.h"
#include "platform/render/sorting_layer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace plumvale::test {
namespace {

using namespace platform;

// The size is half the view's height in world units, so 3 shows six units over 300 pixels.
// Standing at z -10 keeps the sprites, placed at z 0, in front of the camera.
Camera* MakeCamera(float size, Color bg, float depth = 0) {
  GameObject* go = GameObject::Create("Camera");
  go->GetTransform().SetPosition({0, 0, -10});
  auto* cam = go->AddComponent<Camera>();
  cam->orthographicSize = size;
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = bg;
  cam->depth = depth;
  return cam;
}

// The white sprite is one unit across, so the scale is the square's side in world units, and pos
// is its centre.
SpriteRenderer* Square(Vec3 pos, float size, Color color, int order = 0,
                       const char* layer = "Default") {
  GameObject* go = GameObject::Create("Square");
  go->GetTransform().SetPosition(pos);
  go->GetTransform().SetLocalScale({size, size, 1});
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sprite = Graphics::Sprites().White();  // 1 x 1 world unit
  r->color = color;
  r->sortingOrder = order;
  r->SetSortingLayerName(layer);
  return r;
}

// Leaves the camera to each test, since they differ in colour, number and depth.
class OffscreenRenderTest : public RenderTest {
 protected:
  void SetUp() override { SetUpBackend(true); }
};

// 200 x 300 pixels, orthographic size 3: 50 pixels per unit, world (0, 0) at pixel (100, 150).
TEST_F(OffscreenRenderTest, SpritesLandWhereTheCameraSaysAndSortByLayerAndOrder) {
  // Layers are listed from back to front and are shared by the whole process, which is why the
  // test puts the plain list back at its end.
  SortingLayer::SetLayers({"Background", "Default"});  // a game's own order, Default in front
  MakeCamera(3, {0, 0, 1, 1});
  Square({0, 0, 0}, 1, {1, 0, 0, 1}, 0);
  Square({0.5f, 0, 0}, 1, {0, 1, 0, 1}, 1);               // over the red square's right half
  Square({-1, -2, 0}, 1, {1, 1, 0, 1}, 5, "Background");  // a lower layer loses despite its order
  Square({-1, -2, 0}, 0.5f, {1, 1, 1, 1}, 0, "Default");
  App().StepFrames(1);
  Bitmap f = Frame();
  ASSERT_EQ(f.width, 200);
  EXPECT_TRUE(Near(f.At(10, 10), {0, 0, 255})) << "background";
  // Red covers columns 75 to 125 and green 100 to 150, so column 85 is red alone and 110 lies
  // where they overlap.
  EXPECT_TRUE(Near(f.At(85, 150), {255, 0, 0})) << "left half of the red square";
  EXPECT_TRUE(Near(f.At(110, 150), {0, 255, 0})) << "green drawn over red";
  EXPECT_TRUE(Near(f.At(50, 250), {255, 255, 255})) << "Default above Background";
  // The yellow square covers pixels 25 to 75 across and 225 to 275 down, the white one only about
  // 37 to 63 and 237 to 263. This point is in the yellow rim left between them.
  EXPECT_TRUE(Near(f.At(33, 230), {255, 255, 0}));
  SortingLayer::SetLayers({"Default"});
}

TEST_F(OffscreenRenderTest, TintAlphaAndDisabledRenderers) {
  MakeCamera(3, {0, 0, 0, 1});
  Square({-1, 0, 0}, 1, {1, 1, 1, 0.5f});
  SpriteRenderer* hidden = Square({1, 0, 0}, 1, {1, 1, 1, 1});
  hidden->SetEnabled(false);
  App().StepFrames(1);
  Bitmap f = Frame();
  // White at half alpha over black gives 255 x 0.5, about 128; the tolerance allows for rounding.
  EXPECT_TRUE(Near(f.At(50, 150), {128, 128, 128}, 8));
  EXPECT_TRUE(Near(f.At(150, 150), {0, 0, 0}));
}

TEST_F(OffscreenRenderTest, CamerasDrawInDepthOrderAndCullByLayer) {
  Camera* back = MakeCamera(3, {0, 0, 0, 1}, 0);
  // The mask has one bit per layer. Bit 0 is the layer new objects start on, so this camera sees
  // the red square and not the green one on layer 8.
  back->cullingMask = 1u << 0;
  Camera* front = MakeCamera(3, {0, 0, 0, 1}, 1);
  // Keeps the colours the back camera has already drawn instead of painting over them.
  front->clearFlags = CameraClearFlags::DepthOnly;
  front->cullingMask = 1u << 8;
  front->rect = {0.5f, 0, 0.5f, 1};  // right half of the screen
  Square({0, 0, 0}, 10, {1, 0, 0, 1});
  // An order of -100 would put green behind red within a single camera. Green on the right half
  // therefore shows that camera depth is settled before sorting order.
  SpriteRenderer* onTop = Square({0, 0, 0}, 10, {0, 1, 0, 1}, -100);
  onTop->GetGameObject()->layer = 8;
  App().StepFrames(1);
  Bitmap f = Frame();
  EXPECT_TRUE(Near(f.At(40, 150), {255, 0, 0})) << "left half: only the back camera";
  EXPECT_TRUE(Near(f.At(160, 150), {0, 255, 0})) << "right half: the front camera draws after";
}

TEST_F(OffscreenRenderTest, SpriteMaskShowsInsideOrOutside) {
  MakeCamera(3, {0, 0, 0, 1});
  // A board mask: an alpha-only texture, transparent in the middle, opaque round it.
  auto tex = std::make_shared<Texture2D>(200, 300, TextureFormat::Alpha8);
  std::vector<uint8_t> bytes(200 * 300, 255);
  // The hole is centred both ways in the 200 x 300 texture, so it lands in the same place
  // whichever row the texture counts from.
  for (int y = 100; y <= 199; ++y)
    for (int x = 50; x <= 149; ++x) bytes[y * 200 + x] = 0;
  tex->LoadRawTextureData(bytes);
  tex->Apply();
  // At 50 pixels per unit the mask is 4 x 6 units, the size of the view. With its pivot in the
  // bottom-left corner and its position at (-2, -3) it covers the screen pixel for pixel.
  auto maskSprite = Sprite::Create(tex, {0, 0, 200, 300}, 0, 0, 50);
  GameObject* maskGo = GameObject::Create("Mask");
  maskGo->GetTransform().SetPosition({-2, -3, 0});
  maskGo->AddComponent<SpriteMask>()->sprite = maskSprite;
  // Both squares are larger than the view, so the colour at any pixel tells which side of the mask
  // it is on. Green has the higher order and wins wherever the mask lets it show.
  SpriteRenderer* outside = Square({0, 0, 0}, 10, {1, 0, 0, 1});
  outside->maskInteraction =
      SpriteMaskInteraction::VisibleOutsideMask;  // the opaque frame hides it
  SpriteRenderer* inside = Square({0, 0, 0}, 10, {0, 1, 0, 1}, 1);
  inside->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  App().StepFrames(1);
  Bitmap f = Frame();
  // Zero alpha counts as outside the mask, though the point is within the mask sprite's rectangle.
  EXPECT_TRUE(Near(f.At(100, 150), {255, 0, 0})) << "hole of the mask";
  EXPECT_TRUE(Near(f.At(10, 10), {0, 255, 0})) << "opaque frame of the mask";
  EXPECT_TRUE(Near(f.At(190, 290), {0, 255, 0}));
}

TEST_F(OffscreenRenderTest, CanvasImagesFollowAnchorsScalerAndGroupAlpha) {
  MakeCamera(3, {0, 0, 0, 1});
  GameObject* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<Canvas>();  // overlay
  auto* scaler = canvasGo->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {400, 600};  // half the size: one unit is half a pixel
  GameObject* corner = GameObject::Create("Corner", canvasGo);
  RectTransform* rt = RectOf(corner);
  // Anchors and pivot all sit in the canvas's top-right corner, so the box hangs inwards from it.
  // Its 100 units become 50 pixels: columns 150 to 200, rows 0 to 50. The check at column 140
  // falls just outside.
  rt->anchorMin = rt->anchorMax = {1, 1};
  rt->pivot = {1, 1};
  rt->sizeDelta = {100, 100};
  corner->AddComponent<Image>()->color = {1, 1, 0, 1};
  GameObject* faded = GameObject::Create("Faded", canvasGo);
  RectTransform* ft = RectOf(faded);
  ft->anchorMin = {0, 0};
  ft->anchorMax = {0.5f, 0.5f};
  // With the anchors apart, sizeDelta is added to the area between them, so zero means exactly the
  // bottom-left quarter, 100 x 150 pixels.
  ft->sizeDelta = {0, 0};
  faded->AddComponent<Image>()->color = {1, 1, 1, 1};
  // The group's alpha multiplies that of the image on the same object, so white comes out as
  // mid-grey over black.
  faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
  App().StepFrames(1);
  Bitmap f = Frame();
  EXPECT_TRUE(Near(f.At(175, 25), {255, 255, 0})) << "top-right 50 x 50 pixels";
  EXPECT_TRUE(Near(f.At(140, 25), {0, 0, 0}));
  EXPECT_TRUE(Near(f.At(50, 250), {128, 128, 128}, 8)) << "bottom-left quarter at half alpha";
  EXPECT_TRUE(Near(f.At(150, 250), {0, 0, 0}));
}

TEST_F(OffscreenRenderTest, FilledImagesDrawTheirShareEvenOfATinySprite) {
  MakeCamera(3, {0, 0, 0, 1});
  GameObject* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<Canvas>();  // overlay, one unit a pixel
  // Bars of the plain white sprite (two texels across) filled a fifth and three quarters.
  const std::pair<float, float> bars[] = {{0.2f, 50}, {0.75f, 150}};
  for (auto [fill, y] : bars) {
    GameObject* go = GameObject::Create("Bar", canvasGo);
    RectTransform* rt = RectOf(go);
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->sizeDelta = {200, 20};
    // Canvas y points up and the bar hangs from the top edge, so the offset is negative. The two
    // bars cover rows 50 to 70 and 150 to 170.
    rt->SetAnchoredPosition({0, -y});
    auto* image = go->AddComponent<Image>();
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    image->sprite = Graphics::Sprites().White();
    // The share applies to the drawn width, 200 x 0.2 = 40 and 200 x 0.75 = 150 pixels. Rounding
    // to whole texels would go wrong, as a fifth of two texels is less than one. The checks below
    // sit on either side of those edges.
    image->fillAmount = fill;
  }
  App().StepFrames(1);
  Bitmap f = Frame();
  EXPECT_TRUE(Near(f.At(20, 60), {255, 255, 255})) << "a fifth: drawn from the left";
  EXPECT_TRUE(Near(f.At(60, 60), {0, 0, 0})) << "and no further";
  EXPECT_TRUE(Near(f.At(140, 160), {255, 255, 255}));
  EXPECT_TRUE(Near(f.At(170, 160), {0, 0, 0}));
}

TEST_F(OffscreenRenderTest, SvgChipRastersAtItsSize) {
  MakeCamera(3, {0, 0, 0, 1});
  GameObject* go = GameObject::Create("Chip");
  auto* r = go->AddComponent<SpriteRenderer>();
  r->SetSprite("Chip/Red");
  // Stops the test when the art cannot be loaded, because the next line reads through the sprite.
  ASSERT_TRUE(r->sprite);
  EXPECT_FLOAT_EQ(r->sprite->WorldWidth(), 1.0f);
  App().StepFrames(1);
  Bitmap f = Frame();
  Color32 c = f.At(100, 150);
  // Loose bounds ask only for a clearly red middle, so the chip's shading is free to vary.
  EXPECT_GT(c.r, 150);
  EXPECT_LT(c.g, 120);
  // One unit is 50 pixels, so the chip reaches 25 from its centre; 30 away on both axes is past
  // its edge.
  EXPECT_TRUE(Near(f.At(100 + 30, 150 - 30), {0, 0, 0})) << "outside the round chip";
  // An unknown name gives an empty sprite, and so does one that climbs out of its folder with
  // "..".
  EXPECT_FALSE(Graphics::Sprites().Get("Chip/NoSuchChip"));
  EXPECT_FALSE(Graphics::Sprites().Get("../outside/Chip"));
}

// A sprite drawn at the same size frame after frame is drawn from a copy made at that size, and
// an opaque one at full alpha is copied without blending: the picture stays the same.
TEST_F(OffscreenRenderTest, SteadySizesAndOpaqueArtDrawTheSamePicture) {
  // Bright green behind the backdrop makes blending visible: it shows through only if the backdrop
  // is not drawn as opaque.
  Camera* cam = MakeCamera(3, {0, 1, 0, 1});
  GameObject* bg = GameObject::Create("Backdrop");
  auto* back = bg->AddComponent<SpriteRenderer>();
  back->SetSprite("UI/BG_Game");
  ASSERT_TRUE(back->sprite);
  ASSERT_TRUE(back->sprite->opaque);
  GameObject* chip = GameObject::Create("Chip");
  chip->GetTransform().SetLocalScale({0.7f, 0.7f, 1});
  auto* r = chip->AddComponent<SpriteRenderer>();
  r->SetSprite("Chip/Red");
  r->sortingOrder = 1;
  App().StepFrames(1);
  const Bitmap scaled = Frame();
  // Nothing moves or changes size between the two pictures, so any difference comes from the way
  // the sprites are drawn.
  App().StepFrames(2);
  const Bitmap copied = Frame();
  ASSERT_EQ(scaled.width, copied.width);
  ASSERT_EQ(scaled.height, copied.height);
  long total = 0;
  int far = 0;
  for (int y = 0; y < scaled.height; ++y) {
    for (int x = 0; x < scaled.width; ++x) {
      const Color32 a = scaled.At(x, y), b = copied.At(x, y);
      // Takes the largest of the three channel differences, so a shift in one colour is not
      // thinned out by the others. The channels widen to int before the subtraction, so a negative
      // result does not wrap round.
      const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      total += d;
      far += d > 48 ? 1 : 0;
    }
  }
  // Two limits work together: the mean over 60000 pixels catches a slight shift of the whole
  // picture, and the count catches a few pixels that are far off.
  EXPECT_LT(static_cast<double>(total) / (scaled.width * scaled.height), 2.0);
  EXPECT_LT(far, 40) << "only edge pixels may differ";
  EXPECT_TRUE(Near(copied.At(100, 150), scaled.At(100, 150), 4)) << "the chip's middle";
  EXPECT_TRUE(Near(copied.At(5, 5), scaled.At(5, 5), 4)) << "the backdrop";
  EXPECT_GT(copied.At(5, 5).g, 0);
  // At half alpha the opaque backdrop blends with the camera's green again.
  const int opaqueGreen = copied.At(5, 5).g;
  back->color.a = 0.5f;
  App().StepFrames(1);
  // Half alpha moves the green value g half-way to 255, a rise of (255 - g) / 2. With g at 60 that
  // gives about 157. A rise of more than 40 needs g below 175, so the backdrop art must not be too
  // green at this pixel.
  EXPECT_GT(Frame().At(5, 5).g, opaqueGreen + 40);
  (void)cam;
}

}  // namespace
}  // namespace plumvale::test

#include "platform/ui/ui_mask.h"

namespace plumvale::test {
namespace {

using namespace platform;

// Tests both kinds of interface mask in one picture: an image mask that cuts by its texture's
// alpha, and a scroll view that cuts by its rectangle. The second lies inside the first one's
// hole, where the red copy is hidden, so the two cannot be confused.
TEST_F(OffscreenRenderTest, InterfaceMasksClipTheirChildren) {
  MakeCamera(3, {0, 0, 0, 1});
  GameObject* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<Canvas>();
  // The board mask: screen-sized, one byte per pixel, 0 inside the board rectangle, 255 round it.
  auto tex = std::make_shared<Texture2D>(200, 300, TextureFormat::Alpha8);
  std::vector<uint8_t> bytes(200 * 300, 255);
  for (int y = 100; y <= 199; ++y)
    for (int x = 50; x <= 149; ++x) bytes[y * 200 + x] = 0;
  tex->LoadRawTextureData(bytes);
  GameObject* maskGo = GameObject::Create("BGMask", canvasGo);
  // Filling the canvas makes each texel of the 200 x 300 mask fall on one screen pixel.
  RectOf(maskGo)->Stretch();
  auto* maskImage = maskGo->AddComponent<Image>();
  maskImage->sprite = Sprite::Create(tex, {0, 0, 200, 300}, 0, 0, 100);
  // The mask shapes its children without being drawn itself, so the hole shows the black camera
  // colour.
  maskGo->AddComponent<Mask>()->showMaskGraphic = false;
  GameObject* bg = GameObject::Create("MaskedBG", maskGo);
  RectOf(bg)->Stretch();
  bg->AddComponent<Image>()->color = {1, 0, 0, 1};
  // A scroll area: children show only inside its rectangle.
  GameObject* view = GameObject::Create("View", canvasGo);
  RectTransform* vr = RectOf(view);
  // The view sits in the middle of the screen, covering columns 80 to 120 and rows 130 to 170. Its
  // content is 200 units square and would spill well past that on each side if it were not cut.
  vr->sizeDelta = {40, 40};
  vr->SetAnchoredPosition({0, 0});
  view->AddComponent<RectMask2D>();
  GameObject* content = GameObject::Create("Content", view);
  RectOf(content)->sizeDelta = {200, 200};
  content->AddComponent<Image>()->color = {0, 1, 0, 1};
  App().StepFrames(1);
  Bitmap f = Frame();
  EXPECT_TRUE(Near(f.At(10, 10), {255, 0, 0})) << "outside the board: the background copy";
  // Column 60 is inside the hole, which starts at 50, and left of the scroll view, which starts at
  // 80.
  EXPECT_TRUE(Near(f.At(60, 150), {0, 0, 0})) << "inside the board hole: nothing";
  EXPECT_TRUE(Near(f.At(100, 150), {0, 255, 0})) << "inside the scroll view";
  // Row 110 is within reach of the uncut content, which would start at row 50, but above the
  // view's top at 130.
  EXPECT_TRUE(Near(f.At(100, 110), {0, 0, 0})) << "content beyond the view is cut";
}

}  // namespace
}  // namespace plumvale::test
