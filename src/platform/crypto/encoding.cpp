/*
 * Converts bytes to and from Base64 and hexadecimal text. Both Base64 directions work from
 * ALPHABET, with REVERSE built from it at compile time for decoding. Base64Decode first filters
 * and checks the whole text and only then produces bytes, so a failed result carries a status and
 * no bytes.
 */
#include "platform/crypto/encoding.h"

#include <array>

namespace platform::crypto {
namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Entries outside the alphabet are -1, because 0 is the value of 'A'. '=' is also -1, so the
// decoder handles it separately.
constexpr std::array<int8_t, 256> MakeReverse() {
  std::array<int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i)
    table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr auto REVERSE = MakeReverse();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string Base64Encode(ByteView bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Packs three bytes into 24 bits and cuts them into four 6-bit indexes: "Man" gives 19, 22, 5
    // and 46, which is "TWFu".
    uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += ALPHABET[(v >> 18) & 63];
    out += ALPHABET[(v >> 12) & 63];
    out += ALPHABET[(v >> 6) & 63];
    out += ALPHABET[v & 63];
  }
  // One leftover byte needs two characters and two pads ("M" gives "TQ=="); two bytes need three
  // characters and one pad ("Ma" gives "TWE=").
  size_t rest = bytes.size() - i;
  if (rest == 1) {
    uint32_t v = uint32_t{bytes[i]} << 16;
    out += ALPHABET[(v >> 18) & 63];
    out += ALPHABET[(v >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
    out += ALPHABET[(v >> 18) & 63];
    out += ALPHABET[(v >> 12) & 63];
    out += ALPHABET[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

Base64Result Base64Decode(std::string_view text) {
  Base64Result result;
  // First pass: the alphabet check wins over the length check, so a stray character is always
  // reported as such.
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (IsSpace(c)) continue;
    if (c != '=' && REVERSE[static_cast<unsigned char>(c)] < 0) {
      result.status = Base64Status::BadCharacter;
      return result;
    }
    clean += c;
  }
  if (clean.size() % 4 != 0) {
    result.status = Base64Status::BadLength;
    return result;
  }
  // Only the last two characters may be padding. The loop below rejects any earlier '=', as in
  // "ab=c" or "====", so each group has at least two data characters.
  size_t pad = 0;
  if (!clean.empty() && clean.back() == '=')
    pad = (clean.size() >= 2 && clean[clean.size() - 2] == '=') ? 2 : 1;
  for (size_t i = 0; i < clean.size() - pad; ++i) {
    if (clean[i] == '=') {
      result.status = Base64Status::BadLength;
      return result;
    }
  }
  result.bytes.reserve(clean.size() / 4 * 3);
  for (size_t i = 0; i < clean.size(); i += 4) {
    uint32_t v = 0;
    int n = 0;
    for (size_t k = 0; k < 4; ++k) {
      char c = clean[i + k];
      if (c == '=') break;
      // The four characters land at shifts 18, 12, 6 and 0, the reverse of the encoder.
      v |= static_cast<uint32_t>(REVERSE[static_cast<unsigned char>(c)]) << (18 - 6 * k);
      ++n;
    }
    // Two data characters carry one byte, three carry two and four carry three; spare low bits are
    // dropped.
    result.bytes.push_back(static_cast<uint8_t>(v >> 16));
    if (n > 2) result.bytes.push_back(static_cast<uint8_t>(v >> 8));
    if (n > 3) result.bytes.push_back(static_cast<uint8_t>(v));
  }
  return result;
}

std::string HexEncode(ByteView bytes) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    out += DIGITS[b >> 4];
    out += DIGITS[b & 15];
  }
  return out;
}

// Empty text is valid and gives an empty buffer, not nullopt.
std::optional<Bytes> HexDecode(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  Bytes out;
  out.reserve(text.size() / 2);
  for (size_t i = 0; i < text.size(); i += 2) {
    int hi = HexValue(text[i]);
    int lo = HexValue(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // "ff" gives 15 * 16 + 15 = 255.
    out.push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
  return out;
}

}  // namespace platform::crypto
