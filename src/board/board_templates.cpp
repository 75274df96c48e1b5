#include "board/board_templates.h"

#include "board/board_manager.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "board/slot_gravity.h"
#include "board/wall.h"
#include "core/content_assistant.h"
#include "core/pool_registry.h"
#include "core/spawn_string_block.h"
#include "core/spawn_string_effect.h"
#include "pieces/chip_animator.h"
#include "pieces/effect_object.h"
#include "pieces/simple_chip.h"
#include "platform/pool/pool.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "play/game_main.h"
#include "play/score_manager.h"

namespace plumvale {

namespace {
constexpr const char* COLOUR_SPRITES[6] = {"Chip/Red", "Chip/Orange", "Chip/Yellow",
                                            "Chip/Green", "Chip/Blue", "Chip/Purple"};

platform::GameObject* MakeSlot(const char* name) {
    auto* go = platform::GameObject::Create(name);
    platform::GameObject::Create("Background", go);
    go->AddComponent<Slot>();
    go->AddComponent<SlotForChip>();
    go->AddComponent<SlotGravity>();
    return go;
}

platform::GameObject* MakeSimpleChip(const std::string& name, int colour, bool plusFive) {
    auto* go = platform::GameObject::Create(name);
    auto* visual = platform::GameObject::Create("Sprite", go);
    (void)visual;
    if (plusFive) platform::GameObject::Create("PlusFive", go);
    go->AddComponent<ChipAnimator>();
    auto* chip = go->AddComponent<SimpleChip>();
    chip->id = colour;
    chip->increaseMoveCount = plusFive;
    return go;
}

platform::GameObject* MakeEffect(const std::string& name, float life) {
    auto* go = platform::GameObject::Create(name);
    platform::GameObject::Create("Sprite", go);
    auto* fx = go->AddComponent<EffectObject>();
    fx->lifeTime = life;
    return go;
}

std::vector<std::string> BuildRegistryNames() { return {"SlotEmpty", "SlotEmptyRail", "Wall", "MilkLayer"}; }
}  // namespace

const std::vector<std::string>& BoardTemplates::RegistryNames() {
    static const std::vector<std::string> names = BuildRegistryNames();
    return names;
}

void BoardTemplates::RegisterAll() {
    platform::Templates::Register("SlotEmpty", [] { return MakeSlot("SlotEmpty"); });
    platform::Templates::Register("SlotEmptyRail", [] { return MakeSlot("SlotEmptyRail"); });
    platform::Templates::Register("Wall", [] {
        auto* go = platform::GameObject::Create("Wall");
        go->AddComponent<Wall>();
        return go;
    });
    platform::Templates::Register("MilkLayer", [] {
        auto* go = platform::GameObject::Create("MilkLayer");
        platform::GameObject::Create("Fill", go);
        return go;
    });
    for (int c = 0; c < 6; ++c) {
        const std::string plain(SpawnStringBlock::GetColored(SpawnStringBlockType::SimpleBlockRed, c));
        platform::Templates::Register(plain, [plain, c] { return MakeSimpleChip(plain, c, false); });
        const std::string plus(SpawnStringBlock::GetColored(SpawnStringBlockType::PlusMoveChipRed, c));
        platform::Templates::Register(plus, [plus, c] { return MakeSimpleChip(plus, c, true); });
        const std::string crush(SpawnStringEffect::GetColored(SpawnStringEffectType::SimpleChipCrushRed, c));
        platform::Templates::Register(crush, [crush] { return MakeEffect(crush, 1.0f); });
        const std::string tail(SpawnStringEffect::GetColored(SpawnStringEffectType::CandyCollectTailBlockRed, c));
        platform::Templates::Register(tail, [tail] { return MakeEffect(tail, 0.5f); });
    }
    for (SpawnStringEffectType kind : {SpawnStringEffectType::ChameleonChipIdle, SpawnStringEffectType::ChameleonChipAction}) {
        const std::string name(SpawnStringEffect::Get(kind));
        platform::Templates::Register(name, [name] { return MakeEffect(name, 0.0f); });
    }
    (void)COLOUR_SPRITES;
}

void BoardScene::Populate() {
    platform::PoolManager::Create(PoolRegistry::GAME_BLOCKS);
    platform::PoolManager::Create(PoolRegistry::GAME_EFFECT);
    platform::PoolManager::Create(PoolRegistry::GAME_PLAYING);
    auto* root = platform::GameObject::Create("GameMain");
    auto* registry = root->AddComponent<ContentAssistant>();
    for (const std::string& name : BoardTemplates::RegistryNames()) {
        if (const platform::Template* t = platform::Templates::Get(name)) registry->cItems.push_back({t, "Board"});
    }
    registry->Rebuild();
    root->AddComponent<ScoreManager>();
    root->AddComponent<GameMain>();
    platform::GameObject::Create("Board", root)->AddComponent<BoardManager>();
}

}  // namespace plumvale
