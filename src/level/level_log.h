#pragma once
// Log line of the level data. Malformed level text is outside input: it is reported here and the
// reader carries on. The app routes this to its own log; tests and fuzzing can silence it.

#include <functional>
#include <string_view>

namespace plumvale {

using LevelLogSink = std::function<void(std::string_view)>;

void LevelLog(std::string_view message);
// Replaces where the lines go; an empty sink restores the app log (as warnings).
void SetLevelLogSink(LevelLogSink sink);

}  // namespace plumvale
