/*
 * Compares the ciphers with fixed cipher texts, then checks how each reports bad input. Keys for
 * the table and server protocol ciphers are static state, set once and used by later calls, while
 * AESWrapper and XOR take the key with each call. Failures come back as a status or an empty
 * result. Round trips alone would not notice a change made to both directions, which is why the
 * fixed answers matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/crypto/aes_wrapper.h"
#include "core/crypto/data_encryption.h"
#include "core/crypto/server_protocol_encryption.h"
#include "core/crypto/xor.h"
#include "platform/crypto/encoding.h"
#include "platform/json/json_record.h"

namespace crypto = platform::crypto;
using crypto::Bytes;

namespace {

Bytes Hex(std::string_view text) { return crypto::HexDecode(text).value(); }

constexpr const char* TABLE_KEY = "5sZg4yVQLqiLbvDbuPYCe2KOGuuRKVyu";

class CipherKeys : public ::testing::Test {
 protected:
  // Runs before each test in the fixture, so a test that replaces a key does not affect the next
  // one. The 24 characters of the second key supply the three 8-byte keys of triple DES.
  void SetUp() override {
    quillon::DataEncryption::SetKey(TABLE_KEY);
    quillon::ServerProtocolEncryption::SetKey("NKEgKXb0k8kSY1KRa2daKvT2");
  }
};

}  // namespace

TEST_F(CipherKeys, TableCipherKnownAnswer) {
  // Cipher text made with the openssl command line from the same key.
  const char* json = R"({"seq":1,"table_name":"coin","table_version":3})";
  // The JSON is 47 bytes and pads to 48, three 16-byte blocks, which is exactly these 64 Base64
  // characters. Nothing besides the cipher blocks is stored in the text.
  const char* expected = "jso/KQCJQhOsr+Xvp3ffb7676apAzC/1BCMzAkhyRhjllm5Qc4P4nNVuxuAHzF2t";
  EXPECT_EQ(quillon::DataEncryption::EncryptString(json), expected);
  auto back = quillon::DataEncryption::DecryptString(expected);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.text, json);
}

TEST_F(CipherKeys, TableCipherFailuresStayApart) {
  using Status = quillon::DecryptedText::Status;
  // Seven bytes of JSON pad to one block and 24 Base64 characters. Dropping the last leaves 23, a
  // length fault, while putting "$" at index 8 keeps the length and tests the alphabet alone.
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

  // Comes last because it takes away the key the cases above need. A rejected key leaves no key
  // set, so encryption gives an empty string and even good text fails to decrypt.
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
// The macro lists the fields that are written and read, so a field added to Row has to be added
// here too.
PLATFORM_JSON_RECORD(Row, id, name, board_data, price)
}  // namespace

TEST_F(CipherKeys, OneMegabyteTableRoundTrip) {
  std::vector<Row> rows;
  size_t size = 0;
  // Each row counts as 130 bytes, a rough figure for its JSON, so the loop stops after 8066 rows.
  // The assertion on json.size() confirms that the real text reached one megabyte.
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
  EXPECT_EQ(platform::json::WriteRecord(*parsed), json);
}

TEST(AesWrapper, KeyShapingAndHex) {
  using quillon::AESWrapper;
  // openssl enc -aes-128-ecb with the key "abcdefghijklmnop".
  EXPECT_EQ(AESWrapper::AESEncrypt128("hello", "abcdefghijklmnop"),
            "0805ffcc36ff55dbbfd3addaedf13ea9");
  // Empty text still encrypts to one full block of padding, hence 32 hex digits.
  EXPECT_EQ(AESWrapper::AESEncrypt128("", "abcdefghijklmnop"), "8e64ce873f174dbb2423fcd814580e15");
  // The key is shaped to 16 bytes: a longer one is cut, and "abc" is filled up with 13 zero bytes.
  EXPECT_EQ(AESWrapper::AESEncrypt128("hello", "abcdefghijklmnopEXTRA"),
            "0805ffcc36ff55dbbfd3addaedf13ea9");
  EXPECT_EQ(AESWrapper::AESEncrypt128("hello", "abc"),
            AESWrapper::AESEncrypt128("hello", std::string("abc") + std::string(13, '\0')));
  // Decryption ignores surrounding white space and accepts upper-case hex, although encryption
  // writes lower case.
  auto plain =
      AESWrapper::AESDecrypt128("  0805FFCC36FF55DBBFD3ADDAEDF13EA9\n", "abcdefghijklmnop");
  ASSERT_TRUE(plain);
  EXPECT_EQ(crypto::ToString(*plain), "hello");
  EXPECT_EQ(AESWrapper::AESEncryptByte128("hello", "abcdefghijklmnop"),
            Hex("0805ffcc36ff55dbbfd3addaedf13ea9"));
  // Digits are taken in pairs, so the odd fifth digit is dropped.
  EXPECT_EQ(AESWrapper::toByteArray("0aFf1"), (Bytes{0x0a, 0xff}));
  EXPECT_EQ(AESWrapper::GetHexVal('B'), 11);
  // One byte is not a whole 16-byte block, so there is no result.
  EXPECT_FALSE(AESWrapper::AESDecrypt128("00", "abcdefghijklmnop"));
}

TEST_F(CipherKeys, TripleDesKnownAnswer) {
  auto text = quillon::ServerProtocolEncryption::EncryptString("plum vale");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "CsDQXLqWNALK6kGx5MyK8A==");  // openssl enc -des-ede3-ecb
  EXPECT_EQ(quillon::ServerProtocolEncryption::DecryptString(*text), "plum vale");
  EXPECT_FALSE(quillon::ServerProtocolEncryption::DecryptString("not*base64"));
  // This is valid Base64 for one whole 8-byte block, so it gets past the decoding that stops the
  // line above and must still be refused.
  EXPECT_FALSE(quillon::ServerProtocolEncryption::DecryptString("AAAAAAAAAAA="));
}

TEST(Xor, TransformAndBase64Helpers) {
  using quillon::XOR;
  Bytes data = crypto::ToBytes("plum");
  Bytes key{0x01, 0x02, 0x04};
  Bytes copy = XOR::Encrypt(data, key);
  EXPECT_EQ(copy, data);  // in place, and returned
  // The key is folded into a single byte, 0x01 ^ 0x02 ^ 0x04 = 0x07, which is applied to the data.
  // The order of the key bytes has no effect, and applying the same key twice restores the text.
  EXPECT_EQ(data[0], 'p' ^ 0x07);
  XOR::Decrypt(data, key);
  EXPECT_EQ(crypto::ToString(data), "plum");
  Bytes cancelling{0x5a, 0x5a};  // XORs to zero
  EXPECT_EQ(XOR::Encrypt(data, cancelling), crypto::ToBytes("plum"));
  // An empty key leaves the data unchanged.
  EXPECT_EQ(XOR::Encrypt(data, Bytes{}), crypto::ToBytes("plum"));

  Bytes raw{0xfb, 0xef, 0xbe};  // Base64 "++++"
  EXPECT_EQ(XOR::base64Encode(raw), "++++");
  EXPECT_EQ(XOR::base64Decode("+ + "), raw);  // plus signs that became spaces
  std::string error;
  EXPECT_FALSE(XOR::base64Decode("%%%%", &error));
  // rfind with position 0 matches only at the start, so this checks the prefix and leaves the rest
  // of the message free.
  EXPECT_EQ(error.rfind("Error in base64Decode", 0), 0u);
}
