// The game's own talk and scenes, laid out as their windows do it.
#include <set>

#include "framework/base/config.h"
#include "framework/base/string_util.h"
#include "framework/io/asset_reader.h"
#include "framework/io/encrypter.h"
#include "framework/io/record_store.h"
#include "framework/text/language.h"
#include "framework/text/text_layout.h"
#include "game/core/game_tables.h"
#include "game/core/table_loading.h"
#include "host/files.h"
#include "support/config_scope.h"
#include "support/game_state.h"
#include "support/scratch_folders.h"

namespace game {
namespace {

/// By language.
class Story : public test::GameState, public testing::WithParamInterface<int> {
protected:
    Story() {
        host::SetPackageFolder("");  // The real packages.
        RecordStore::Setup();
        RecordStore::SetResourceFiles(Array<String>::From(app::RSFILENAMESS));
        Encrypter::SetEncryptionKey(Encrypter::GetSaveKey());
        AssetReader::SetSecurity(nullptr, true);
        // The language is chosen before the static fields are set up and the tables loaded, so
        // both can follow the test's parameter.
        Config::LANGUAGE = GetParam();
        Language::InitStaticFields();
        int steps = 0;
        LoadXls(steps);
    }

    ~Story() override { Language::InitStaticFields(); }

    /// Names of a usual length.
    static String Arguments() {
        // Four names joined by tabs, enough for a text that takes up to four arguments.
        const String name = Language::Japanese() ? "はらっぱ杯" : "Meadow Sprint";
        return Concat(name, "\t", name, "\t", name, "\t", name);
    }

    /// At the full size of the letters.
    static int CountLines(const String& page, float width) {
        // Blocks on one line share the same y_, so the number of different values is the number of
        // lines. The height of 1000 leaves room for far more lines than are allowed, so a page
        // that is too long is still counted in full.
        TextLayout layout(false, false);
        layout.SetSize(width, 1000);
        layout.SetText(page);
        std::set<float> lines;
        for (const TextLayout::TextBlock& block : layout.GetTextBlocks()) {
            lines.insert(block.y_);
        }
        return static_cast<int>(lines.size());
    }

    test::ConfigScope config_;
    test::ScratchFolders folders_;
};

TEST_P(Story, EveryPageFitsItsWindow) {
    for (const String& talk : App().talks_) {
        // The arguments go in before the split, so pages are measured with names in them. The
        // first two cells are not spoken text; a talk such as "1\t-1\tHello" has its first page in
        // cell 2.
        const Array<String> cells = StringUtil::Replace(talk, Arguments()).Split(u'\t');
        for (const String& page : cells.Span().subspan(2)) {
            EXPECT_LE(CountLines(page, 172), 4) << page;
        }
    }
    for (const String& scene : App().eventMsgs_) {
        for (const String& page : StringUtil::Replace(scene, Arguments()).Split(u'\t')) {
            // Text up to the first & is not measured: "ab&Hello" counts as "Hello". Without an &
            // the index is -1, so the page is taken from 0, whole.
            EXPECT_LE(CountLines(page.Substring(page.IndexOf(u'&') + 1), 182), 3) << page;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Story, testing::Values(Config::LANGUAGE_JAPANESE, Config::LANGUAGE_ENGLISH));

}  // namespace
}  // namespace game
