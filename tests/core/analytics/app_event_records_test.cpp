/*
 * Pins the text form of queued events by comparing exact strings and by reading written text back.
 * One event's parameters go through ToJson, whose numbers FormatNumber is checked on separately.
 * Whole queues go through restore_file::Write and restore_file::Read, where each slot is optional.
 * Damage is kept at two levels: text that is no array gives no queue, while a bad entry inside an
 * array only empties its own slot.
 */
#include "core/analytics/app_event_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Kestrum::AppEvent {
namespace {

TEST(AppEventRecords, ParameterValuesGiveTheServicesJson) {
  AppEventData data{.EvName = "level_clear", .UserId = "u1", .PUserId = "p1", .Params = {}};
  // Only int32, float and double values fill numeric_value, and only strings fill string_value;
  // bool, int64 and null leave both null, as do NaN and 1e30. Numbers are rounded to six decimals
  // before they are written: 0.6666667 becomes 0.666667, and 0.0000125 becomes 0.000012, written
  // 1.2E-05, not 1.3E-05.
  data.Params = std::vector<EvParam>{
      EvParam("int", int32_t{5}),   EvParam("float", 0.6666667f),
      EvParam("double", 0.00001),   EvParam("bool", true),
      EvParam("text", "abc"),       EvParam("null", nullptr),
      EvParam("long", int64_t{7}),  EvParam("quote", std::string("a\"b")),
      EvParam("nan", std::nan("")), EvParam("huge", 1e30),
      EvParam("tie", 0.0000125),    EvParam("negative", -2.5f),
  };
  EXPECT_EQ(data.ToJson(), R"({"ev_name":"level_clear","user_id":"u1","p_user_id":"p1","params":[)"
                           R"({"key":"int","string_value":null,"numeric_value":5.0},)"
                           R"({"key":"float","string_value":null,"numeric_value":0.666667},)"
                           R"({"key":"double","string_value":null,"numeric_value":1E-05},)"
                           R"({"key":"bool","string_value":null,"numeric_value":null},)"
                           R"({"key":"text","string_value":"abc","numeric_value":null},)"
                           R"({"key":"null","string_value":null,"numeric_value":null},)"
                           R"({"key":"long","string_value":null,"numeric_value":null},)"
                           R"({"key":"quote","string_value":"a\"b","numeric_value":null},)"
                           R"({"key":"nan","string_value":null,"numeric_value":null},)"
                           R"({"key":"huge","string_value":null,"numeric_value":null},)"
                           R"({"key":"tie","string_value":null,"numeric_value":1.2E-05},)"
                           R"({"key":"negative","string_value":null,"numeric_value":-2.5}]})");
  // Absent parameters and an empty list stay distinct in the JSON: nullopt gives null, an empty
  // vector gives [].
  data.Params = std::nullopt;
  EXPECT_EQ(data.ToJson(),
            R"({"ev_name":"level_clear","user_id":"u1","p_user_id":"p1","params":null})");
  data.Params = std::vector<EvParam>{};
  EXPECT_NE(data.ToJson().find(R"("params":[])"), std::string::npos);
}

// A whole number gets ".0" so that it still reads as a fraction type. The exponent form starts at
// 1e15 on the large side, while the 15-digit 123456789012345 is still written out. On the small
// side 0.0001 is plain and 0.00001 becomes 1E-05, with a two-digit exponent.
TEST(AppEventRecords, NumbersAreWrittenAsTheirRoundTripText) {
  struct Case {
    double value;
    const char* text;
  };
  for (Case c :
       {Case{12, "12.0"}, Case{0.25, "0.25"}, Case{0.00001, "1E-05"}, Case{0.0001, "0.0001"},
        Case{-3, "-3.0"}, Case{0, "0.0"}, Case{123456789012345.0, "123456789012345.0"},
        Case{1e15, "1E+15"}, Case{2147483647, "2147483647.0"}, Case{0.1, "0.1"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatNumber(c.value), c.text);
  }
}

TEST(AppEventRecords, RestoreFileKeepsTheQueueAndSurvivesDamage) {
  AppEventSend a;
  a.Idx = 4;
  a.EventData = {"session_start", "u", "p", std::nullopt};
  AppEventSend b;
  b.Idx = 5;
  b.EventData = {"daily_spin", "u", "p", std::vector<EvParam>{EvParam("is_paid_spin", 1)}};
  b.EventParam = b.EventData.Params;
  // The empty middle slot must survive as an empty slot, otherwise b would move from position 2 to
  // 1.
  const std::string text = restore_file::Write({a, std::nullopt, b});
  ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
  auto back = restore_file::Read(text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 3u);
  EXPECT_EQ((*back)[0], a);
  EXPECT_FALSE((*back)[1]);
  EXPECT_EQ((*back)[2], b);
  // Without the byte-order mark too.
  EXPECT_EQ(restore_file::Read(text.substr(3))->size(), 3u);

  struct Damaged {
    const char* text;
    int entries;  // -1: not a queue at all
  };
  // An array keeps its length whatever its entries hold, so [1,{"Idx":2}] gives two empty slots.
  // The two integers past the int32 range would wrap to plausible values if narrowed: 4294967296
  // to 0, and -2147483649 to 2147483647. The range therefore has to be checked before the
  // conversion.
  for (Damaged d : {Damaged{"", -1}, Damaged{"[", -1}, Damaged{"{}", -1}, Damaged{"[]", 0},
                    Damaged{"[1,{\"Idx\":2}]", 2}, Damaged{"\xEF\xBB\xBF[null]", 1},
                    // Event numbers beyond int32 or not whole: the entry is unreadable.
                    Damaged{"[{\"Idx\":2.1e35,\"EventData\":{\"ev_name\":\"a\",\"user_id\":\"\","
                            "\"p_user_id\":\"\",\"params\":null}}]",
                            1},
                    Damaged{"[{\"Idx\":4294967296,\"EventData\":{\"ev_name\":\"a\",\"user_id\":"
                            "\"\",\"p_user_id\":\"\",\"params\":null}}]",
                            1},
                    Damaged{"[{\"Idx\":-2147483649,\"EventData\":{\"ev_name\":\"a\",\"user_id\":"
                            "\"\",\"p_user_id\":\"\",\"params\":null}}]",
                            1}}) {
    SCOPED_TRACE(d.text);
    auto q = restore_file::Read(d.text);
    if (d.entries < 0) {
      EXPECT_FALSE(q);
    } else {
      // The fatal assertion guards the dereferences below it, which need a queue to be present.
      ASSERT_TRUE(q);
      EXPECT_EQ(static_cast<int>(q->size()), d.entries);
      for (const auto& e : *q) EXPECT_FALSE(e);
    }
  }
}

}  // namespace
}  // namespace Kestrum::AppEvent
