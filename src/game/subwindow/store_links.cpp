/*
 * Builds store links and opens them through the canvas. Links from the game's own adverts get a
 * referrer tag behind the package id, while `OpenStorePage` adds nothing to what it is given.
 */
#include "game/subwindow/store_links.h"

#include "framework/app/canvas.h"
#include "framework/platform/quorvel_plugin.h"
#include "game/core/app_data.h"
#include "game/screen/form_manager.h"
#include "host/settings.h"

namespace game {
namespace {

/// Tells the store which of the game's own adverts sent the player.
String GetHouseAdReferrer(const String& content, const String& campaign) {
    // "%3D" and "%26" are an encoded "=" and "&", so the inner pairs stay together as the one
    // value of `referrer`. `content` and `campaign` are inserted as they are and must already be
    // fit for a link.
    return "&referrer=utm_source%3Dappli%26utm_medium%3Dhouse_ad%26utm_content%3D" + content + "%26utm_campaign%3D" +
           campaign;
}

}  // namespace

String GetPartnerPackage() {
    return host::settings::GetString("house_ad.partner_package", "org.torvane.hollin");
}

void OpenStorePage(const String& package) {
    Canvas::OpenBrowser("market://details?id=" + package);
}

void OpenOwnStorePage() {
    const String package = QuorvelPlugin::GetPackageName();
    OpenStorePage(package + GetHouseAdReferrer(package + "_lite", "banner"));
}

String GetFacilityStorePage(const String& package) {
    const String product = host::settings::GetString("house_ad.product", "torvane");
    const String promoted = host::settings::GetString("house_ad.facility", "hollin");
    return "market://details?id=" + package + GetHouseAdReferrer(product + "_ja_" + promoted, "mapchip");
}

void OpenFacilityStorePage(const String& package) {
    Canvas::OpenBrowser(GetFacilityStorePage(package));
}

void LeaveForNewVersion() {
    // Saving comes first: should it throw, neither the store opens nor do the forms close.
    App().SaveGame(false, true);
    OpenOwnStorePage();
    FormManager::GetInstance().RemoveAllForms();
}

}  // namespace game
