/*
 * Checks how record structs turn into JSON text and back when they inherit from each other, nest
 * in arrays or hold maps. The macros list the fields of each struct; a derived record names its
 * base too, so one write or parse covers the whole chain. Order in the text matters when writing,
 * since whole strings are compared, while reading matches fields by name.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/json_record.h"
#include "platform/json/json_round_trip.h"

namespace {

// An empty root: a record may have no fields of its own and still serve as a base.
struct PacketBase {};
PLATFORM_JSON_RECORD(PacketBase)

struct ReqBase : PacketBase {
  std::string device = "android";
  std::string device_id;
  std::optional<std::string> signed_key;
  int order = 0;
  int zip = 0;
};
PLATFORM_JSON_RECORD_DERIVED(ReqBase, PacketBase, device, device_id, signed_key, order, zip)

struct ReqTable : ReqBase {
  std::string data_info;
  int patch = 1;
};
PLATFORM_JSON_RECORD_DERIVED(ReqTable, ReqBase, data_info, patch)

struct Param {
  std::string key;
  std::optional<std::string> string_value;
  std::optional<double> numeric_value;
};
PLATFORM_JSON_RECORD(Param, key, string_value, numeric_value)

struct Event {
  std::string ev_name;
  std::string user_id;
  std::optional<std::vector<Param>> params;
  std::map<std::string, int> counters;
};
PLATFORM_JSON_RECORD(Event, ev_name, user_id, params, counters)

}  // namespace

TEST(JsonRecords, WritesBaseFieldsFirstInDeclarationOrderWithNulls) {
  // The text of ReqTable starts with the five ReqBase fields and ends with its own two. An unset
  // optional is written as null, not left out.
  ReqTable r;
  r.device_id = "d1";
  r.data_info = "\"coin,map\"";
  EXPECT_EQ(
      platform::json::WriteRecord(r),
      R"({"device":"android","device_id":"d1","signed_key":null,"order":0,"zip":0,"data_info":"\"coin,map\"","patch":1})");
  Event e{"session_start", "u", std::nullopt, {}};
  EXPECT_EQ(platform::json::WriteRecord(e),
            R"({"ev_name":"session_start","user_id":"u","params":null,"counters":{}})");
  // Set but without elements, params is written as [] where the unset one gave null.
  e.params = std::vector<Param>{};
  EXPECT_EQ(platform::json::WriteRecord(e),
            R"({"ev_name":"session_start","user_id":"u","params":[],"counters":{}})");
}

TEST(JsonRecords, ReadsDerivedRecordsArraysMapsAndBom) {
  auto r = platform::json::ParseRecord<ReqTable>(
      "\xEF\xBB\xBF"
      R"({"patch":0,"device_id":"x","zzz":[1]})");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->patch, 0);
  EXPECT_EQ(r->device_id, "x");
  EXPECT_EQ(r->device, "android");  // missing: default stays
  auto list =
      platform::json::Parse<std::vector<Param>>(R"([{"key":"a","numeric_value":5},{"key":"b"}])");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2u);
  // The integer 5 in the text is accepted for a double field.
  EXPECT_EQ((*list)[0].numeric_value, 5.0);
  EXPECT_FALSE((*list)[1].string_value);
  auto map = platform::json::Parse<std::map<std::string, int>>(R"({"MAX_LEVEL":1400})");
  ASSERT_TRUE(map);
  EXPECT_EQ(map->at("MAX_LEVEL"), 1400);
  // One element of the wrong type fails the whole array.
  EXPECT_FALSE(platform::json::Parse<std::vector<Param>>(R"([{"key":1}])"));
  EXPECT_FALSE(platform::json::ParseJson("{\"a\":"));
  EXPECT_FALSE(platform::json::ParseRecord<ReqTable>("[]"));
}

TEST(JsonRecords, RoundTripHelper) {
  Event e{"level_clear",
          "u",
          std::vector<Param>{{"level", std::nullopt, 12.0}, {"price", "4.99", std::nullopt}},
          {{"a", 1}}};
  EXPECT_EQ(platform::json::RoundTripDiff(e), "");
  ReqTable r;
  r.signed_key = "";
  EXPECT_EQ(platform::json::RoundTripDiff(r), "");
  // Text that is not UTF-8 is written with replacement characters instead of failing.
  Param bad{"k", std::string("\xff\xfe"), std::nullopt};
  EXPECT_NE(platform::json::WriteRecord(bad).find("\xEF\xBF\xBD"), std::string::npos);
}
