#include "app/board_start.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "board/board_manager.h"
#include "board/board_templates.h"
#include "level/level_table_loader.h"
#include "level/map_data.h"
#include "platform/random/random.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/bitmap.h"
#include "platform/render/render_world.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/sprite_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "play/game_main.h"

namespace plumvale::app {

namespace {
constexpr int WIDTH = platform::Screen::REFERENCE_WIDTH;
constexpr int HEIGHT = platform::Screen::REFERENCE_HEIGHT;

void BuildBoardScene() {
    BoardScene::Populate();
    auto* cameraObject = platform::GameObject::Create("UIGameCamera");
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    camera->orthographicSize = HEIGHT / 2.0f;
    camera->clearFlags = platform::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.16f, 0.1f, 0.24f, 1.0f};
    camera->isMainCamera = true;
    auto* background = platform::GameObject::Create("Background");
    background->GetTransform().SetLocalScale({WIDTH, HEIGHT, 1.0f});
    auto* r = background->AddComponent<platform::SpriteRenderer>();
    r->sortingOrder = -10;
    r->SetSprite("UI/BG_Game");
    if (r->sprite) {
        background->GetTransform().SetLocalScale(
            {WIDTH / r->sprite->WorldWidth(), HEIGHT / r->sprite->WorldHeight(), 1.0f});
    }
}
}  // namespace

int RunBoard(const BoardStartOptions& options) {
    if (!LoadPackedLevelTables(SourceTableDir())) return 1;
    std::shared_ptr<MapData> level = LoadLevelForPlay(options.gid);
    if (!level) return 1;

    const bool haveDisplay = !options.headless && SDL_Init(SDL_INIT_VIDEO) == 0;
    SDL_Window* window = nullptr;
    std::unique_ptr<platform::SdlRenderBackend> backend;
    if (haveDisplay) {
        window = SDL_CreateWindow("Plum Vale", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                  SDL_WINDOW_RESIZABLE);
    }
    if (window != nullptr) {
        backend = platform::SdlRenderBackend::CreateForWindow(window, true);
        int w = 0, h = 0;
        backend->OutputSize(w, h);
        backend->SetViewport({0, 0, w, h});
        platform::Screen::SetSize(w, h);
    } else {
        if (!options.headless) std::printf("no display: running the board headless\n");
        backend = platform::SdlRenderBackend::CreateOffscreen(WIDTH, HEIGHT);
        platform::Screen::SetSize(WIDTH, HEIGHT);
    }
    if (!backend) return 1;

    int code = 0;
    {
        platform::Engine engine(platform::Engine::Options{.headless = window == nullptr});
        platform::Random::SetSeed(options.seed);
        platform::Graphics::SetBackend(backend.get());
        platform::Graphics::Sprites().SetRoot(std::string(PLUMVALE_SOURCE_DIR) + "/assets/sprites");
        platform::Graphics::Sprites().SetScale(static_cast<float>(platform::Screen::height()) / HEIGHT);
        engine.AddPhaseHook(platform::FramePhase::Render, [&] { platform::RenderWorld::Get().Render(*backend); });
        BoardTemplates::RegisterAll();
        platform::SceneManager::Register("Game", [](platform::Scene&) { BuildBoardScene(); });
        platform::SceneManager::LoadSceneAdditive("Game");
        engine.StepFrame();
        MapData::main = level;
        if (BoardManager::main == nullptr || !BoardManager::main->StartBoard()) {
            code = 1;
        } else if (window != nullptr) {
            bool running = true;
            engine.RunPaced([&] {
                SDL_Event e;
                while (SDL_PollEvent(&e)) {
                    if (e.type == SDL_QUIT) running = false;
                }
                return running;
            });
        } else {
            for (int i = 0; i < options.frames; ++i) engine.StepFrame();
            std::printf("level %d: board built, %s after %d frames\n", options.gid,
                        GameMain::main != nullptr && GameMain::main->CanIWait() ? "settled" : "still moving",
                        options.frames);
            if (!options.screenshot.empty()) {
                const platform::Bitmap image = backend->ReadPixels();
                if (!image.WritePng(options.screenshot)) code = 1;
            }
        }
        MapData::main.reset();
        platform::Graphics::Shutdown();
        platform::Graphics::SetBackend(nullptr);
    }
    backend.reset();
    if (window != nullptr) SDL_DestroyWindow(window);
    if (haveDisplay) SDL_Quit();
    return code;
}

}  // namespace plumvale::app
