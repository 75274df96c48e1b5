#pragma once
// Hands the cipher keys from the build settings to the cipher classes. Call once at start-up,
// after the settings are loaded.

namespace platform {
class Settings;
}

namespace quillon {

void InstallCipherKeys(const platform::Settings& settings);

}  // namespace quillon
