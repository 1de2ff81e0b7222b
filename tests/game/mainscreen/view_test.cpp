/*
 * Runs the main screen, its windows and its scene builder on a small tile map, then checks the
 * state they leave behind. BaseView opens the map and owns the form; the tests feed it touches or
 * key presses, call window hooks or scene functions directly, and read back fields, scene records
 * or error markers. Keys, open forms, application tables and save values are shared global state,
 * so a test sets what it depends on first. Scene tests clear the z-sorted lists, insert, and only
 * then read by index. The last test needs no base and steps one animation counter.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/sound_base.h"
#include "framework/app/touch_event.h"
#include "framework/render/offscreen.h"
#include "game/base/build_info.h"
#include "game/base/build_palette.h"
#include "game/base/map_fixture.h"
#include "game/base/rooms.h"
#include "game/base/scene_list.h"
#include "game/core/building.h"
#include "game/core/game_flags.h"
#include "game/core/human.h"
#include "game/core/map_chip.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/rank_bonus_data.h"
#include "game/core/records/technology_data.h"
#include "game/core/resources/game.h"
#include "game/core/resources/sound.h"
#include "game/core/soft_labels.h"
#include "game/core/util_geometry.h"
#include "game/mainscreen/state_steps.h"
#include "game/mainscreen/view_layers.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_form.h"
#include "game/screen/game_view.h"
#include "game/screen/popup_panel.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_registry.h"
#include "support/game_state.h"
#include "support/gl_test.h"

namespace game {
namespace {

// Fills the RESSOUND_SPEED_UP slot in tests that reach a speed-up or a laboratory start, so that
// there is a sound object to call there without any audio output.
class SilentSound : public SoundBase {
public:
    SilentSound() : SoundBase(nullptr, 0, 0) {}
    void Play(int, bool) override {}
    void SetVolume(int, bool) override {}
    void Stop() override {}
};

// Does no work per frame; it exists so that there is a current application while a test runs,
// which the information window test asks for by GetCurrentApp.
class IdleApplication : public IApplication {
    void OnUpdate() override {}
    void OnDraw() override {}
};

/// The main screen over an empty base that scrolls far in every direction.
class BaseView : public MapTest {
protected:
    // The form member is already constructed when this body runs, since member initializers come
    // first. The map, in contrast, is only touched after OpenBase, because mapFactory_ is
    // dereferenced below.
    BaseView() {
        IApplication::Init(Make<IdleApplication>());
        // Each character is one cell, x counted across and y down from zero. F is therefore at (1,
        // 3) and T at (3, 2), and the digits form the border; tests that build by coordinates or
        // list expected cells depend on this drawing.
        OpenBase({
            "522227",  //
            "3....1",  //
            "3..T.1",  //
            "3F.w.1",  //
            "622G28",
        });
        Map& map = *App().mapFactory_;
        // A 5000 by 5000 view area starting at 0 leaves room for the camera positions near 1000
        // that the tests use, so only the edge at 0 is ever met on purpose.
        map.viewX_ = map.viewY_ = 0;
        map.viewW_ = map.viewH_ = 5000;
        form->state_ = GameForm::STATE_MAIN;
        // Both scale fields start at 100 together: the pinch test adds its spreads from there, and
        // the camera tests compare whole pixels without zoom.
        form->scale_ = form->pinchScaleValue_ = 100;
    }

    // These singletons outlive a test, so they are dropped here for the next one to start without
    // leftover forms, keys or application. The body runs before the form member itself is
    // released.
    ~BaseView() override {
        FormManager::DestroyInstance();
        Canvas::instance_ = nullptr;
        IApplication::Init(nullptr);
    }

    // The type goes in twice, as an argument and inside the event, and both must agree. A pinch
    // carries its change of spread; other touches leave it at 0.
    void Touch(int type, int pinch = 0) {
        TouchEvent e(type, nullptr);
        e.pinch = pinch;
        form->OnTouchCamera(type, 0, e);
    }

    // Finds the init and update functions registered for the window's type_, so a test can run one
    // step of a window by itself, without a whole frame of the form manager.
    static const auto& HooksOf(const SubForm& window) {
        return WindowRegistry::GetInstance().GetWindow(window.type_).hooks;
    }

    /// Presses `key` and the right soft key, which shows "back", together for one update of `window`; true when it
    /// has closed and opened one window above, as both presses do.
    static bool BothActed(SubForm& window, int key) {
        Canvas& canvas = Canvas::GetInstance();
        FormManager& forms = FormManager::GetInstance();
        // Taken while the window under test is already pushed, so the count includes it; callers
        // must push it before calling.
        const int before = forms.GetFormsNum();
        canvas.KeyClick(key);
        canvas.KeyClick(Canvas::KEY_SOFT2);
        // Both clicks are queued before this one call, so the update sees them in the same key
        // state. The second call, after the update, has no new click and keeps the presses from
        // reaching a later update.
        canvas.DecideKeyState();
        HooksOf(window).update(window);
        canvas.DecideKeyState();
        // Closing marks the window unusable but does not yet lower the count, so with 1 form
        // before, a close plus one new window reads as 2. The result must be taken before the
        // forms are removed below, which would change both values.
        const bool both = !window.CheckUsable() && forms.GetFormsNum() == before + 1;
        forms.RemoveAllForms();
        forms.ExecuteInitAndFinish();
        return both;
    }

    // Made for each test but not pushed to the form manager; tests that need it there push it
    // themselves.
    Ref<GameForm> form = Make<GameForm>();
};

TEST_F(BaseView, APinchRestsAtFullSizeAndStopsAtDouble) {
    // The steps build on each other, so their order matters. The figures fit a running total from
    // 100 that rests between 100 and 140: 139 shows 100, 150 shows 110, 650 is held at 240 and
    // shows 200, then 140 shows 100 and 90 shows 90.
    const Int2 steps[] = {{39, 100}, {11, 110}, {500, 200}, {-100, 100}, {-50, 90}};
    for (const auto& [spread, scale] : steps) {
        Touch(TouchEvent::TYPE_PINCH, spread);
        EXPECT_EQ(form->scale_, scale) << spread;
    }
}

TEST_F(BaseView, AFlungViewCoastsToRestAndKeepsToTheMap) {
    form->SetCameraPosition(1000, 10);
    // The third component moves the camera along y. Starting at y 10 with -30 it runs into the
    // edge at 0, while x has room to coast 88 pixels, from 1000 to 1088.
    form->touchCameraSpeed_ = Vector3D(30, 0, -30);
    for (int tick = 0; tick < 20; tick++) {
        form->MoveCursor(false);
    }
    // A false return means the camera no longer moves; the twenty ticks before must have been
    // enough to use up the speed.
    EXPECT_FALSE(form->MoveCursor(false));
    EXPECT_EQ(form->camX_, 1088);
    EXPECT_EQ(form->camY_, 0);
}

TEST_F(BaseView, AResizedWindowKeepsTheViewsCentreAndTheSoftKeysKeepItsCorner) {
    // Each round trip of a window that grows and shrinks back must leave the camera where it was, odd sizes included.
    GameView& view = GameView::GetInstance();
    // Odd sizes are where halves get lost. With a game height of 351 and the camera at 1000 the
    // centre is 1000 + 175 = 1175; at 400 the camera is 1175 - 200 = 975, and back at 351 it is
    // 1175 - 175 = 1000 again. Halving the difference of 49 instead could drift on each trip.
    const std::pair<Int2, Int2> sizes[] = {
        {{240, 351}, {240, 400}}, {{240, 350}, {240, 400}}, {{240, 351}, {240, 401}}, {{240, 351}, {361, 520}}};
    for (const auto& [small, large] : sizes) {
        test::OpenTestScreen(small[0], small[1]);
        view.SetSize(small[0], small[1]);
        form->SetCameraPosition(1000, 1000);
        form->KeepViewCentre();
        // Three trips rather than one, because a rounding error of a single pixel may only show,
        // or add up, when the trip is repeated.
        for (int trip = 0; trip < 3; trip++) {
            test::OpenTestScreen(large[0], large[1]);
            view.SetSize(large[0], large[1]);
            form->KeepViewCentre();
            EXPECT_EQ(form->camX_ + form->GetGameWidth() / 2, SaveInt(SAVEI_CURSOR_X)) << large[0] << " " << trip;
            EXPECT_EQ(form->camY_ + form->GetGameHeight() / 2, SaveInt(SAVEI_CURSOR_Y)) << large[1] << " " << trip;
            test::OpenTestScreen(small[0], small[1]);
            view.SetSize(small[0], small[1]);
            form->KeepViewCentre();
            EXPECT_EQ(form->camX_, 1000) << large[0] << "x" << large[1] << " " << trip;
            EXPECT_EQ(form->camY_, 1000) << large[0] << "x" << large[1] << " " << trip;
        }
    }

    // On the way back from a race the soft keys hide, so the base opens in a taller view, centred on its cursor;
    // when the keys come back the view shrinks under a camera that stays put.
    view.SetSize(240, 351);
    form->SetCameraPosition(1000, 1000);
    // Only the view changes size from here on; the test screen stays at the 240 by 351 of the last
    // trip. That is what sets this case apart from a resized window, and why the camera must not
    // be moved to keep the centre.
    view.SetSize(240, 400);
    form->SetCursor(SaveInt(SAVEI_CURSOR_X), SaveInt(SAVEI_CURSOR_Y));
    const Int2 tall{form->camX_, form->camY_};
    view.SetSize(240, 351);
    form->KeepViewCentre();
    EXPECT_EQ((Int2{form->camX_, form->camY_}), tall);
    test::OpenTestScreen(240, 240);
}

TEST_F(BaseView, AClickOnAChipWithoutAFacilityOpensNothing) {
    // Cell (1, 1) is bare floor. The chip is stored by hand as the one under the finger, and the
    // click must both forget it and leave the number of forms as it was.
    form->selectTouchObject_ = App().mapFactory_->GetTopChip(1, 1);
    const int before = FormManager::GetInstance().GetFormsNum();
    Touch(TouchEvent::TYPE_CLICK);
    EXPECT_FALSE(form->selectTouchObject_);
    EXPECT_EQ(FormManager::GetInstance().GetFormsNum(), before);
}

TEST_F(BaseView, EmptyListsIgnoreDecide) {
    // With no technologies and no buildings, both lists have no row at all, not even the row 0
    // that a fresh selection would point at.
    App().technologyData_ = Table<TechnologyData>(0);
    App().mapFactory_->buildings_.Clear();
    for (const int type : {TYPE_BUILD_LIST, TYPE_TECHNOLOGY}) {
        const Ref<SubForm> list = Make<SubForm>(type);
        HooksOf(*list).init(*list);
        Canvas::GetInstance().KeyClickImmediate(Canvas::KEY_SELECT);
        EXPECT_TRUE(HooksOf(*list).update(*list)) << type;
        EXPECT_FALSE(list->dialog_) << type;
    }
}

TEST_F(BaseView, ThePaletteSortsItsTabsPlacesItsToolsAndWalksAThreeRowGrid) {
    using M = ChipModel;
    // Clears the state of every model in the catalogue first, so that only the five defined below
    // can show up. The table may have empty slots, hence the null check.
    for (const Ref<ChipModel>& model : App().chipModels_) {
        if (model) model->state_ = 0;
    }
    // Found scenery of sort 30, 10, 10 and 20, and one unfound.
    const int sorts[] = {30, 10, 10, 20, 0};
    for (int index = 0; index < 5; index++) {
        // Model 304 has the lowest sort but stays unfound, so it would come first if the palette
        // forgot to filter. Models 301 and 302 share sort 10, which shows whether ties keep their
        // order.
        Define(300 + index, M::FLAG_BUILD_ENABLE).sort_ = sorts[index];
        App().chipModels_[300 + index]->state_ = index < 4 ? M::STATE_FINDED : 0;
    }
    // Builds a fresh palette with relocation allowed or not and returns it with the entries of its
    // first tab. The flag is set before init, because that is when the tab is filled.
    const auto palette = [this](bool relocation) {
        relocation ? app::On(app::FLAG_REPLACE) : app::Off(app::FLAG_REPLACE);
        const Ref<SubForm> window = Make<SubForm>(TYPE_BUILD);
        HooksOf(*window).init(*window);
        std::vector<int> tab;
        // An entry of one value stands for itself, while a longer one carries its number at index
        // 1; the tab is flattened to these numbers for comparison.
        for (const Array<int>& entry : window->State<BuildPalette>().buildList_[0]) {
            tab.push_back(entry.Length() == 1 ? entry[0] : entry[1]);
        }
        return std::pair{window, tab};
    };
    // By sort the models run 301, 302, 303, 300. The negative entries are tools put at fixed
    // places, -1 at index 1 and -2 at index 3. Without relocation -2 drops out and the rest moves
    // up, leaving five entries.
    EXPECT_EQ(palette(true).second, (std::vector{301, -1, 302, -2, 303, 300}));
    const auto [window, tab] = palette(false);
    EXPECT_EQ(tab, (std::vector{301, -1, 302, 303, 300}));

    window->frame_ = 3;
    // Sends one key through one update and returns the tab and the cell. Each call continues from
    // where the previous one ended, so the checks below form a single walk and cannot be
    // reordered.
    const auto press = [&](int key) {
        Canvas::GetInstance().KeyClick(key);
        Canvas::GetInstance().DecideKeyState();
        HooksOf(*window).update(*window);
        Canvas::GetInstance().DecideKeyState();
        return std::pair{window->buildCategory_, window->select_};
    };
    // Five entries still make three rows: up from the top row lands on the bottom one, empty or not.
    EXPECT_EQ(press(Canvas::KEY_UP), std::pair(0, 4));
    // Cells are numbered row * 2 + column. From cell 0, up wraps to row 2, cell 4, and right gives
    // cell 5, which is empty as the five entries fill 0 to 4. Decide on it must open no dialog.
    EXPECT_EQ(press(Canvas::KEY_RIGHT), std::pair(0, 5));
    EXPECT_EQ(press(Canvas::KEY_SELECT), std::pair(0, 5));
    EXPECT_FALSE(window->dialog_);
    EXPECT_EQ(press(Canvas::KEY_DOWN), std::pair(0, 1));
    EXPECT_EQ(press(Canvas::KEY_UP), std::pair(0, 5));
    // Right from the right-hand column moves to the next tab and to its top row, so cell 5 of tab
    // 0 leads to cell 0 of tab 1.
    EXPECT_EQ(press(Canvas::KEY_RIGHT), std::pair(1, 0));
    // An empty tab too.
    EXPECT_EQ(press(Canvas::KEY_UP), std::pair(1, 4));
    EXPECT_EQ(press(Canvas::KEY_DOWN), std::pair(1, 0));
    // Left from the left-hand column goes to the previous tab and enters it by its right-hand
    // column, cell 1. From tab 0 it wraps round to tab 2, the last one.
    EXPECT_EQ(press(Canvas::KEY_LEFT), std::pair(0, 1));
    EXPECT_EQ(press(Canvas::KEY_LEFT), std::pair(0, 0));
    EXPECT_EQ(press(Canvas::KEY_LEFT), std::pair(2, 1));
    // Left and right in one update: each step in turn, so the right-hand cell is left and taken again.
    Canvas::GetInstance().KeyClick(Canvas::KEY_LEFT);
    EXPECT_EQ(press(Canvas::KEY_RIGHT), std::pair(2, 1));
}

TEST_F(BaseView, ThePaletteTakesEveryPressOfOneUpdate) {
    using M = ChipModel;
    for (const Ref<ChipModel>& model : App().chipModels_) {
        if (model) model->state_ = 0;
    }
    M& pricey = Define(300, M::FLAG_BUILD_ENABLE);
    pricey.state_ = M::STATE_FINDED;
    // AddMoney with 0 is used to read the balance. A price one above it makes the model visible
    // but just out of reach, so that decide leads to the offer for the shortage and not to
    // placing.
    pricey.buildCost_ = static_cast<int>(app::AddMoney(0, false) + 1);
    Canvas& canvas = Canvas::GetInstance();
    // The labels belong to the shared canvas, so they are emptied when the test's scope ends, on
    // every way out.
    const Finally clear([&] {
        canvas.SetSoftLabel(Canvas::SOFT_KEY_1, "");
        canvas.SetSoftLabel(Canvas::SOFT_KEY_2, "");
    });
    canvas.SetSoftLabel(Canvas::SOFT_KEY_1, app::softLabels_[SOFT_SYOUSAI]);
    canvas.SetSoftLabel(Canvas::SOFT_KEY_2, app::softLabels_[SOFT_MODORU]);
    // Decide (the shortage offer) or details, and back, in one update.
    for (const int key : {Canvas::KEY_SELECT, Canvas::KEY_SOFT1}) {
        // A new window for each key, because the one before has been closed and removed by
        // BothActed.
        const Ref<SubForm> window = Make<SubForm>(TYPE_BUILD);
        FormManager::GetInstance().Push(window);
        HooksOf(*window).init(*window);
        window->frame_ = 3;
        EXPECT_TRUE(BothActed(*window, key)) << key;
    }
}

// Covers three ways to open a window above this one while also going back: a running construction,
// an upgrade, and a model that is browsed but cannot be paid for.
TEST_F(BaseView, TheInformationWindowTakesEveryPressOfOneUpdate) {
    constexpr int MILL = 300;
    Define(MILL, ChipModel::FLAG_BUILDING, {{COL_SPACE, "-1"}});
    const Ref<Building> mill = Cast<MapChipF>(App().mapFactory_->Build(MILL, 1, 1, nullptr, true))->GetBuilding();
    mill->model_->buildTime_ = 3'600'000;
    IApplication::GetCurrentApp().OnApplicationFocus(true);
    Canvas& canvas = Canvas::GetInstance();
    const Finally clear([&] { canvas.SetSoftLabel(Canvas::SOFT_KEY_2, ""); });
    canvas.SetSoftLabel(Canvas::SOFT_KEY_2, app::softLabels_[SOFT_MODORU]);
    // A skip offered by decide or by the upgrade badge, and back, in one update.
    for (const int key : {Canvas::KEY_SELECT, Canvas::KEY_USER1}) {
        // Resets what the previous round left on the shared mill. For KEY_SELECT construction is
        // then started, and for KEY_USER1 only the upgrade flag is set, so each key meets just the
        // state it acts on.
        mill->isConstruct_ = false;
        if (key == Canvas::KEY_SELECT) mill->StartBuild();
        mill->isUpgrade_ = key == Canvas::KEY_USER1;
        const Ref<SubForm> window = Make<SubForm>(TYPE_BUILD_INFO);
        window->building_ = mill;
        FormManager::GetInstance().Push(window);
        // Runs the pending init through the form manager, so the init hook need not be called by
        // hand here.
        FormManager::GetInstance().ExecuteInitAndFinish();
        EXPECT_TRUE(BothActed(*window, key)) << key;
    }

    // Browsing: decide (the shortage offer) and back.
    App().chipModels_[MILL]->buildCost_ = static_cast<int>(app::AddMoney(0, false) + 1);
    const Ref<SubForm> browse = Make<SubForm>(TYPE_BUILD_INFO);
    // Browsing has no building_: the window gets a list of model numbers, a page into it and the
    // model itself, and the three must agree.
    browse->list1_ = {MILL};
    browse->page_ = 0;
    browse->chipModel_ = App().chipModels_[MILL];
    FormManager::GetInstance().Push(browse);
    FormManager::GetInstance().ExecuteInitAndFinish();
    EXPECT_TRUE(BothActed(*browse, Canvas::KEY_SELECT));
}

TEST_F(BaseView, ARunningPowerUpLabStillStartsTheOthers) {
    constexpr int LAB = 300;
    Define(LAB, ChipModel::FLAG_BUILDING | ChipModel::FLAG_LABO, {{COL_SPACE, "-1"}});
    Map& map = *App().mapFactory_;
    const Ref<Building> running = Cast<MapChipF>(map.Build(LAB, 1, 1, nullptr, true))->GetBuilding();
    const Ref<Building> idle = Cast<MapChipF>(map.Build(LAB, 4, 1, nullptr, true))->GetBuilding();
    // One laboratory already runs and the other is idle at level 3. Choosing LAB_ALL from the
    // running one must still reach the idle one.
    running->isToggle_ = true;
    idle->level_ = 3;
    SaveInt(SAVEI_RESEARCH_DATA) = 100;
    App().resSound_ = Make<ResourceManager>();
    // The array is sized so that RESSOUND_SPEED_UP is its last index, and only that slot is
    // filled.
    App().resSound_->sound = Array<Ref<SoundBase>>(RESSOUND_SPEED_UP + 1);
    App().resSound_->sound[RESSOUND_SPEED_UP] = Make<SilentSound>();
    const int before = app::GetPoint();

    const Ref<SubForm> window = Make<SubForm>(TYPE_BUILD_INFO);
    window->building_ = running;
    window->select2_ = LAB_ALL;
    // The action takes two steps: this call only asks a question in dialog_, and TakeKindResult
    // acts on the answer. The assertion between them guards the pointer that is used next.
    RunKindAction(*window, *running);
    ASSERT_TRUE(window->dialog_);
    window->dialog_->result_ = ANSWER_YES;
    TakeKindResult(*window, *window->dialog_);
    EXPECT_TRUE(idle->isToggle_);
    // Starting everything takes 7 points in all, with one level 3 laboratory left to start.
    EXPECT_EQ(app::GetPoint(), before - 7);
}

TEST_F(BaseView, TheOfferOfMedalsIsNoYesToASpeedUp) {
    constexpr int MILL = 300;
    Define(MILL, ChipModel::FLAG_BUILDING | ChipModel::FLAG_SPEEDUP, {{COL_SPACE, "-1"}});
    const Ref<Building> mill = Cast<MapChipF>(App().mapFactory_->Build(MILL, 1, 1, nullptr, true))->GetBuilding();
    mill->model_->appliId_ = -1;
    App().resSound_ = Make<ResourceManager>();
    App().resSound_->sound = Array<Ref<SoundBase>>(RESSOUND_SPEED_UP + 1);
    App().resSound_->sound[RESSOUND_SPEED_UP] = Make<SilentSound>();
    // The whole case rests on the player being short of medals; with enough of them the panel
    // would have no reason to offer more.
    ASSERT_FALSE(app::CheckMedal(mill->GetSpeedUpCost()));
    const int medals = app::GetMedal();

    const Ref<SubForm> window = Make<SubForm>(TYPE_BUILD_INFO);
    window->building_ = mill;
    // The panel is never handed the window, yet its decision has to open a dialog on it, so the
    // window is pushed to be found among the open forms.
    FormManager::GetInstance().Push(window);
    PopupPanel panel;
    panel.Open(120, 200, true).Add(PopupPanel::PopupType::SpeedUp);
    panel.Decide({PopupPanel::PopupType::SpeedUp, 0});
    ASSERT_TRUE(window->dialog_);
    ASSERT_TRUE(window->dialog_->dialogExtension_) << "the offer of medals";

    // Its first button leads to the shop, and it closes as a question's yes would.
    window->dialog_->result_ = ANSWER_YES;
    HooksOf(*window).update(*window);
    EXPECT_FALSE(mill->speedUp_);
    EXPECT_EQ(app::GetMedal(), medals);
}

TEST_F(BaseView, TheConfirmationPagesOverDiscoveredTechnologiesOnly) {
    // Name, icon, levels by laboratory, costs, reinforced type and value, timing, two scripts, explanation, flags.
    const String line = "Tech\t0\t3\t10,20,-1\t-1\t0\t0\t\t\t\t0\t";
    App().technologyData_ = Table<TechnologyData>(3);
    for (int id = 0; id < 3; id++) {
        App().technologyData_[id] = Make<TechnologyData>(id, line);
    }
    // Technologies 0 and 2 are found and 1 is not, so one press to the right from 0 has to pass
    // over 1 and land on 2.
    App().technologyData_[0]->state_ = App().technologyData_[2]->state_ = TechnologyData::STATE_FINDED;
    App().itemData_ = Table<ItemData>(0);
    App().rankBonusData_ = Table<RankBonusData>(0);

    const Ref<SubForm> question = Make<SubForm>(TYPE_TECH_UPGRADE);
    question->technology_ = App().technologyData_[0];
    HooksOf(*question).init(*question);
    Canvas::GetInstance().KeyClick(Canvas::KEY_RIGHT);
    Canvas::GetInstance().DecideKeyState();
    HooksOf(*question).update(*question);
    EXPECT_EQ(question->technology_, App().technologyData_[2]);
}

TEST_F(BaseView, ALaboratoryThatCannotTurnGlowsWhereOneFacingTheUsualWayDoes) {
    using namespace app;
    constexpr int LAB = 300;
    Define(LAB, ChipModel::FLAG_BUILDING | ChipModel::FLAG_LABO, {{COL_SPACE, "-1"}});
    const auto art = Make<ResourceManager>();
    art->seb = Array<Ref<Seb>>(RESGAME_LABO_EFFECT + 1);
    art->seb[RESGAME_LABO_EFFECT] = MakeSheet(4, {{0}});
    App().resGame_ = art;
    const Ref<Building> lab = Cast<MapChipF>(App().mapFactory_->Build(LAB, 2, 1, nullptr, true))->GetBuilding();
    lab->isToggle_ = true;
    // The model has no turned forms, so its direction is 0, yet the offset expected below is entry
    // 1 of the effect table, the one for the usual way.
    ASSERT_EQ(lab->GetRotateDirect(), 0);

    // The lists keep what was inserted before, so they are emptied to make records 0 and 1 the two
    // glows of this laboratory.
    ClearZSortObjects();
    InsertFacilityExtras(*form, *lab, std::nullopt);
    const auto [dx, dy] = *At(ChipModel::POWERUPLABO_EFFECT, 1);
    ASSERT_GE(App().gameObjectSize_[ZLIST_DYNAMIC], 2);
    for (int index = 0; index < 2; index++) {
        const SceneRecord& glow = At(App().gameObjects_[ZLIST_DYNAMIC], index);
        EXPECT_EQ(glow[GOBJP_SEB], RESGAME_LABO_EFFECT);
        EXPECT_EQ(glow[GOBJP_X], lab->mapchip_->GetDrawX() + dx);
        EXPECT_EQ(glow[GOBJP_Y], lab->mapchip_->GetDrawY() + dy);
    }
}

TEST_F(BaseView, OnlyALabOneCellDeepAndWiderThanOneShiftsItsGlow) {
    using namespace app;
    const auto art = Make<ResourceManager>();
    art->seb = Array<Ref<Seb>>(RESGAME_LABO_EFFECT + 1);
    art->seb[RESGAME_LABO_EFFECT] = MakeSheet(4, {{0}});
    App().resGame_ = art;
    // model, width, depth, its flat move map, cell, shifted
    for (const auto& [model, width, depth, moves, xi, shifted] :
         {std::tuple{300, "2", "1", "0,0,0,0&0,0,0,0&0,0,0,0", 3, true},
          {301, "2", "2", "0,0,0,0&0,0,0,0&0,0,0,0&0,0,0,0", 1, false},
          {302, "1", "1", "0,0,0&0,0,0&0,0,0", 4, false}}) {
        Define(model, ChipModel::FLAG_BUILDING | ChipModel::FLAG_LABO,
               {{COL_WIDTH, width}, {COL_HEIGHT, depth}, {COL_MOVE_MAPS, moves}, {COL_SPACE, "-1"}});
        const auto chip = Cast<MapChipF>(App().mapFactory_->Build(model, xi, 1, nullptr, true));
        ASSERT_TRUE(chip) << model;
        const Ref<Building> lab = chip->GetBuilding();
        lab->isToggle_ = true;

        ClearZSortObjects();
        InsertFacilityExtras(*form, *lab, std::nullopt);
        ASSERT_GE(App().gameObjectSize_[ZLIST_DYNAMIC], 2) << model;
        const SceneRecord& back = At(App().gameObjects_[ZLIST_DYNAMIC], 0);
        const auto [dx, dy] = *At(ChipModel::POWERUPLABO_EFFECT, 1);
        const MapChip& main = *lab->mapchip_;
        // The wide, shallow laboratory moves its glow 15 left and 7 up and sorts it at the chip's
        // depth plus 2000; the other two keep the table offset and use plus 7000.
        EXPECT_EQ(back[GOBJP_X], main.GetDrawX() + dx - (shifted ? 15 : 0)) << model;
        EXPECT_EQ(back[GOBJP_Y], main.GetDrawY() + dy - (shifted ? 7 : 0)) << model;
        EXPECT_EQ(back[GOBJP_DEPTH], main.GetDepth(0) + (shifted ? 2'000 : 7'000)) << model;
    }
}

TEST_F(BaseView, AResearchThatNobodyIsAtStillShowsTheTimeItNeeds) {
    using namespace app;
    App().itemData_ = Table<ItemData>(1);
    App().itemData_[0] = Make<ItemData>(0);
    App().itemData_[0]->devTime_ = 600'000;
    const auto crew = Make<Group>(0);
    crew->mecWork_ = Group::MECWORK_RESEARCH;
    crew->mecResearchItem_ = 0;
    // 150,000 of 600,000 is done, a quarter, so the bar must read 250 per mille. The rest is
    // 450,000, shown in thousands as 450, even though the crew has no members to divide the work.
    crew->mecProgress_ = 150'000;
    App().groups_ = {crew};
    ASSERT_EQ(crew->GetMemberNum(), 0);

    ClearZSortObjects();
    form->MakeZObjects(*App().mapFactory_, {}, Rect(0, 0, 5000, 5000));
    std::map<int, SceneRecord> marks;
    for (int index = 0; index < App().gameObjectSize_[ZLIST_DYNAMIC]; index++) {
        const SceneRecord& record = At(App().gameObjects_[ZLIST_DYNAMIC], index);
        // A later record of the same type replaces an earlier one; that is harmless here since a
        // single crew is the only source of these marks.
        marks[record[GOBJP_TYPE]] = record;
    }
    ASSERT_TRUE(marks.contains(GOBJTYPE_BAR) && marks.contains(GOBJTYPE_WORKBAR_TIME));
    // The fields are reused by type: a bar carries its fill in GOBJP_ID, and the time label
    // carries its number in GOBJP_SEB.
    EXPECT_EQ(marks[GOBJTYPE_BAR][GOBJP_ID], 250);
    EXPECT_EQ(marks[GOBJTYPE_WORKBAR_TIME][GOBJP_SEB], 450);
}

/// The catalogue helpers of the plain game state, for a car on the base.
struct Catalogue : test::GameState {
    using GameState::AddBody;
    using GameState::AddCar;
    using GameState::SetUpCatalogue;
};

/// The marker stands above the crew's place, and its bar measures the durability against all of it but one point.
TEST_F(BaseView, ARepairMarkerMeasuresTheCarAndSurvivesACarOfOneDurability) {
    using namespace app;
    Catalogue::SetUpCatalogue();
    struct Case {
        int whole;
        int durability;
        float repair;
        int perMille;
    };
    // The fill is durability * 1000 / (whole - 1): 50 of 101 gives 500, and full durability gives
    // 1010, past the end. For a whole of 1 the divisor would be 0, and the expected 0 and 1000 are
    // those of a divisor of 1. The half point of repair in the first case does not count towards
    // the bar.
    for (const auto& [whole, durability, repair, perMille] :
         {Case{101, 50, 0.5f, 500}, Case{101, 101, 0.0f, 1010}, Case{1, 0, 0.0f, 0}, Case{1, 1, 0.0f, 1000}}) {
        const std::string name = "of " + std::to_string(whole) + " at " + std::to_string(durability);
        const Ref<Car> car = Catalogue::AddCar(*Catalogue::AddBody({.specks = {{CarData::SPECK_DURABILITY, whole}}}));
        ASSERT_EQ(car->GetDurabilityMax(), whole) << name;
        car->durability_ = durability;
        car->repair_ = repair;
        const auto crew = Make<Group>(0);
        crew->mecWork_ = Group::MECWORK_REPAIR;
        crew->car_ = crew->repair_ = car;
        App().groups_ = {crew};
        ASSERT_EQ(crew->GetMemberNum(), 0);

        ClearZSortObjects();
        form->MakeZObjects(*App().mapFactory_, {}, Rect(0, 0, 5000, 5000));
        std::map<int, SceneRecord> marks;
        for (int index = 0; index < App().gameObjectSize_[ZLIST_DYNAMIC]; index++) {
            const SceneRecord& record = At(App().gameObjects_[ZLIST_DYNAMIC], index);
            // Ordinary game pictures all share GOBJTYPE_GAME, so they are filed under their
            // picture number instead; otherwise the work label could not be told from other
            // pictures.
            marks[record[GOBJP_TYPE] == GOBJTYPE_GAME ? record[GOBJP_SEB] : record[GOBJP_TYPE]] = record;
        }
        ASSERT_TRUE(marks.contains(GOBJTYPE_BAR) && marks.contains(RESGAME_WORKSTR) &&
                    marks.contains(GOBJTYPE_WORKBAR_TIME))
            << name;
        const auto [groupX, groupY] = GetGroupPosition(0);
        const int x = groupX - 1;
        const int y = groupY + 18;
        const auto place = [](const SceneRecord& record) {
            return std::tuple(record[GOBJP_X], record[GOBJP_Y], record[GOBJP_DEPTH]);
        };
        // The three parts share a base depth and differ by 1, 2 and 3, which fixes their order as
        // bar, label, time.
        EXPECT_EQ(place(marks[GOBJTYPE_BAR]), std::tuple(x - 25, y - 40, y * 500 + 11'001)) << name;
        EXPECT_EQ(place(marks[RESGAME_WORKSTR]), std::tuple(x + 25, y - 37, y * 500 + 11'002)) << name;
        EXPECT_EQ(place(marks[GOBJTYPE_WORKBAR_TIME]), std::tuple(x, y - 37, y * 500 + 11'003)) << name;
        EXPECT_EQ(marks[GOBJTYPE_BAR][GOBJP_ID], perMille) << name;
        // Unlike the bar, the time does count the part already repaired: 101 - 50 - 0.5 leaves
        // 50.5 points to go.
        const float damage = static_cast<float>(whole - durability) - repair;
        EXPECT_EQ(marks[GOBJTYPE_WORKBAR_TIME][GOBJP_SEB], crew->GetRepairTime(*car, damage) / 1000) << name;
    }
}

/// An indoor carpenter, with no paint records and not among the listed actors, still says what it was told to.
TEST_F(BaseView, AnActorWithoutPaintRecordsStillShowsItsBalloon) {
    using namespace app;
    const auto carpenter = Make<Human>();
    carpenter->type_ = Human::TYPE_CARPENTER;
    carpenter->characterIndex_ = -1;
    carpenter->draw_ = true;
    carpenter->drawFukidashiNo_ = 5;
    carpenter->drawFukidashiTimeMax_ = 10;
    ASSERT_EQ(carpenter->paintNum_, 0);
    // The carpenter reaches the scene only through the list passed to MakeZObjects, so code that
    // looks it up among all humans gets -1 and must cope with that.
    ASSERT_EQ(App().allHumans_.IndexOf(carpenter), -1);
    App().groups_ = Array<Ref<Group>>(0);
    // A told balloon shows in every state; the guides are not looked at outside the main state.
    form->state_ = GameForm::STATE_BUILD;

    ClearZSortObjects();
    form->MakeZObjects(*App().mapFactory_, {carpenter}, Rect(0, 0, 5000, 5000));
    std::vector<SceneRecord> balloons;
    for (int index = 0; index < App().gameObjectSize_[ZLIST_DYNAMIC]; index++) {
        const SceneRecord& record = At(App().gameObjects_[ZLIST_DYNAMIC], index);
        if (record[GOBJP_TYPE] == GOBJTYPE_FUKIDASHI) balloons.push_back(record);
    }
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0][GOBJP_FRAME], 5);
    // Building the scene also advances the balloon's clock, here to 1 of 10, so a second call for
    // the same frame would shorten the time it shows.
    EXPECT_EQ(carpenter->drawFukidashiTime_, 1);
}

/// Around the factory the plot has cells that nothing may be built on, and the reach of a model leaves them out.
TEST_F(BaseView, TheReachOfAModelBeingPlacedMarksOnlyCellsThatCanBeBuiltOn) {
    using namespace app;
    Map& map = *App().mapFactory_;
    form->state_ = GameForm::STATE_BUILD;
    form->buildNo_ = TREE;
    // The permission table is indexed by row and then column and must match the map's height and
    // width before the cursor marks are inserted.
    form->buildPermissions_ = Array<Array<int>>(map.GetHeightNum());
    for (Array<int>& row : form->buildPermissions_) {
        row = Array<int>(map.GetWidthNum());
    }
    const Int2 centre = map.GetTopChip(3, 2)->GetCenter();
    SaveInt(SAVEI_CURSOR_X) = centre[0];
    SaveInt(SAVEI_CURSOR_Y) = centre[1];

    ClearZSortObjects();
    InsertCursorMarks(*form);
    std::set<Int2> marked;
    for (int index = 0; index < App().gameObjectSize_[ZLIST_DYNAMIC]; index++) {
        const SceneRecord& record = At(App().gameObjects_[ZLIST_DYNAMIC], index);
        // A cell is packed as y * 100 + x, so an id of 301 is cell (1, 3). Other marks of the
        // cursor are passed over by their picture.
        if (record[GOBJP_SEB] == RESGAME_RANGE) marked.insert({record[GOBJP_ID] % 100, record[GOBJP_ID] / 100});
    }
    // The factory stands at (1, 3); the row above it and the column to its right are kept free.
    const std::set<Int2> buildable{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {3, 3}, {4, 3}};
    EXPECT_EQ(marked, buildable);
}

TEST_F(BaseView, AStillFacilityUnderConstructionStaysOutOfTheStaticLayer) {
    using namespace app;
    constexpr int GATE = 300;
    Define(CHIP_KOUZI, 0, {{COL_SPACE, "-1"}});
    Define(GATE, ChipModel::FLAG_BUILDING | ChipModel::FLAG_STATIC, {{COL_SPACE, "-1"}});
    const auto chip = Cast<MapChipF>(App().mapFactory_->Build(GATE, 2, 1, nullptr, true));
    // Rebuilds the layers on every call, so that a changed building state is seen, and counts the
    // still records that belong to this one chip by its packed position.
    const auto countStill = [&] {
        ClearZSortObjects();
        form->MakeZMapChips(*App().mapFactory_, std::nullopt);
        int found = 0;
        for (int index = 0; index < App().gameObjectSize_[ZLIST_STATIC]; index++) {
            found += At(App().gameObjects_[ZLIST_STATIC], index)[GOBJP_CHIP] == PackChip(*chip) ? 1 : 0;
        }
        return found;
    };
    // Checked first so that the later 0 means the construction removed the chip, and not that it
    // was never in the still layer.
    EXPECT_GT(countStill(), 0);
    chip->GetBuilding()->isConstruct_ = true;
    EXPECT_EQ(countStill(), 0);
}

TEST_F(BaseView, SceneRecordsSurviveTheListsGrowthAndSortStably) {
    using namespace app;
    constexpr int COUNT = 250;
    ClearZSortObjects();
    for (int id = 0; id < COUNT; id++) {
        // The sort key is just 0 or 1, so 125 records tie on each side and any loss of insertion
        // order becomes visible.
        InsertGameObject(ZLIST_DYNAMIC, GOBJTYPE_COM, id, id % 2, 0, 0, 0, 0, 0, SCENE_ALL_LAYERS, SCENE_OPAQUE);
    }
    Zsort(ZLIST_DYNAMIC);
    ASSERT_EQ(App().gameObjectSize_[ZLIST_DYNAMIC], COUNT);
    for (int index = 0; index < COUNT; index++) {
        // Even ids have key 0 and come first in rising order, then the odd ones: index 124 holds
        // id 248, and index 125 holds id 1.
        const int id = index < COUNT / 2 ? 2 * index : 2 * (index - COUNT / 2) + 1;
        EXPECT_EQ(At(App().gameObjects_[ZLIST_DYNAMIC], index)[GOBJP_ID], id);
    }
}

/// An error report tells a pass that was cut short from one that waits.
TEST_F(BaseView, TheProgressMarkersTellAFrozenPassFromAWaitingOne) {
    // A nonzero value cuts the update short before it finishes, which leaves the marker of a
    // running update, 1, in the second field of the report.
    SaveInt(SAVEI_UPDATE_CUT) = 1;
    form->_update();
    EXPECT_EQ(form->ToString(), "RoomForm:1,1,0");

    SaveInt(SAVEI_UPDATE_CUT) = 0;
    form->state_ = GameForm::STATE_FADEIN;
    form->_update();
    // After a pass that ran to its end the second field is -1, while the last one still names the
    // step reached.
    EXPECT_EQ(form->ToString(), "RoomForm:5,-1,2001");
    EXPECT_EQ(form->frame_, 1);
}

/// The stock left of a unique model is drawn at the balloon step: an error report of it names that step.
TEST_F(BaseView, AStockLeftThatFailsToDrawIsReportedAtTheBalloonStep) {
    using namespace app;
    // Repeats a step number of the drawing code; if the steps there are renumbered, this must
    // follow.
    constexpr int ERRLINE_BALLOONS = 24;
    test::OpenTestScreen(240, 240);
    Map& map = *App().mapFactory_;
    form->state_ = GameForm::STATE_BUILD;
    form->buildNo_ = SHOP;
    form->buildPermissions_ = Array<Array<int>>(map.GetHeightNum());
    for (Array<int>& row : form->buildPermissions_) {
        row = Array<int>(map.GetWidthNum());
    }
    // The camera and the cursor stand off the map, so that nothing but the stock needs a picture.
    form->camX_ = form->camY_ = -10'000;
    SaveInt(SAVEI_CURSOR_X) = SaveInt(SAVEI_CURSOR_Y) = -10'000;
    // Managers without any pictures make the first picture lookup fail, and with everything else
    // off the map that lookup is the one for the stock.
    App().resGame_ = Make<ResourceManager>();
    App().resCom_ = Make<ResourceManager>();
    App().groups_ = Array<Ref<Group>>(0);
    ASSERT_TRUE(App().chipModels_[SHOP]->Check(ChipModel::FLAG_UNIQUE));

    const auto pass = [&](Graphics& g, Offscreen& target) { return form->RenderGameScreen(g, target); };
    EXPECT_THROW(Offscreen::Render(Image::CreateImage(64, 64), pass), IndexOutOfRangeException);
    // The exception leaves errLine_ at the last step entered, which is what a report would show.
    EXPECT_EQ(form->errLine_, ERRLINE_BALLOONS);
}

/// A failure while the map is drawn, or while its scene is built, is reported at that step.
TEST_F(BaseView, AFailureInTheMapOrItsSceneIsReportedAtThatStep) {
    constexpr int ERRLINE_MAP = 4;
    constexpr int ERRLINE_SCENE_BUILDER = 13;
    test::OpenTestScreen(240, 240);
    // The frame finds no picture of the map to show.
    const auto frame = [&](Graphics& g, Offscreen&) {
        form->Draw(g);
        return true;
    };
    EXPECT_THROW(Offscreen::Render(Image::CreateImage(64, 64), frame), NullReferenceException);
    // The middle field is 2 for a draw, where the update test above sees 1, and the last one is
    // the step that failed.
    EXPECT_EQ(form->ToString(), String("RoomForm:1,2,") + ERRLINE_MAP);

    // The camera stands off the map, so that the scene builder finds no chip to draw, and no crews to mark.
    form->camX_ = form->camY_ = -10'000;
    form->resetOffscreen_ = false;
    // Null rather than an empty array: an empty one would be walked without complaint, and the
    // scene builder would not stop at this step.
    App().groups_ = nullptr;
    // Cleared so that the step left by the first half cannot pass for the result of the second.
    form->errLine_ = 0;
    const auto pass = [&](Graphics& g, Offscreen& target) { return form->RenderGameScreen(g, target); };
    EXPECT_THROW(Offscreen::Render(Image::CreateImage(64, 64), pass), NullReferenceException);
    EXPECT_EQ(form->errLine_, ERRLINE_SCENE_BUILDER);
}

TEST_F(BaseView, TheProgrammeWalksItsRoundsRoundAndTakesEachKeyOfAFrame) {
    App().characters_ = Table<Character>(0);
    const auto series = Make<EntryData>();
    // Three rounds, numbered 0 to 2, are the fewest that tell a wrap from a plain step: up from 0
    // gives 2, right from 2 gives 0, and down gives 1.
    series->circuits_ = Array<Array<int>>(3);
    App().entryData_ = {series};
    SaveInt(SAVEI_ENTRY_GRANDPRIX) = 0;
    FormManager::GetInstance().Push(form);
    form->state_ = GameForm::STATE_PROGRAM;
    form->selectCircuit_ = 0;
    const auto press = [&](std::initializer_list<int> keys) {
        // Set to 1 before each press, so a 0 afterwards shows that the round changed and its view
        // was reset. The round itself carries over from press to press.
        form->mapViewMode_ = 1;
        for (const int key : keys)
            Canvas::GetInstance().KeyClick(key);
        Canvas::GetInstance().DecideKeyState();
        StepProgram(*form);
        Canvas::GetInstance().DecideKeyState();
        return std::pair{form->selectCircuit_, form->mapViewMode_};
    };
    EXPECT_EQ(press({Canvas::KEY_UP}), std::pair(2, 0));
    EXPECT_EQ(press({Canvas::KEY_RIGHT}), std::pair(0, 0));
    EXPECT_EQ(press({Canvas::KEY_DOWN}), std::pair(1, 0));
    // Back and on again within one frame: the round and its view stay.
    EXPECT_EQ(press({Canvas::KEY_UP, Canvas::KEY_DOWN}), std::pair(1, 1));
    EXPECT_EQ(press({Canvas::KEY_LEFT, Canvas::KEY_RIGHT}), std::pair(1, 1));
}

TEST_F(BaseView, EachStateShowsItsSoftKeys) {
    FormManager::GetInstance().Push(form);
    // Gives the factory one turned form, which is what separates it from SHOP in the cases below:
    // only for the factory does the left key offer to rotate.
    App().chipModels_[FACTORY]->rotate_ = Array<Array<int>>(1);
    const struct {
        int state;
        int buildNo;
        int roadStartX;
        int left, right;
        const char* what;
    } cases[] = {
        {GameForm::STATE_START, SHOP, -1, SOFT_NONE, SOFT_NONE, "the opening"},
        {GameForm::STATE_MAIN, SHOP, -1, SOFT_RACE, SOFT_MENU, "the base"},
        {GameForm::STATE_PROGRAM, SHOP, -1, SOFT_NONE, SOFT_MODORU, "the programme"},
        {GameForm::STATE_CATCH, SHOP, -1, SOFT_NONE, SOFT_NONE, "a glide"},
        {GameForm::STATE_BUILD, SHOP, -1, SOFT_NONE, SOFT_MODORU, "placing what cannot turn"},
        {GameForm::STATE_BUILD, FACTORY, -1, SOFT_ROTATE, SOFT_MODORU, "placing what turns"},
        {GameForm::STATE_REPLACE, -1, -1, SOFT_NONE, SOFT_MODORU, "moving with nothing held"},
        {GameForm::STATE_BUILD_ROAD, FACTORY, -1, SOFT_ROTATE, SOFT_MODORU, "paving before the start"},
        {GameForm::STATE_BUILD_ROAD, FACTORY, 2, SOFT_NONE, SOFT_CANCEL, "paving from a start"},
        {GameForm::STATE_DESTRUCT, SHOP, -1, SOFT_NONE, SOFT_MODORU, "demolishing"},
    };
    for (const auto& [state, buildNo, roadStartX, left, right, what] : cases) {
        form->state_ = state;
        form->buildNo_ = buildNo;
        form->buildRoadStartX_ = roadStartX;
        form->SetStateSoftLabel(state);
        EXPECT_EQ(form->GetLeftSoftLabel(), String(At(app::softLabels_, left))) << what;
        EXPECT_EQ(form->GetRightSoftLabel(), String(At(app::softLabels_, right))) << what;
    }
}

TEST(RankNoticeTest, HopsOnceAndRestsUntilItsCounterWraps) {
    int frame = 1;
    // The counter is passed by reference and moved on by the call, so the position returned
    // belongs to the value read, 1, and not to the 2 left behind.
    const float first = AdvanceRankNotice(frame);
    EXPECT_EQ(frame, 2);
    EXPECT_FLOAT_EQ(first, 15.0f - Util::Easing2(0.0f, 6.0f, 15.0f, 2.0f, 80.0f));
    // The y axis points down and 15 is the resting place, so a smaller value means higher up. This
    // is also why the highest point is sought with min.
    EXPECT_LT(first, 15.0f);

    int drawn = 1;
    float highest = first;
    while (frame != 0) {
        const int read = frame;
        const float y = AdvanceRankNotice(frame);
        drawn++;
        highest = std::min(highest, y);
        // Settled within the first 14 frames, and still at rest on the frame that wraps to 0.
        if (read >= 14) {
            EXPECT_FLOAT_EQ(y, 15.0f) << "counter read as " << read;
        }
        // Stops the loop if the counter never returns to 0, which would otherwise keep the test
        // running forever.
        ASSERT_LE(drawn, 59);
    }
    // The first call read 1 and the last reads 59 and wraps to 0, so one cycle shows the notice 59
    // times.
    EXPECT_EQ(drawn, 59);
    // The hop has to rise more than 5.5 above rest at some frame, so a notice that barely moves
    // does not pass.
    EXPECT_LT(highest, 9.5f);
}

}  // namespace
}  // namespace game
