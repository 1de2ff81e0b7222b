// What the tests of text and translation share: a fresh translator on a device that the test controls.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/base/jlocale.h"
#include "framework/io/asset_reader.h"
#include "framework/render/render_shell.h"
#include "framework/render/resource_fixture.h"
#include "framework/text/font.h"
#include "framework/text/language_pack.h"
#include "framework/text/language_state.h"
#include "framework/text/text_layout.h"
#include "framework/text/text_shell.h"
#include "host/preferences.h"
#include "runtime/clock.h"
#include "support/config_scope.h"
#include "support/scratch_folders.h"

namespace test {

struct FakeScreen : RenderShell {
    int GetTotalFrames() override { return frame; }
    float GetScaleRatio() override { return scale; }

    int frame = 1;
    float scale = 100;
};

struct FakeDevice : TextShell {
    bool IsJoystickShown() override { return joystick; }
    int GetLastInputDevice() override { return joystick ? 4 : 1; }
    /// Monospaced, so that tests can count: a Latin letter is half as wide as a kana.
    float GetFontTextureWidth(const String& text, int size) override {
        const auto latin = std::ranges::count_if(text, [](char16_t unit) { return unit <= u'ÿ'; });
        return static_cast<float>((2 * text.Length() - latin) * size) / 2;
    }
    void ShowInfo(const String&, const String& message) override { dialogs.push_back(message); }
    Ref<Seb> GetResourceSeb(int) override { return balloon; }
    void DrawButtonGlyph(Graphics&, int, int, int frame, int layer) override { buttons.emplace_back(frame, layer); }
    void DrawNewText(Graphics&, float x, float y, int frame, float scale) override {
        newMarks.push_back({x, y, frame, scale});
    }
    void TrackPageView(const String&, const std::vector<String>& path) override { lastPageView = path; }

    bool joystick = false;
    Ref<Seb> balloon;
    std::vector<String> dialogs;
    std::vector<std::pair<int, int>> buttons;
    struct NewMark {
        float x, y;
        int frame;
        float scale;
    };
    std::vector<NewMark> newMarks;
    std::vector<String> lastPageView;
};

/// A Japanese build on a device whose locale is fr-CA.
class TextTest : public testing::Test {
protected:
    TextTest() {
        Clock::UseVirtual(1'700'000'000'000);
        Config::ROOT_FOLDER = "";
        AssetReader::SetSecurity(nullptr, false);
        AssetReader::ClearFileList();
        RenderShell::Install(screen_);
        TextShell::Install(device_);
        FixLocale();
        Restart(Config::LANGUAGE_JAPANESE);
    }

    ~TextTest() override {
        TextLayout::ClearPictographs();
        TextShell::Install(nullptr);
        RenderShell::Install(nullptr);
        Clock::UseReal();
    }

    /// Forgets all but the preferences and the files.
    static void Restart(int language) {
        Config::LANGUAGE = language;
        Language::InitStaticFields();
        // What the reset keeps across packages, such as a forced translation, goes too.
        Language::GetState() = {};
        Font::SetScale(100);
    }

    static void UseEnglish() { Restart(Config::LANGUAGE_ENGLISH); }

    void Package(const std::string& name, const Bytes& content) const {
        folders_.Package(name, content);
        AssetReader::ClearFileList();
    }

    ConfigScope config_;
    ScratchFolders folders_;
    Ref<FakeScreen> screen_ = Make<FakeScreen>();
    Ref<FakeDevice> device_ = Make<FakeDevice>();

private:
    static void FixLocale() {
        host::preferences::SetString("LANGUAGE_EMULATION", "fr-CA");
        Config::TESSEL_EDITOR = true;
        JLocale::GetDefault();
        Config::TESSEL_EDITOR = false;
        host::preferences::DeleteAll();
    }
};

}  // namespace test
