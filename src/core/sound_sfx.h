#pragma once

#include <string_view>

#include "core/sfx_index.h"

namespace plumvale {

// The sound-effect catalogue: index -> clip name, and the play calls that go to the
// sound manager. An index without a clip plays nothing and returns no handle.
class SoundSFX {
public:
    // The clip of an index, or empty when the index has none.
    static std::string_view GetClipName(SFXIndex index);
    static bool HasClip(SFXIndex index);
    static int ClipCount();
};

}  // namespace plumvale
