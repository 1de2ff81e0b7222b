/*
 * Runs the language pack code from its input files to the translated text. The fixture puts
 * templates, tables and packs into the package, Start restarts the framework so that it reads
 * them, and Import selects a custom pack on top; the results are read through TranslateText,
 * Convert, the font scale and the language code. Files that start-up reads have to be replaced
 * before Start. Language state is static and stored preferences outlive a Start, which several
 * tests rely on, while others check that a failed load leaves the previous language intact.
 */
#include <map>

#include "framework/base/data_error.h"
#include "framework/base/jstring.h"
#include "framework/io/player_prefs.h"
#include "framework/io/storage.h"
#include "framework/text/language_records.h"
#include "framework/text/language_state.h"
#include "text_fixture.h"

namespace test {
namespace {

using namespace Language;
using testing::ElementsAre;

// A line holds a number, a file, positions and a text, and the text runs to the end of the line,
// commas included. A position such as 2-0 means the third line and the first cell, both counted
// from 0. A line that begins with three commas adds another text to the record above, so record 10
// covers two neighbouring cells.
constexpr const char* ENGLISH_TEMPLATE =
    "1,text,0-1,Car\n2,text,1-1,<po=c>Race</po>\n3,text,2-1,Tyre\n4,softkey,0-1,Go\n"
    "5,lib.language,0-0,Yes\n6,lib.language,1-0,No\n"
    "10,parts,0-1,Engine\n,,,Strong, fast\n11,parts,1-1,EngineⅡ\n12,parts,2-0,Engine\n13,parts,3-0,EngineⅡ\n";
// The numbers tie these lines to the English ones, but the two lists differ: 4 and 10 are missing
// here and 7 is missing there. The quotes around the text of record 3 belong to the text; they are
// not CSV quoting.
constexpr const char* JAPANESE_TEMPLATE =
    "1,text,0-1,車\n2,text,1-1,<po=c>走</po>\n3,text,2-1,\"輪\"\n5,lib.language,0-0,はい\n6,lib.language,1-0,いいえ\n"
    "7,lib.language,2-0,有償\n11,parts,1-1,機関Ⅱ\n12,parts,2-0,機関\n13,parts,3-0,機関Ⅱ\n";
const std::string FRENCH = "\"@title\",\"Français\"\r\n@language,fr-fr\r\n@scale,80%\r\n#1,Voiture\r\n#5,Oui\r\n";

class LanguagePackTest : public TextTest {
protected:
    LanguagePackTest() {
        Package("language_pack_template_en.txt", TextFile(ENGLISH_TEMPLATE));
        Package("language_pack_template_ja.txt", TextFile(JAPANESE_TEMPLATE));
        Package("language_pack_format.txt", TextFile("text,10,9\r\nsoftkey,10,9\r\nParts,10,9"));
        // These tables lead from a Japanese text to its English one, and the template's number
        // then leads to the pack's entry.
        Package("xls.dat", ArchiveOf({{"English.lproj/text.txt", TextFile("車\tCar\n走\t<po=c>Race</po>\n輪\tTyre")},
                                      {"English.lproj/softkey.txt", TextFile("進む\tGo")}}));
        // The two French files are merged into one choice. Both have record 1, and "Voiture" from
        // fr.csv wins over "X"; record 3 is in the copy alone. The files under other/ belong to a
        // different template, with numbers of their own.
        Package("language.dat", ArchiveOf({{"fr(cpy).csv", TextFile("@title,Français\n@language,fr-fr\n#1,X\n#3,Pneu")},
                                           {"fr.csv", TextFile(FRENCH)},
                                           {"ko.csv", TextFile("@language,ko\n#1,차")},
                                           {"other/parts_fr.csv", TextFile("@language,fr\n#9,Moteur 2")},
                                           {"other/language_pack_template_ja.txt", TextFile("9,parts,0-0,機関Ⅱ")}}));
    }

    // Restarts with the given language setting and initialises anew. Package files and preferences
    // set before the call are what the start finds.
    static void Start(int language) {
        Restart(language);
        Language::Init();
    }

    static bool Import(const std::string& pack) { return SetLanguagePack("CustomCsv", TextFile(pack), true); }

    // The folder and the upper-case name are deliberate input: the file must still be matched with
    // "parts" of the templates and "Parts" of the separator table.
    static String Convert(const std::string& parts) {
        return JString::New(ConvertLanguagePack("English.lproj/PARTS.txt", TextFile(parts)));
    }

    // Each value has its own source: "Voiture" is in fr.csv, "Pneu" in its copy, and "No" is the
    // English text, because no French file has record 6. The code is normalised from fr-fr, and
    // the scale is that of fr.csv. A partly undone load would therefore show in at least one of
    // them.
    static void ExpectFrench() {
        EXPECT_EQ(GetLanguageCode(), "fr-FR");
        EXPECT_EQ(TranslateText("車\t輪\tはい\tいいえ"), "Voiture\tPneu\tOui\tNo");
        EXPECT_EQ(Font::requestFontScale_, 80);
    }
};

TEST_F(LanguagePackTest, TemplatesAndPacksAreReadLineByLine) {
    RecordList records;
    const RecordsByFile byFile = ReadTemplate(String("3,Text,0-1&2-0,a,b\n700,text,1-1,c\n,,,d\n"), records);
    // The list is indexed by record number and may have gaps: with 700 as the highest number it
    // has 1024 places, and the unused ones are empty. The file name is stored in lower case.
    EXPECT_EQ(records.size(), 1024u);
    EXPECT_TRUE(!records[4] && records[3]->File == "text" && records[3]->Positions.size() == 2);
    EXPECT_THAT(records[3]->From, ElementsAre("a,b"));
    EXPECT_THAT(records[700]->From, ElementsAre("c", "d"));
    EXPECT_EQ(byFile.at("text").size(), 2u);
    EXPECT_THROW(ReadTemplate(String("3,text,0-1,a\n\n4,text,1-1,b\n"), records), FormatException);

    // A pack's list ends at its highest number, here 2. Blank lines and notes before the first
    // record are passed over, "#00002" counts as 2, and a line that starts with a comma adds to
    // the record above it. The entry "#x" has no number and is ignored.
    const RecordList pack = ReadLangPackRecords("\"@title\",\"x\"\n\nnote\n\"#00002\",\"two\"\n,\"more\"\n#x,y");
    ASSERT_EQ(pack.size(), 3u);
    EXPECT_THAT(pack[2]->To, ElementsAre("two", "more"));
    // A line that continues a record is an error when no record has come yet, a negative number
    // fails as an index, and a trailing line without a comma fails as a format. The line break
    // that closes the last record is allowed.
    EXPECT_THROW(ReadLangPackRecords("\"@title\",\"x\"\n,\"more\"\n#1,one"), FormatException);
    EXPECT_THROW(ReadLangPackRecords("#1,one\n#-1,minus"), IndexOutOfRangeException);
    EXPECT_THROW(ReadLangPackRecords("#1,one\nnote\n"), FormatException);
    EXPECT_THAT(ReadLangPackRecords("#1,one\n")[1]->To, ElementsAre("one"));
    // Only the carriage return that ends a line goes.
    const RecordList returns = ReadLangPackRecords("#1,a\rb\r\n#2,\"c\r\"\r\n#3,d\r");
    ASSERT_EQ(returns.size(), 4u);
    EXPECT_THAT(returns[1]->To, ElementsAre("a\rb"));
    EXPECT_THAT(returns[2]->To, ElementsAre("c\r"));
    EXPECT_THAT(returns[3]->To, ElementsAre("d"));
}

TEST_F(LanguagePackTest, StartUpChoosesByLocaleAndThenKeepsThePlayersChoice) {
    Config::LANG_KR_ENABLE = false;
    Start(Config::LANGUAGE_AUTO);
    std::vector<String> files;
    for (const SystemLanguagePack& pack : GetSystemLanguagePackFiles()) {
        files.push_back(pack.File);
    }
    // The two built-in languages come first, marked with an asterisk. The Korean pack is in the
    // archive but is missing here, because its build switch is off.
    EXPECT_THAT(files, ElementsAre("*English", "*Japanese", "fr.csv,fr(cpy).csv"));
    EXPECT_EQ(GetState().systemLangPackSettings_.size(), files.size());
    ASSERT_TRUE(GetState().langPackFormats_.has_value());
    EXPECT_EQ(GetState().langPackFormats_->size(), 3u);
    ExpectFrench();
    EXPECT_THAT(GetLanguagePackFolders(), ElementsAre("fr-FR", "fr"));
    EXPECT_THAT(device_->lastPageView, ElementsAre("fr-FR"));

    // The choice is stored, so the next automatic start keeps Japanese instead of following the
    // locale.
    ASSERT_TRUE(SetLanguagePack(QUORVEL_JAPANESE, nullptr, true));
    Start(Config::LANGUAGE_AUTO);
    EXPECT_EQ(GetLanguageCode(), "ja-JP");
    EXPECT_EQ(TranslateText("車\tはい"), "車\tはい");

    // A stored choice holds only while the last locale is unchanged. Once another one is on
    // record, the start chooses by locale again and comes back to French.
    PlayerPrefs::SetString(PREF_LAST_LOCALE, "de-DE");
    Start(Config::LANGUAGE_AUTO);
    ExpectFrench();
}

// The separator table's fields are used as they stand: a file name with a blank is another file's.
TEST_F(LanguagePackTest, TheSeparatorTableKeepsItsFieldsAsTheyStand) {
    Package("language_pack_format.txt", TextFile("Text ,10,9\r\nsoftkey,13,9\nsoftkey,10,44"));
    Start(Config::LANGUAGE_ENGLISH);
    ASSERT_TRUE(GetState().langPackFormats_.has_value());
    const auto& formats = *GetState().langPackFormats_;
    // Three lines give two entries, as the later softkey line replaces the earlier one. Its last
    // field, 44, is the code of the comma.
    EXPECT_EQ(formats.size(), 2u);
    EXPECT_TRUE(formats.contains("text ") && !formats.contains("text"));
    EXPECT_EQ(formats.at("softkey").SegCode, u',');

    // A short line ends the start, the empty one after a closing line break and a blank one included.
    for (const char* table : {"text,10", "text,10,9\n", "text,10,9\r\n", "text,10,9\n\nsoftkey,10,9"}) {
        Package("language_pack_format.txt", TextFile(table));
        // The start must fail with the file's name in its message, whichever way the line is
        // short. A start that goes through is reported as a failure from inside the try block.
        try {
            Start(Config::LANGUAGE_ENGLISH);
            ADD_FAILURE() << table;
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), "language_pack_format.txt の解析に失敗") << table;
        }
    }
}

TEST_F(LanguagePackTest, ABuildSwitchThatIsOffHidesItsPackWhateverTheCaseOfItsCode) {
    Package("language.dat", ArchiveOf({{"cn.csv", TextFile("@language,zh-CN\n#1,车")},
                                       {"hk.csv", TextFile("@language,ZH-hk\n#1,車")},
                                       {"fr.csv", TextFile(FRENCH)}}));
    Config::LANG_CN_ENABLE = false;
    Config::LANG_HK_ENABLE = false;
    Start(Config::LANGUAGE_ENGLISH);
    std::vector<String> files;
    for (const SystemLanguagePack& pack : GetSystemLanguagePackFiles()) {
        files.push_back(pack.File);
    }
    // The codes are written zh-CN and ZH-hk to show that the switches compare them without regard
    // to case. Only the French pack has no switch turned off.
    EXPECT_THAT(files, ElementsAre("*English", "*Japanese", "fr.csv"));
}

TEST_F(LanguagePackTest, APackThatNamesNoLanguageEndsTheListAndNotTheStart) {
    Package("language.dat", ArchiveOf({{"xx.csv", TextFile("@title,Nowhere\n#1,a")}}));
    Start(Config::LANGUAGE_AUTO);
    // Two entries are the built-in languages alone: the pack without a language code is left out,
    // and the start goes on.
    EXPECT_EQ(GetSystemLanguagePackFiles().size(), 2u);
}

TEST_F(LanguagePackTest, StartUpSurvivesADamagedArchiveAndAVanishedPack) {
    // Bytes that are no archive leave only the built-in languages. In the second part the archive
    // is readable but has no packs, so the stored name "gone.csv" cannot be found: the start falls
    // back to the configured Japanese and clears the stored name, so that it is not tried again.
    Package("language.dat", TextFile("rubbish"));
    Start(Config::LANGUAGE_ENGLISH);
    EXPECT_EQ(GetSystemLanguagePackFiles().size(), 2u);

    Package("language.dat", ArchiveOf({{"config.inf", TextFile("[global settings]\nflag=switch")}}));
    PlayerPrefs::SetString(PREF_LANG_PACK, "gone.csv");
    Start(Config::LANGUAGE_JAPANESE);
    EXPECT_EQ(GetLanguageCode(), "ja-JP");
    EXPECT_EQ(PlayerPrefs::GetString(PREF_LANG_PACK), "");
}

TEST_F(LanguagePackTest, ReadsEntriesAndFormulas) {
    Start(Config::LANGUAGE_ENGLISH);
    // Each case is a pack, the text looked up and its translation. MID counts from 1; a negative
    // start counts from the end, and a negative length leaves out that many characters at the end.
    // With abcde, MID(#11,2,3) is bcd, mid(#11,-2) is de and MID(#11,1,-4) is a, which with the
    // quoted mark makes "bcd!dea". A reference to a record that the pack lacks leaves the English
    // text, and references in a circle end with the formula shown as text.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"\n\nno comma\n#1,\"a,\"\"b\"\"\"\n", "車", "a,\"b\""},
        {"#1,old\n#x,ignored\n#9,gap\n,ignored\n#1,new", "車", "new"},
        {"#2,<po=c><po=c>Course", "走", "Course</po>"},
        {"#1,=#3\n#3,=#11\n#11,abcde", "車", "abcde"},
        {"#1,=#3", "車", "Car"},
        {"#1,=#99999", "車", "=#99999"},
        {"#1,=#3\n#3,=#1", "車", "=#3"},
        {"#1,=#1", "車", "=#1"},
        {"#11,abcde\n#1,=MID(#11,2,3) & '!' mid(#11,-2)MID(#11,1,-4)", "車", "bcd!dea"},
        {"#11,abcde\n#1,=MID(#11,4)&MID(#11,1)", "車", "de"},
        {"#11,abcde\n#1,=MID(#11,2)</po>", "車", "bcde"},
        {"#1,abc\n#2,=#1", "走\t車", "</po>\tabc"},
        {"#1,abc\n#2, =MID(#1,2)", "走", "bc</po>"},
        {"#5,Si", "はい\tいいえ", "Si\tNo"},
        {"#6,Non", "はい\tいいえ", "Yes\tNon"},
    };
    for (const auto& [pack, source, translation] : cases) {
        ASSERT_TRUE(Import(pack)) << pack;
        EXPECT_EQ(TranslateText(source), translation) << pack;
    }
    // A line without a comma that no later line with one follows refuses the pack, and the previous one stays.
    for (const char* pack : {"#1,x\nno comma", "#1,x\n\n", "#1,x\r\n\r\n", "no comma"}) {
        EXPECT_FALSE(Import(pack)) << pack;
        // The pack in force is still the last one of the table above, which translates only record
        // 6, so the English "Car" is the sign that nothing was replaced.
        EXPECT_EQ(TranslateText("車"), "Car") << pack;
    }
    // A soft label reads the multi-language map as it stands; the next text looked up in it makes it again for a
    // new language.
    ASSERT_TRUE(Import("@language,th-TH"));
    // The order of these calls is the point: the soft label still gives English under the Thai
    // pack, and only the look-ups after it bring the map up to date.
    EXPECT_EQ(TranslateSoftLabel("ﾊｲｽｺｱ"), "High Score");
    EXPECT_EQ(TranslateText("車"), "Car");
    EXPECT_EQ(TranslateText("ﾊｲｽｺｱ\t有償"), "คะแนนสูงสุด\tPaid");
    EXPECT_EQ(Font::requestFontScale_, 85);
    ASSERT_TRUE(Import("@language,th\n@scale,1"));
    EXPECT_EQ(Font::requestFontScale_, 1);
}

// The framework's own texts are found in the Japanese template also as it spells them: with a position tag, a line
// break written out or as a tag, a colour in hexadecimal. A line of fewer than four fields lists no text.
TEST_F(LanguagePackTest, TheFrameworksTextsAreFoundAsTheTemplateSpellsThem) {
    Package("language_pack_template_en.txt", TextFile("5,lib.language,0-0,Sure\n"));
    for (const char* spelling : {"5,lib.language,0-0,<po=c>はい", "5,lib.language,0-0,ﾌﾌﾌﾌ。\\nどれにします",
                                 "5,lib.language,0-0,ﾌﾌﾌﾌ。<br>どれにします",
                                 "5,lib.language,0-0,こちらは<co=3c64c8>現実のお金で購入する</co>ステキな商品です。",
                                 "note,lib.language\n5,lib.language,0-0,はい"}) {
        Package("language_pack_template_ja.txt", TextFile(std::string(spelling) + "\n"));
        // The start comes after both templates are replaced, since it is there that they are read.
        // Every spelling stands for record 5, so one entry in the pack is enough to find "Oui"
        // among the framework's texts.
        Start(Config::LANGUAGE_ENGLISH);
        ASSERT_TRUE(Import("#5,Oui")) << spelling;
        EXPECT_THAT(GetState().builtInTexts_, testing::Contains(testing::Pair(testing::_, String("Oui")))) << spelling;
    }
}

// Each line of a record gets the position tags of its source, once; the tag counts as a pattern.
TEST_F(LanguagePackTest, PackLinesTakeTheirSourcesPositionTags) {
    Package("language_pack_template_en.txt", TextFile("1,parts,0-0,<po=.>Car\n2,parts,1-0,<po=>Tyre</po>\n"));
    Start(Config::LANGUAGE_ENGLISH);
    // As a pattern, the source's tag <po=.> also matches <po=x>, so both tags at the front of the
    // entry are removed and the source's own is put back once. For record 2 the closing tag is
    // carried over to the pack's text.
    ASSERT_TRUE(Import("#1,<po=x><po=.>Voiture\n#2,Pneu"));
    const RecordList& records = *GetState().langPackRecords_;
    EXPECT_THAT(records[1]->To, ElementsAre("<po=.>Voiture"));
    EXPECT_THAT(records[2]->To, ElementsAre("Pneu</po>"));
}

// A line of the header ends at a line feed, a carriage return, or both.
TEST_F(LanguagePackTest, TheHeaderIsReadLineByLine) {
    // The header gives the values as they are written: the code stays fr-fr and the scale stays a
    // string. Reading stops being about the header at the first record.
    const LanguagePackInfo info = GetLanguagePackInfo(TextFile("@title,Français\r@language,fr-fr\r\n@scale,80\n#1,x"));
    EXPECT_EQ(info.Title, "Français");
    EXPECT_EQ(info.Code, "fr-fr");
    EXPECT_EQ(info.Scale, "80");
}

// A pack that does not translate one of the framework's texts shows its English, never the previous pack's text.
TEST_F(LanguagePackTest, APackWithoutAFrameworkTextDropsThePreviousPacksText) {
    Package("language_pack_template_en.txt", TextFile("8,lib.language,0-0,OK\n9,text,0-1,Car\n"));
    Start(Config::LANGUAGE_ENGLISH);
    // Record 8 stands in the English template with the text "OK". The second pack does not have
    // it, so a text left over from the first would show up as "D'accord".
    ASSERT_TRUE(Import("@language,fr\n#8,D'accord"));
    EXPECT_EQ(TranslateText("了解"), "D'accord");
    ASSERT_TRUE(Import("@language,de\n#9,Wagen"));
    EXPECT_EQ(TranslateText("了解"), "OK");
}

TEST_F(LanguagePackTest, AFrameworkTextThatThePackLeavesUntranslatedKeepsItsEnglish) {
    Start(Config::LANGUAGE_ENGLISH);
    ASSERT_TRUE(Import("@language,de\n#5,Ja"));
    EXPECT_EQ(TranslateText("はい\tいいえ"), "Ja\tNo");
}

TEST_F(LanguagePackTest, NoPackShowsTheGamesOwnLanguageAndNothingOfTheLastPack) {
    Start(Config::LANGUAGE_JAPANESE);
    // The file name is cleared as well, so that loading without data has no pack to fall back on
    // and has to use the configured language.
    GetState().langPackFile_ = nullptr;
    LoadLanguagePack(nullptr, nullptr);
    EXPECT_EQ(GetLanguageCode(), "ja-JP");

    Start(Config::LANGUAGE_ENGLISH);
    ASSERT_TRUE(Import("@language,fr\n#5,Oui"));
    EXPECT_EQ(TranslateText("はい"), "Oui");
    ASSERT_TRUE(SetLanguagePack(QUORVEL_ENGLISH, nullptr, true));
    EXPECT_EQ(TranslateText("はい"), "Yes");
}

TEST_F(LanguagePackTest, AThaiPackKeepsATextScale) {
    Start(Config::LANGUAGE_ENGLISH);
    // A Thai pack's scale is multiplied by 85 and divided by 100 with the fraction dropped, but
    // never falls below 1: 786447 gives 668479.95 and thus 668479, while 1 would give 0 and is
    // held at 1.
    for (const auto& [scale, thai] : {std::pair("100", 85), {"1", 1}, {"786447", 668479}}) {
        ASSERT_TRUE(Import(std::string("@language,th-TH\n@scale,") + scale + "\n#1,x"));
        EXPECT_EQ(Font::requestFontScale_, thai) << scale;
    }
}

TEST_F(LanguagePackTest, RewritesTheCellsOfResourceFiles) {
    Start(Config::LANGUAGE_ENGLISH);
    ASSERT_TRUE(Import("#10,x\n,y\n,z\n#12,Moteur"));
    // Record 10 replaces its two cells by the pack's three lines, which moves the 9 one cell on.
    // Record 11 is not in the pack and stays, record 12 changes the first cell of the third line,
    // and the tab after a backslash does not end its cell.
    EXPECT_EQ(Convert("0\tEngine\tStrong, fast\t9\n1\tEngineⅡ\nEngine\ta\\\tb\t\n"),
              "0\tx\ty\tz\t9\n1\tEngineⅡ\nMoteur\ta\\\tb\t\n");
    // The table has no third line for record 12, so the conversion fails instead of leaving the
    // cell out. A file that the templates do not list comes back byte for byte.
    EXPECT_THROW(Convert("0\tEngine"), Exception);
    const Bytes other = TextFile("Engine");
    EXPECT_TRUE(ConvertLanguagePack("cars.txt", other) == other);

    // A record takes over another's very lines once their first is no formula, and shows what becomes of the rest.
    for (const auto& [pack, parts] : {std::pair{"#10,=#11\n#11,abc\n,=MID(#11,2)", "0\tabc\tbc\n1\tabc\tbc\nEngine\n"},
                                      {"#10,=#11\n#11,abc\n,=#10", "0\tabc\t=#10\n1\tabc\t=#10\nEngine\n"}}) {
        ASSERT_TRUE(Import(pack));
        EXPECT_EQ(Convert("0\tEngine\tStrong, fast\n1\tEngineⅡ\nEngine\n"), parts) << pack;
    }
}

TEST_F(LanguagePackTest, MeasuresTheScaleOfAWordyPack) {
    Package("language_pack_template_en.txt", TextFile("1,text,0-1," + std::string(80, 'a')));
    Start(Config::LANGUAGE_ENGLISH);
    // One text of 80 letters makes the scale easy to follow. A translation of 82 is close enough
    // for the full 100, 99 letters give 80 / 99 = 0.81 and a scale of 80, and 200 letters would
    // need 40 but get 75.
    for (const auto& [length, scale] : {std::pair(82, 100), {99, 80}, {200, 75}}) {
        ASSERT_TRUE(Import("#1," + std::string(length, 'a')));
        EXPECT_EQ(Font::requestFontScale_, scale);
    }
}

TEST_F(LanguagePackTest, AFailedSelectionLeavesThePreviousLanguageWhole) {
    Start(Config::LANGUAGE_JAPANESE);
    // A missing file and a custom pack without data are refused quietly, with no dialog.
    EXPECT_FALSE(SetLanguagePack("gone.csv", nullptr, true));
    EXPECT_FALSE(SetLanguagePack("CustomCsv", nullptr, true));
    EXPECT_TRUE(Japanese());
    EXPECT_THAT(device_->dialogs, testing::IsEmpty());

    ASSERT_TRUE(SetLanguagePack("fr.csv,fr(cpy).csv", nullptr, true));
    // Every entry spoils a pack whose first lines are good, so the load has begun before it fails:
    // numbers outside the template, an open quote, a MID without a start or starting past the end
    // of "Auto", and numbers too large for 32 bits. The French state is checked after each one.
    for (const char* damage :
         {"#512,x", "#-1,x", "#3,\"", "#3,=MID(#1)", "#3,=MID(#1,9,9)", "#3,=#99999999999", "@appli,99999999999"}) {
        EXPECT_FALSE(Import(std::string("@language,de\n#1,Auto\n#5,Ja\n") + damage)) << damage;
        ExpectFrench();
    }
    // Each formula below repeats the last one's text sixteen times.
    const auto sixteenfold = [](int id) {
        // MID from 1 gives the whole text, so sixteen of them repeat it sixteen times. Four
        // formulas in a chain turn the 4 letters of "Auto" into about 4 x 16 x 16 x 16 x 16 =
        // 262144 characters.
        std::string formula = "=";
        for (int i = 0; i < 16; i++)
            formula += "MID(#" + std::to_string(id) + ",1)";
        return formula;
    };
    EXPECT_FALSE(Import("@language,de\n#1,Auto\n#2," + sixteenfold(1) + "\n#3," + sixteenfold(2) + "\n#4," +
                        sixteenfold(3) + "\n#6," + sixteenfold(4)))
        << "a formula gives too long a text";
    ExpectFrench();
    // One dialog for each of the seven damaged packs and one for the overlong formula; the two
    // quiet refusals at the start added none.
    EXPECT_EQ(device_->dialogs.size(), 8u);

    // Writing a file beneath the custom pack's path turns that path into a folder, so the pack
    // cannot be saved there. Loading has succeeded by then, and its code, texts and scale of 120
    // all have to be undone.
    Storage::Write(Storage::MEDIA_DATAFOLDER, false, Concat(CUSTOM_LANG_FILE, "/in_the_way"), nullptr);
    EXPECT_FALSE(Import("@language,de\n@scale,120\n#1,Auto\n#5,Ja")) << "the pack loads, but cannot be stored";
    ExpectFrench();
    EXPECT_EQ(PlayerPrefs::GetString(PREF_LANG_PACK), "fr.csv,fr(cpy).csv");
    EXPECT_EQ(GetCustomLanguagePackLocation(), nullptr);
}

TEST_F(LanguagePackTest, AFailureAfterTheLineMapLeavesTheResourceFilesToThePreviousPack) {
    Start(Config::LANGUAGE_ENGLISH);
    ASSERT_TRUE(Import("@language,fr\n#12,Moteur"));
    // The line map of the new pack is made before the framework's own texts fail to read.
    Package("language_pack_template_ja.txt", TextFile("x,lib.language,0-0,はい\n"));
    // LoadLanguagePack is called directly because it lets the exception out, where SetLanguagePack
    // gives false. The conversion afterwards must still use the French line map, although the
    // German one was already made.
    EXPECT_THROW(LoadLanguagePack(TextFile("@language,de\n#12,Motor"), nullptr), Exception);
    EXPECT_EQ(GetLanguageCode(), "fr");
    EXPECT_EQ(Convert("0\n1\nEngine\ta"), "0\n1\nMoteur\ta");
}

TEST_F(LanguagePackTest, ATranslationTableLineWithoutItsTranslationFailsTheLoad) {
    Start(Config::LANGUAGE_ENGLISH);
    ASSERT_TRUE(Import("@language,fr\n#1,Voiture"));
    // The second line has no tab and so no translation. The table is replaced only after the
    // French pack is in, so the failure belongs to the second load, and the code must still be the
    // French one.
    Package("xls.dat", ArchiveOf({{"English.lproj/text.txt", TextFile("車\tCar\n走\n輪\tTyre")}}));
    EXPECT_THROW(LoadLanguagePack(TextFile("@language,de\n#1,Wagen"), nullptr), FormatException);
    EXPECT_EQ(GetLanguageCode(), "fr");
}

TEST_F(LanguagePackTest, ARecordOutsideTheTemplateFailsTheLoadWithAnIndexError) {
    Start(Config::LANGUAGE_ENGLISH);
    for (const char* entry : {"#512,x", "#-1,x"}) {
        EXPECT_THROW(LoadLanguagePack(TextFile(std::string("@language,de\n#1,Wagen\n") + entry), nullptr),
                     IndexOutOfRangeException)
            << entry;
    }
}

TEST_F(LanguagePackTest, DamagedPacksAreRefusedOrHarmless) {
    Start(Config::LANGUAGE_ENGLISH);
    // The sample has a header, quotes, a formula, a reference and a continued record, so that
    // damage reaches each part of the reader. A damaged pack may be refused or accepted; in both
    // cases the texts must still be laid out without an exception.
    ForEachDamage(TextFile("@scale,90\n\"#1\",\"ab\"\n#2,=MID(#1,1,-1)&'!'\n#3,=#2\n#10,x\n,y"), [](const Bytes& pack) {
        EXPECT_NO_THROW(SetLanguagePack("CustomCsv", pack, false));
        EXPECT_NO_THROW(TextLayout().SetText(LT("車\t走\t輪")));
    });
}

TEST_F(LanguagePackTest, ACustomPackComesBackAtTheNextStart) {
    Start(Config::LANGUAGE_AUTO);
    ASSERT_TRUE(Import("@language,zh-hk\n#1,汽車"));
    // No import comes between this start and the look-up, so the text can only come from the
    // stored copy of the pack.
    Start(Config::LANGUAGE_AUTO);
    EXPECT_EQ(TranslateText("車"), "汽車");
    EXPECT_EQ(GetLanguage(), Languages::TraditionalChinese);
    // Folders are searched from the closest match to the widest: Hong Kong falls back to the
    // Taiwanese folder before the plain Chinese one.
    EXPECT_THAT(GetLanguagePackFolders(), ElementsAre("zh-HK", "zh-TW", "zh"));
}

TEST_F(LanguagePackTest, TheNoticeShowsUntilThePacksWereSeen) {
    OpenTestScreen(240, 240);
    // Plays one whole start and tells whether the notice was drawn. The marks are cleared after
    // the start because the device's list keeps growing from one painting to the next.
    const auto shows = [&] {
        SetNewLanguageState(LANGUAGENEW_STATE_INIT);
        Start(Config::LANGUAGE_AUTO);
        device_->newMarks.clear();
        PaintScreen(false, [](Graphics& g) { DrawNewLanguage(g, 0, 0, -1, -1); });
        return !device_->newMarks.empty();
    };
    Config::LANG_KR_ENABLE = false;
    EXPECT_TRUE(shows());
    SaveNewLanguage();
    EXPECT_FALSE(shows());
    // Turning the switch on adds the Korean pack to the list, which makes the list differ from the
    // one that was saved as seen.
    Config::LANG_KR_ENABLE = true;
    EXPECT_TRUE(shows());
}

TEST_F(LanguagePackTest, TheNoticeMarkCyclesItsFrameAndBobsInTheSecondHalf) {
    OpenTestScreen(240, 240);
    SetNewLanguageState(LANGUAGENEW_STATE_DISP);
    PaintScreen(false, [](Graphics& g) {
        // With -1 for both counters the mark keeps its own count. Seventeen drawings are one more
        // than the cycle of 16, so the wrap from 15 to 0 is among them. The two explicit calls
        // show what the arguments do: the fourth decides the height, 8 being in the raised half
        // and 7 not, and the fifth is the frame.
        for (int i = 0; i < 17; i++)
            DrawNewLanguage(g, 10, 20, -1, -1);
        DrawNewLanguage(g, 10, 20, 8, 3);
        DrawNewLanguage(g, 10, 20, 7, 3);
    });
    const auto& marks = device_->newMarks;
    ASSERT_EQ(marks.size(), 19U);
    for (size_t i = 0; i < 17; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(marks[i].x, 9.5F);
        EXPECT_EQ(marks[i].scale, 0.75F);
        EXPECT_EQ(marks[i].y, marks[i].frame < 8 ? 36.0F : 35.0F);
        if (i > 0) {
            EXPECT_EQ(marks[i].frame, (marks[i - 1].frame + 1) % 16);
        }
    }
    EXPECT_EQ(marks[17].frame, 3);
    EXPECT_EQ(marks[17].y, 35.0F);
    EXPECT_EQ(marks[18].y, 36.0F);

    SetNewLanguageState(LANGUAGENEW_STATE_NONE);
    PaintScreen(false, [](Graphics& g) { DrawNewLanguage(g, 10, 20, -1, -1); });
    EXPECT_EQ(marks.size(), 19U);
}

TEST_F(LanguagePackTest, WritesAnOptimisedPackThatLoads) {
    Start(Config::LANGUAGE_JAPANESE);
    String file, own, borrowed;
    // The other pack's record 9 is matched by its Japanese text to the records 11 and 13, and
    // record 12, the same text without its number, is derived from it. MID(#00011,1,-1) takes
    // "Moteur 2" without its last character, which leaves "Moteur " with the blank, and record 13
    // adds its numeral again. The version 205 is written as 2.05.
    MakeLangPackTemplate(true, 205, file, own, borrowed, true);
    EXPECT_EQ(file, "output_fr.csv");
    EXPECT_THAT(own.Utf8(), testing::EndsWith("\"#00001\",\"車\"\n\"#00002\",\"走\"\n\"#00003\",\"\"\"輪\"\"\"\n"
                                              "\"#00005\",\"はい\"\n\"#00006\",\"いいえ\""));
    EXPECT_THAT(borrowed.Utf8(), testing::EndsWith("\"#00011\",\"Moteur 2\"\n\"#00012\",\"=MID(#00011,1,-1)&''\"\n"
                                                   "\"#00013\",\"=MID(#00011,1,-1)&'Ⅱ'\""));
    const LanguagePackInfo info = GetLanguagePackInfo(TextFile(own.Utf8()));
    EXPECT_EQ(info.Version, "2.05");
    EXPECT_EQ(info.Code, "fr");
    EXPECT_EQ(GetLanguagePackInfo(TextFile("@version,beta")).Version, "beta");

    // The two outputs joined by a line break make one valid pack. Importing it proves that the
    // quoting and the formulas written here are read back to the same texts.
    ASSERT_TRUE(Import(own.Utf8() + "\n" + borrowed.Utf8()));
    EXPECT_EQ(TranslateText("輪"), "\"輪\"");
    EXPECT_EQ(Convert("\n1\tEngineⅡ\nEngine\nEngineⅡ"), "\n1\tMoteur 2\nMoteur \nMoteur Ⅱ");
}

// The other pack's name gives the file's suffix before its records are read: a pack that fails to read still has it.
TEST_F(LanguagePackTest, AnOtherPackThatFailsToReadStillNamesTheSuffix) {
    Start(Config::LANGUAGE_JAPANESE);
    Package("language.dat", ArchiveOf({{"other/parts_fr.csv", TextFile("@language,fr\n#9,Moteur 2")},
                                       {"other/language_pack_template_ja.txt", TextFile("x,parts,0-0,機関Ⅱ")}}));
    // The suffix starts as "none" so that the assignment made before the exception can be told
    // from no assignment at all.
    String footer = "none", own, borrowed;
    EXPECT_ANY_THROW(
        OptimizeLanguagePack("@title,t\n\"#00001\",\"車\"", JAPANESE_TEMPLATE, footer, own, borrowed, true));
    EXPECT_EQ(footer, "fr");
}

// The header is looked for before the records are read: a text that is malformed both ways fails for its header.
TEST_F(LanguagePackTest, APackWithoutRecordsFailsForItsHeaderFirst) {
    String footer, own, borrowed;
    // The text lacks a record and also ends in a line without a comma. The message tells which of
    // the two errors came first.
    EXPECT_THAT(
        [&] { OptimizeLanguagePack("\"@title\",\"t\"\nnote", JAPANESE_TEMPLATE, footer, own, borrowed, false); },
        testing::ThrowsMessage<FormatException>(testing::HasSubstr("no texts")));
}

// Without a suffix, a file written from a loaded pack's texts is named by the pack's code.
TEST_F(LanguagePackTest, ALoadedPacksCodeNamesTheWrittenFile) {
    Start(Config::LANGUAGE_ENGLISH);
    // The archive is emptied so that no other pack supplies a suffix and the loaded pack's code is
    // used. Hyphens become underscores and digits are dropped, hence "output_.csv" for the code
    // 12. Record 9 is in no template, so the last pack contributes no text and no suffix.
    Package("language.dat", ArchiveOf({}));
    for (const auto& [pack, name] : {std::pair{"@language,fr-FR\n#1,Voiture", "output_fr_FR.csv"},
                                     {"@language,-FR\n#1,Voiture", "output__FR.csv"},
                                     {"@language,12\n#1,Voiture", "output_.csv"},
                                     {"@language,en-US\n#1,Car", "output.csv"},
                                     {"@language,fr-FR\n#9,Moteur", "output.csv"}}) {
        ASSERT_TRUE(Import(pack)) << pack;
        String file, data;
        MakeLangPackTemplate(false, 205, file, data);
        EXPECT_EQ(file.Utf8(), name) << pack;
    }
}

// An emulated code names the file by its language; one without a language leaves the file to the Japanese suffix.
TEST_F(LanguagePackTest, AnEmulatedLanguageNamesTheWrittenFile) {
    Start(Config::LANGUAGE_JAPANESE);
    Package("language.dat", ArchiveOf({}));
    Config::TESSEL_EDITOR = true;
    for (const auto& [emulated, name] :
         {std::pair{"zh-TW", "output_tc.csv"}, {"pt-BR", "output_pt.csv"}, {"-BR", "output_ja.csv"}}) {
        // The emulated code is changed between calls without a new start, so it is read when the
        // file is written. It is stored among the host's preferences, which are emptied at the
        // end.
        host::preferences::SetString("LANGUAGE_EMULATION", emulated);
        String file, own, borrowed;
        MakeLangPackTemplate(true, 205, file, own, borrowed, false);
        EXPECT_EQ(file, name) << emulated;
    }
    host::preferences::DeleteAll();
}

// The template's line ends may be CR LF; a carriage return inside a text stays in it.
TEST_F(LanguagePackTest, AWrittenTemplateKeepsACarriageReturnInsideItsText) {
    Start(Config::LANGUAGE_JAPANESE);
    Package("language_pack_template_ja.txt", TextFile("1,text,0-1,車\r輪\r\n2,text,1-1,走\r\n"));
    String file, own, borrowed;
    MakeLangPackTemplate(true, 205, file, own, borrowed, false);
    // The template's texts are also written to the data folder, one file for each resource file.
    // Reading that file shows the stored bytes, with the inner carriage return kept and the CR LF
    // at the line ends gone.
    const String raw = JString::New(Storage::Read(Storage::MEDIA_DATAFOLDER, false, "text.txt"));
    EXPECT_THAT(raw.Utf8(), testing::EndsWith("\"#00001\",\"車\r輪\"\n\"#00002\",\"走\""));
}

TEST_F(LanguagePackTest, TheBuiltInPackFallsBackToTheLanguage) {
    Package("QuorvelLibrary.resource.langpack.bytes",
            ArchiveOf({{"ja.csv", TextFile("1,\"はい\"\n2,いいえ\n")}, {"pt.csv", TextFile("\"1\",\"Sim, claro\"")}}));
    // The two files are joined by their numbers, and the Japanese text becomes the key. The region
    // is dropped to find pt.csv; record 2 has no Portuguese text there and is left out. A language
    // without a file gives an empty result.
    EXPECT_THAT(GetBuiltInLanguagePack("pt-BR", true), ElementsAre(testing::Pair("はい", "Sim, claro")));
    EXPECT_THAT(GetBuiltInLanguagePack("vi", true), testing::IsEmpty());

    // Files saved with CR LF line ends give the same texts, without a closing quote left on; a carriage return
    // inside a text is kept.
    Package("QuorvelLibrary.resource.langpack.bytes",
            ArchiveOf({{"ja.csv", TextFile("1,\"はい\"\r\n2,いいえ\r\n3,上\r下\r\n")},
                       {"pt.csv", TextFile("\"1\",\"Sim\"\r\n2,Não\r\n3,\"Cima\rbaixo\"\r\n")}}));
    EXPECT_THAT(GetBuiltInLanguagePack("pt", true),
                testing::UnorderedElementsAre(testing::Pair("はい", "Sim"), testing::Pair("いいえ", "Não"),
                                              testing::Pair("上\r下", "Cima\rbaixo")));

    // A line without a comma, with an index that is no number, or empty before the last line fails the read.
    for (const char* lines : {"x,Sim\n", "Sim\n", "1,Sim\n\n2,Não\n"}) {
        Package("QuorvelLibrary.resource.langpack.bytes",
                ArchiveOf({{"ja.csv", TextFile("1,はい\n")}, {"pt.csv", TextFile(lines)}}));
        EXPECT_THROW(GetBuiltInLanguagePack("pt", true), FormatException) << lines;
    }
    // The texts of Japanese are read first, so that their fault is the one told.
    Package("QuorvelLibrary.resource.langpack.bytes",
            ArchiveOf({{"ja.csv", TextFile("x,はい\n")}, {"pt.csv", TextFile("y,Sim\n")}}));
    EXPECT_THAT([] { GetBuiltInLanguagePack("pt", true); },
                testing::ThrowsMessage<FormatException>(testing::HasSubstr("\"x\"")));
}

TEST_F(LanguagePackTest, HindiBecomesGlyphCodes) {
    Start(Config::LANGUAGE_ENGLISH);
    ASSERT_TRUE(Import("@language,hi-IN"));
    // With the code hi-IN the text stays as it is; only the bare code hi switches the conversion
    // on, which is why the pack is imported a second time.
    EXPECT_EQ(UnicodeToChanakya("कि"), "कि");

    ASSERT_TRUE(Import("@language,hi"));
    const std::pair<const char*, const char*> cases[] = {
        // The short i goes before its letter, and before the whole cluster that the letter ends.
        {"कि", "ç·¤"},
        {"त्कि", "çˆ·¤"},
        {"स्कि", "çē·¤"},
        // The reph goes after the cluster that it stands on.
        {"हर्त", "ãÌü"},
        {"धर्म", "Ï×ü"},
        {"धर्", "Ïü"},
        {"धर् म", "Ï ü×"},
        {"क्त", "ĶÌ"},
        {"क्ष", "ÿæ"},
        {"ड्ढ", "Ģ"},
        {"abc", "abc"},
        {"Race 3: 1'20\"", "Race 3: 1'20\""},
        // Whole words.
        {"आयात", "¥æØæÌ"},
        {"क्षति", "ÿæçÌ"},
        {"हिंदी", "çã´Îè"},
        {"इतिहास", "§çÌãæâ"},
        // A sign with no letter before it leaves the text as it was.
        {"िक", "िक"},
    };
    for (const auto& [text, glyphs] : cases) {
        EXPECT_EQ(UnicodeToChanakya(text), glyphs) << text;
    }
    // A text that is left as it was is not put into the cache either.
    EXPECT_FALSE(chanakyaCacheTable_.contains("िक"));
    // A reph moves over a virama only where a consonant follows it.
    EXPECT_EQ(UnicodeToChanakya("हर्क्,"), "ã·¤ü÷,");
    // Characters from @ to } are moved up by 0xC0, since the font has those glyphs elsewhere: @ is
    // 0x40 and becomes 0x100, and } is 0x7D and becomes 0x13D. The neighbours ? and ~ stay.
    EXPECT_EQ(Language::conv("?@A}~"), "?ĀāĽ~");
}

TEST_F(LanguagePackTest, TheGlyphPairsThatTheFontCannotShowAreSwitchedOff) {
    // The first conversion prepares both tables in place, and they stay so for the rest of the
    // process. The copies have to be taken before that, as they are the only record of the
    // original pairs.
    const auto storedFrom = HINDI_FROM;
    const auto storedTo = HINDI_TO;
    Start(Config::LANGUAGE_ENGLISH);
    ASSERT_TRUE(Import("@language,hi"));
    UnicodeToChanakya("क");

    EXPECT_EQ(std::ranges::count_if(HINDI_FROM, &String::IsNull), 29);
    for (int i = 0; i < HINDI_PAIR_COUNT; i++) {
        EXPECT_EQ(HINDI_FROM[i].IsNull(), HINDI_TO[i].IsNull()) << i;
    }
    // The checks so far hold for prepared tables whenever they were made. Those below compare with
    // the original pairs, which are gone if another test has converted a Hindi text before.
    if (storedFrom[0].IsNull()) GTEST_SKIP() << "an earlier test of this process has prepared the pairs";

    const auto stored = [&](const char* source) {
        const auto at = std::ranges::find(storedFrom, String(source));
        EXPECT_NE(at, storedFrom.end()) << source;
        return static_cast<size_t>(at - storedFrom.begin());
    };
    // The nukta letters typed in two parts only become their precomposed letters, which the font lacks.
    for (int i = 0; i < 12; i++) {
        EXPECT_TRUE(HINDI_FROM[i].IsNull()) << storedFrom[i];
    }
    for (const char* source : {"“", "”", "–", "् ", "्,", "्;", "प्त", "क्"}) {
        EXPECT_TRUE(HINDI_FROM[stored(source)].IsNull()) << source;
    }
    // Six targets are control or formatting codes; only the soft hyphen is shown.
    std::map<String, String> controls;
    for (int i = 0; i < HINDI_PAIR_COUNT; i++) {
        // Matches the control codes 0x80 to 0x9F and the soft hyphen 0xAD, the targets that may
        // have no visible glyph.
        const auto control = [](char16_t c) { return (c >= 0x80 && c <= 0x9F) || c == 0xAD; };
        if (std::ranges::any_of(storedTo[i].Units(), control)) {
            controls[storedFrom[i]] = HINDI_TO[i].IsNull() ? "off" : HINDI_TO[i];
        }
    }
    EXPECT_THAT(controls, testing::UnorderedElementsAre(testing::Pair("\u095E्", "off"), testing::Pair("ख्", "off"),
                                                        testing::Pair("फ्", "off"), testing::Pair("भ्", "off"),
                                                        testing::Pair("म्", "off"), testing::Pair("ऌ", "\u00AD")));
    // The others keep their glyphs, moved where the font has moved them.
    const std::tuple<const char*, const char*, const char*> kept[] = {
        {"ष्ट्र", "cÅþ", "ģÅþ"}, {"ड्ढ", "b", "Ģ"}, {"क", "·¤", "·¤"}, {"्", "÷", "÷"}, {"‘", "Ò", "Ò"}};
    for (const auto& [source, glyphs, moved] : kept) {
        EXPECT_EQ(storedTo[stored(source)], glyphs) << source;
        EXPECT_EQ(HINDI_TO[stored(source)], moved) << source;
    }
}

TEST_F(LanguagePackTest, AHindiTextIsConvertedOnceAndForgottenAfterTwentyOneFramesUnused) {
    Start(Config::LANGUAGE_ENGLISH);
    ASSERT_TRUE(Import("@language,hi"));
    // The cache is a global that other tests fill, so it is emptied first. The stored text is then
    // overwritten by hand: "kept" proves an answer from the cache, and the real glyphs prove a new
    // conversion.
    chanakyaCacheTable_.clear();
    screen_->frame = 100;
    EXPECT_EQ(UnicodeToChanakya("कि"), "ç·¤");
    chanakyaCacheTable_.at("कि").Text = "kept";

    screen_->frame = 101;
    EXPECT_EQ(UnicodeToChanakya("कि"), "kept");
    // Twenty frames unused: a miss sweeps the cache, and the text stays.
    screen_->frame = 121;
    EXPECT_EQ(UnicodeToChanakya("हत"), "ãÌ");
    EXPECT_EQ(UnicodeToChanakya("कि"), "kept");
    // Twenty-one frames unused, but no text has missed since: still there.
    screen_->frame = 142;
    EXPECT_EQ(UnicodeToChanakya("कि"), "kept");
    // Twenty-one frames unused and a miss: gone, and converted anew.
    screen_->frame = 163;
    EXPECT_EQ(UnicodeToChanakya("धर्म"), "Ï×ü");
    EXPECT_FALSE(chanakyaCacheTable_.contains("कि"));
    EXPECT_FALSE(chanakyaCacheTable_.contains("हत"));
    EXPECT_EQ(UnicodeToChanakya("कि"), "ç·¤");
}

TEST(Hindi, ReplaceOnceReplacesTheFirstOccurrenceFromItsStart) {
    struct Case {
        const char* source;
        int begin;
        const char* find;
        const char* replace;
        const char* result;
    };
    // The search begins at the given index and changes one match at most: from 1, the next "ab" is
    // at 2. An index equal to the length is allowed and finds nothing, while one beyond it throws,
    // as 3 does for a text of two characters.
    const Case cases[] = {
        {"abab", 0, "ab", "X", "Xab"}, {"abab", 1, "ab", "X", "abX"}, {"abab", 3, "ab", "X", "abab"},
        {"abab", 4, "b", "X", "abab"}, {"क्कि", 0, "क्", "Ķ", "Ķकि"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplaceOnce(c.source, c.begin, c.find, c.replace), c.result) << c.source << " " << c.begin;
    }
    EXPECT_THROW(ReplaceOnce("ab", 3, "b", "X"), Exception);
}

}  // namespace
}  // namespace test
