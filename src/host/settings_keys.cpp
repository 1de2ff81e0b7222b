// Every key that settings.toml may hold.

#include "host/settings.h"

namespace host::settings {
namespace {

// A setting needs its entry here before the file may hold it or the code may look it up; both fail
// otherwise. The part before the dot is the TOML table: "endpoints.game" is `game` under
// `[endpoints]`, while "language" stands at the top level, before any table header. No entry may
// be the table part of another: with an entry "endpoints", `ReadTable` would no longer enter that
// table and would refuse it whole. These entries are all texts, so "window.size" needs quotes even
// around a bare number.
constexpr Key KEYS[] = {
    {"ads.interstitial_unit", Type::Text},
    {"analytics.game_property", Type::Text},
    {"analytics.maker_property", Type::Text},
    {"analytics.tracking_id", Type::Text},
    {"club.package", Type::Text},
    {"club.prefix", Type::Text},
    {"club.product_folder", Type::Text},
    {"collabo.brisel_package", Type::Text},
    {"collabo.tovik_page", Type::Text},
    {"device.model", Type::Text},
    {"editor.resource_folder", Type::Text},
    {"endpoints.account", Type::Text},
    {"endpoints.analytics", Type::Text},
    {"endpoints.app_portal", Type::Text},
    {"endpoints.app_store", Type::Text},
    {"endpoints.backup", Type::Text},
    {"endpoints.carrier_domain", Type::Text},
    {"endpoints.chat_group", Type::Text},
    {"endpoints.club", Type::Text},
    {"endpoints.club_site", Type::Text},
    {"endpoints.common", Type::Text},
    {"endpoints.desktop_store", Type::Text},
    {"endpoints.dev_account", Type::Text},
    {"endpoints.dev_backup", Type::Text},
    {"endpoints.dev_common", Type::Text},
    {"endpoints.dev_game", Type::Text},
    {"endpoints.dev_notification", Type::Text},
    {"endpoints.game", Type::Text},
    {"endpoints.language_help", Type::Text},
    {"endpoints.news_folder", Type::Text},
    {"endpoints.notification", Type::Text},
    {"endpoints.policy", Type::Text},
    {"endpoints.portal", Type::Text},
    {"endpoints.spreadsheet", Type::Text},
    {"endpoints.store", Type::Text},
    {"endpoints.store_page", Type::Text},
    {"endpoints.support", Type::Text},
    {"house_ad.facility", Type::Text},
    {"house_ad.partner_package", Type::Text},
    {"house_ad.product", Type::Text},
    {"keys.inter_app", Type::Text},
    {"keys.save", Type::Text},
    {"language", Type::Text},
    {"offerwall.engagement_action", Type::Text},
    {"offerwall.sdk_key", Type::Text},
    {"replay.folder", Type::Text},
    {"server.https_hosts", Type::Text},
    {"server.query_key", Type::Text},
    {"server.url", Type::Text},
    {"support.atlas_off", Type::Text},
    {"support.atlas_on", Type::Text},
    {"support.banner_bottom", Type::Text},
    {"support.banner_off", Type::Text},
    {"support.banner_top", Type::Text},
    {"support.language_button", Type::Text},
    {"window.size", Type::Text},
};

}  // namespace

// The array lasts for the whole run, so the pointers that `FindKey` takes from this span stay
// valid. The span's length comes from the array, so a new entry needs no count changed.
std::span<const Key> KnownKeys() {
    return KEYS;
}

}  // namespace host::settings
