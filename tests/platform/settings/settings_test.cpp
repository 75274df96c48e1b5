/*
 * Checks how settings are put together from a packed settings.json, a user's settings.json and
 * environment variables, each overriding the one before, and how typed getters treat values they
 * cannot convert. The tests write their own files into temporary folders and pass in a scripted
 * environment, except the last, which reads the real packed file. A value is addressed by a dotted
 * path into the nested JSON.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/files/files.h"
#include "platform/files/resources.h"
#include "platform/log/log.h"
#include "platform/settings/settings.h"
#include "platform/settings/settings_keys.h"
#include "support/temp_dir.h"

using platform::Settings;

namespace {
// The lambda holds its own copy of the map, so the reader stays valid after the argument is gone.
// Names not listed read as unset, which keeps the machine's real environment out of the tests.
platform::EnvReader EnvOf(std::map<std::string, std::string> values) {
  return [values](const std::string& name) -> std::optional<std::string> {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}
}  // namespace

TEST(Settings, LayersPackedUserEnvironment) {
  plumvale::test::TempDir assets;
  plumvale::test::TempDir data;
  platform::Files::WriteAtomic(assets / "settings.json", std::string_view(R"({
    "server": {"game_url": "http://packed/plum_vale/", "reachability_interval_seconds": 30},
    "ads": {"sim": {"fill_rate": 0.5}}, "flag": true, "list": [1, 2]})"));
  // The user file repeats one nested value. Layers merge value by value, so fill_rate becomes 0.25
  // while the packed server section and list stay readable.
  platform::Files::WriteAtomic(data / "settings.json",
                               std::string_view(R"({"ads": {"sim": {"fill_rate": 0.25}}})"));
  auto s = Settings::Load(
      platform::Resources(assets.path()), platform::DataLocations::At(data.path()),
      EnvOf({{"PLUMVALE_SERVER_GAME_URL", "http://env/plum_vale/"}, {"PLUMVALE_FLAG", "off"}}));
  EXPECT_EQ(s.GetString("server.game_url"), "http://env/plum_vale/");
  EXPECT_DOUBLE_EQ(s.GetDouble("ads.sim.fill_rate"), 0.25);
  EXPECT_EQ(s.GetInt("server.reachability_interval_seconds"), 30);
  // The environment's "off" is read as false and beats both the packed true and the fallback true.
  EXPECT_FALSE(s.GetBool("flag", true));
  EXPECT_EQ(s.GetJson("list")->size(), 2u);
  EXPECT_FALSE(s.Has("nothing"));
  EXPECT_EQ(s.GetString("nothing", "dflt"), "dflt");
}

TEST(Settings, BadValuesFallBackAndBadUserFileIsIgnored) {
  platform::Log::SetEcho(false);
  plumvale::test::TempDir assets;
  plumvale::test::TempDir data;
  platform::Files::WriteAtomic(assets / "settings.json",
                               std::string_view(R"({"n": "12x", "b": "maybe", "d": "1.5"})"));
  platform::Files::WriteAtomic(data / "settings.json", std::string_view("{ not json"));
  auto s = Settings::Load(platform::Resources(assets.path()),
                          platform::DataLocations::At(data.path()), EnvOf({}));
  // "12x" starts with digits but is not a whole number, so the fallback 7 is returned, not 12.
  // "maybe" falls back likewise, while the string "1.5" does convert to a double.
  EXPECT_EQ(s.GetInt("n", 7), 7);
  EXPECT_TRUE(s.GetBool("b", true));
  EXPECT_DOUBLE_EQ(s.GetDouble("d"), 1.5);
  // This is valid JSON, but the top level must be an object.
  EXPECT_FALSE(Settings::FromJsonText("[1]"));
  platform::Log::SetEcho(true);
}

TEST(Settings, SecretsAreNeverShown) {
  auto s = Settings::FromJsonText(R"({"crypto": {"table_cache_key": "SECRET-VALUE-1"},
      "attribution": {"app_token": "SECRET-VALUE-2"}, "server": {"game_url": "http://x/"}})");
  ASSERT_TRUE(s);
  std::string shown = s->Describe();
  // Both secrets share this prefix, so one search covers them. A hidden key is still listed as
  // set.
  EXPECT_EQ(shown.find("SECRET-VALUE"), std::string::npos);
  EXPECT_NE(shown.find("server.game_url = http://x/"), std::string::npos);
  EXPECT_NE(shown.find("crypto.table_cache_key = (set, hidden)"), std::string::npos);
  // The variable name is the path in upper case, with dots turned into underscores and PLUMVALE_
  // in front.
  EXPECT_EQ(Settings::EnvironmentName("ads.sim.fill_rate"), "PLUMVALE_ADS_SIM_FILL_RATE");
}

TEST(Settings, PackedFileCarriesTheFixedDefaults) {
  platform::Resources packed(platform::Resources::DefaultRoot());
  auto s = Settings::FromJsonText(packed.LoadText("settings"));
  ASSERT_TRUE(s);
  namespace k = platform::settings_keys;
  // Only lengths are compared here, so a key replaced by another of equal length still passes.
  EXPECT_EQ(s->GetString(k::TABLE_CACHE_KEY).size(), 32u);
  EXPECT_EQ(s->GetString(k::PROTOCOL_KEY).size(), 24u);
  EXPECT_EQ(s->GetString(k::ANALYTICS_API_KEY).size(), 32u);
  EXPECT_EQ(s->GetString(k::CRASH_APP_ID).size(), 40u);
  EXPECT_EQ(s->GetString(k::CRASH_REST_API_KEY).size(), 40u);
  EXPECT_EQ(s->GetString(k::GEO_ACCESS_KEY).size(), 15u);
  EXPECT_EQ(s->GetString(k::ATTRIBUTION_APP_TOKEN).size(), 12u);
  EXPECT_EQ(s->GetString(k::ATTRIBUTION_PURCHASE_TOKEN).size(), 6u);
  EXPECT_EQ(s->GetString(k::ADS_SDK_KEY).size(), 86u);
  EXPECT_EQ(s->GetString(k::AGE_GATE_URL), "");
  auto products = s->GetJson(k::STORE_PRODUCTS);
  ASSERT_TRUE(products && products->is_array());
  // Adding or removing a store product means changing this count too.
  EXPECT_EQ(products->size(), 25u);
}
