// A language and a country, and the device's choice of them.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class JLocale {
public:
    /// A well-known locale as a compile-time constant; it converts to a `JLocale`.
    struct Codes {
        const char* language;
        const char* country;
    };

    static constexpr Codes CANADA = {"en", "CA"};
    static constexpr Codes CANADA_FRENCH = {"fr", "CA"};
    static constexpr Codes CHINA = {"zh", "CN"};
    static constexpr Codes CHINESE = {"zh", ""};
    static constexpr Codes ENGLISH = {"en", ""};
    static constexpr Codes FRANCE = {"fr", "FR"};
    static constexpr Codes FRENCH = {"fr", ""};
    static constexpr Codes GERMAN = {"de", ""};
    static constexpr Codes GERMANY = {"de", "DE"};
    static constexpr Codes ITALIAN = {"it", ""};
    static constexpr Codes ITALY = {"it", "IT"};
    static constexpr Codes JAPAN = {"ja", "JP"};
    static constexpr Codes JAPANESE = {"ja", ""};
    static constexpr Codes KOREA = {"ko", "KR"};
    static constexpr Codes KOREAN = {"ko", ""};
    static constexpr Codes PRC = {"zh", "CN"};
    static constexpr Codes ROOT = {"", ""};
    static constexpr Codes SIMPLIFIED_CHINESE = {"zh", "CN"};
    static constexpr Codes TAIWAN = {"zh", "TW"};
    static constexpr Codes TRADITIONAL_CHINESE = {"zh", "TW"};
    static constexpr Codes UK = {"en", "GB"};
    static constexpr Codes US = {"en", "US"};

    explicit JLocale(String language, String country = "")
        : language_(std::move(language)), country_(std::move(country)) {}
    JLocale(const Codes& codes) : JLocale(codes.language, codes.country) {}

    /// The device's locale, asked for once. In the editor the preference "LANGUAGE_EMULATION" ("en-US") overrides it.
    static const JLocale& GetDefault();

    const String& GetLanguage() const { return language_; }
    const String& GetCountry() const { return country_; }
    /// "ja-JP", or "ja" without a country.
    String ToString() const;

    bool Equals(const JLocale& other) const { return *this == other; }
    bool operator==(const JLocale&) const = default;

private:
    String language_;
    String country_;
};

}  // namespace quorvel
