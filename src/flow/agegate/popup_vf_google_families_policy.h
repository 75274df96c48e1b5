#pragma once

#include <cstdint>
#include <string>

#include "platform/di/event.h"
#include "platform/routine/routine.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace platform {
class GameObject;
class Text;
class Button;
}  // namespace platform

namespace Quillon::VF {

// The policy endpoint's reply; only popup_on_android is acted on.
struct POPUP_SHOWN_STATUS {
  std::int32_t popup_on_android = 0;
  std::int32_t popup_on_ios = 0;
  std::string string_en;
  std::string string_kr;
};

// The age gate: asks the families-policy endpoint whether to ask the player's age, asks it once,
// keeps it (aged by the calendar years passed) and removes itself once passed.
class PopupVFGoogleFamiliesPolicy : public platform::Component {
 public:
  // From the settings "agegate.studio_id" / "agegate.app_id" when they are set.
  std::string StudioID;
  std::string ProjectID = "0";
  std::string URLOutLinkForPP;
  std::string URLOutLinkForTS;
  platform::Ref<platform::GameObject> ObjView;
  platform::Ref<platform::Text> TextInputAge;
  platform::Ref<platform::Text> TextDesc;
  platform::Ref<platform::Text> TextButtonAccept;
  platform::Ref<platform::Button> ButtonAccept;
  platform::Event<> acceptEvent;

  static std::int32_t Age() { return age; }
  static inline bool ShowPopup = false;
  static inline bool ShutDown = false;

  void OnInputAgeChanged(const std::string& text);
  void OnPressAccept();
  void OnPressOutLinkPP();
  void OnPressOutLinkTS();

  // The policy reply's effect on ShowPopup and ShutDown (an unreadable reply changes nothing).
  static void ApplyReply(const std::string& body, bool firstInstall);
  // A typed age: decimal digits with an optional sign; anything else, or a value outside
  // 32 bits, is 0.
  static std::int32_t ParseAge(const std::string& text);
  // The stored age grown by the calendar years since it was stored (never shrunk), clamped.
  static std::int32_t AgedAge(std::int32_t stored, std::int32_t storedYear, std::int32_t year);
  // Forgets the run's answers.
  static void ResetForRun();

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::Routine PolicyCheck();
  void ShowPrompt();

  static inline std::int32_t age = 0;
  bool valueOnly_ = false;
};

}  // namespace Quillon::VF
