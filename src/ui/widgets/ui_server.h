#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "ui/widgets/c_panel.h"

namespace plumvale {

// The page switcher: shows one named set of the panels under it at a time. A page's panel name
// written "?Name" leaves that panel as it is.
class UIServer : public platform::Component {
 public:
  struct Page {
    std::string name;
    std::vector<std::string> panels;
  };

  static inline UIServer* main = nullptr;
  std::string defaultPage;
  std::vector<Page> pages;
  std::map<std::string, platform::Ref<CPanel>> dPanels;
  std::map<std::string, std::set<std::string>> dPages;
  std::string currentPage;
  std::string previousPage;

  void ShowPage(std::string p);
  void ShowPreviousPage() { ShowPage(previousPage); }
  void HideAll();
  static void SetPause(bool p);

 protected:
  void Awake() override { main = this; }
  void Start() override;
  void OnDestroy() override {
    if (main == this) main = nullptr;
  }
};

}  // namespace plumvale
