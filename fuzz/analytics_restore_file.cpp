// The analytics restore file: any bytes give a queue or nothing, and a queue read back writes
// and reads again to the same queue.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/analytics/app_event_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Kestrum::AppEvent;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto queue = restore_file::Read(text);
  if (!queue) return 0;
  auto again = restore_file::Read(restore_file::Write(*queue));
  if (!again || again->size() != queue->size()) std::abort();
  for (std::size_t i = 0; i < queue->size(); ++i) {
    if ((*queue)[i].has_value() != (*again)[i].has_value()) std::abort();
    if ((*queue)[i] && (*queue)[i]->EventData.ToJson() != (*again)[i]->EventData.ToJson())
      std::abort();
  }
  return 0;
}
