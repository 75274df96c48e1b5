#pragma once
// The names of the settings the app reads. Values live in assets/settings.json (defaults), the
// user settings file and the environment; see settings.h.

namespace platform::settings_keys {

// Build identity.
inline constexpr const char* APP_NAME = "app.name";
inline constexpr const char* BUNDLE_ID = "app.bundle_id";
inline constexpr const char* OTHER_STORE_APP_ID = "app.other_store_app_id";
inline constexpr const char* STORE_MARKET = "app.store_market";

// Servers.
inline constexpr const char* GAME_SERVER_URL = "server.game_url";
inline constexpr const char* MAP_TOOL_URL = "server.map_tool_url";
inline constexpr const char* REACHABILITY_INTERVAL = "server.reachability_interval_seconds";
inline constexpr const char* HTTP_TIMEOUT = "http.default_timeout_seconds";
// The largest reply of a game-server command the request layer reads.
inline constexpr const char* MAX_REPLY_BYTES = "server.max_reply_bytes";

// Cipher keys.
inline constexpr const char* TABLE_CACHE_KEY = "crypto.table_cache_key";
inline constexpr const char* PROTOCOL_KEY = "crypto.protocol_triple_des_key";

// Analytics, crash reports, lookups.
inline constexpr const char* ANALYTICS_HOST = "analytics.host";
inline constexpr const char* ANALYTICS_API_KEY = "analytics.api_key";
inline constexpr const char* CRASH_HOST = "crash.host";
inline constexpr const char* CRASH_APP_ID = "crash.app_id_key";
inline constexpr const char* CRASH_REST_API_KEY = "crash.rest_api_key";
inline constexpr const char* GEO_HOST = "geo.host";
inline constexpr const char* GEO_ACCESS_KEY = "geo.access_key";
inline constexpr const char* AGE_GATE_URL = "agegate.policy_url";
inline constexpr const char* AGE_GATE_STUDIO_ID = "agegate.studio_id";
inline constexpr const char* AGE_GATE_APP_ID = "agegate.app_id";
inline constexpr const char* STORE_PAGE_HOST = "store.page_host";
inline constexpr const char* XPROMO_HOST = "xpromo.host";
inline constexpr const char* RESOURCE_HOST_DEV = "resources.pack_host_dev";
inline constexpr const char* RESOURCE_HOST_RELEASE = "resources.pack_host_release";
// The largest manifest pack and the largest resource pack a download may bring.
inline constexpr const char* RESOURCE_MAX_MANIFEST_BYTES = "resources.max_manifest_bytes";
inline constexpr const char* RESOURCE_MAX_PACK_BYTES = "resources.max_pack_bytes";
inline constexpr const char* MAP_SEARCH_HOST = "editor.block_search_host";

// Install attribution.
inline constexpr const char* ATTRIBUTION_APP_TOKEN = "attribution.app_token";
inline constexpr const char* ATTRIBUTION_ENVIRONMENT = "attribution.environment";
inline constexpr const char* ATTRIBUTION_PURCHASE_TOKEN = "attribution.purchase_event_token";

// Ad mediation and its desktop simulation.
inline constexpr const char* ADS_SDK_KEY = "ads.sdk_key";
inline constexpr const char* ADS_REWARDED_UNIT = "ads.rewarded_unit";
inline constexpr const char* ADS_INTERSTITIAL_UNIT = "ads.interstitial_unit";
inline constexpr const char* ADS_BANNER_UNIT = "ads.banner_unit";
inline constexpr const char* ADS_INIT_SECONDS = "ads.sim.init_seconds";
inline constexpr const char* ADS_LOAD_SECONDS = "ads.sim.load_seconds";
inline constexpr const char* ADS_FILL_RATE = "ads.sim.fill_rate";
inline constexpr const char* ADS_COUNTDOWN_SECONDS = "ads.sim.countdown_seconds";
inline constexpr const char* ADS_SEED = "ads.sim.seed";
inline constexpr const char* ADS_HEADLESS_OUTCOME = "ads.sim.headless_outcome";

// Store and its desktop simulation.
inline constexpr const char* STORE_PRODUCTS = "store.sim.products";
inline constexpr const char* STORE_INIT_SECONDS = "store.sim.init_seconds";
inline constexpr const char* STORE_HEADLESS_OUTCOME = "store.sim.headless_outcome";

}  // namespace platform::settings_keys
