#include "app/board_start.h"

#include <SDL.h>

#include <cstdio>

#include <memory>
#include <string>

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
#include "platform/runtime/component.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"
#include "play/game_main.h"

namespace plumvale::app {

namespace {
constexpr float HALF_HEIGHT = platform::Screen::REFERENCE_HEIGHT / 2.0f;

// Builds the board once the scene's managers are awake.
class BoardStarter : public platform::Component {
public:
    std::shared_ptr<MapData> level;

protected:
    void Start() override {
        MapData::main = level;
        if (BoardManager::main == nullptr || !BoardManager::main->StartBoard()) {
            platform::Log::Error("board start: level " + std::to_string(level->gid) + " could not be built");
            return;
        }
        platform::Log::Info("board start: level " + std::to_string(level->gid) + " built");
    }
};

void BuildScene(const std::shared_ptr<MapData>& level) {
    BoardScene::Populate();
    auto* cameraObject = platform::GameObject::Create("UIGameCamera");
    cameraObject->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    camera->orthographicSize = HALF_HEIGHT;
    camera->clearFlags = platform::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.16f, 0.1f, 0.24f, 1.0f};
    camera->isMainCamera = true;
    auto* background = platform::GameObject::Create("Background");
    auto* r = background->AddComponent<platform::SpriteRenderer>();
    r->sortingOrder = -100;
    r->SetSprite("UI/BG_Game");
    if (r->sprite && r->sprite->WorldWidth() > 0.0f && r->sprite->WorldHeight() > 0.0f) {
        background->GetTransform().SetLocalScale({platform::Screen::REFERENCE_WIDTH / r->sprite->WorldWidth(),
                                                  platform::Screen::REFERENCE_HEIGHT / r->sprite->WorldHeight(), 1.0f});
    }
    platform::GameObject::Create("BoardStarter")->AddComponent<BoardStarter>()->level = level;
}
}  // namespace

bool RegisterBoardStartScene(int gid) {
    if (!LoadPackedLevelTables(SourceTableDir())) return false;
    std::shared_ptr<MapData> level = LoadLevelForPlay(gid);
    if (!level) return false;
    BoardTemplates::RegisterAll();
    platform::SceneManager::Register(BOARD_START_SCENE, [level](platform::Scene&) { BuildScene(level); });
    return true;
}

namespace {
constexpr int WIDTH = platform::Screen::REFERENCE_WIDTH;
constexpr int HEIGHT = platform::Screen::REFERENCE_HEIGHT;
}  // namespace

int RunBoard(const BoardStartOptions& options) {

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
        if (!RegisterBoardStartScene(options.gid)) {
            code = 1;
        } else {
            platform::SceneManager::LoadSceneAdditive(BOARD_START_SCENE);
            engine.StepFrame();
        }
        if (code != 0 || BoardManager::main == nullptr || BoardManager::main->slotGroup.Get() == nullptr) {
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
