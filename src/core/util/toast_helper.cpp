/*
 * Passes a toast message to the platform's device service; with no services registered it logs the
 * message as a warning instead of showing it.
 */
#include "core/util/toast_helper.h"

#include "core/debug/debug.h"
#include "core/di/app_services.h"
#include "platform/services/platform_services.h"

namespace plumvale {

void ToastHelper::ShowToast(const std::string& toastMsg, bool isLong) {
  platform::PlatformServices* services = AppServices::Get();
  if (services == nullptr) {
    Debug::LogWarningFormat("toast with no device service: {0}", toastMsg);
    return;
  }
  services->DeviceServices().ShowToast(toastMsg, isLong);
}

}  // namespace plumvale
