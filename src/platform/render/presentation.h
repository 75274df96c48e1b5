#pragma once

namespace platform {

class Engine;
class RenderBackend;

// Hooks the presentation layer into an engine's frame: input state and interface pointer events
// in the input phase, the sound manager's clock at the end of the frame, drawing in the render
// phase (skipped with no backend).
class Presentation {
 public:
  static void Install(Engine& engine, RenderBackend* backend);
};

}  // namespace platform
