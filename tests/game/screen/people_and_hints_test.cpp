/*
 * Paints figures, the front, its fade and its menu arrow onto a test screen and compares pixels,
 * and checks how loading hints are weighed and chosen. The figure tests share a worker built from
 * images of a few letters, so that a result can be written as rows of letters. Much of what is
 * drawn depends on App(), Config, Language and singletons such as GamePad, so a test fills these
 * before it draws. Scope objects put changed state back; locals are destroyed in reverse order, so
 * whatever such an object refers to must be declared before it.
 */
#include "drawing_fixture.h"
#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/text/language.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/hint_data.h"
#include "game/core/records/license_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/resident.h"
#include "game/core/soft_labels.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_front.h"
#include "game/screen/game_pad.h"
#include "game/screen/game_view.h"
#include "game/screen/loading_hints.h"
#include "game/screen/my_form_base.h"
#include "game/staff/touch_guides.h"
#include "support/config_scope.h"

namespace test {
namespace {

using namespace game;
using namespace game::app;

/// A worker of a few pixels: a yellow head, two high, over a body that is red on the left and blue on the right.
class Figures : public ScreenKit {
protected:
    // With the feet at y = 4 the body fills row 3, the head rows 1 and 2, and the cap's white
    // pixel row 0: a capHeight_ of 1 lifts the cap one row above the head, and its clear second
    // row lets the head show.
    Figures() {
        chara->talk_ = -1;
        chara->auraLevel_ = -1;
        chara->useAuraType_ = -1;
        chara->body_ = {0};
        chara->flag_ = Character::FLAG_WORKER;
        chara->capHeight_ = 1;
        App().resHead_->img[0] = ImageOf({"Y", "Y"});
        App().resCaps_->img[10] = ImageOf({"W", "."});
        App().resBody_->img[10] = ImageOf({"RB"});
        for (const int pose : {RESBODY_STAND_L, RESBODY_DRIVE}) {
            AddSeb(App().resBody_, pose, 1, {{{.tex = 10, .y = -1, .w = 2}}, {{.tex = 0, .y = -3, .h = 2}}});
        }
    }

    Ref<Character> chara = Make<Character>();
};

TEST_F(Figures, MirrorAboutTheirFeetAndMayGoWithoutACap) {
    ExpectArt(
        [&](Graphics& g) {
            DrawChara(g, 0, 4, RESBODY_STAND_L, 0, *chara, 0, -1);
            // A figure at x covers columns x and x + 1, its mirror image x - 2 and x - 1: drawn at
            // 5, the body falls on columns 3 and 4 with its blue half first, and the one-pixel
            // head on column 4.
            DrawChara(g, 5, 4, RESBODY_STAND_L, 0, *chara, PaintChara::FLAG_MIRROR, -1);
            DrawChara(g, 6, 4, RESBODY_STAND_L, 0, *chara, PaintChara::FLAG_NO_CAP, -1);
        },
        {"W...W...", "Y...Y.Y.", "Y...Y.Y.", "RB.BR.RB"});
}

TEST_F(Figures, AreCroppedToTheCockpitAlsoInALocalFrame) {
    const Ref<CarData> model = AddBody({});
    model->sebId_ = 0;
    model->waisted_ = 0;
    AddSeb(App().resVehicle_, 0, 1, {{{.tex = -10, .x = 1, .w = 2, .h = 2}}, {{.tex = 31, .x = 1, .y = 2, .w = 2}}});
    const PaintCar car(model, 0, 0, 0, false, 0, 0, 0, 0);
    const PaintChara driver(chara, RESBODY_DRIVE, -1, 0, -1);
    // Of the driver just the two rows of the head are seen, in column 1; neither the white cap nor
    // the red and blue body may show.
    ExpectArt(
        [&](Graphics& g) {
            DrawCar(g, 0, 0, car, driver, 0, ALL_LAYERS);
            // A zoom of 1 keeps the size and moves the origin to column 3, so the second head
            // belongs in column 1 + 3 = 4. A crop taken in screen coordinates, not local ones,
            // would cut it away.
            const ScopedZoom zoom(g, 3, 0, 1);
            DrawCar(g, 0, 0, car, driver, 0, ALL_LAYERS);
        },
        {".Y..Y.", ".Y..Y.", "......"});
}

/// Only a head cell that lies wholly in the turning heads' corner of the sheet turns.
TEST_F(Figures, TurnOnlyTheHeadsInTheCornerOfTheirSheet) {
    std::string row(160, '.');
    row[0] = 'Y';
    row[32] = 'G';
    row[127] = 'R';
    row[128] = 'B';
    App().resHead_->img[0] = ImageOf({row, row});
    // As 1 lifts the cap by one row, -100 drops it far below the head and out of the rows compared
    // here.
    chara->capHeight_ = -100;
    AddSeb(App().resBody_, RESBODY_BUSTUP, 1, {{{.tex = 0, .y = -2, .h = 2}}});
    AddSeb(App().resBody_, RESBODY_W_HEAD, 1, {{{.tex = 0, .y = -2, .u = 127, .w = 2, .h = 2}}});
    // Turning by 1 reads the head 32 columns further along the sheet, so the cell at column 0
    // comes out green. The cell at column 127 is two wide and reaches column 128, past the corner,
    // so it keeps its red and blue. With -1 nothing turns and column 0 stays yellow.
    ExpectArt(
        [&](Graphics& g) {
            DrawChara(g, 0, 2, RESBODY_BUSTUP, 0, *chara, 0, 1);
            DrawChara(g, 2, 2, RESBODY_W_HEAD, 0, *chara, 0, 1);
            DrawChara(g, 5, 2, RESBODY_BUSTUP, 0, *chara, 0, -1);
        },
        {"G.RB.Y", "G.RB.Y"});
}

// The seated aura hangs from the frame's first head piece, even one whose texture draws nothing.
TEST_F(Figures, SitTheirAuraAtTheFirstHeadPieceOfTheFrame) {
    chara->auraLevel_ = 0;
    App().resCom_->img[0] = ImageOf({"W"});
    AddSeb(App().resCom_, RESCOM_AURA, 12,
           {{{.frame = 10, .tex = 0, .x = -15, .y = -22}, {.frame = 11, .tex = 0, .x = -15, .y = -22}}});
    // The first head piece is at (3, -1), so with the feet at (0, 4) it lies at column 3, row 3.
    // The aura sprite's -15 and -22 cancel the distance at which the aura hangs, which puts its
    // white pixel on that very spot. Hung from the visible head it would be in column 0, row 1.
    // The other W, at the top, is the cap.
    AddSeb(App().resBody_, RESBODY_DRIVE, 1,
           {{{.tex = -1, .x = 3, .y = -1}}, {{.tex = 10, .y = -1, .w = 2}}, {{.tex = 0, .y = -3, .h = 2}}});
    ExpectArt([&](Graphics& g) { DrawChara(g, 0, 4, RESBODY_DRIVE, 0, *chara, 0, -1); },
              {"W...", "Y...", "Y...", "RB.W"});
}

// A resident's face takes its own picture; a fill of the animation and a layer without a key at the frame draw
// nothing and leave the rest of the figure drawn.
TEST_F(Figures, ResidentsDrawTheirFaceAndTheFixedPartsOfTheirFrame) {
    App().resResident_ = Make<ResourceManager>();
    App().resResident_->img = Array<Ref<Image>>(8);
    App().resResident_->seb = Array<Ref<Seb>>(8);
    App().resResident_->img[1] = ImageOf({"R"});
    App().resResident_->img[5] = ImageOf({"Y"});
    // Texture 0 stands for the face and is replaced by picture 5, yellow; texture 1 is taken as it
    // is, red. The fill at column 2 and the key of frame 1 at column 3 must leave their columns
    // empty in frame 0.
    AddSeb(App().resResident_, RESRESIDENT_TALK, 2,
           {{{.tex = Sprite::TEXID_FRECT, .x = 2, .color = 0xffffff}},
            {{.tex = 0}},
            {{.tex = 1, .x = 1}},
            {{.frame = 1, .tex = 1, .x = 3}}});
    // With talk_ set, DrawChara draws the resident in place of the standing worker it is asked
    // for, so both calls give the same two pixels.
    chara->talk_ = 5;
    ExpectArt(
        [&](Graphics& g) {
            DrawResident(g, 0, 0, RESRESIDENT_TALK, 0, 5);
            DrawChara(g, 4, 0, RESBODY_STAND_L, 0, *chara, 0, -1);
        },
        {"YR..YR.."});
}

TEST(BodySheets, AreNamedByGenderAndColourAndTheLoaderAddsTheExtension) {
    EXPECT_EQ(GetBodyFile(0, Character::GENDER_MALE), "bodym_red");
    EXPECT_EQ(GetBodyFile(8, 1), "bodyf_nav");
}

TEST_F(ScreenKit, AForcedHintBeatsAPriorityOneWhichBeatsTheRest) {
    // The hints made here have the same ratio, so which of them wins can depend on force_ and
    // flag_ alone.
    const auto found = [](int force, int64_t flag) {
        const Ref<HintData> hint = Make<HintData>();
        hint->state_ = HintData::STATE_FINDED;
        hint->ratio_ = 100;
        hint->force_ = force;
        hint->flag_ = flag;
        return hint;
    };
    const Ref<HintData> plain = found(-1, 0);
    const Ref<HintData> priority = found(-1, HintData::FLAG_PRIORITY);
    // A forced hint is due at a certain count of choices: the saved count plus one makes this one
    // win the first call, and in the second the priority hint gets its turn.
    const Ref<HintData> forced = found(SaveInt(SAVEI_HINT_COUNT) + 1, 0);
    // The null entry and the last hint, which is left in its initial state, must be passed over.
    App().hintData_ = {plain, nullptr, priority, forced, Make<HintData>()};

    ChooseLoadingHint(true);
    EXPECT_EQ(App().loadingHint_, forced);
    ChooseLoadingHint(true);
    EXPECT_EQ(App().loadingHint_, priority);
    // The plain hint has lost both choices, whereas the priority hint has just won and stands at 0
    // again.
    EXPECT_EQ(plain->notCount_, 2);
    EXPECT_EQ(priority->notCount_, 0);

    App().hintData_ = {found(99, 0)};
    ChooseLoadingHint(true);
    EXPECT_FALSE(App().loadingHint_) << "its turn has not come";
}

TEST_F(ScreenKit, AHintChoiceThatFailsIsSwallowedAndLeavesNoHint) {
    const Ref<HintData> hint = Make<HintData>();
    hint->state_ = HintData::STATE_FINDED;
    App().hintData_ = {hint};
    // An earlier hint is in place beforehand, so the last check proves that a failed choice clears
    // it.
    App().loadingHint_ = hint;
    const Ref<Property> save = App().save_;
    // Set up before the save is taken away, so the save comes back however the test ends.
    const Finally restore([&] { App().save_ = save; });
    App().save_ = nullptr;
    EXPECT_NO_THROW(ChooseLoadingHint(true));
    EXPECT_FALSE(App().loadingHint_);
}

TEST_F(ScreenKit, TheFrontDrawsNothingBeforeTheSystemSaveIsRead) {
    struct IdleApplication : IApplication {
        void OnUpdate() override {}
        void OnDraw() override {}
    };
    IApplication::Init(Make<IdleApplication>());
    const Finally noApplication([] { IApplication::Init(nullptr); });
    App().sysSave_ = nullptr;
    App().save_ = nullptr;
    // Declared after noApplication, the front is destroyed while the idle application is still
    // installed.
    GameFront front;
    PaintScreen(false, [&](Graphics& g) { EXPECT_NO_THROW(front.Draw(g)); });
}

/// A fade darkens the whole front over its length, whatever the front's scale, and only once a game is under way.
TEST_F(ScreenKit, AFadeDrawsLengthPlusOneFramesOverTheWholeFront) {
    struct IdleApplication : IApplication {
        void OnUpdate() override {}
        void OnDraw() override {}
    };
    IApplication::Init(Make<IdleApplication>());
    const Finally noApplication([] {
        FormManager::DestroyInstance();
        IApplication::Init(nullptr);
    });
    // The pad is a singleton whose mode outlives the test, so the old mode is kept and put back.
    const int padMode = GamePad::GetInstance().GetMode();
    const Finally restorePad([&] { GamePad::GetInstance().SetMode(padMode); });
    GamePad::GetInstance().SetMode(GamePad::MODE_HIDE);
    GameFront front;
    front.SetSize(240, 240);
    // At 200 percent the front's 240 pixels are 120 units. A fade sized in units but painted in
    // pixels would end at 120 and miss the pixel read at 235.
    front.SetScaleRatio(200);

    // The grey that a fade leaves over white, read at the far corner of the front.
    const auto drawn = [&] {
        // Each call is one Draw and moves a running fade on by one frame, so the number and order
        // of the calls below matter.
        PaintScreen(false, [&](Graphics& g) {
            g.FillRect(0, 0, 240, 240, Graphics::WHITE);
            front.Draw(g);
        });
        return static_cast<int>(ScreenPixel(235, 235) & 0xFF);
    };

    const Ref<MyFormBase> title = Make<MyFormBase>(FORMID_TITLE);
    FormManager::GetInstance().Push(title);
    front.SetFade(GameFront::Fade::Out, 5);
    EXPECT_EQ(drawn(), 255) << "the title screen neither draws a fade nor runs it";
    FormManager::GetInstance().Pop(title);
    FormManager::GetInstance().ExecuteInitAndFinish();
    // Replaces the fade of length 5 that the title screen left waiting.
    front.SetFade(GameFront::Fade::Out, 0);
    EXPECT_EQ(drawn(), 0) << "a front with no form at all but a game runs its fade";
    FormManager::GetInstance().Push(Make<MyFormBase>(FORMID_ROOM));

    // A fade of length 5 takes 6 frames in steps of 255 / 5 = 51, so frame 2 of a fade in, counted
    // from 0, has the grey 102. The tolerance of 2 leaves room for rounding in the blend.
    for (const auto& [fade, greys] : {std::pair{GameFront::Fade::In, std::vector{0, 51, 102, 153, 204, 255}},
                                      std::pair{GameFront::Fade::Out, std::vector{255, 204, 153, 102, 51, 0}}}) {
        front.SetFade(fade, 5);
        for (const int grey : greys) {
            EXPECT_NEAR(drawn(), grey, 2) << "fade " << static_cast<int>(fade);
        }
        EXPECT_EQ(front.fadeMode_, GameFront::Fade::None);
        // Once the fade is over nothing is laid over the white, even after a fade out that ended
        // in black.
        EXPECT_EQ(drawn(), 255);
    }
    front.SetFade(GameFront::Fade::Out, 0);
    EXPECT_EQ(drawn(), 0) << "a fade of no length draws its end at once";
    EXPECT_EQ(front.fadeMode_, GameFront::Fade::None);
}

TEST_F(ScreenKit, TheMenuKeyPointsIntoTheMenuOnlyWhereItsLabelIsItsTranslation) {
    const ConfigScope config;
    const Finally reset([] { Language::InitStaticFields(); });
    for (const int language : {Config::LANGUAGE_JAPANESE, Config::LANGUAGE_ENGLISH}) {
        Config::TRANSLATE = true;
        Config::LANGUAGE = language;
        Language::InitStaticFields();
        // The table turns the menu label into "Menu" while softLabels_ keeps the Japanese text, so
        // the two differ in English; in Japanese the label is its own translation.
        if (language == Config::LANGUAGE_ENGLISH) Language::SetTextTable({{"メニュー", "Menu"}});
        // A new grid in each pass drops the guide set in the pass before, which the first check
        // relies on.
        App().touchGuide_ = MakeGrid<int>(TGUIDE_END, TGUIDEPARAM_END);
        Canvas::GetInstance().SetSoftLabel(Canvas::SOFT_KEY_2, softLabels_[SOFT_MENU]);
        EXPECT_FALSE(GameFront::PointsIntoMenu()) << "no guide yet";

        SetTouchGuide(TGUIDE_FUEL_PUMP);
        EXPECT_EQ(GameFront::PointsIntoMenu(), language == Config::LANGUAGE_JAPANESE)
            << "the stored label is the translation only in Japanese; language " << language;
        Canvas::GetInstance().SetSoftLabel(Canvas::SOFT_KEY_2, softLabels_[SOFT_MODORU]);
        EXPECT_FALSE(GameFront::PointsIntoMenu()) << "another key";

        // So the quit key of the title screen keeps its long press in every language.
        if (language == Config::LANGUAGE_ENGLISH) Language::SetTextTable({{"終了", "Quit"}});
        // Unlike PointsIntoMenu, IsRightLabel has to recognise the key in English too, although
        // the table now translates its label.
        Canvas::GetInstance().SetSoftLabel(Canvas::SOFT_KEY_2, softLabels_[SOFT_SYURYOU]);
        EXPECT_TRUE(GamePad::IsRightLabel(SOFT_SYURYOU)) << "language " << language;
        EXPECT_FALSE(GamePad::IsRightLabel(SOFT_MODORU));
    }
}

/// The arrow beside the menu key keeps its place on the surface at any scale; only its picture grows.
TEST_F(ScreenKit, TheMenuGuideArrowStaysBesideTheMenuKeyAtTwiceTheSize) {
    struct IdleApplication : IApplication {
        void OnUpdate() override {}
        void OnDraw() override {}
    };
    IApplication::Init(Make<IdleApplication>());
    const ConfigScope config;
    GameView& view = GameView::GetInstance();
    GamePad& pad = GamePad::GetInstance();
    const float viewScale = view.GetScaleRatio();
    const float padScale = pad.GetScaleRatio();
    const int padMode = pad.GetMode();
    const Finally restore([&] {
        view.SetScaleRatio(viewScale);
        pad.SetScaleRatio(padScale);
        pad.SetMode(padMode);
        Language::InitStaticFields();
        FormManager::DestroyInstance();
        IApplication::Init(nullptr);
    });
    Config::TRANSLATE = true;
    Config::LANGUAGE = Config::LANGUAGE_JAPANESE;
    Language::InitStaticFields();
    App().touchGuide_ = MakeGrid<int>(TGUIDE_END, TGUIDEPARAM_END);
    SetTouchGuide(TGUIDE_FUEL_PUMP);
    Canvas::GetInstance().SetSoftLabel(Canvas::SOFT_KEY_2, softLabels_[SOFT_MENU]);
    App().characters_ = Array<Ref<Character>>(0);
    App().entryData_ = Table<EntryData>(0);
    App().licenseData_ = Table<LicenseData>(0);
    App().resCom_->img[0] = ImageOf({"R"});
    // The key is in frame 2 alone, so the arrow shows up only if that frame is drawn.
    AddSeb(App().resCom_, RESCOM_TOUCH_GUIDE, 3, {{{.frame = 2, .tex = 0}}});

    view.SetScaleRatio(200);
    view.SetLocation(0, 0);
    view.SetSize(240, 100);
    pad.SetScaleRatio(100);
    pad.SetMode(GamePad::MODE_PLAIN);
    GameFront front;
    front.SetSize(240, 240);
    PaintScreen(false, [&](Graphics& g) { front.Draw(g); });

    // 43 pixels of the pad left of the right edge, 15 below the view, the picture of one unit drawn two pixels wide.
    const auto red = [](int x, int y) {
        return static_cast<int>(ScreenPixel(x, y)) == (Graphics::RED | Graphics::BLACK);
    };
    // The arrow starts at column 240 - 43 = 197 and row 100 + 15 = 115 and covers 2 x 2 pixels.
    // Had the distances been doubled along with the picture, it would start at (154, 130).
    EXPECT_TRUE(red(197, 115) && red(198, 116));
    EXPECT_FALSE(red(196, 115) || red(199, 115) || red(197, 114) || red(197, 117));
}

TEST_F(ScreenKit, AJapaneseOnlyHintHasNoWeightInAnotherLanguage) {
    const ConfigScope config;
    const Finally reset([] { Language::InitStaticFields(); });
    // id, text, ratio, force, condition, flags
    const String line = "7\tHint\t40\t-1\t\t3";
    for (const auto& [language, ratio] : {std::pair{Config::LANGUAGE_JAPANESE, 40}, {Config::LANGUAGE_ENGLISH, 0}}) {
        Config::LANGUAGE = language;
        Language::InitStaticFields();
        // The weight is settled while the line is parsed, so the language must be set first and
        // each language needs a hint of its own. Flags of 3 include the priority bit, which is
        // kept even where the ratio drops from 40 to 0.
        const HintData hint(line);
        EXPECT_EQ(hint.ratio_, ratio) << "language " << language;
        EXPECT_TRUE(hint.Check(HintData::FLAG_PRIORITY));
        EXPECT_EQ(hint.force_, -1);
    }
}

}  // namespace
}  // namespace test
