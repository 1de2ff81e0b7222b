// LanguageConfig: the file "config.inf", which says what language packs are offered, and in which order.
#pragma once

#include <vector>

#include "runtime/runtime.h"

namespace quorvel {

class LanguageConfig {
public:
    /// The bits of a set of flags, held in plain ints so that a set is one value; `None` names the empty set.
    enum Flag : int {
        None = 0,
        /// The player may switch to this language.
        Switch = 1,
        /// The player may make a pack for it.
        Create = 2,
        /// The pack is not offered.
        Disable = 4,
        /// Not given.
        Empty = 255,
    };

    static constexpr int NO_PRIORITY = -1;

    struct Settings {
        Settings(const String& code, int priority, int flag)
            : code_(code.ToLower().Trim()), priority_(priority), flag_(flag) {}

        bool Check(int flag) const { return (flag_ & flag) != 0; }

        String code_;
        /// The larger is offered first.
        int priority_;
        int flag_;
    };

    /// Throws, naming the line, for a malformed line in a section that applies to this build. Null changes nothing.
    void Load(const Bytes& src);
    /// What the file says of a code or of its language, completed with the build's defaults.
    Settings GetLanguageSettings(const String& code) const;

    /// An empty value reads as -1.
    static bool TryReadInt(const String& value, int& v);
    /// Reads "switch | create"; an empty value reads as `Empty`.
    static bool TryReadFlag(const String& value, int& v);

    int version_ = 0;
    /// For the languages without flags of their own.
    int flag_ = Empty;
    std::vector<Settings> settings_;
    /// Whether some pack has the `Switch` flag, and the `Create` flag.
    bool switchable_ = false;
    bool creatable_ = false;
    /// Whether the archive of language packs exists.
    bool enable_ = false;

private:
    bool ReadConfigKey(const String& key, const String& value);
    bool ReadGlobalKey(const String& key, const String& value);
    bool ReadLanguageKey(const String& key, const String& value);
    const Settings* FindLast(const String& code) const;
};

}  // namespace quorvel
