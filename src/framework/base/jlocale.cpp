#include "framework/base/jlocale.h"

#include <optional>

#include "framework/base/config.h"
#include "framework/base/java_plugin.h"
#include "host/preferences.h"

namespace quorvel {
namespace {

/// The language and the country.
Array<String> AskDefaultLocale() {
    if (Config::TESSEL_EDITOR) {
        const String emulated = host::preferences::GetString("LANGUAGE_EMULATION");
        if (!emulated.IsNullOrEmpty()) return emulated.Split(u'-');
    }
    return JavaPlugin::GetDefaultLocale();
}

}  // namespace

const JLocale& JLocale::GetDefault() {
    // The cached default, kept here rather than as a static member. Not initialised in its declaration: asking can
    // give up the world lock, and the next thread would block holding it.
    static std::optional<JLocale> defaultLocale;
    if (!defaultLocale) {
        const Array<String> codes = AskDefaultLocale();
        defaultLocale = JLocale(codes[0], codes[1]);
    }
    return *defaultLocale;
}

String JLocale::ToString() const {
    return country_.IsNullOrEmpty() ? language_ : language_ + "-" + country_;
}

}  // namespace quorvel
