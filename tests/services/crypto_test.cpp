/*
 * Checks the encryption and encoding helpers from the basic ciphers, Base64, hex and gzip up to
 * the table cipher, the AES wrapper, triple DES and XOR. Fixed answers pin the exact output, round
 * trips show that decoding reverses encoding, and damaged input must come back as an empty result
 * or a distinct status. The table and protocol ciphers keep their keys in static state, so tests
 * that use them run on the CipherKeys fixture, which sets both keys before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/crypto/aes_wrapper.h"
#include "core/crypto/data_encryption.h"
#include "core/crypto/server_protocol_encryption.h"
#include "core/crypto/xor.h"
#include "platform/crypto/block_cipher.h"
#include "platform/crypto/encoding.h"
#include "platform/crypto/gzip.h"
#include "platform/json/json_record.h"

namespace crypto = platform::crypto;
using crypto::Bytes;

namespace {

// The call to value throws on malformed hex, so a mistyped test vector fails at once instead of
// comparing wrong bytes.
Bytes Hex(std::string_view text) { return crypto::HexDecode(text).value(); }

constexpr const char* TABLE_KEY = "5sZg4yVQLqiLbvDbuPYCe2KOGuuRKVyu";

// Both keys are set again for every test because one test deliberately replaces the table key with
// an unusable one.
class CipherKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    quillon::DataEncryption::SetKey(TABLE_KEY);
    quillon::ServerProtocolEncryption::SetKey("NKEgKXb0k8kSY1KRa2daKvT2");
  }
};

}  // namespace

TEST(BlockCipher, AesKnownAnswersFirstBlock) {
  // FIPS-197 appendix C vectors; the second block is the PKCS#7 padding block.
  struct Case {
    // The key length selects the cipher: 32 hex digits are 16 bytes for AES-128, 64 digits are 32
    // bytes for AES-256.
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
    ASSERT_EQ(out->size(), 32u);
    // The published vector covers one unpadded block, so only the first 16 bytes are compared.
    // Decryption below gets all 32, since it needs the padding block.
    EXPECT_EQ(crypto::HexEncode(crypto::ByteView(out->data(), 16)), c.cipher);
    EXPECT_EQ(crypto::AesEcbDecrypt(Hex(c.key), *out), plain);
  }
}

TEST(BlockCipher, RejectsBadInput) {
  Bytes key(32, 7);
  EXPECT_FALSE(crypto::AesEcbEncrypt(Bytes(31, 1), Bytes{1}));  // key length
  EXPECT_FALSE(crypto::AesEcbDecrypt(key, Bytes(15, 0)));       // not whole blocks
  EXPECT_FALSE(crypto::AesEcbDecrypt(key, Bytes{}));            // empty
  // One block whose plain text ends in 0x11: a padding length above the block size.
  Bytes plain(16, 0x11);
  auto out = crypto::AesEcbEncrypt(key, plain);
  ASSERT_TRUE(out);
  // Encryption produced 32 bytes. Cutting them to 16 drops the real padding block, so the last
  // plain byte, 17, is read as the padding length and exceeds 16.
  EXPECT_FALSE(crypto::AesEcbDecrypt(key, crypto::ByteView(out->data(), 16)));
}

TEST(Encoding, Base64KnownAnswersAndFailures) {
  // The texts grow by one byte to cover every remainder of three: one left over gives two equals
  // signs, two give one, and none gives no padding.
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
  EXPECT_EQ(crypto::Base64Decode("Zm9v!mFy").status, crypto::Base64Status::BadCharacter);
  EXPECT_EQ(crypto::Base64Decode("Zm9vY").status, crypto::Base64Status::BadLength);
  // A misplaced or surplus equals sign counts as a length error, not as a bad character.
  EXPECT_EQ(crypto::Base64Decode("Zm=vYmFy").status, crypto::Base64Status::BadLength);
  EXPECT_EQ(crypto::Base64Decode("Z===").status, crypto::Base64Status::BadLength);
  // Line breaks are skipped before the length is judged, so the eight letters that remain decode
  // normally.
  EXPECT_TRUE(crypto::Base64Decode("Zm9v\r\nYmFy").ok());
}

TEST(Encoding, Hex) {
  EXPECT_EQ(crypto::HexEncode(Bytes{0x00, 0xab, 0xff}), "00abff");
  // Decoding accepts both letter cases, while encoding writes lower case.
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
  for (size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>('a' + i % 26);
  Bytes packed = crypto::GzipCompress(crypto::AsBytes(big));
  // A gzip stream has at least a 10-byte header and an 8-byte trailer, so anything above 18 bytes
  // carries compressed data.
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
  // Index 12 lies behind the ten-byte header, so the damage hits the compressed data and not the
  // gzip signature.
  corrupt[12] ^= 0x55;
  EXPECT_FALSE(crypto::GzipDecompress(corrupt));
  // The limit applies to the unpacked size: 300000 characters exceed 1000 however small the packed
  // data is.
  EXPECT_FALSE(crypto::GzipDecompress(packed, 1000));  // over the output limit
}

TEST_F(CipherKeys, TableCipherKnownAnswer) {
  // Cipher text made with the openssl command line from the same key.
  const char* json = R"({"seq":1,"table_name":"coin","table_version":3})";
  const char* expected = "jso/KQCJQhOsr+Xvp3ffb7676apAzC/1BCMzAkhyRhjllm5Qc4P4nNVuxuAHzF2t";
  // The JSON is 47 bytes; one byte of padding makes three 16-byte blocks, and 48 bytes become 64
  // Base64 characters without an equals sign.
  EXPECT_EQ(quillon::DataEncryption::EncryptString(json), expected);
  auto back = quillon::DataEncryption::DecryptString(expected);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.text, json);
}

// A character outside the alphabet has its own status, whereas bad length, bad padding and a
// missing key all report Failed. Empty text is not an error.
TEST_F(CipherKeys, TableCipherFailuresStayApart) {
  using Status = quillon::DecryptedText::Status;
  std::string good = quillon::DataEncryption::EncryptString("{\"a\":1}");
  struct Case {
    std::string text;
    Status status;
  } cases[] = {
      {"", Status::Ok},
      {good.substr(0, good.size() - 1), Status::Failed},  // length not a multiple of 4
      {"AAAAAAAAAAAAAAAAAAAAAA==", Status::Failed},       // one block, bad padding
      {good.substr(0, 8) + "$" + good.substr(9), Status::BadCharacter},
      {"####", Status::BadCharacter},
  };
  for (const auto& c : cases)
    EXPECT_EQ(quillon::DataEncryption::DecryptString(c.text).status, c.status) << c.text;

  // A rejected key also discards the good one from SetUp. Encryption then returns an empty string,
  // and text that decrypted before now fails.
  quillon::DataEncryption::SetKey("too short");
  EXPECT_FALSE(quillon::DataEncryption::HasKey());
  EXPECT_EQ(quillon::DataEncryption::EncryptString("x"), "");
  EXPECT_EQ(quillon::DataEncryption::DecryptString(good).status, Status::Failed);
}

namespace {
struct Row {
  int id = 0;
  std::string name;
  std::string board_data;
  double price = 0;
};
PLATFORM_JSON_RECORD(Row, id, name, board_data, price)
}  // namespace

TEST_F(CipherKeys, OneMegabyteTableRoundTrip) {
  std::vector<Row> rows;
  size_t size = 0;
  // Each row is counted as 130 bytes, so the loop stops after 8066 rows (8065 × 130 is still below
  // 1048576). The real JSON size is asserted afterwards because this is only an estimate. Prices
  // are multiples of 0.25, which a double holds exactly.
  for (int i = 0; size < (1u << 20); ++i) {
    Row r{i, "level_" + std::to_string(i), std::string(80, static_cast<char>('a' + i % 26)),
          i * 0.25};
    rows.push_back(r);
    size += 130;
  }
  std::string json = platform::json::WriteRecord(rows);
  ASSERT_GE(json.size(), 1u << 20);
  std::string file = quillon::DataEncryption::EncryptString(json);
  auto back = quillon::DataEncryption::DecryptString(file);
  ASSERT_TRUE(back.ok());
  auto parsed = platform::json::Parse<std::vector<Row>>(back.text);
  ASSERT_TRUE(parsed);
  ASSERT_EQ(parsed->size(), rows.size());
  EXPECT_EQ(parsed->back().board_data, rows.back().board_data);
  // Writing the parsed rows again compares every field of every row, not just the last board_data.
  EXPECT_EQ(platform::json::WriteRecord(*parsed), json);
}

// Keys are brought to 16 bytes: longer ones are cut, so the EXTRA suffix changes nothing, and
// shorter ones are filled with zero bytes, here 3 + 13.
TEST(AesWrapper, KeyShapingAndHex) {
  using quillon::AESWrapper;
  // openssl enc -aes-128-ecb with the key "abcdefghijklmnop".
  EXPECT_EQ(AESWrapper::AESEncrypt128("hello", "abcdefghijklmnop"),
            "0805ffcc36ff55dbbfd3addaedf13ea9");
  // Even an empty text encrypts to one full block, made of padding alone.
  EXPECT_EQ(AESWrapper::AESEncrypt128("", "abcdefghijklmnop"), "8e64ce873f174dbb2423fcd814580e15");
  EXPECT_EQ(AESWrapper::AESEncrypt128("hello", "abcdefghijklmnopEXTRA"),
            "0805ffcc36ff55dbbfd3addaedf13ea9");
  EXPECT_EQ(AESWrapper::AESEncrypt128("hello", "abc"),
            AESWrapper::AESEncrypt128("hello", std::string("abc") + std::string(13, '\0')));
  auto plain =
      AESWrapper::AESDecrypt128("  0805FFCC36FF55DBBFD3ADDAEDF13EA9\n", "abcdefghijklmnop");
  ASSERT_TRUE(plain);
  EXPECT_EQ(crypto::ToString(*plain), "hello");
  EXPECT_EQ(AESWrapper::AESEncryptByte128("hello", "abcdefghijklmnop"),
            Hex("0805ffcc36ff55dbbfd3addaedf13ea9"));
  // A trailing odd digit is dropped: five digits give two bytes. The HexDecode above refuses such
  // input instead.
  EXPECT_EQ(AESWrapper::toByteArray("0aFf1"), (Bytes{0x0a, 0xff}));
  EXPECT_EQ(AESWrapper::GetHexVal('B'), 11);
  EXPECT_FALSE(AESWrapper::AESDecrypt128("00", "abcdefghijklmnop"));
}

TEST_F(CipherKeys, TripleDesKnownAnswer) {
  auto text = quillon::ServerProtocolEncryption::EncryptString("plum vale");
  ASSERT_TRUE(text);
  // Nine characters pad to two 8-byte blocks, and those 16 bytes make 24 Base64 characters.
  EXPECT_EQ(*text, "CsDQXLqWNALK6kGx5MyK8A==");  // openssl enc -des-ede3-ecb
  EXPECT_EQ(quillon::ServerProtocolEncryption::DecryptString(*text), "plum vale");
  EXPECT_FALSE(quillon::ServerProtocolEncryption::DecryptString("not*base64"));
  // This decodes to exactly 8 bytes, one whole block, so the refusal comes from the padding and
  // not from the length.
  EXPECT_FALSE(quillon::ServerProtocolEncryption::DecryptString("AAAAAAAAAAA="));
}

TEST(Xor, TransformAndBase64Helpers) {
  using quillon::XOR;
  Bytes data = crypto::ToBytes("plum");
  Bytes key{0x01, 0x02, 0x04};
  Bytes copy = XOR::Encrypt(data, key);
  EXPECT_EQ(copy, data);  // in place, and returned
  // The key bytes are first folded into one: 0x01 ^ 0x02 ^ 0x04 is 0x07, and that byte is applied
  // to the data.
  EXPECT_EQ(data[0], 'p' ^ 0x07);
  XOR::Decrypt(data, key);
  EXPECT_EQ(crypto::ToString(data), "plum");
  Bytes cancelling{0x5a, 0x5a};  // XORs to zero
  // A key that folds to zero leaves the data unchanged, as does the empty key below.
  EXPECT_EQ(XOR::Encrypt(data, cancelling), crypto::ToBytes("plum"));
  EXPECT_EQ(XOR::Encrypt(data, Bytes{}), crypto::ToBytes("plum"));

  Bytes raw{0xfb, 0xef, 0xbe};  // Base64 "++++"
  EXPECT_EQ(XOR::base64Encode(raw), "++++");
  // Spaces are turned back into plus signs, including the last one, so the input must not be
  // trimmed first.
  EXPECT_EQ(XOR::base64Decode("+ + "), raw);  // plus signs that became spaces
  std::string error;
  EXPECT_FALSE(XOR::base64Decode("%%%%", &error));
  EXPECT_EQ(error.rfind("Error in base64Decode", 0), 0u);
}
