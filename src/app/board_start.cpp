#include "app/board_start.h"

#include <SDL.h>

#include <cstdio>

#include <memory>
#include <string>

#include "board/board_manager.h"
#include "board/board_templates.h"
#include "board/slot.h"
#include "pieces/chip.h"
#include "pieces/crush_templates.h"
#include "platform/input/input.h"
#include "platform/input/sdl_input.h"
#include "play/score_type.h"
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

// Development option until the board input exists: a click on a special chip sets it off.
class SpecialChipClicker : public platform::Component {
public:
    // Fires the special chip nearest to a world point, within half a cell; true when one fired.
    static bool FireAt(platform::Vec3 world) {
        BoardManager* board = BoardManager::main;
        if (board == nullptr || board->boardData == nullptr || GameMain::main == nullptr) return false;
        for (int x = 0; x < board->boardData->width; ++x) {
            for (int y = 0; y < board->boardData->height; ++y) {
                Slot* s = board->GetSlot(x, y);
                Chip* c = s != nullptr ? s->GetChip() : nullptr;
                if (c == nullptr || c->chipType == ChipType::SimpleChip || c->destroing) continue;
                const platform::Vec3 d = s->GetTransform().Position() - world;
                if (d.x * d.x + d.y * d.y > 34.0f * 34.0f) continue;
                GameMain::main->EventCounter();
                board->SlotCrush(x, y, false, ScoreType::Match3, true, 0, -1, Side::Null, false, -1);
                return true;
            }
        }
        return false;
    }

protected:
    void Update() override {
        if (!platform::Input::GetMouseButtonDown(0) || platform::Camera::main() == nullptr) return;
        FireAt(platform::Camera::main()->ScreenToWorldPoint(platform::Input::mousePosition()));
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
    auto* starter = platform::GameObject::Create("BoardStarter");
    starter->AddComponent<BoardStarter>()->level = level;
    starter->AddComponent<SpecialChipClicker>();
}
}  // namespace

bool RegisterBoardStartScene(int gid) {
    if (!LoadPackedLevelTables(SourceTableDir())) return false;
    std::shared_ptr<MapData> level = LoadLevelForPlay(gid);
    if (!level) return false;
    BoardTemplates::RegisterAll();
    CrushTemplates::RegisterAll();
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
        engine.AddPhaseHook(platform::FramePhase::Input, [] { platform::Input::BeginFrame(); });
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
                platform::ScreenMapping mapping;
                SDL_GetWindowSize(window, &mapping.windowWidth, &mapping.windowHeight);
                int ow = 0, oh = 0;
                backend->OutputSize(ow, oh);
                if (mapping.windowWidth > 0) mapping.scaleX = static_cast<float>(ow) / mapping.windowWidth;
                if (mapping.windowHeight > 0) mapping.scaleY = static_cast<float>(oh) / mapping.windowHeight;
                mapping.viewport = {0, 0, ow, oh};
                while (SDL_PollEvent(&e)) {
                    if (e.type == SDL_QUIT) running = false;
                    platform::InputEvent ev;
                    if (platform::TranslateSdlEvent(e, mapping, ev)) platform::Input::Feed(ev);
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
