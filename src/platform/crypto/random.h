#pragma once

#include <cstddef>

#include "platform/crypto/bytes.h"

namespace platform::crypto {

// Bytes from the operating system's secure generator.
Bytes RandomBytes(std::size_t count);

}  // namespace platform::crypto
