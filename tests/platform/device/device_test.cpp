/*
 * Checks what the device layer offers the game: a lasting device id, the language, web links,
 * toasts and the quit request. Files go to a temp folder, while the environment, the URL opener
 * and the presenter are replaced by test doubles, so nothing depends on the machine or shows on
 * it. The tests that build a Device turn the log echo off first and on again at the end, because
 * that setting is shared by the whole program.
 */
#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "platform/device/system_language.h"
#include "platform/files/files.h"
#include "platform/log/log.h"
#include "platform/services/headless_presenter.h"
#include "support/temp_dir.h"

using platform::SystemLanguage;

TEST(Device, IdIsMadeOnceAndKept) {
  platform::Log::SetEcho(false);
  plumvale::test::TempDir dir;
  auto loc = platform::DataLocations::At(dir.path());
  std::string first;
  {
    // The first device is gone before the next is made, so the id can reach the second one only
    // through the stored file.
    platform::Device d(loc, nullptr);
    first = d.UniqueDeviceId();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(d.UniqueDeviceId(), first);
  }
  platform::Device again(loc, nullptr);
  EXPECT_EQ(again.UniqueDeviceId(), first);
  // A stored text that is not an id is replaced by a new one, not handed out.
  platform::Files::WriteAtomic(dir / "device_id", std::string_view("garbage"));
  platform::Device fresh(loc, nullptr);
  std::string replaced = fresh.UniqueDeviceId();
  EXPECT_EQ(replaced.size(), 32u);
  EXPECT_NE(replaced, first);
  // The file ends in a line break that is not part of the id, so reading has to drop it.
  EXPECT_EQ(platform::Files::ReadText(dir / "device_id"), replaced + "\n");
  platform::Log::SetEcho(true);
}

TEST(Device, LanguageFromLocale) {
  // Encoding and modifier after the dot or @ are ignored. Chinese is decided by region or script,
  // and a bare zh stays undecided. C, POSIX and an empty locale mean English, while an unlisted
  // code gives Unknown.
  struct Case {
    const char* locale;
    SystemLanguage language;
  } cases[] = {
      {"de_DE.UTF-8", SystemLanguage::German},
      {"ko_KR", SystemLanguage::Korean},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh_CN", SystemLanguage::ChineseSimplified},
      {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
      {"zh", SystemLanguage::Chinese},
      {"pt_BR.UTF-8@x", SystemLanguage::Portuguese},
      {"C", SystemLanguage::English},
      {"POSIX", SystemLanguage::English},
      {"", SystemLanguage::English},
      {"xx_YY", SystemLanguage::Unknown},
      {"uk_UA", SystemLanguage::Ukrainian},
      {"in_ID", SystemLanguage::Indonesian},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::LanguageFromLocale(c.locale), c.language) << c.locale;

  auto env = [](std::map<std::string, std::string> m) {
    // The map is copied into the returned function because m ends with this call.
    return [m](const std::string& n) -> std::optional<std::string> {
      auto it = m.find(n);
      if (it == m.end()) return std::nullopt;
      return it->second;
    };
  };
  // LANGUAGE is a list in order of preference; its first entry wins over LANG. LC_ALL does the
  // same below.
  EXPECT_EQ(
      platform::SystemLanguageFromEnvironment(env({{"LANGUAGE", "fr:en"}, {"LANG", "de_DE"}})),
      SystemLanguage::French);
  EXPECT_EQ(
      platform::SystemLanguageFromEnvironment(env({{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "de_DE"}})),
      SystemLanguage::Japanese);
  EXPECT_EQ(platform::SystemLanguageFromEnvironment(env({})), SystemLanguage::English);
}

TEST(Device, OpensOnlyWebPagesAndToastsThroughThePresenter) {
  platform::Log::SetEcho(false);
  plumvale::test::TempDir dir;
  platform::HeadlessPresenter presenter;
  platform::Device d(platform::DataLocations::At(dir.path()), &presenter);
  std::vector<std::string> opened;
  // Records the address instead of starting a browser.
  d.SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  EXPECT_TRUE(d.OpenUrl("https://example.org/store/apps/details?id=a.b"));
  for (const char* bad :
       {"file:///etc/passwd", "javascript:alert(1)", "--help", "https://x y", "http://a\nb", ""}) {
    EXPECT_FALSE(d.OpenUrl(bad)) << bad;
  }
  // Still only the good address: the others were turned down before the opener was called.
  EXPECT_EQ(opened.size(), 1u);
  d.ShowToast("Ad not available. Please try again later.", false);
  ASSERT_EQ(presenter.Toasts().size(), 1u);
  EXPECT_EQ(presenter.Toasts()[0].text, "Ad not available. Please try again later.");
  EXPECT_FALSE(presenter.Toasts()[0].isLong);
  EXPECT_FALSE(d.Model().empty());
  EXPECT_FALSE(d.OperatingSystem().empty());
  EXPECT_FALSE(d.QuitRequested());
  // Quit only sets a flag for the main loop to read; the process runs on.
  d.Quit();
  EXPECT_TRUE(d.QuitRequested());
  platform::Log::SetEcho(true);
}
