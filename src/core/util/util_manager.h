#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/util/side.h"
#include "level/rescue_ginger_man_size.h"
#include "platform/clock/date_time.h"
#include "platform/json/json_record.h"
#include "platform/random/random.h"
#include "platform/routine/routine.h"
#include "platform/runtime/object.h"

namespace platform {
class GameObject;
}

namespace plumvale {

// Members of a JSON object in their written order.
using JsonDict = nlohmann::ordered_map<std::string, platform::json::Json>;

// Stateless helpers every subsystem calls.
class UtilManager {
 public:
  UtilManager() = delete;

  // Neighbour visiting order; TopLeft comes before TopRight on purpose.
  static constexpr std::array<Side, 8> allSides = {
      Side::Top,     Side::Bottom,   Side::Right,       Side::Left,
      Side::TopLeft, Side::TopRight, Side::BottomRight, Side::BottomLeft};
  static constexpr std::array<Side, 4> straightSides = {Side::Top, Side::Bottom, Side::Right,
                                                        Side::Left};
  static constexpr std::array<Side, 4> slantedSides = {Side::TopLeft, Side::TopRight,
                                                       Side::BottomRight, Side::BottomLeft};

  // Side tables. Values outside 1..8 give Null, 0 or false.
  static constexpr Side MirrorSide(Side side) {
    switch (side) {
      case Side::Top:
        return Side::Bottom;
      case Side::Bottom:
        return Side::Top;
      case Side::Right:
        return Side::Left;
      case Side::Left:
        return Side::Right;
      case Side::TopRight:
        return Side::BottomLeft;
      case Side::TopLeft:
        return Side::BottomRight;
      case Side::BottomRight:
        return Side::TopLeft;
      case Side::BottomLeft:
        return Side::TopRight;
      default:
        return Side::Null;
    }
  }
  static constexpr std::int32_t SideOffsetX(Side side) {
    switch (side) {
      case Side::Right:
      case Side::TopRight:
      case Side::BottomRight:
        return 1;
      case Side::Left:
      case Side::TopLeft:
      case Side::BottomLeft:
        return -1;
      default:
        return 0;
    }
  }
  static constexpr std::int32_t SideOffsetY(Side side) {
    switch (side) {
      case Side::Top:
      case Side::TopRight:
      case Side::TopLeft:
        return 1;
      case Side::Bottom:
      case Side::BottomRight:
      case Side::BottomLeft:
        return -1;
      default:
        return 0;
    }
  }
  static constexpr Side SideHorizontal(Side side) {
    switch (side) {
      case Side::Right:
      case Side::TopRight:
      case Side::BottomRight:
        return Side::Right;
      case Side::Left:
      case Side::TopLeft:
      case Side::BottomLeft:
        return Side::Left;
      default:
        return Side::Null;
    }
  }
  static constexpr Side SideVertical(Side side) {
    switch (side) {
      case Side::Top:
      case Side::TopRight:
      case Side::TopLeft:
        return Side::Top;
      case Side::Bottom:
      case Side::BottomRight:
      case Side::BottomLeft:
        return Side::Bottom;
      default:
        return Side::Null;
    }
  }
  static constexpr bool IsDiagonalSide(Side side) {
    const int v = static_cast<int>(side);
    return v >= 5 && v <= 8;
  }

  // Whole number with group separators ("{0:#,0}" in English: 1234567 -> "1,234,567"); a double
  // is rounded half away from zero. Built in one shared buffer: not re-entrant.
  static std::string GetCurrencyNumberString(std::int32_t number);
  static std::string GetCurrencyNumberString(std::uint32_t number);
  static std::string GetCurrencyNumberString(std::int64_t number);
  static std::string GetCurrencyNumberString(double number);

  // A duration in whole seconds: "05:07", "01:00:00", "1d:02:03:04". A negative duration shows
  // as zero.
  static std::string GetTimeFormat(int time);

  // Seconds from 1970-01-01 00:00:00 to the calendar reading of the value, truncated; a local
  // reading gives local wall-clock seconds (no zone conversion). 64 bits, so dates after 2038
  // keep working.
  static std::int64_t ConvertToTimestamp(const platform::DateTime& value);
  static double ConvertToTimestampDouble(const platform::DateTime& value);
  // The same for a chrono time point (its reading since its clock's 1970 epoch).
  template <typename Clock, typename Duration>
  static std::int64_t ConvertToTimestamp(std::chrono::time_point<Clock, Duration> value) {
    return std::chrono::duration_cast<std::chrono::seconds>(value.time_since_epoch()).count();
  }
  // The same difference with its fraction.
  template <typename Clock, typename Duration>
  static double ConvertToTimestampDouble(std::chrono::time_point<Clock, Duration> value) {
    return std::chrono::duration<double>(value.time_since_epoch()).count();
  }
  // 1970-01-01 00:00:00 UTC plus the given seconds. A value written by ConvertToTimestamp from a
  // local reading comes back with the same wall-clock reading. NaN or an out-of-range value gives
  // the epoch (with a log line) instead of an undefined conversion.
  static platform::DateTime UnixTimeStampToDateTime(double unixTimeStamp);

  // The rescue figure's size of w by h cells (Null when none), and back.
  static RescueGingerManSize GetRescueGingerManSize(int w, int h) {
    return plumvale::GetRescueGingerManSize(w, h);
  }
  static int GetRescueGingerManSizeWidth(RescueGingerManSize size) {
    return plumvale::GetRescueGingerManSizeWidth(size);
  }
  static int GetRescueGingerManSizeHeight(RescueGingerManSize size) {
    return plumvale::GetRescueGingerManSizeHeight(size);
  }

  // Ends once the condition has held on consecutive frames for more than delay seconds of real
  // time (the time scale is ignored); a frame on which it fails starts the count again. The first
  // evaluation is in the frame the routine starts, and that frame's time step already counts.
  static platform::Routine WaitFor(std::function<bool()> condition, float delay);

  // Turns a flying object about z, frame by frame, so its up axis points along its motion, for
  // throwFlyingTime seconds of game time. Frames with no game time (paused) are skipped.
  static platform::Routine LookAtTarget(platform::Ref<platform::GameObject> object,
                                        float throwFlyingTime);

  // Switches on every sprite renderer of the object and all its children, inactive ones included.
  static void EnableAllSpriteRenderer(platform::GameObject* object);
  // Switches off every sprite renderer of the object and its active children only.
  static void DisableAllSpriteRenderer(platform::GameObject* object);

  // Shuffles in place (Fisher-Yates from the end) with the engine's one seedable random source,
  // so a seed replays the order and two calls do not repeat each other. A missing list is left be.
  template <typename T>
  static void Shuffle(std::vector<T>* list) {
    if (list == nullptr) return;
    Shuffle(*list);
  }
  template <typename T>
  static void Shuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      const int k = platform::Random::Range(0, n);
      --n;
      using std::swap;
      swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
  }

  // Rewinds and enables every UI tween on the object itself.
  static void ResetTweener(platform::GameObject* object);
  // Plays every particle system of the object and its active children.
  static void PlayChildrenParticleSystem(platform::GameObject* object);
  // Clears each of those particle systems, rewinds it to its start and plays it.
  static void RestartChildrenParticleSystem(platform::GameObject* object);

  // Puts the object and its active children on the given render layer.
  static void SetLayers(platform::GameObject* object, int layer);

  // A copy of text with the character at index replaced; text itself when index is out of range.
  static std::string StringReplaceAt(std::string_view text, int index, char value);

  // The members of a JSON object; not an object (or not JSON) gives an empty map and a log line.
  static JsonDict JsonToDict(std::string_view json);

  // Whether the operating system's version is at least targetVersion, compared as up to three
  // dot-separated integers (unparsable parts count 0). systemVersion may carry a leading
  // "iPhone OS " or "iOS ". The one-argument form asks the device.
  static bool IsEqualOrHighlIOSVersion(std::string_view targetVersion,
                                       std::string_view systemVersion);
  static bool IsEqualOrHighlIOSVersion(std::string_view targetVersion);

  // The text resource packed with the app under that path; empty when there is none.
  static std::string GetResourcesStringFile(std::string_view fileName);

  // One device vibration.
  static void StartVibrate();

  // The point at t (clamped to 0..1) of the quadratic curve from startPos through pointPos to
  // TargetPos. Works for any vector type with + and scalar *.
  template <typename V>
  static V Bezier(float t, const V& startPos, const V& pointPos, const V& TargetPos) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    return startPos * (u * u) + pointPos * (2.0f * u * t) + TargetPos * (t * t);
  }
};

}  // namespace plumvale
