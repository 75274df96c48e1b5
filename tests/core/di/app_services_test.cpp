/*
 * Checks that the static helpers for toasts and text resources work through the platform services
 * bound to AppServices, and also with none bound. The fixture builds a service set around a fake
 * clock and a recording presenter, binds it before each test and unbinds it afterwards. The last
 * test uses no fixture and clears the binding itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/di/app_services.h"
#include "core/util/toast_helper.h"
#include "core/util/util_manager.h"
#include "platform/clock/clock.h"
#include "platform/services/headless_presenter.h"
#include "platform/services/platform_services.h"
#include "support/headless_app.h"

namespace plumvale {
namespace {

class AppServicesTest : public test::AppTest {
 protected:
  void SetUp() override {
    platform::PlatformServicesOptions options;
    options.dataDirArgument = app.DataDir();
    options.clock = &clock;
    options.presenter = &presenter;
    options.inMemoryPreferences = true;
    options.probeServer = false;
    options.installSettings = false;
    services = std::make_unique<platform::PlatformServices>(options);
    AppServices::Bind(services.get());
  }
  // The binding is a raw pointer to an object this fixture owns, so it is cleared before the
  // members are destroyed.
  void TearDown() override { AppServices::Bind(nullptr); }

  // The clock and the presenter are declared ahead of services, which was given their addresses,
  // so that they are destroyed after it.
  platform::FakeClock clock;
  platform::HeadlessPresenter presenter;
  std::unique_ptr<platform::PlatformServices> services;
};

TEST_F(AppServicesTest, ToastReachesTheDevicesPresenter) {
  ToastHelper::ShowToast("Saved", true);
  ToastHelper::ShowToast("Short", false);
  ASSERT_EQ(presenter.Toasts().size(), 2u);
  EXPECT_EQ(presenter.Toasts()[0].text, "Saved");
  EXPECT_TRUE(presenter.Toasts()[0].isLong);
  EXPECT_FALSE(presenter.Toasts()[1].isLong);
}

TEST_F(AppServicesTest, PackedTextResources) {
  EXPECT_FALSE(UtilManager::GetResourcesStringFile("Table/LevelData").empty());
  EXPECT_EQ(UtilManager::GetResourcesStringFile("no/such/resource"), "");
  EXPECT_EQ(UtilManager::GetResourcesStringFile("../CMakeLists"), "");  // never outside the assets
  UtilManager::StartVibrate();  // no vibration motor here; must not fail
}

TEST(AppServicesUnbound, ToastAndResourcesWithoutServices) {
  AppServices::Bind(nullptr);
  ToastHelper::ShowToast("nobody listens", false);
  // Packed resources are found without any bound services, unlike toasts, which then have nowhere
  // to go.
  EXPECT_FALSE(UtilManager::GetResourcesStringFile("Table/LevelData").empty());
}

}  // namespace
}  // namespace plumvale
