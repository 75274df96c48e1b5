/*
 * Supplies the fixed engine name as a static string that callers never free.
 */
#include "platform/build_info.h"

namespace platform {
const char* EngineName() { return "plumvale-engine"; }
}  // namespace platform
