#include "app/play_start.h"

#include <memory>
#include <string>

#include "board/board_templates.h"
#include "level/level_table_loader.h"
#include "level/map_data.h"
#include "pieces/crush_templates.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"
#include "play/game_main.h"
#include "play/scene_game.h"

namespace plumvale::app {

namespace {

// Starts the level once the scene's managers are awake, as the scene's show hook does.
class PlayStarter : public platform::Component {
public:
    std::shared_ptr<MapData> level;

protected:
    void Start() override {
        if (GameMain::main == nullptr) {
            platform::Log::Error("play start: the game scene has no level controller");
            return;
        }
        // As the lobby does before it loads the game scene.
        MapData::main = level;
        GameMain::CompleteGameStart();
        GameMain::main->StartProto(level);
        platform::Log::Info("play start: level " + std::to_string(level->gid) + " started");
    }
};

void BuildScene(const std::shared_ptr<MapData>& level) {
    auto* cameraObject = platform::GameObject::Create("UIGameCamera");
    cameraObject->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    camera->orthographicSize = platform::Screen::REFERENCE_HEIGHT / 2.0f;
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
    SceneGame::Populate(false);
    platform::GameObject::Create("PlayStarter")->AddComponent<PlayStarter>()->level = level;
}

}  // namespace

bool RegisterPlayStartScene(int gid) {
    if (!LoadPackedLevelTables(SourceTableDir())) return false;
    std::shared_ptr<MapData> level = LoadLevelForPlay(gid);
    if (!level) return false;
    BoardTemplates::RegisterAll();
    CrushTemplates::RegisterAll();
    platform::SceneManager::Register(PLAY_START_SCENE, [level](platform::Scene&) { BuildScene(level); });
    return true;
}

}  // namespace plumvale::app
