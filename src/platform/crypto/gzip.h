#pragma once
// gzip (RFC 1952) through zlib.

#include <cstddef>
#include <optional>

#include "platform/crypto/bytes.h"

namespace platform::crypto {

Bytes GzipCompress(ByteView data);

// nullopt for data that is not gzip (or zlib), is truncated, fails its check sum, or would
// inflate beyond maxOutput bytes (a guard against hostile replies).
std::optional<Bytes> GzipDecompress(ByteView data, std::size_t maxOutput = std::size_t{256} << 20);

}  // namespace platform::crypto
