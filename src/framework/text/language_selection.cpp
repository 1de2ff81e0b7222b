// Changing the language: to a built-in choice, a pack of the game, or a pack of the player's.
#include "framework/base/config.h"
#include "framework/base/jthread.h"
#include "framework/base/log.h"
#include "framework/base/url_encoder.h"
#include "framework/io/jar_inflater.h"
#include "framework/io/player_prefs.h"
#include "framework/io/storage.h"
#include "framework/text/font.h"
#include "framework/text/language_state.h"
#include "framework/text/text_layout.h"
#include "framework/text/text_shell.h"
#include "host/settings.h"

namespace quorvel::Language {
namespace {

constexpr int XBOX_SWITCH_WAIT_MILLIS = 1000;

/// All that a selection changes, for putting back when it fails: the language override and the tables too, or a pack
/// that failed to load would still have switched the game to English without it.
class Snapshot {
public:
    void Restore() const {
        static_cast<Loaded&>(GetState()) = loaded_;
        GetState().priorityLanguage_ = priorityLanguage_;
        Font::SetScale(fontScale_);
        Font::SetOffset(fontOffset_);
        TextLayout::ClearCache();
    }

private:
    Loaded loaded_ = GetState();
    int priorityLanguage_ = GetState().priorityLanguage_;
    int fontScale_ = Font::requestFontScale_;
    float fontOffset_ = Font::requestFontOffset_;
};

struct PackBytes {
    Bytes data;
    Bytes partialData;
};

bool IsCustomLocation(const String& file) {
    static const Regex systemPack(R"(^[a-zA-Z0-9_\-\(\)]+\.csv(,[a-zA-Z0-9_\-\(\)]+\.csv)?$)");
    return !file.IsNullOrEmpty() && !systemPack.IsMatch(file);
}

/// Packs lie on top of English, so any choice but Japanese overrides a Japanese device.
void OverrideLanguage(const String& file) {
    State& state = GetState();
    state.priorityLanguage_ = NO_LANGUAGE;
    if (file == QUORVEL_JAPANESE || (Japanese() && file.IsNullOrEmpty())) {
        if (English()) state.priorityLanguage_ = JAPANESE;
        ClearSoftLabelTable();
        ClearTextTable();
    } else if (Japanese()) {
        state.priorityLanguage_ = ENGLISH;
        if (file == QUORVEL_ENGLISH) LoadTranslateTable();
    }

    if (state.initialized_) {
        PlayerPrefs::SetInt(PREF_USER_CHANGED, 1);
        PlayerPrefs::Save();
    }
}

void StoreSelection(const String& file) {
    PlayerPrefs::SetString(PREF_LANG_PACK, file.IsNull() ? "" : file);
    PlayerPrefs::Save();
}

void TrackPageView(const std::vector<String>& path) {
    TextShell::Get().TrackPageView(host::settings::GetString("analytics.tracking_id"), path);
}

void DispatchPageView(const char* reason) {
    Log::Info(Concat("DispatchPageView[", reason, "]"));
    TextShell::Get().DispatchPageView();
}

void SelectBuiltIn(const String& file, bool save) {
    if (Config::IsXbox()) JThread::Sleep(XBOX_SWITCH_WAIT_MILLIS);
    if (save) StoreSelection(file);
    GetState().langPackFile_ = file;
    TrackPageView({file});
    if (save) DispatchPageView("SetLanguagePack    MultiType");
    // Loading no pack gives the choice its code, title, scale -1 and maker, by the language just overridden.
    LoadLanguagePack(nullptr, nullptr);
}

/// Nothing when the pack is not there: a system pack that has gone is a failed selection, not a choice of no pack.
std::optional<PackBytes> FindPackBytes(const String& file, const Bytes& data, bool custom) {
    if (data || file.IsNullOrEmpty()) return PackBytes{data};

    PackBytes bytes;
    if (custom) {
        bytes.data = Storage::Read(Storage::MEDIA_DATAFOLDER, false, CUSTOM_LANG_FILE);
    } else if (const Bytes packaged = ReadPackaged(PACK_ARCHIVE)) {
        const JarInflater archive(packaged);
        const Array<String> names = file.Split(u',');
        bytes.data = archive.GetData(names[0]);
        if (names.Length() > 1) bytes.partialData = archive.GetData(names[1]);
    }
    return bytes.data ? std::optional(bytes) : std::nullopt;
}

void ReportPack(const String& file, bool custom) {
    const State& state = GetState();
    if (custom && PlayerPrefs::GetInt(PREF_CUSTOM_LANG_SEND, 0) == 1) {
        TrackPageView({state.langPackCode_, state.langPackAuthor_, URLEncoder::Encode(file)});
    } else {
        TrackPageView({state.langPackCode_});
    }
}

bool SelectPack(const String& file, const Bytes& data, bool save) {
    const bool custom = IsCustomLocation(file);
    const std::optional<PackBytes> bytes = FindPackBytes(file, data, custom);
    if (!bytes) return false;
    LoadLanguagePack(bytes->data, bytes->partialData);

    State& state = GetState();
    if (!custom) {
        if (const String title = GetTitle(state.langPackCode_); !title.IsNull()) state.langPackTitle_ = title;
        state.langPackAuthor_ = MAKER;
    }
    // The pack's file first: when it cannot be written, no preference may name it.
    if (save && custom) {
        Storage::Write(Storage::MEDIA_DATAFOLDER, false, CUSTOM_LANG_FILE, bytes->data);
        PlayerPrefs::SetString(PREF_CUSTOM_LANG_LOCATION, file);
    }
    if (save) StoreSelection(file);
    ReportPack(file, custom);
    if (save) DispatchPageView("SetLanguagePack");
    state.langPackFile_ = file;
    return true;
}

void TellPlayer(const Exception& error) {
    const String message = error.Message().Trim();
    TextShell::Get().ShowInfo("Error", message.IsNullOrEmpty() ? "An error has occurred." : message);
}

}  // namespace

bool SetLanguagePack(const String& file, const Bytes& data, bool save) {
    Log::Info(Concat("SetLanguagePack[", file.IsNull() ? "null" : file, "]"));
    const Snapshot previous;
    if (!file.IsNull()) OverrideLanguage(file);

    if (file == QUORVEL_JAPANESE || file == QUORVEL_ENGLISH) {
        SelectBuiltIn(file, save);
        Language::ClearCache();
        return true;
    }
    try {
        if (SelectPack(file, data, save)) {
            Language::ClearCache();
            return true;
        }
        previous.Restore();
    } catch (const Exception& error) {
        Log::Info(error);
        previous.Restore();
        if (IsCustomLocation(file)) TellPlayer(error);
    }
    return false;
}

String GetLanguagePackFile() {
    return GetState().langPackFile_;
}

String GetCustomLanguagePackLocation() {
    return PlayerPrefs::GetString(PREF_CUSTOM_LANG_LOCATION, nullptr);
}

}  // namespace quorvel::Language
