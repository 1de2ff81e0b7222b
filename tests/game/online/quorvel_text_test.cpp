// The online screens' translator: the language pack first, then the game's own table, which keeps line breaks as
// "<br>".
#include <gtest/gtest.h>

#include "framework/base/config.h"
#include "framework/text/language.h"
#include "game/online/quorvel_text.h"
#include "support/config_scope.h"
#include "support/scratch_folders.h"

namespace game {
namespace {

// Speak sets the language and fills a one-row pack and a three-row table, and the tests then
// compare what QuorvelText::LT returns. Both tables are static, so the destructor empties the
// translator's own and initialises Language again, or the next test would start with these rows.
class OnlineText : public testing::Test {
protected:
    ~OnlineText() override {
        QuorvelText::TRANSLATE_TABLE = nullptr;
        QuorvelText::convertTranslateTable_ = false;
        Language::InitStaticFields();
    }

    static void Speak(int language) {
        Config::TRANSLATE = true;
        Config::LANGUAGE = language;
        Language::InitStaticFields();
        Language::SetTextTable({{"<0>人の友達", "<0> friends"}});
        // The first row has a source but no translation, so a lookup has to go on to the second
        // row with the same source.
        QuorvelText::TRANSLATE_TABLE = {{"接続\n確認"}, {"接続\n確認", "Check the<br>connection"}, {"人", "person"}};
    }

    test::ConfigScope config_;
    test::ScratchFolders folders_;
};

TEST_F(OnlineText, ThePackWinsInEveryLanguageAndTheTableOnlyOutsideJapanese) {
    Speak(Config::LANGUAGE_ENGLISH);
    EXPECT_EQ(QuorvelText::LT("<0>人の友達", 3), "3 friends");
    EXPECT_EQ(QuorvelText::LT("接続\n確認"), "Check the<br>connection") << "the first row with a translation";
    EXPECT_EQ(QuorvelText::LT("未訳\nです"), "未訳\nです");

    Speak(Config::LANGUAGE_JAPANESE);
    EXPECT_EQ(QuorvelText::LT("接続\n確認"), "接続\n確認");
    // One argument carries two values parted by a tab: A fills <0> and B fills <1>.
    EXPECT_EQ(QuorvelText::LT("<0>と<1>", "A\tB"), "AとB");
}

}  // namespace
}  // namespace game
