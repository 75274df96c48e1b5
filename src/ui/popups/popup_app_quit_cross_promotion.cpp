/*
 * Opens the promoted game's page when a handler is set; on OK it runs the base popup's handling
 * first, then quits through the platform services or, without them, the application.
 */
#include "ui/popups/popup_app_quit_cross_promotion.h"

#include "core/di/app_services.h"
#include "platform/runtime/application.h"
#include "platform/services/platform_services.h"

namespace plumvale {

void PopupAppQuitCrossPromotion::OnPressDownload() {
  if (crossPromoQuitPopupHandler) crossPromoQuitPopupHandler->OpenURL();
}

void PopupAppQuitCrossPromotion::OnEventOK() {
  Popup::OnEventOK();
  if (platform::PlatformServices* services = AppServices::Get())
    services->DeviceServices().Quit();
  else
    platform::Application::Quit();
}

}  // namespace plumvale
