#pragma once
// Text encodings of bytes: standard Base64 (with "=" padding) and hexadecimal.

#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/bytes.h"

namespace platform::crypto {

std::string Base64Encode(ByteView bytes);

enum class Base64Status {
  Ok,
  BadLength,     // not a whole number of 4-character groups, or padding in the wrong place
  BadCharacter,  // a character outside the Base64 alphabet
};

struct Base64Result {
  Base64Status status = Base64Status::Ok;
  Bytes bytes;
  bool ok() const { return status == Base64Status::Ok; }
};

// Standard alphabet; ASCII white space is skipped the way the usual decoders do.
Base64Result Base64Decode(std::string_view text);

// Lower-case hexadecimal, two digits per byte.
std::string HexEncode(ByteView bytes);
// Strict: nullopt for an odd length or a non-hex character. Accepts either case.
std::optional<Bytes> HexDecode(std::string_view text);

}  // namespace platform::crypto
