/*
 * Sets up an app that draws into a backend of a chosen size and reads its frames back as bitmaps,
 * which Near can compare colour by colour. A test must call SetUpBackend itself before App or
 * Frame, since no SetUp does it. The backend is also handed to the static Graphics, so TearDown
 * has to detach it there before freeing it.
 */
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "platform/audio/null_audio_backend.h"
#include "platform/audio/sound_manager.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/presentation.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/sprite_registry.h"
#include "support/headless_app.h"

namespace plumvale::test {

// A headless app that draws into an offscreen surface (or the null backend) at a small size, with
// our art folder and the null sound backend.
class RenderTest : public ::testing::Test {
 protected:
  void SetUpBackend(bool pixels, int width = 200, int height = 300) {
    platform::Input::Reset();
    platform::Screen::SetSize(width, height);
    if (pixels) {
      offscreen_ = platform::SdlRenderBackend::CreateOffscreen(width, height);
      ASSERT_TRUE(offscreen_);
      backend_ = offscreen_.get();
    } else {
      null_ = std::make_unique<platform::NullRenderBackend>(width, height);
      backend_ = null_.get();
    }
    // The backend is in place before the app is made and Presentation is installed on its engine.
    platform::Graphics::SetBackend(backend_);
    platform::Graphics::Sprites().SetRoot(std::string(PLUMVALE_SOURCE_DIR) + "/assets/sprites");
    platform::Graphics::Sprites().SetScale(1);
    app_ = std::make_unique<HeadlessApp>();
    platform::Presentation::Install(app_->Engine(), backend_);
  }
  void TearDown() override {
    // The app goes first, while the backend it draws with still exists; the two owners are emptied
    // only after Graphics has let go of the pointer.
    app_.reset();
    platform::SoundManager::Instance().Shutdown();
    platform::Graphics::Shutdown();
    platform::Graphics::SetBackend(nullptr);
    offscreen_.reset();
    null_.reset();
    platform::Input::Reset();
  }
  HeadlessApp& App() { return *app_; }
  platform::Bitmap Frame() { return backend_->ReadPixels(); }

  std::unique_ptr<HeadlessApp> app_;
  std::unique_ptr<platform::SdlRenderBackend> offscreen_;
  std::unique_ptr<platform::NullRenderBackend> null_;
  // Points into whichever of offscreen_ and null_ SetUpBackend filled, and owns nothing.
  platform::RenderBackend* backend_ = nullptr;
};

// Colour channels within a tolerance.
inline bool Near(platform::Color32 a, platform::Color32 b, int tol = 12) {
  // Alpha is not compared, and the tolerance is inclusive: by default 100 matches 112 but not 113.
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= tol && d(a.g, b.g) <= tol && d(a.b, b.b) <= tol;
}

}  // namespace plumvale::test
