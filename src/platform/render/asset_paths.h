#pragma once

#include <string>

namespace platform {

// The folder of the app's packed resources as a string for the sprite and sound roots: the same
// answer as Resources::DefaultRoot, so sprites, sounds and packed files never come from two
// different folders.
std::string FindAssetsDir(const char* argv0 = nullptr);

}  // namespace platform
