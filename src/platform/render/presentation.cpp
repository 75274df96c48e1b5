/*
 * Ties input, sound and drawing to the engine's frame phases through callbacks that look up their
 * singletons when they run.
 */
#include "platform/render/presentation.h"

#include "platform/audio/sound_manager.h"
#include "platform/input/input.h"
#include "platform/render/render_world.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/time.h"
#include "platform/ui/event_system.h"

namespace platform {

void Presentation::Install(Engine& engine, RenderBackend* backend) {
  engine.AddPhaseHook(FramePhase::Input, [] {
    Input::BeginFrame();
    if (EventSystem* es = EventSystem::current()) es->Process();
  });
  // Unscaled time keeps sound independent of the game's time scale.
  engine.AddPhaseHook(FramePhase::EndOfFrame,
                      [] { SoundManager::Instance().Update(Time::UnscaledDeltaTime()); });
  if (backend) {
    // The callback holds the raw pointer, so the backend must outlive its use.
    engine.AddPhaseHook(FramePhase::Render, [backend] { RenderWorld::Get().Render(*backend); });
  }
}

}  // namespace platform
