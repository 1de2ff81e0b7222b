#include "game/core/my_config.h"

#include "framework/base/config.h"
#include "framework/base/type_info.h"

namespace game {
namespace {

TypeInfo DescribeSettings() {
    TypeInfo type("cfg.MyConfig");
    type.Constant("APPLI_TYPE", Config::APPLITYPE_ANDROID);
    type.Constant("APPLI_NAME", String("Torvane2_ja"));
    type.Constant("APPLI_VERSION", MyConfig::APPLI_VERSION);
    type.Constant("PID", 132);
    // The Japanese build's language; the desktop program, one build for every player, replaces it with the option's or
    // the locale's once the configuration is copied, as it replaces the adverts and the HTTPS switch.
    type.Constant("LANGUAGE", Config::LANGUAGE_JAPANESE);
    type.Constant("AD_SIZE", 0);
    type.Constant("AD_UNIT_ID", String("torvane-banner"));
    for (const char* name : {"LOCALIZE_FONT_SCALE", "HTTPS", "USE_ADVERTISING_ID", "ADMOB_ENABLE"}) {
        type.Constant(name, true);
    }
    // False in the shipped game `torvane`. This desktop build also makes the developers' program `torvane-debug`,
    // where it is true instead, as the developers' menu opens only with it on; a phone has no such second program.
    type.Constant("DEBUG", MyConfig::IsDeveloperBuild());
    for (const char* name : {"PTW", "COUNT_ENABLE", "PRINT", "LOWDEPTH_TEST", "FULLSCREEN", "ICLOUD", "TRACE_URL",
                             "TESSEL_EDITOR", "DEBUG_CMD", "SHOW_DEBUG", "SHOW_FPS", "SHOW_MEM"}) {
        type.Constant(name, false);
    }
    return type;
}

}  // namespace

const TypeInfo& MyConfig::GetType() {
    static const TypeInfo type = DescribeSettings();
    return type;
}

}  // namespace game
