/*
 * Checks that a struct declared as a JSON record keeps its defaults for absent fields, rejects
 * malformed or mistyped text as a whole and survives writing and reading back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/json/json_record.h"

namespace {
struct Sample {
  int gid = 7;
  std::string name;
  // Optional, so that an array with no elements can be told apart from null or a missing field,
  // both of which leave it unset.
  std::optional<std::vector<int>> list;
};
PLATFORM_JSON_RECORD(Sample, gid, name, list)
}  // namespace

TEST(JsonRecord, MissingNullAndEmptyStayApart) {
  // The unknown field extra is ignored.
  auto missing = platform::json::ParseRecord<Sample>(R"({"name":"a","extra":1})");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->gid, 7);
  EXPECT_FALSE(missing->list.has_value());
  auto null_list = platform::json::ParseRecord<Sample>(R"({"list":null})");
  ASSERT_TRUE(null_list);
  EXPECT_FALSE(null_list->list.has_value());
  auto empty = platform::json::ParseRecord<Sample>(R"({"list":[]})");
  ASSERT_TRUE(empty && empty->list);
  EXPECT_TRUE(empty->list->empty());
}

TEST(JsonRecord, BadRepliesGiveNothing) {
  for (const char* text : {"", "{", "[1,2]", R"({"gid":"x"})", "null"}) {
    EXPECT_FALSE(platform::json::ParseRecord<Sample>(text).has_value()) << text;
  }
}

TEST(JsonRecord, RoundTrip) {
  Sample s{3, "plum", std::vector<int>{1, 2}};
  auto back = platform::json::ParseRecord<Sample>(platform::json::WriteRecord(s));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->gid, 3);
  EXPECT_EQ(back->name, "plum");
  EXPECT_EQ(*back->list, (std::vector<int>{1, 2}));
}
