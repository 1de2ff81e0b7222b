/*
 * Checks how a source text becomes a translated one, from the tables, packages and preferences
 * that a test puts in place to the string that comes back. Nearly everything meets in the state
 * behind GetState(): the tables, the caches, the language and the forced rules. Restart replaces
 * that state as a whole, so tables and fields are set after UseEnglish or Restart, while packaged
 * files and preferences outlast it. Files take effect through a load, such as LoadTranslateTable
 * or StartForceTranslation, so they are packaged before it.
 */
#include "framework/base/jthread.h"
#include "framework/text/language_state.h"
#include "framework/text/text_layout.h"
#include "text_fixture.h"

namespace test {
namespace {

using namespace Language;
using TranslationTest = TextTest;

TEST_F(TranslationTest, FindsATextInEverySpelling) {
    UseEnglish();
    SetTextTable({{"赤い<co=60,100,200>字", "red"},
                  {"<po=c>中央", "<po=c><co=ff0000>middle"},
                  {"上<br>下", "up down"},
                  {"左¥t右", "l¥tr"},
                  {"一～二", "1-2"},
                  {"\\100", "\\1"},
                  {"<0>個", "<0> pcs"},
                  {"<co=fff>灰", "grey"},
                  {"上\t下\n横", "a\tb"},
                  {"上\t下\r\n横", "上\t下\r\n横"},
                  {"上¥t下<br>横", "a¥tb"}});
    // The tag 60,100,200 is 3C 64 C8 in hexadecimal, so the decimal and both hexadecimal spellings
    // find one row. A lone closing colour tag at the end is dropped, but one behind another
    // closing tag is carried over to the result. The position prefix that was asked for wins over
    // the row's, and a colour left open in the row is closed. Texts from はい on that are not in the
    // table above show what the English build brings along itself.
    const std::pair<const char*, const char*> cases[] = {
        {"赤い<co=3C64C8>字", "red"},
        {"赤い<co=60,100,200>字</co>", "red"},
        {"赤い<co=3c64c8>字</si></co>", "red</si></co>"},
        {"<po=r>中央", "<po=r><co=ff0000>middle</co>"},
        {"上\r\n下", "up down"},
        {"左\t右", "l\tr"},
        {"はい\tいいえ", "Yes\tNo"},
        {"一〜二", "1-2"},
        {"\\100", "¥1"},
        {"<co=fff>灰", "grey"},
        {"\bはい", "はい"},
        {"未知", "未知"},
        {"電源キーを押さないでください。", ""},
        {"確認", "Message"},
        {"戻る", "Back"},
        {"円", "¥"},
        {"設定します", ""},
        {"ﾊｲｽｺｱ", "High Score"},
        {"アイテムが無事に\n届きました", "Your item has<br>arrived safely."},
        {"画面が広くなって<br>さらに<co=60,100,200>横回転</co>も<br>可能になりました!",
         "The display area stream now larger and can also be viewed stream <co=3366ff>landscape mode</co>!"},
    };
    for (const auto& [source, translation] : cases) {
        EXPECT_EQ(TranslateText(source), translation) << source;
    }
    // With false the cells are left alone, although the same two words came out as Yes and No
    // above. Their order is swapped, so this text has not been translated before.
    EXPECT_EQ(TranslateText("いいえ\tはい", false), "いいえ\tはい");
    // The same source reads "Message" as a text and "Check" as a soft label, so the two look-ups
    // must not share their answers.
    EXPECT_EQ(TranslateSoftLabel("確認"), "Check");
    EXPECT_EQ(LT("<0>個", 0), "0 pcs");
    // A string argument is translated itself before it replaces the placeholder: はい goes in as
    // Yes.
    EXPECT_EQ(LT("<0>個", "はい"), "Yes pcs");

    // With translation off the row that turns this source into ¥1 is passed over, but the
    // backslash still becomes a yen sign.
    SetTranslateEnable(false);
    EXPECT_EQ(TranslateText("\\100"), "¥100");
}

// Every source is normalised before any row is walked: a table that fails on a colour tag with a blank component
// leaves the rows that were handed in normalised, and their position prefixes in place.
TEST_F(TranslationTest, ATableThatFailsIsNormalisedWholeBeforeItsRowsAreWalked) {
    // The const covers only the handle: MakeTextTable rewrites the cells in place, which is what
    // the checks after the throw look at.
    const Rows rows = {{"<po=c><co=AB0000>赤", "<po=c>red"}, {"<co=1, ,2>灰", "grey"}, {"<co=FF0000>青", "blue"}};
    EXPECT_THROW(MakeTextTable(rows), Exception);
    EXPECT_EQ(rows[0][0], "<po=c><co=ab0000>赤");
    EXPECT_EQ(rows[0][1], "<po=c>red");
    // This row comes after the one that throws and keeps its capitals, while the first row has
    // already been lowered to ab0000.
    EXPECT_EQ(rows[2][0], "<co=FF0000>青");
}

TEST_F(TranslationTest, ADamagedBuiltInTableLeavesTheTextToTheSoftLabels) {
    UseEnglish();
    // A row without cells among the two-unit sources fails every look-up that reaches it.
    const std::vector<Array<String>> damaged = {Array<String>(0)};
    // The buckets are indexed by the length of the source: nothing for lengths 0 and 1, then the
    // damaged rows for length 2, where both 確認 and 戻る are looked up.
    GetState().builtInTextTable_ = TextBuckets::From(std::vector<Rows>{nullptr, nullptr, Rows::From(damaged)});
    // "Check" is the soft label's wording; an intact built-in table gives "Message" for this text.
    EXPECT_EQ(TranslateText("確認"), "Check");
    EXPECT_EQ(TranslateText("戻る"), "Back");
}

// With a pack loaded a soft label is looked up in the built-in map as it stands, its line breaks not made into tags.
TEST_F(TranslationTest, ASoftLabelTakesTheBuiltInMapOnlyAsItIsWritten) {
    UseEnglish();
    String built;
    // Called for its effect on the state, not for its result: the entries below are added to the
    // map after this first look-up, so that building the map cannot come later and replace them.
    TranslateBuiltInMultiLangText("", built);
    // Empty records are enough to count as a loaded pack.
    GetState().langPackRecords_.emplace();
    GetState().builtInMultiLangTable_["左<br>右"] = "l r";
    GetState().builtInMultiLangTable_["上下"] = "ud";
    EXPECT_EQ(TranslateSoftLabel("上下"), "ud");
    // The key is written with a tag and the label with a line feed, so nothing matches and the
    // label comes back unchanged.
    EXPECT_EQ(TranslateSoftLabel("左\n右"), "左\n右");
}

TEST_F(TranslationTest, TheLanguageFollowsTheBuildThenTheLocale) {
    EXPECT_EQ(TranslateText("はい"), "はい");
    EXPECT_EQ(Language::Get(JLocale("ja")), JAPANESE);
    // The country counts as well as the language: ja alone is Japanese, ja with KR is not.
    EXPECT_EQ(Language::Get(JLocale("ja", "KR")), ENGLISH);
    Restart(Config::LANGUAGE_AUTO);
    EXPECT_TRUE(IsUSA());
    // The locale is still fr-CA, which gave English just above; without translation the build
    // stays Japanese. The second Restart is needed because the language is kept once it has been
    // determined.
    Config::TRANSLATE = false;
    Restart(Config::LANGUAGE_AUTO);
    EXPECT_TRUE(Japanese());
}

TEST_F(TranslationTest, TablesLoadDespiteShortRowsAndReplaceWhatWasCached) {
    UseEnglish();
    Font font;
    // These two look-ups fill the caches with the untranslated text and its width, so that the
    // checks after the load can tell whether stale entries survive.
    EXPECT_EQ(TranslateText("車"), "車");
    EXPECT_EQ(font.StringWidth2("車"), 10);
    // The blank line and the line with a single cell must be skipped without losing the rows after
    // them. The file holds a backslash and an n, not a line feed; loading turns the pair into a
    // real line break in both cells.
    Package("xls.dat", ArchiveOf({{"English.lproj/text.txt", TextFile("\nalone\n車\tCar\n一\\n二\t1\\n2\n")},
                                  {"English.lproj/softkey.txt", TextFile("進む\tGo\n")}}));
    LoadTranslateTable();
    EXPECT_EQ(TranslateText("車"), "Car");
    // On the fake device at size 10 the one wide character takes 10 and the three Latin letters
    // take (6 - 3) * 10 / 2 = 15, so a width left in the cache would show.
    EXPECT_EQ(font.StringWidth2("車"), font.StringWidth("Car"));
    EXPECT_EQ(TranslateText("一\n二"), "1\n2");
    EXPECT_EQ(TranslateSoftLabel("進む"), "Go");
}

TEST_F(TranslationTest, ANewSoftLabelTableReplacesTheLabelsThatTextsWereTranslatedBy) {
    UseEnglish();
    Font font;
    SetSoftLabelTable({{"進む", "Go"}});
    EXPECT_EQ(TranslateText("進む"), "Go");
    EXPECT_EQ(font.StringWidth2("進む"), font.StringWidth("Go"));
    // Neither the cached text nor its cached width may outlive the table they came from, or "Go"
    // would be served again.
    SetSoftLabelTable({{"進む", "Onward"}});
    EXPECT_EQ(TranslateText("進む"), "Onward");
    EXPECT_EQ(font.StringWidth2("進む"), font.StringWidth("Onward"));
}

// A short row stops the yen signs with the new table already in place, so its labels replace the old ones.
TEST_F(TranslationTest, ASoftLabelTableWithAShortRowIsInPlaceWhenItFails) {
    UseEnglish();
    SetSoftLabelTable({{"進む", "Go"}});
    EXPECT_EQ(TranslateText("進む"), "Go");
    // The rows are converted in turn: the first gets its yen signs, the second has no second cell
    // and throws, and the third keeps its backslashes.
    const Rows rows = {{"\\100", "\\1"}, {"短"}, {"\\2", "\\3"}};
    EXPECT_THROW(SetSoftLabelTable(rows), Exception);
    EXPECT_EQ(GetState().softlabelTable_, rows);
    EXPECT_EQ(rows[0][0], "¥100");
    EXPECT_EQ(rows[0][1], "¥1");
    EXPECT_EQ(rows[2][0], "\\2");
    // "Go" is gone from the cache as well as from the table, and the new table has no row for this
    // label.
    EXPECT_EQ(TranslateText("進む"), "進む");
}

TEST_F(TranslationTest, CachedTextsExpireTwentyFramesAfterTheirLastUse) {
    SetTranslateCache("a", nullptr, "b");
    // Reading the entry counts as a use and starts its time again. That is why it lives through 19
    // + 19 = 38 frames in total and goes only when 20 pass without a read.
    const auto survives = [&](int frames) {
        screen_->frame += frames;
        RemoveExpiredTranslateCache();
        return !GetTranslateCache("a", nullptr).IsNull();
    };
    EXPECT_TRUE(survives(19));
    EXPECT_TRUE(survives(19));
    EXPECT_FALSE(survives(20));
}

TEST_F(TranslationTest, ControllersGetTheirOwnWording) {
    UseEnglish();
    Config::TESSEL_EDITOR = true;
    host::preferences::SetString("JOYSTICK_EMULATION", "Joystick");
    // Comments and blank lines do not count, so "Tap here" is directly followed by its wording for
    // controllers, "Press A". The position prefix again comes from the text that was asked for.
    Package("console_en.txt", TextFile("// comment\r\n<po=c>Tap here\r\n\r\nPress A\r\n"));
    // Only well-formed lines for the current language apply, with or without quotes. The broken
    // line is skipped and the Korean one ignored, so Yes becomes OK while No stays.
    Package("language.dat", ArchiveOf({{"cstext.txt", TextFile("en: broken\nen: \"Yes\" => \"OK\"\nko: No => X")}}));
    MakeBuiltInMultiLangTable();
    EXPECT_EQ(TranslateText("<po=r>ここをタッチ"), "<po=r>Tap here");
    device_->joystick = true;
    EXPECT_EQ(TranslateText("<po=r>ここをタッチ"), "<po=r>Press A");
    EXPECT_EQ(TranslateText("はい\tいいえ"), "OK\tNo");
}

// The framework's own pack goes over the map for every code, also where no column of the built-in texts is chosen.
TEST_F(TranslationTest, TheBuiltInPackFillsTheMultiLanguageMapWithoutAColumn) {
    Package("QuorvelLibrary.resource.langpack.bytes", ArchiveOf({{"ja.csv", TextFile("1,はい\n")},
                                                                 {"ja-jp.csv", TextFile("1,ハイ\n")},
                                                                 {"pt.csv", TextFile("1,Sim\n")}}));
    // A code falls back to its bare language, pt-BR to pt.csv, but an exact file comes first,
    // ja-jp.csv before ja.csv. The number in the first column joins a translation to its Japanese
    // source.
    const struct {
        int language;
        const char* code;
        const char* text;
    } cases[] = {{Config::LANGUAGE_JAPANESE, "pt-BR", "Sim"},
                 {Config::LANGUAGE_JAPANESE, "ja-JP", "ハイ"},
                 {Config::LANGUAGE_ENGLISH, "pt", "Sim"}};
    for (const auto& [language, code, text] : cases) {
        Restart(language);
        // Set after Restart, which would wipe it.
        GetState().langPackCode_ = code;
        String to;
        EXPECT_TRUE(TranslateBuiltInMultiLangText("はい", to)) << code;
        EXPECT_EQ(to, String(text)) << code;
    }
}

TEST_F(TranslationTest, TheEditorAsksTheUiThreadForItsEmulationOnce) {
    Config::TESSEL_EDITOR = true;
    host::preferences::SetString("JOYSTICK_EMULATION", "KEYBOARD");
    const int64_t tasksBefore = ui::GetTaskCount();
    bool keyboard = false;
    // The preference is asked for off the UI thread, which costs one UI task. The lambda writes to
    // a local by reference, so the loop below must see the thread end before the value is read.
    const auto worker = Make<JThread>([&] { keyboard = IsKeyboardEmulation(); });
    worker->Start();
    while (worker->IsAlive())
        JThread::Sleep(1);
    EXPECT_TRUE(keyboard);
    EXPECT_EQ(ui::GetTaskCount() - tasksBefore, 1);
    // The first answer is kept: the changed preference is not seen and no second task is posted.
    host::preferences::SetString("JOYSTICK_EMULATION", "joystick");
    EXPECT_FALSE(IsJoystickEmulation());
    EXPECT_EQ(ui::GetTaskCount() - tasksBefore, 1);
}

TEST_F(TranslationTest, ForcedTranslationPairsDataCellsAndAppliesRules) {
    UseEnglish();
    // Whole-text cells: "行\n末" spans a line end. Cells of up to 127 units are paired, not one of 128.
    const std::u16string longest(127, u'長');
    const std::u16string tooLong(128, u'長');
    // Cells are paired by their position in the two files, split at tabs over the whole text, so
    // 軽自動車 meets Compact. A Latin source such as abc is left out although it has a partner.
    Package("xls.bytes",
            ArchiveOf({{"Japanese.lproj/cars.txt", TextFile("1\t軽自動車\tabc\t行\n末\t" + String(longest).Utf8() +
                                                            "\t" + String(tooLong).Utf8())},
                       {"English.lproj/cars.txt", TextFile("1\tCompact\txyz\tline\tlongest\ttoo long")}}));
    Package("force_translation.txt", TextFile("// comment\tx\n号機$\tはい\n //号$\tいいえ\n"));
    // Puts the untranslated answer into the cache, which StartForceTranslation has to discard for
    // the last check to succeed.
    EXPECT_EQ(TranslateText("2号機"), "2号機");
    StartForceTranslation();
    EXPECT_EQ(TranslateText("3//号"), "3No") << "only a line that starts with // is a comment";
    // In the first test this prefix kept a text from being translated; forced translation goes
    // ahead regardless.
    EXPECT_EQ(TranslateText("\b軽自動車"), "Compact");
    EXPECT_EQ(TranslateText("abc"), "abc");
    EXPECT_EQ(TranslateText("行\n末"), "行\n末");
    EXPECT_EQ(TranslateText(String(longest)), "longest");
    EXPECT_EQ(TranslateText(String(tooLong)), String(tooLong));
    EXPECT_EQ(TranslateText("2号機"), "2Yes") << "translated once before, it is not served from the cache";

    // A reset for another package forgets the tables, the cached translations and the language, and keeps the forced
    // translation; the texts laid out with the old tables go with them.
    const TextLayout::CacheKey laidOut{.Text = "2号機"};
    TextLayout::AddCache(laidOut, Make<TextLayout>());
    // Both caches are filled by hand so that the reset has something to clear.
    Language::SetTranslateCache("2号機", nullptr, "2Yes");
    Language::InitStaticFields();
    EXPECT_EQ(Language::GetTranslateCache("2号機", nullptr), nullptr);
    EXPECT_TRUE(Language::GetState().forceTranslateEnable_);
    EXPECT_FALSE(Language::GetState().forceTranslateTable_.IsNull());
    EXPECT_EQ(Language::GetState().language_, -1);
    EXPECT_EQ(TextLayout::SearchCache(laidOut), nullptr);
}

TEST_F(TranslationTest, ForcedRulesAreReadAsTextAndAMalformedPatternFailsOnlyTheTranslationsThatReachIt) {
    StartForceTranslation();
    EXPECT_TRUE(Language::GetState().forceTranslateEnable_) << "switched on without a rule file";
    EXPECT_TRUE(Language::GetState().forceTranslateTable_.IsNull());

    Package("force_translation.txt", TextFile("abc\tいいえ\n([\tx\n号$\ty\n"));
    StartForceTranslation();
    const Rows rules = Language::GetState().forceTranslateTable_;
    ASSERT_EQ(rules.Length(), 2) << "in Japanese, only the Latin-1 patterns";
    EXPECT_EQ(rules[1][0], "([");
    EXPECT_EQ(rules[1][1], "x");

    SetTextTable({{"abc", "found"}});
    EXPECT_EQ(TranslateText("abc"), "found") << "a text found in the table never meets the rules";
    // "abcd" is in no table and so reaches the rules, where the unclosed pattern throws. Nothing
    // is cached for it.
    EXPECT_THROW(TranslateText("abcd"), ArgumentException);
    EXPECT_EQ(GetTranslateCache("abcd", nullptr), nullptr);
}

TEST_F(TranslationTest, SettingsComeFromTheSectionsOfThisBuild) {
    LanguageConfig config;
    config.enable_ = true;
    // Headings match in any case. A section for another language is skipped with its contents, so
    // "broken" under en does no harm, and the plain language section at the end has no effect
    // beside the one for ja.
    config.Load(
        TextFile("[config]\nversion = 3\n[global settings en]\nbroken\n[Global Settings]\nflag = switch\r\n"
                 "[language settings ja]\ncode = zh\npriority = 2\n; note\ncode = !fr\nflag = create\n"
                 "[language settings]\ncode = de\npriority = 9"));
    const auto settingsOf = [&](const char* code) {
        const LanguageConfig::Settings settings = config.GetLanguageSettings(code);
        return std::pair(settings.priority_, settings.flag_);
    };
    EXPECT_EQ(config.version_, 3);
    // zh-CN is matched by the bare code zh, and its priority 2 comes out as 202, above the 200 of
    // the build's own ja-JP.
    EXPECT_EQ(settingsOf("zh-CN"), std::pair(202, 1));
    EXPECT_EQ(settingsOf("fr"), std::pair(0, 6));
    EXPECT_EQ(settingsOf("de"), std::pair(0, 1));
    EXPECT_EQ(settingsOf("ja-JP"), std::pair(200, 1));

    // A build that follows the locale, while the language is neither of its own.
    Config::LANGUAGE = Config::LANGUAGE_AUTO;
    Config::LANG_EN_ENABLE = true;
    // With a language that is neither Japanese nor English, en-US gets 100 only while the
    // configuration is enabled. Once the language is English it gets 200 even when disabled.
    GetState().language_ = ENGLISH + 1;
    EXPECT_EQ(settingsOf("en-US"), std::pair(100, 1));
    config.enable_ = false;
    EXPECT_EQ(settingsOf("en-US"), std::pair(0, 1));
    GetState().language_ = ENGLISH;
    EXPECT_EQ(settingsOf("en-US"), std::pair(200, 1));
    config.enable_ = true;
    Config::LANGUAGE = Config::LANGUAGE_JAPANESE;

    // The message quotes the offending line with its tab shown as a space.
    EXPECT_THAT([&] { config.Load(TextFile("[global settings]\n\nflag\t= fast")); },
                testing::Throws<Exception>(
                    testing::Property(&Exception::Message, "Failed to load language setting.\r\n2:flag = fast")));
    // The flag is 4 and no longer the 1 of the first load, so a load that fails has already
    // dropped the earlier settings.
    EXPECT_EQ(settingsOf("en"), std::pair(0, 4));
}

}  // namespace
}  // namespace test
