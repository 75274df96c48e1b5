/*
 * Switches between named pages, each a set of panel names. Start indexes the panels and pages by
 * name and opens the default page, so it must run before ShowPage can find one.
 */
#include "ui/widgets/ui_server.h"

#include "core/debug/debug.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

namespace plumvale {

void UIServer::Start() {
  dPanels.clear();
  // Panels of the same name share one key, so the later replaces the earlier.
  for (CPanel* panel : GetGameObject()->GetComponentsInChildren<CPanel>(true))
    dPanels[panel->GetGameObject()->GetName()] = panel;
  dPages.clear();
  for (const Page& page : pages) dPages[page.name] = {page.panels.begin(), page.panels.end()};
  if (!defaultPage.empty()) ShowPage(defaultPage);
}

void UIServer::ShowPage(std::string p) {
  // A request made while a panel is animating is dropped, not queued.
  if (CPanel::uiAnimation > 0 || p == currentPage) return;
  auto page = dPages.find(p);
  if (page == dPages.end()) {
    Debug::LogWarningFormat("UIServer: no page {0}", p);
    return;
  }
  previousPage = currentPage;
  currentPage = p;
  for (auto& [name, panel] : dPanels) {
    // A page listing "?Map" leaves Map alone; a panel it does not list at all is hidden.
    if (!panel || page->second.contains("?" + name)) continue;
    panel->SetActive(page->second.contains(name));
  }
}

void UIServer::HideAll() {
  for (auto& [name, panel] : dPanels)
    if (panel) panel->SetActive(false);
}

void UIServer::SetPause(bool p) { platform::Time::SetTimeScale(p ? 0.0f : 1.0f); }

}  // namespace plumvale
