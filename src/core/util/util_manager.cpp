/*
 * Turns numbers, durations and dates into texts or timestamps, runs frame-driven waits and turns,
 * changes components across an object's children, and parses JSON and version strings. The
 * currency overloads all end in GroupDigits, which composes in one file-wide buffer, so two
 * threads must not format at once. The two routines give control back once per frame and keep
 * their progress in locals. Device and resource calls go through AppServices, whose pointer is
 * tested before each use. Object helpers accept null and then do nothing.
 */
#include "core/util/util_manager.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/debug/debug.h"
#include "core/di/app_services.h"
#include "platform/files/resources.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "platform/runtime/transform.h"
#include "platform/services/platform_services.h"
#include "platform/tween/ui_tweener.h"

namespace plumvale {

namespace {

// The one text buffer the number texts share, so they do not allocate per call.
char g_numberBuffer[64];

// Writes |magnitude| with "," every three digits, a leading '-' when negative.
std::string GroupDigits(bool negative, const char* digits, std::size_t count) {
  char* out = g_numberBuffer;
  if (negative) *out++ = '-';
  for (std::size_t i = 0; i < count; ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three. For 1234567 the
    // count is 7, so commas fall before i = 1 (6 left) and i = 4 (3 left), giving 1,234,567. The
    // test on i keeps a comma off the front.
    if (i > 0 && (count - i) % 3 == 0) *out++ = ',';
    *out++ = digits[i];
  }
  return std::string(g_numberBuffer, out);
}

std::string GroupUnsigned(bool negative, std::uint64_t magnitude) {
  char digits[24];
  std::size_t n = 0;
  // Digits come out lowest first and are reversed below. The body runs once even for zero, so 0
  // gives one digit. The largest 64-bit value has 20 digits, which fits the array.
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  for (std::size_t i = 0; i < n / 2; ++i) std::swap(digits[i], digits[n - 1 - i]);
  // Zero is printed without a minus sign whatever the caller passes.
  return GroupDigits(negative && !(n == 1 && digits[0] == '0'), digits, n);
}

}  // namespace

std::string UtilManager::GetCurrencyNumberString(std::int32_t number) {
  // Widening first means the lowest 32-bit value can be negated without overflow.
  return GetCurrencyNumberString(static_cast<std::int64_t>(number));
}

std::string UtilManager::GetCurrencyNumberString(std::uint32_t number) {
  return GroupUnsigned(false, number);
}

std::string UtilManager::GetCurrencyNumberString(std::int64_t number) {
  const bool negative = number < 0;
  // The lowest 64-bit value has no positive counterpart, so negating it directly would overflow.
  // Adding 1 before the negation and 1 again as unsigned avoids that: for -5 it is -(-4) + 1 = 5.
  const std::uint64_t magnitude = negative ? static_cast<std::uint64_t>(-(number + 1)) + 1u
                                           : static_cast<std::uint64_t>(number);
  return GroupUnsigned(negative, magnitude);
}

std::string UtilManager::GetCurrencyNumberString(double number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  // Sign is taken after rounding, so -0.4 becomes 0 and prints as "0", while -2.5 prints as "-3".
  const double rounded = std::round(number);  // half away from zero
  const bool negative = rounded < 0;
  // This limit lies just under 2 to the 64th, about 1.845e19, so the cast to unsigned stays in
  // range.
  if (std::fabs(rounded) < 1.8e19)
    return GroupUnsigned(negative, static_cast<std::uint64_t>(std::fabs(rounded)));
  char digits[400];
  const int n = std::snprintf(digits, sizeof digits, "%.0f", std::fabs(rounded));
  return GroupDigits(negative, digits, static_cast<std::size_t>(n));
}

std::string UtilManager::GetTimeFormat(int time) {
  if (time < 0) time = 0;
  char buf[48];
  int n;
  // The shortest form that fits is chosen: 3599 gives "59:59" and 3600 gives "01:00:00". From a
  // day up, 93784 splits into 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds.
  if (time < 3600) {
    n = std::snprintf(buf, sizeof buf, "%02d:%02d", time / 60, time % 60);
  } else if (time < 86400) {
    n = std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", time / 3600, time / 60 % 60, time % 60);
  } else {
    n = std::snprintf(buf, sizeof buf, "%dd:%02d:%02d:%02d", time / 86400, time / 3600 % 24,
                      time / 60 % 60, time % 60);
  }
  return std::string(buf, static_cast<std::size_t>(n));
}

std::int64_t UtilManager::ConvertToTimestamp(const platform::DateTime& value) {
  // Integer division drops the fraction towards zero, so a reading 1.5 seconds before the epoch
  // gives -1, not -2.
  return (platform::WallTicks(value) - platform::UNIX_EPOCH_TICKS) / platform::TICKS_PER_SECOND;
}

double UtilManager::ConvertToTimestampDouble(const platform::DateTime& value) {
  return static_cast<double>(platform::WallTicks(value) - platform::UNIX_EPOCH_TICKS) /
         static_cast<double>(platform::TICKS_PER_SECOND);
}

platform::DateTime UtilManager::UnixTimeStampToDateTime(double unixTimeStamp) {
  // Calendar years 1..9999 as in the stored date values.
  constexpr double kMinSeconds = -62135596800.0;
  constexpr double kMaxSeconds = 253402300799.0;
  const std::int64_t epoch = platform::UNIX_EPOCH_TICKS;
  // This check must come before llround, whose result is unspecified for NaN or a value too large
  // for its type. Both limits themselves are accepted.
  if (!std::isfinite(unixTimeStamp) || unixTimeStamp < kMinSeconds || unixTimeStamp > kMaxSeconds) {
    Debug::LogWarningFormat("UnixTimeStampToDateTime: {0} is out of range", unixTimeStamp);
    return platform::ToDateTime(platform::FromTicks(epoch), 0);
  }
  // Rounds to the nearest tick, at 1e7 ticks a second: 1.5 adds 15000000 ticks to the epoch.
  const std::int64_t ticks = epoch + std::llround(unixTimeStamp * 1e7);
  return platform::ToDateTime(platform::FromTicks(ticks), 0);
}

platform::Routine UtilManager::WaitFor(std::function<bool()> condition, float delay) {
  float timer = 0.0f;
  // The comparison is strict, so a delay of 0 still needs a frame with a positive time step. A
  // negative delay ends the routine without calling the condition.
  while (!(timer > delay)) {
    // An empty condition counts as failing, so with a delay of zero or more the routine never ends
    // by itself.
    if (condition && condition()) {
      timer += platform::Time::UnscaledDeltaTime();
    } else {
      timer = 0.0f;
    }
    co_await platform::NextFrame();
  }
}

platform::Routine UtilManager::LookAtTarget(platform::Ref<platform::GameObject> object,
                                            float throwFlyingTime) {
  if (!object) co_return;
  float elapsed = 0.0f;
  platform::Vec3 previous = object->GetTransform().Position();
  while (throwFlyingTime > elapsed) {
    co_await platform::NextFrame();
    // The object may have been destroyed while the routine was suspended, so the reference is
    // tested again after each wait before it is used.
    if (!object) co_return;
    const float dt = platform::Time::DeltaTime();
    elapsed += dt;
    // Skipping also avoids dividing by zero below. The previous position is kept, so any movement
    // made meanwhile counts in the next running frame.
    if (dt <= 0.0f) continue;  // a paused frame has no motion to follow
    platform::Transform& t = object->GetTransform();
    const platform::Vec3 current = t.Position();
    // A point one second ahead at the current velocity. Seen in the object's own space, its
    // direction is the error between the up axis and the motion.
    const platform::Vec3 ahead = current + (current - previous) / dt;
    const platform::Vec3 local = t.InverseTransformPoint(ahead);
    // With no movement there is no direction, and the rotation stays as it is.
    if (local.x != 0.0f || local.y != 0.0f) {
      // Taking x before y measures the angle from the up axis, clockwise, in degrees. A local
      // point of (1, 0) gives 90, and subtracting it turns the object clockwise on to its path.
      const float angle = std::atan2(local.x, local.y) * 57.29577951308232f;
      t.SetLocalRotation(t.LocalRotation() - angle);
    }
    previous = current;
  }
}

void UtilManager::EnableAllSpriteRenderer(platform::GameObject* object) {
  if (object == nullptr) return;
  for (platform::SpriteRenderer* r :
       object->GetComponentsInChildren<platform::SpriteRenderer>(true))
    r->SetEnabled(true);
}

void UtilManager::DisableAllSpriteRenderer(platform::GameObject* object) {
  if (object == nullptr) return;
  for (platform::SpriteRenderer* r :
       object->GetComponentsInChildren<platform::SpriteRenderer>(false)) {
    r->SetEnabled(false);
  }
}

void UtilManager::ResetTweener(platform::GameObject* object) {
  if (object == nullptr) return;
  for (platform::UITweener* tween : object->GetComponents<platform::UITweener>()) {
    // Rewinding comes first, so the tween is enabled at its start and not where it last stood.
    tween->ResetToBeginning();
    tween->SetEnabled(true);
  }
}

void UtilManager::PlayChildrenParticleSystem(platform::GameObject* object) {
  if (object == nullptr) return;
  for (platform::ParticleSystem* ps :
       object->GetComponentsInChildren<platform::ParticleSystem>(false))
    ps->Play();
}

void UtilManager::RestartChildrenParticleSystem(platform::GameObject* object) {
  if (object == nullptr) return;
  for (platform::ParticleSystem* ps :
       object->GetComponentsInChildren<platform::ParticleSystem>(false)) {
    // Old particles are removed before Play, so none remain from the previous run.
    ps->Stop(platform::ParticleSystem::StopBehavior::StopEmittingAndClear);
    ps->Clear();
    ps->Play();
  }
}

void UtilManager::SetLayers(platform::GameObject* object, int layer) {
  if (object == nullptr) return;
  object->layer = layer;
  for (platform::Transform* child : object->GetTransform().Children()) {
    platform::GameObject* go = child->GetGameObject();
    // Recursion stops at an inactive child, so its whole subtree keeps its layers, even children
    // whose own flag is active. The object first passed in is changed whether active or not.
    if (go != nullptr && go->ActiveSelf()) SetLayers(go, layer);
  }
}

std::string UtilManager::StringReplaceAt(std::string_view text, int index, char value) {
  std::string copy(text);
  // The sign is tested before the cast, because a negative index would become a huge unsigned one.
  // The index counts bytes, not displayed characters.
  if (index >= 0 && static_cast<std::size_t>(index) < copy.size())
    copy[static_cast<std::size_t>(index)] = value;
  return copy;
}

JsonDict UtilManager::JsonToDict(std::string_view json) {
  JsonDict dict;
  nlohmann::ordered_json parsed =
      nlohmann::ordered_json::parse(json.begin(), json.end(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Debug::LogWarning("JsonToDict: the text is not a JSON object");
    return dict;
  }
  for (auto& [key, value] : parsed.items()) {
    // The two JSON types differ, so each member is written out as text and parsed again into the
    // type the map stores.
    dict.emplace(key, platform::json::Json::parse(value.dump()));
  }
  return dict;
}

namespace {
void ParseVersion(std::string_view text, int (&parts)[3]) {
  for (int& p : parts) p = 0;
  for (int i = 0; i < 3; ++i) {
    const std::size_t dot = text.find('.');
    std::string_view part = text.substr(0, dot);
    int value = 0;
    auto r = std::from_chars(part.data(), part.data() + part.size(), value);
    // A part counts only if the number uses all of it: "13" gives 13, while "13b", an empty part
    // or an overflowing one gives 0. Missing parts keep the 0 set above, and a fourth is ignored.
    parts[i] = (r.ec == std::errc() && r.ptr == part.data() + part.size()) ? value : 0;
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
}
}  // namespace

bool UtilManager::IsEqualOrHighlIOSVersion(std::string_view targetVersion,
                                           std::string_view systemVersion) {
  // Left in place, the prefix would make the first part unparsable and so 0. With it removed, "iOS
  // 13.4" reads as 13, 4, 0.
  for (std::string_view prefix : {std::string_view("iPhone OS "), std::string_view("iOS ")}) {
    if (systemVersion.substr(0, prefix.size()) == prefix) {
      systemVersion.remove_prefix(prefix.size());
      break;
    }
  }
  int target[3];
  int system[3];
  ParseVersion(targetVersion, target);
  ParseVersion(systemVersion, system);
  for (int i = 0; i < 3; ++i) {
    // The first differing part decides, compared as numbers: 10.0 is above 9.3, though it would
    // sort lower as text.
    if (system[i] != target[i]) return system[i] > target[i];
  }
  return true;
}

bool UtilManager::IsEqualOrHighlIOSVersion(std::string_view targetVersion) {
  platform::PlatformServices* services = AppServices::Get();
  // Without services the system version reads as 0.0.0, so a target above that gives false.
  const std::string system =
      services != nullptr ? services->DeviceServices().OperatingSystem() : std::string();
  return IsEqualOrHighlIOSVersion(targetVersion, system);
}

std::string UtilManager::GetResourcesStringFile(std::string_view fileName) {
  if (platform::PlatformServices* services = AppServices::Get())
    return services->Packed().LoadText(fileName);
  // Fallback for calls made while no services are set. It is built on first use and then kept for
  // later calls.
  static const platform::Resources packed(platform::Resources::DefaultRoot());
  return packed.LoadText(fileName);
}

void UtilManager::StartVibrate() {
  if (platform::PlatformServices* services = AppServices::Get())
    services->DeviceServices().Vibrate();
}

}  // namespace plumvale
