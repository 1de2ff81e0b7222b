#include "framework/platform/quorvel_club.h"

#include "framework/platform/plugin_services.h"
#include "framework/text/language.h"
#include "host/settings.h"

namespace quorvel::QuorvelClub {
namespace {

constexpr const char* DEFAULT_PORTAL = "https://apps.torvane.invalid";
constexpr const char* GUIDE_FOLDER = "/android/quorvelclub/";

String ChooseSiteUrl() {
    const String folder = host::settings::GetString(
        "endpoints.club_site", host::settings::GetString("endpoints.app_portal", DEFAULT_PORTAL) + GUIDE_FOLDER);
    return folder + (Language::Japanese() ? "guide.html" : "guide_en.html");
}

}  // namespace

String PACKAGE_NAME() {
    return host::settings::GetString("club.package", "org.torvane.club");
}

String CLASS_NAME() {
    return PACKAGE_NAME() + ".Main";
}

String LOBI_CLASS_NAME() {
    return PACKAGE_NAME() + ".LobiMain";
}

String SITE_URL() {
    static const String chosen = ChooseSiteUrl();
    return chosen;
}

bool FinishActivity() {
    return QuorvelPlugin::CloseQuorvelClub();
}

}  // namespace quorvel::QuorvelClub
