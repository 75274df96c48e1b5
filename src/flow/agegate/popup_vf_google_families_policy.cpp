/*
 * Decides at start-up whether the player must give an age, and reports through acceptEvent once
 * the game may go on. Start restores a stored age and launches PolicyCheck, which asks the policy
 * service, lets ApplyReply turn the answer into flags, then either shows the prompt or accepts at
 * once. Both ways end in OnPressAccept, which saves when a popup was called for, fires the event
 * and destroys the gate.
 */
#include "flow/agegate/popup_vf_google_families_policy.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/analytics/app_event_manager.h"
#include "core/debug/debug.h"
#include "core/di/app_services.h"
#include "core/profile/player_data_manager.h"
#include "core/util/global_setting.h"
#include "core/util/util_manager.h"
#include "flow/agegate/age_gate_data.h"
#include "platform/clock/date_time.h"
#include "platform/device/device.h"
#include "platform/http/http_client.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/game_object.h"
#include "platform/services/platform_services.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Quillon::VF {

namespace {

constexpr const char* AGES_KEY = "QGFP_Ages";
constexpr const char* YEAR_KEY = "QGFP_InputtedYear";

struct PolicyReply {
  bool done = false;
  std::string body;
};

// Only the year is kept, so a stored age grows at the turn of the year: an age given in December
// counts one more in January.
std::int32_t CurrentYear() {
  return platform::LocalNow(plumvale::PlayerDataManager::AppClock()).year;
}

}  // namespace

// The whole text must be a number that fits 32 bits; empty text, "12a" or an overflow gives 0,
// which keeps the accept button off. The plus sign is skipped by hand because from_chars does not
// take one, so "+12" gives 12.
std::int32_t PopupVFGoogleFamiliesPolicy::ParseAge(const std::string& text) {
  std::int32_t value = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (begin != end && *begin == '+') ++begin;
  auto [p, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || p != end) return 0;
  return value;
}

std::int32_t PopupVFGoogleFamiliesPolicy::AgedAge(std::int32_t stored, std::int32_t storedYear,
                                                  std::int32_t year) {
  // An age of 12 stored in 2020 reads as 15 in 2023. A clock set back before the stored year adds
  // 0 instead of making the player younger, and the 64-bit sum is capped so it cannot overflow.
  const std::int64_t passed = std::max<std::int64_t>(0, std::int64_t{year} - storedYear);
  return static_cast<std::int32_t>(std::min<std::int64_t>(stored + passed, INT32_MAX));
}

// ApplyReply only ever raises the two flags, so a new run needs them lowered here.
void PopupVFGoogleFamiliesPolicy::ResetForRun() {
  age = 0;
  ShowPopup = false;
  ShutDown = false;
}

void PopupVFGoogleFamiliesPolicy::ApplyReply(const std::string& body, bool firstInstall) {
  if (body.empty()) return;
  // Parsing without exceptions turns malformed text into a discarded value, which fails the object
  // test below like any other non-object.
  const auto json = nlohmann::json::parse(body, nullptr, false);
  if (!json.is_object()) {
    ::Debug::LogWarning("age gate: the policy reply is not a JSON record; no prompt");
    return;
  }
  POPUP_SHOWN_STATUS status;
  auto it = json.find("popup_on_android");
  // A missing, non-integer or out-of-range value leaves the default of status in place.
  if (it != json.end() && it->is_number_integer()) {
    const auto v = it->get<std::int64_t>();
    if (v >= INT32_MIN && v <= INT32_MAX) status.popup_on_android = static_cast<std::int32_t>(v);
  }
  switch (status.popup_on_android) {
    case 1:
      ShowPopup = true;
      break;
    case 2:
      // ShowPopup is not raised here, so PolicyCheck still goes on to OnPressAccept.
      ShutDown = true;
      break;
    case 3:
      // On a first install this answer asks for no prompt.
      if (!firstInstall) ShowPopup = true;
      break;
    default:
      break;
  }
}

void PopupVFGoogleFamiliesPolicy::Awake() {
  platform::GameObject::DontDestroyOnLoad(GetGameObject());
  if (platform::PlatformServices* services = plumvale::AppServices::Get()) {
    // Runs before Start, so the request carries the configured ids; a setting that is absent
    // leaves the built-in id.
    StudioID = services->AppSettings().GetString("agegate.studio_id", StudioID);
    const std::string appId = services->AppSettings().GetString("agegate.app_id");
    if (!appId.empty()) ProjectID = appId;
  }
}

void PopupVFGoogleFamiliesPolicy::Start() {
  if (ObjView) ObjView->SetActive(false);
  platform::Preferences& prefs = plumvale::PlayerDataManager::Prefs();
  age = prefs.GetInt(AGES_KEY, 0);
  if (age != 0) {
    const std::int32_t year = CurrentYear();
    // The current year stands in for a missing stored year, so such an age is taken as it is.
    age = AgedAge(age, prefs.GetInt(YEAR_KEY, year), year);
    // A known age suppresses the prompt but not the request, whose answer can still set the flags.
    valueOnly_ = true;
  }
  StartRoutine(PolicyCheck());
}

platform::Routine PopupVFGoogleFamiliesPolicy::PolicyCheck() {
  platform::PlatformServices* services = plumvale::AppServices::Get();
  const std::string url =
      services != nullptr ? services->AppSettings().GetString("agegate.policy_url") : "";
  // With no address the request fails at once: the gate passes without asking.
  auto reply = std::make_shared<PolicyReply>();
  if (!url.empty() && services != nullptr) {
    services->Http().PostForm(url, {{"studio_id", StudioID}, {"app_id", ProjectID}},
                              [reply](const platform::HttpResponse& r) {
                                // Set on failure too, or the wait would never end; the body then
                                // stays empty and ApplyReply changes nothing.
                                reply->done = true;
                                if (r.ok()) reply->body = r.body;
                              });
    // The wait holds a plain pointer: a capture with a destructor inside a co_await expression
    // is released twice by g++ 12.
    const PolicyReply* waiting = reply.get();
    co_await platform::Until([waiting] { return waiting->done; });
  }
  ApplyReply(reply->body, plumvale::PlayerDataManager::Instance().IsFirstAppInstall);
  // A lost reply passes the gate (it fails open) rather than lock a player out of the game.
  if (!ShowPopup || valueOnly_) {
    OnPressAccept();
    co_return;
  }
  ShowPrompt();
}

void PopupVFGoogleFamiliesPolicy::ShowPrompt() {
  if (ObjView) ObjView->SetActive(true);
  plumvale::AppEventManager::Instance().SendAppEventAgeGateStart();
  plumvale::AgeGate sheet;
  if (!sheet.LoadJson(plumvale::UtilManager::GetResourcesStringFile("Table/LangAgeGate")))
    ::Debug::LogError("age gate: Table/LangAgeGate does not read");
  const auto texts = sheet.Texts(plumvale::GlobalSetting::GetSystemLanguage());
  auto text = [&](const char* key) {
    // A missing key is logged and shown as empty text, so a faulty sheet does not stop the prompt.
    auto it = texts.find(key);
    if (it == texts.end()) ::Debug::LogError(std::string("age gate: the sheet has no ") + key);
    return it == texts.end() ? std::string() : it->second;
  };
  if (TextInputAge) TextInputAge->text = text("TITLE");
  if (TextDesc) TextDesc->text = text("DESC");
  if (TextButtonAccept) TextButtonAccept->text = text("PP_BUTTON_NAME");
  // Off until OnInputAgeChanged reads an age above 0.
  if (ButtonAccept) ButtonAccept->SetInteractable(false);
}

void PopupVFGoogleFamiliesPolicy::OnInputAgeChanged(const std::string& text) {
  age = ParseAge(text);
  if (ButtonAccept) ButtonAccept->SetInteractable(age > 0);
}

void PopupVFGoogleFamiliesPolicy::OnPressAccept() {
  if (ShowPopup) {
    platform::Preferences& prefs = plumvale::PlayerDataManager::Prefs();
    // Age and year are saved together, also when a stored age was accepted without a prompt. If 12
    // from 2020 were saved as 15 in 2023 with the old year kept, the next start would add the
    // three years again and give 18.
    prefs.SetInt(AGES_KEY, age);
    prefs.SetInt(YEAR_KEY, CurrentYear());
    plumvale::AppEventManager::Instance().SendAppEventAgeGateResponse(age);
  }
  // Listeners run before the gate's object is marked for destruction, so they can still read it.
  acceptEvent.Invoke();
  platform::Destroy(GetGameObject());
}

// Opening a link neither accepts nor closes the prompt; without platform services nothing happens.
void PopupVFGoogleFamiliesPolicy::OnPressOutLinkPP() {
  if (platform::PlatformServices* services = plumvale::AppServices::Get())
    services->DeviceServices().OpenUrl(URLOutLinkForPP);
}

void PopupVFGoogleFamiliesPolicy::OnPressOutLinkTS() {
  if (platform::PlatformServices* services = plumvale::AppServices::Get())
    services->DeviceServices().OpenUrl(URLOutLinkForTS);
}

}  // namespace Quillon::VF
