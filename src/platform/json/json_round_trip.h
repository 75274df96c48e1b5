#pragma once
// Round-trip check for any mapped record: write, read back, write again; the two texts must be
// equal. A test per record type is then one line:
//   EXPECT_EQ(platform::json::RoundTripDiff(MakeSample<ResPacketFoo>()), "");

#include <string>

#include "platform/json/json_record.h"

namespace platform::json {

// Empty when the record survives the round trip; otherwise what went wrong.
template <typename T>
std::string RoundTripDiff(const T& record) {
  std::string first = WriteRecord(record);
  auto back = Parse<T>(first);
  if (!back) return "written text does not read back: " + first;
  std::string second = WriteRecord(*back);
  if (first != second) return "changed in the round trip:\n  " + first + "\n  " + second;
  return {};
}

}  // namespace platform::json
