#pragma once

namespace platform {
// Name of the engine layer build, shown in logs at start-up.
const char* EngineName();
}  // namespace platform
