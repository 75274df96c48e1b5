/*
 * Checks the AES, Base64, hex and gzip helpers against fixed known results as well as round trips,
 * since an encoder and decoder with the same mistake would still agree with each other. Each
 * helper is also given broken input and must report it through its return value: an empty result,
 * or for Base64 a status that tells a bad character from a bad length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crypto/block_cipher.h"
#include "platform/crypto/encoding.h"
#include "platform/crypto/gzip.h"

namespace crypto = platform::crypto;
using crypto::Bytes;

namespace {

// For literals in the tests only: value() needs the text to be valid hex.
Bytes Hex(std::string_view text) { return crypto::HexDecode(text).value(); }

}  // namespace

TEST(BlockCipher, AesKnownAnswersFirstBlock) {
  // FIPS-197 appendix C vectors; the second block is the PKCS#7 padding block.
  struct Case {
    // The key length picks the cipher: 32 hex digits are 16 bytes for AES-128, 64 are 32 bytes for
    // AES-256.
    const char* key;
    const char* cipher;
  } cases[] = {
      {"000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
      {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
       "8ea2b7ca516745bfeafc49904b496089"},
  };
  Bytes plain = Hex("00112233445566778899aabbccddeeff");
  for (const auto& c : cases) {
    auto out = crypto::AesEcbEncrypt(Hex(c.key), plain);
    ASSERT_TRUE(out);
    // Padding is added even when the plain text fills its block, so 16 bytes become 32. Only the
    // first 16 can be compared with the published answer.
    ASSERT_EQ(out->size(), 32u);
    EXPECT_EQ(crypto::HexEncode(crypto::ByteView(out->data(), 16)), c.cipher);
    EXPECT_EQ(crypto::AesEcbDecrypt(Hex(c.key), *out), plain);
  }
}

TEST(BlockCipher, RejectsBadInput) {
  // A valid 32-byte key, so that the decrypt calls below can fail only because of their data.
  Bytes key(32, 7);
  EXPECT_FALSE(crypto::AesEcbEncrypt(Bytes(31, 1), Bytes{1}));  // key length
  EXPECT_FALSE(crypto::AesEcbDecrypt(key, Bytes(15, 0)));       // not whole blocks
  EXPECT_FALSE(crypto::AesEcbDecrypt(key, Bytes{}));            // empty
  // One block whose plain text ends in 0x11: a padding length above the block size.
  Bytes plain(16, 0x11);
  // Encrypting adds a proper padding block. Passing only the first 16 bytes back drops it, so the
  // decrypted text ends in 0x11 = 17, which cannot be a padding length for 16-byte blocks.
  auto out = crypto::AesEcbEncrypt(key, plain);
  ASSERT_TRUE(out);
  EXPECT_FALSE(crypto::AesEcbDecrypt(key, crypto::ByteView(out->data(), 16)));
}

TEST(Encoding, Base64KnownAnswersAndFailures) {
  // Lengths 0 to 6 go through each remainder of three twice: one byte left over gives two padding
  // signs, two give one, none gives none.
  const std::pair<const char*, const char*> known[] = {{"", ""},
                                                       {"f", "Zg=="},
                                                       {"fo", "Zm8="},
                                                       {"foo", "Zm9v"},
                                                       {"foob", "Zm9vYg=="},
                                                       {"fooba", "Zm9vYmE="},
                                                       {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, text] : known) {
    EXPECT_EQ(crypto::Base64Encode(crypto::AsBytes(plain)), text);
    auto back = crypto::Base64Decode(text);
    ASSERT_TRUE(back.ok()) << text;
    EXPECT_EQ(crypto::ToString(back.bytes), plain);
  }
  // Eight characters long, so only the exclamation mark can be at fault.
  EXPECT_EQ(crypto::Base64Decode("Zm9v!mFy").status, crypto::Base64Status::BadCharacter);
  EXPECT_EQ(crypto::Base64Decode("Zm9vY").status, crypto::Base64Status::BadLength);
  // Padding in the middle counts as a length error, as does a single digit before it below: 6 bits
  // do not make a byte.
  EXPECT_EQ(crypto::Base64Decode("Zm=vYmFy").status, crypto::Base64Status::BadLength);
  EXPECT_EQ(crypto::Base64Decode("Z===").status, crypto::Base64Status::BadLength);
  // Line breaks are skipped, as wrapped Base64 text needs.
  EXPECT_TRUE(crypto::Base64Decode("Zm9v\r\nYmFy").ok());
}

TEST(Encoding, Hex) {
  EXPECT_EQ(crypto::HexEncode(Bytes{0x00, 0xab, 0xff}), "00abff");
  // Reading takes both letter cases, while writing gives lower case.
  EXPECT_EQ(crypto::HexDecode("00ABff"), (Bytes{0x00, 0xab, 0xff}));
  EXPECT_FALSE(crypto::HexDecode("abc"));
  EXPECT_FALSE(crypto::HexDecode("zz"));
}

TEST(Gzip, RoundTripKnownStreamAndFailures) {
  // Made by another gzip writer.
  Bytes known = Hex("1f8b08000000000002032bc829cd55284bcc49552880b100b1bca3bc13000000");
  auto plain = crypto::GzipDecompress(known);
  ASSERT_TRUE(plain);
  EXPECT_EQ(crypto::ToString(*plain), "plum vale plum vale");

  std::string big(300000, 'x');
  // Changing every seventh byte keeps the text from being one long run.
  for (size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>('a' + i % 26);
  Bytes packed = crypto::GzipCompress(crypto::AsBytes(big));
  // A gzip stream has a 10-byte header and an 8-byte trailer, so anything real is longer than 18
  // bytes.
  ASSERT_GT(packed.size(), 18u);
  EXPECT_EQ(packed[0], 0x1f);
  EXPECT_EQ(crypto::ToString(crypto::GzipDecompress(packed).value()), big);

  EXPECT_FALSE(
      crypto::GzipDecompress(crypto::ByteView(packed.data(), packed.size() / 2)));  // truncated
  EXPECT_FALSE(
      crypto::GzipDecompress(crypto::ByteView(known.data(), known.size() - 4)));  // no size trailer
  EXPECT_FALSE(crypto::GzipDecompress(crypto::AsBytes("not gzip at all")));
  EXPECT_FALSE(crypto::GzipDecompress(Bytes{}));
  Bytes corrupt = known;
  // Index 12 lies behind the 10-byte header, so the damage hits the compressed data and not the
  // signature.
  corrupt[12] ^= 0x55;
  EXPECT_FALSE(crypto::GzipDecompress(corrupt));
  // The stream is intact but unpacks to 300000 bytes; the limit makes this fail instead of
  // returning the first 1000.
  EXPECT_FALSE(crypto::GzipDecompress(packed, 1000));  // over the output limit
}
