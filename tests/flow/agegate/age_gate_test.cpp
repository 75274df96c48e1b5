/*
 * Checks how the age gate decides between passing at once, asking for an age and shutting down,
 * and what it stores. The first tests call the static parsing, ageing and reply functions and the
 * text sheet directly. The later ones use GateRun, which puts the gate into a headless scene with
 * a fixed clock, in-memory preferences and a policy address, then steps frames until the gate
 * accepts or opens its view. The reply flags are static and shared by the whole process, so they
 * are reset around each use.
 */
#include "flow/agegate/popup_vf_google_families_policy.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/analytics/app_event_manager.h"
#include "core/di/app_services.h"
#include "core/profile/player_data_manager.h"
#include "core/util/util_manager.h"
#include "flow/agegate/age_gate_data.h"
#include "platform/clock/clock.h"
#include "platform/clock/date_time.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/game_object.h"
#include "platform/services/platform_services.h"
#include "platform/ui/button.h"
#include "support/headless_app.h"
#include "support/loopback_server.h"

namespace plumvale::test {
namespace {

using Quillon::VF::PopupVFGoogleFamiliesPolicy;

TEST(AgeGateTest, PolicyReplies) {
  // Reply 1 shows the prompt, 2 shuts down, and 3 shows the prompt only when this is not a first
  // install. An unknown number, a number in quotes, one too big for a 32-bit int, an empty body or
  // an HTML page leaves both flags false.
  const struct {
    const char* body;
    bool firstInstall;
    bool show;
    bool shutDown;
  } cases[] = {
      {R"({"popup_on_android":1})", true, true, false},
      {R"({"popup_on_android":2})", false, false, true},
      {R"({"popup_on_android":3})", true, false, false},
      {R"({"popup_on_android":3})", false, true, false},
      {R"({"popup_on_android":4})", false, false, false},
      {R"({"popup_on_android":"1"})", false, false, false},
      {R"({"popup_on_android":99999999999})", false, false, false},
      {"", false, false, false},
      {"<html>gateway error</html>", false, false, false},
  };
  for (const auto& c : cases) {
    // Without this reset a flag set by one row would still be true in the next, such as ShowPopup
    // from the first row in the second.
    PopupVFGoogleFamiliesPolicy::ResetForRun();
    PopupVFGoogleFamiliesPolicy::ApplyReply(c.body, c.firstInstall);
    EXPECT_EQ(PopupVFGoogleFamiliesPolicy::ShowPopup, c.show) << c.body;
    EXPECT_EQ(PopupVFGoogleFamiliesPolicy::ShutDown, c.shutDown) << c.body;
  }
  PopupVFGoogleFamiliesPolicy::ResetForRun();
}

TEST(AgeGateTest, TypedAgesAndAgeing) {
  // The whole text must be a positive number. 0 stands for no valid age, so "12a" is not read as
  // 12 and a number too long for an int does not wrap into some other age.
  EXPECT_EQ(PopupVFGoogleFamiliesPolicy::ParseAge("7"), 7);
  EXPECT_EQ(PopupVFGoogleFamiliesPolicy::ParseAge("abc"), 0);
  EXPECT_EQ(PopupVFGoogleFamiliesPolicy::ParseAge("0"), 0);
  EXPECT_EQ(PopupVFGoogleFamiliesPolicy::ParseAge("12a"), 0);
  EXPECT_EQ(PopupVFGoogleFamiliesPolicy::ParseAge("99999999999999999999"), 0);
  // The years since the age was stored are added: 12 + (2026 - 2024) = 14.
  EXPECT_EQ(PopupVFGoogleFamiliesPolicy::AgedAge(12, 2024, 2026), 14);
  EXPECT_EQ(PopupVFGoogleFamiliesPolicy::AgedAge(12, 2027, 2026), 12);  // clock set back
  // The sum would pass the largest int, so it stops at 2147483647 instead of turning negative.
  EXPECT_EQ(PopupVFGoogleFamiliesPolicy::AgedAge(2147483640, 0, 2026), 2147483647);
}

TEST(AgeGateTest, SheetColumnsByDeviceLanguage) {
  AgeGate sheet;
  ASSERT_TRUE(sheet.LoadJson(UtilManager::GetResourcesStringFile("Table/LangAgeGate")));
  const auto uk = sheet.Texts(platform::SystemLanguage::Ukrainian);
  const auto sv = sheet.Texts(platform::SystemLanguage::Swedish);
  for (const char* key : {"TITLE", "DESC", "PP_BUTTON_NAME"}) {
    // Checked with ASSERT because at() below throws on a missing key.
    ASSERT_TRUE(uk.count(key)) << key;
    EXPECT_FALSE(uk.at(key).empty()) << key;
  }
  EXPECT_EQ(uk.at("PP_BUTTON_NAME"), "Продовжити");
  // Swedish gets the English wording, while Ukrainian has its own.
  EXPECT_EQ(sv.at("PP_BUTTON_NAME"), "Continue");
}

// The gate in a scene, against a policy endpoint on loopback (or none).
class GateRun {
 public:
  // The clock stands at noon on 1 June 2026, so every age in a run is counted to 2026, whatever
  // the machine's date.
  GateRun(const std::string& policyUrl, std::optional<int> storedAge, int storedYear)
      : clock_(platform::ToSysTime(platform::DateTime{2026, 6, 1, 12, 0, 0, 0, 0}), 0) {
    PopupVFGoogleFamiliesPolicy::ResetForRun();
    platform::PlatformServicesOptions o;
    o.dataDirArgument = app_.DataDir();
    o.inMemoryPreferences = true;
    o.probeServer = false;
    o.installSettings = false;
    o.clock = &clock_;
    // Only the policy address is answered. Any other name reads as unset, so the machine's own
    // environment cannot change a run.
    o.env = [policyUrl](const std::string& name) -> std::optional<std::string> {
      if (name == "PLUMVALE_AGEGATE_POLICY_URL") return policyUrl;
      return std::nullopt;
    };
    services_ = std::make_unique<platform::PlatformServices>(std::move(o));
    AppServices::Bind(services_.get());
    // Stored before the scene is built, so the gate finds the values when it starts.
    if (storedAge) {
      services_->Prefs().SetInt("QGFP_Ages", *storedAge);
      services_->Prefs().SetInt("QGFP_InputtedYear", storedYear);
    }
    // The services are updated once a frame, which is what lets a finished request reach the gate.
    app_.Engine().AddPhaseHook(platform::FramePhase::Input, [this] { services_->Update(); });
    app_.BuildScene("First", [this](platform::Scene&) {
      auto* go = platform::GameObject::Create("AgeGate");
      gate = go->AddComponent<PopupVFGoogleFamiliesPolicy>();
      auto* view = platform::GameObject::Create("View", go);
      gate->ObjView = view;
      gate->ButtonAccept =
          platform::GameObject::Create("Accept", view)->AddComponent<platform::Button>();
      gate->acceptEvent.Subscribe([this] { ++accepted; });
    });
  }
  ~GateRun() {
    // The destructor's body runs before the members are destroyed, so nothing can reach the
    // services through AppServices once they are gone.
    AppServices::Bind(nullptr);
    PopupVFGoogleFamiliesPolicy::ResetForRun();
  }
  // Steps until the gate has passed or shows its prompt.
  bool Settle() {
    for (int i = 0; i < 400; ++i) {
      // The server answers in real time, not in frame time, so each step first gives the request a
      // few milliseconds.
      services_->Http().Wait(0.005);
      app_.StepFrames(1);
      // The reference is tested first because the gate's object is destroyed after it has passed.
      if (accepted > 0 || (gate && gate->ObjView && gate->ObjView->ActiveSelf())) return true;
    }
    return false;
  }
  platform::Preferences& Prefs() { return services_->Prefs(); }
  HeadlessApp& App() { return app_; }

  platform::Ref<PopupVFGoogleFamiliesPolicy> gate;
  int accepted = 0;

 private:
  HeadlessApp app_;
  // Declared before services_, which holds a pointer to it, and so destroyed after it.
  platform::FakeClock clock_;
  std::unique_ptr<platform::PlatformServices> services_;
};

TEST(AgeGateTest, NoEndpointPassesAtOnceAndStoresNothing) {
  GateRun run("", std::nullopt, 0);
  ASSERT_TRUE(run.Settle());
  EXPECT_EQ(run.accepted, 1);
  EXPECT_FALSE(run.Prefs().HasKey("QGFP_Ages"));
  // The gate is removed a frame after accepting, not within the call.
  run.App().StepFrames(1);
  EXPECT_FALSE(run.gate);
}

TEST(AgeGateTest, PromptThenTypedAgeIsStored) {
  LoopbackServer policy;
  std::string seenStudio;
  policy.server.Post("/policy", [&](const httplib::Request& req, httplib::Response& res) {
    seenStudio = req.get_param_value("app_id");
    res.set_content(R"({"popup_on_android":1,"string_en":"","string_kr":""})", "application/json");
  });
  policy.Start();
  GateRun run(policy.Url("/policy"), std::nullopt, 0);
  // The event counter outlives a single test, so only its growth is compared.
  const int starts = AppEventManager::Instance().ageGateStartEventCount;
  ASSERT_TRUE(run.Settle());
  ASSERT_TRUE(run.gate);
  EXPECT_EQ(seenStudio, "0");
  EXPECT_EQ(AppEventManager::Instance().ageGateStartEventCount, starts + 1);
  EXPECT_FALSE(run.gate->ButtonAccept->interactable());
  // Both texts parse to 0, so the button stays off.
  for (const char* typed : {"abc", "0"}) {
    run.gate->OnInputAgeChanged(typed);
    EXPECT_FALSE(run.gate->ButtonAccept->interactable()) << typed;
  }
  run.gate->OnInputAgeChanged("7");
  EXPECT_TRUE(run.gate->ButtonAccept->interactable());
  // Accepting writes the age together with the clock's year; a later run needs both to age the
  // player.
  run.gate->OnPressAccept();
  EXPECT_EQ(run.accepted, 1);
  EXPECT_EQ(run.Prefs().GetInt("QGFP_Ages"), 7);
  EXPECT_EQ(run.Prefs().GetInt("QGFP_InputtedYear"), 2026);
  EXPECT_EQ(AppEventManager::Instance().lastAgeGateResponse, 7);
}

TEST(AgeGateTest, AStoredAgeGrowsWithTheYearsWithoutAPrompt) {
  LoopbackServer policy;
  policy.server.Post("/policy", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"popup_on_android":1})", "application/json");
  });
  policy.Start();
  // The policy asks for a prompt, but an age of 12 stored in 2024 passes without one. The year is
  // rewritten along with the age: with 2024 left in place, the next run would add the same two
  // years to 14 again.
  GateRun run(policy.Url("/policy"), 12, 2024);
  ASSERT_TRUE(run.Settle());
  EXPECT_EQ(run.accepted, 1);
  EXPECT_EQ(PopupVFGoogleFamiliesPolicy::Age(), 14);
  EXPECT_EQ(run.Prefs().GetInt("QGFP_Ages"), 14);
  EXPECT_EQ(run.Prefs().GetInt("QGFP_InputtedYear"), 2026);
}

}  // namespace
}  // namespace plumvale::test
