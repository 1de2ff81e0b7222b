// The palette of what can be built, and the list of what has been.
#include "framework/app/touch_option.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "game/base/build_palette.h"
#include "game/base/facility_windows.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/data_lists.h"
#include "game/core/game_flags.h"
#include "game/core/map.h"
#include "game/core/numbers.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/soft_labels.h"
#include "game/core/util.h"
#include "game/screen/command_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/facility_drawing.h"
#include "game/screen/form_manager.h"
#include "game/screen/form_text.h"
#include "game/screen/game_form.h"
#include "game/screen/game_view.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/screen/time_text.h"
#include "game/staff/economy.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"

namespace game {

namespace {

using Entry = Array<int>;

// An entry of the palette is {stored count, model}, or one of the two tools alone.
constexpr int ENTRY_STOCK = 0;
constexpr int ENTRY_MODEL = 1;
// Tools are told apart by a negative value in the slot that otherwise holds the stock count. A
// tool entry has no second element, so ENTRY_MODEL may be read only after that sign has been
// tested.
constexpr int TOOL_DEMOLISH = -1;
constexpr int TOOL_RELOCATE = -2;

constexpr std::array TAB_NAMES{"環境 ", "貯蔵 ", "施設 "};
// The tab's index is compared directly with a model's category, so the order of the names has to
// follow the category values.
constexpr int TABS = TAB_NAMES.size();
constexpr int TAB_STEP = 53;

constexpr int COLUMNS = 2;
constexpr int ROWS = 3;
constexpr int CELL_STEP_X = 78;
constexpr int CELL_STEP_Y = 54;

// The frames of RESCOM_BUILD_TILE; each is followed by its selected form.
constexpr int TILE_TAB = 0;
// DrawTile adds 1 for the selected form, so a plain cell uses frames 2 and 3 and a cell of the
// bottom row 4 and 5.
constexpr int TILE_CELL = 2;
constexpr int TILE_LAST_ROW = 4;

constexpr int OPEN_FRAMES = 3;
constexpr int GUIDE_DOWN = 2;

constexpr int LIST_ROWS = 7;
constexpr int LIST_ROW_HEIGHT = 18;

// ---- The palette's contents

int GetTab(const ChipModel& model) {
    // A category below CATEGORY_ENVIRONMENT is raised to it, so such a model still lands on a tab.
    return std::max(model.category_, ChipModel::CATEGORY_ENVIRONMENT);
}

/// Null for a tool.
Ref<ChipModel> GetModel(const Entry& entry) {
    // The test comes first because a tool's array ends after one element; reading ENTRY_MODEL from
    // it would run past the end.
    return entry[ENTRY_STOCK] < 0 ? nullptr : App().chipModels_[entry[ENTRY_MODEL]];
}

// Collects the models of one tab that are found and may be built, orders them by `sort_` and puts
// the tools in between. The result is a snapshot: the stock count in each entry is the one at the
// time of the call.
Array<Entry> ListEntries(int tab) {
    const Table<ChipModel> models = app::SelectRecords(App().chipModels_, [tab](const ChipModel& model) {
        return model.state_ == ChipModel::STATE_FINDED && model.Check(ChipModel::FLAG_BUILD_ENABLE) &&
               GetTab(model) == tab;
    });
    // The sort is stable, so models with equal `sort_` keep the order in which they were selected.
    std::ranges::stable_sort(models, {}, [](const Ref<ChipModel>& model) { return model->sort_; });

    // The const fixes the handle, not the contents, which the lines below still add to.
    const Vector<Entry> entries;
    for (const Ref<ChipModel>& model : models) {
        entries.Add({model->GetStockNum(), model->id_});
    }
    if (tab == ChipModel::CATEGORY_ENVIRONMENT) {
        // The tools stand in the right-hand column.
        entries.InsertElementAt({TOOL_DEMOLISH}, std::min(1, entries.Size()));
        // The cells fill row by row in two columns, so indices 1 and 3 lie on the right. Models A,
        // B, C become A, demolish, B, relocate, C. The minimum keeps the index inside a short
        // list: with no models the tools take 0 and 1. Demolish has to go in first, as the 3
        // counts it.
        if (app::Check(app::FLAG_REPLACE)) entries.InsertElementAt({TOOL_RELOCATE}, std::min(3, entries.Size()));
    }
    return entries.ToArray();
}

// Needs TYPE_BUILD_Init to have filled `buildList_`; the reference points into the form's own
// state.
const Array<Entry>& GetEntries(const SubForm& form) {
    return form.State<BuildPalette>().buildList_[form.buildCategory_];
}

/// Null on an empty cell.
Entry GetSelected(const SubForm& form) {
    // The cursor may rest on a cell beyond the last entry, since MoveInGrid walks over full rows,
    // so callers have to test the result for null.
    return form.select_ < GetEntries(form).Length() ? GetEntries(form)[form.select_] : nullptr;
}

bool HasNewModel(int tab) {
    // The record table can hold null entries, which the lambda skips before reading a flag.
    return std::ranges::any_of(App().chipModels_, [tab](const Ref<ChipModel>& model) {
        return model && model->new_ && GetTab(*model) == tab;
    });
}

// All tabs are listed once, when the window is set up. Turning a tab merely changes which list is
// read, so the counts do not follow later changes to the stock.
void TYPE_BUILD_Init(SubForm& form) {
    form.State<BuildPalette>().buildList_ = Array<Array<Entry>>(TABS);
    for (int tab = 0; tab < TABS; tab++) {
        form.State<BuildPalette>().buildList_[tab] = ListEntries(tab);
    }
    form.buildCategory_ = 0;
}

// ---- Drawing the palette

/// A size as far as the window has opened.
int Opened(const SubForm& form, int size) {
    // Multiplies before dividing, as the integer quotient alone would be 0 until the last frame. A
    // width of 168 gives 56, 112 and 168 on frames 1, 2 and 3.
    return size * form.frame_ / OPEN_FRAMES;
}

void DrawTile(const SubForm& form, Graphics& g, int x, int y, int frame, bool selected) {
    ResourceManager& art = *App().resCom_;
    // The scale is passed in thousandths: 333, 666 and then 1000 for the full tile.
    const int share = Opened(form, 1000);
    app::DrawSeb(g, x, y, *art.seb[RESCOM_BUILD_TILE], art.img, frame + (selected ? 1 : 0), share, share);
}

void DrawTab(const SubForm& form, Graphics& g, int tab) {
    // The tabs start at x = 40, 93 and 146; DrawPaletteControls uses the same sum for their touch
    // areas, so both have to change together.
    const int x = 40 + TAB_STEP * tab;
    const bool selected = tab == form.buildCategory_;
    const Sprite tile = app::GetSprite(*App().resCom_->seb[RESCOM_BUILD_TILE], TILE_TAB);
    // Only the tile grows with the opening: its backing stands at its full size from the first frame.
    FillRect(g, x - 1, 29, tile.W() + 2 + (tab == TABS - 1 ? 5 : 0), tile.H() + 2, app::Opaque(236, 238, 238));
    DrawTile(form, g, x, 30, TILE_TAB, selected);
    // The text is trimmed after LT, which gets the name with its trailing blank; left in, the
    // blank would push the centred label to the left.
    g.DrawString(LT(At(TAB_NAMES, tab)).Trim(), x + 26, 33, Graphics::ANCHOR_CENTER,
                 selected ? app::Opaque(255, 237, 237) : app::Opaque(145, 156, 178));
    if (HasNewModel(tab)) App().resCom_->DrawSeb(g, x + 3, 28, RESCOM_NEW);
}

// The clock, the time and the busy mark stand 8 pixels left of and 18 above the cell's foot (clock at x + 11, y + 61,
// mark ending at x + 82, y + 69): there the cell's clip would hide the build time and the busy mark, which the palette
// exists to show.
void DrawBuildTime(Graphics& g, int x, int y, int64_t time) {
    {
        // The inner block ends the half scale before the text is drawn, so that the text is not
        // shrunk with the clock.
        const ScopedScale half(g, 0.5f);
        App().resCom_->DrawSeb(g, x, y + 1, RESCOM_CLOCK, 0);
    }
    const String text = app::GetTimeTextUnit(time, true, 2, false, u' ');
    const ScopedFont font(g, 8);
    // Black goes first, half a pixel right and down, so that it shows as a shadow behind the white
    // text.
    g.DrawString(text, x + 8.5f, y + 0.5f, Graphics::ANCHOR_TOP_LEFT, Graphics::BLACK);
    g.DrawString(text, x + 8, y, Graphics::ANCHOR_TOP_LEFT, Graphics::WHITE);
}

void DrawStoredLevel(Graphics& g, int right, int bottom, int level) {
    constexpr float SCALE = 0.8f;
    const ScopedScale small(g, SCALE);
    app::DrawNumImage(g, RESCOM_NUM_LEVEL, level, right, bottom, 0, app::ANCHOR_RIGHT_BOTTOM);
    // The number is right-aligned, so the mark's place depends on its width. At 8 pixels a figure,
    // level 12 takes 2 * 8 * 0.8 + 2 = 14.8 pixels, and the mark ends that far left of the
    // number's right edge.
    const float markRight = right - (Util::GetNumFigures(level) * 8 * SCALE + 2);
    App().resCom_->DrawSebAnchor(g, markRight, bottom, RESCOM_LEVEL, 0, app::ANCHOR_RIGHT_BOTTOM);
}

void DrawModelCell(Graphics& g, int x, int y, ChipModel& model, int stock) {
    const int width = model.sizeWidth_;
    const int height = model.sizeHeight_;
    // Shifts the drawing by the footprint. A 1x1 model stands at x + 9, y + 20; one 2 wide and 1
    // high moves 15 right and 3 down (15 / 4 in integers); a 2x2 one moves 7 down.
    app::DrawChipModel(g, model, x + 9 - (height - width) * 15, y + 20 + (width + height - 2) * 15 / 4, false, false);

    const bool unique = model.Check(ChipModel::FLAG_UNIQUE);
    const bool busy = LacksCarpenter(model);
    // Half-transparent black over the model marks an entry that cannot be built now. It is drawn
    // before the time and the marks so that they stay bright, and it may exceed the cell because
    // DrawEntry has set a clip.
    if (busy || (unique && stock < 1)) g.FillRect(x - 3, y - 2, 88, 64, Graphics::GetColorOfRGB(0, 0, 0, 128));
    if (const int64_t time = model.GetBuildTime(); time > 0) DrawBuildTime(g, x + 3, y + 42, time);
    if (busy) App().resCom_->DrawSebAnchor(g, x + 74, y + 51, RESCOM_NO_CARPENTER, 0, app::ANCHOR_RIGHT_BOTTOM);
    if (model.new_) App().resCom_->DrawSeb(g, x + 4, y + 6, RESCOM_NEW);
    if (unique) app::DrawNumImage(g, RESCOM_NUM_STATUS, ":", stock, "", x + 73, y + 6, 0, Graphics::ANCHOR_RIGHT);
    // The stock test guards `stocks_[0]`, which does not exist for a model with nothing stored.
    // The level shown is that of the first stored facility.
    if (model.HasLevel() && model.GetStockNum() > 0) DrawStoredLevel(g, x + 74, y + 51, model.stocks_[0]->Level);
}

void DrawEntry(const SubForm& form, Graphics& g, int x, int y, const Entry& entry) {
    // The clip grows with the window, so the contents are uncovered while the tile behind them is
    // scaled.
    const ScopedClip inside(g, x + 2, y + 2, Opened(form, 73), Opened(form, 51));
    if (const Ref<ChipModel> model = GetModel(entry)) {
        DrawModelCell(g, x, y, *model, entry[ENTRY_STOCK]);
    } else if (entry[ENTRY_STOCK] == TOOL_DEMOLISH) {
        App().resGame_->DrawSeb(g, x + 9, y + 20, RESGAME_DEMOLISH_TOOL);
    } else {
        App().resGame_->DrawSeb(g, x + 3, y + 30, RESGAME_RELOCATE_TOOL);
    }
}

void DrawGridCell(const SubForm& form, Graphics& g, int cell) {
    // `cell` is a place on the screen, 0 to 5, while `index` is a place in the list. Scrolled down
    // by 2 rows, cell 3 shows entry 7.
    const int index = cell + COLUMNS * form.scrollValue_;
    const int column = cell % COLUMNS;
    const int row = cell / COLUMNS;
    const int x = 41 + CELL_STEP_X * column;
    const int y = 50 + CELL_STEP_Y * row;
    DrawTile(form, g, x, y, row == ROWS - 1 ? TILE_LAST_ROW : TILE_CELL, index == form.select_);
    // Registered before the test for an empty cell, so an empty cell can be touched and selected
    // too. The index shares one value with the VALUE_SELECT bits.
    GameView::AddTouch(g, GameView::ID_SLIST, x - 1, y, Opened(form, 79), Opened(form, 56),
                       GameView::VALUE_SELECT | index,
                       TouchOption::Create(TouchOption::FLAG_MARKER)->Margin(column == 0 ? 10 : 0, 0, 0, 0));
    // Beyond the list there is just the tile; reading the entry below would run past the array.
    if (index >= GetEntries(form).Length()) return;

    const Entry& entry = GetEntries(form)[index];
    DrawEntry(form, g, x, y, entry);
    const Ref<ChipModel> model = GetModel(entry);
    if (model && model->id_ == app::CHIP_FUEL_PUMP && app::IsTouchGuideVisible(TGUIDE_FUEL_PUMP)) {
        app::DrawTouchGuide(g, x + 41, y + 13, GUIDE_DOWN);
    }
}

void DrawPaletteControls(const SubForm& form, Graphics& g) {
    // Rounds up to whole rows: 7 entries need (7 + 1) / 2 = 4. Adding 1 is right for two columns
    // only; with another COLUMNS it would have to be COLUMNS - 1.
    const int rows = (GetEntries(form).Length() + 1) / COLUMNS;
    GameView::AddTouch(g, GameView::ID_VSCROLLBAR2, 197, 51, 3, 163, GameView::VALUE_SCROLL,
                       TouchOption::Create(Array<int>{rows, ROWS}));
    // After the cells, so that a tab takes a touch on the strip where it overlaps the top row.
    for (int tab = 0; tab < TABS; tab++) {
        GameView::AddTouch(g, GameView::ID_DLGSEL, 40 + TAB_STEP * tab, 30, 54, 25, GameView::VALUE_BUILDCATEGORY | tab,
                           TouchOption::Create()->Margin(0, 0, 30, 0)->Keys(Canvas::KEY_USER2));
    }
    Seb& arrows = *App().resCom_->seb[RESCOM_BARW];
    const int sway = GetArrowSway(app::GetLoopCounter());
    // The sway is subtracted here and added on the right, so the two arrows move apart and
    // together in step.
    GameView::AddTouch(g, GameView::ID_ARROW, 43 - sway, 39, arrows, BARW_LEFT, Canvas::KEYID_LEFT);
    GameView::AddTouch(g, GameView::ID_ARROW, 192 + sway, 39, arrows, BARW_RIGHT, Canvas::KEYID_RIGHT);

    // The finger is placed by screen cell. With entry 5 selected and one row scrolled away this is
    // cell 3, drawn at 109 + 78 = 187, 78 + 54 = 132. It relies on MoveInGrid keeping the selected
    // row in view.
    const int cell = form.select_ - COLUMNS * form.scrollValue_;
    App().resCom_->DrawSeb(g, 109 + CELL_STEP_X * (cell % COLUMNS), 78 + CELL_STEP_Y * (cell / COLUMNS),
                           RESCOM_FINGER_L, app::GetLoopCounter());
}

/// Along the bottom edge of the game area: the name and the price of what is selected.
void DrawInfoBar(const SubForm& form, Graphics& g) {
    GameView& view = GameView::GetInstance();
    view.EndWindow();
    g.PushOrigin(0, 0);
    // Pops the origin on each way out, the early returns below included.
    const Finally restore([&g] { g.PopOrigin(); });
    App().resGame_->DrawSebAnchor(g, 0, view.GetGameHeight(), RESGAME_BTMBAR, 0, Graphics::ANCHOR_BOTTOM);

    const Entry entry = GetSelected(form);
    // On an empty cell the bar stays without text.
    if (!entry) return;
    const Ref<ChipModel> model = GetModel(entry);
    const bool demolishes = entry[ENTRY_STOCK] == TOOL_DEMOLISH;
    const int y = view.GetGameHeight() - 14;
    const ScopedFont font(g, 10);
    // An entry without a model is one of the two tools, so whatever is not demolition is
    // relocation.
    const String name = model ? model->name_ : demolishes ? "撤去" : "配置替え";
    g.DrawString(name, 8, y, Graphics::ANCHOR_TOP_LEFT, Graphics::WHITE);
    // Demolition shows no price, as none belongs to the tool itself; relocation goes on and shows
    // a price of 0.
    if (demolishes) return;
    const int price = model ? model->buildCost_ : 0;
    g.DrawString(YEN(price), view.GetGameWidth() - 8, y, Graphics::ANCHOR_RIGHT,
                 app::CheckMoney(price) ? Graphics::WHITE : app::Opaque(200, 0, 0));
}

void TYPE_BUILD_Draw(SubForm& form, Graphics& g) {
    // The opening advances by one step per drawing, and TYPE_BUILD_Update takes no grid input
    // until it has reached OPEN_FRAMES. The cap also keeps Opened from exceeding the full size.
    form.frame_ = std::min(form.frame_ + 1, OPEN_FRAMES);
    FillRect(g, 37, 27, Opened(form, 168), Opened(form, 188), app::Opaque(61, 60, 56));
    FillRect(g, 38, 28, Opened(form, 166), Opened(form, 186), app::Opaque(177, 178, 180));
    // One pixel narrower and lower than the fill before it, which leaves a darker line along the
    // right and bottom edges.
    FillRect(g, 38, 28, Opened(form, 165), Opened(form, 185), app::Opaque(209, 210, 211));
    for (int tab = 0; tab < TABS; tab++) {
        DrawTab(form, g, tab);
    }
    // Leads the player in two steps: on another tab the guide points at the facility tab, whose
    // middle is 146 + 26 = 172; once that tab is open, DrawGridCell points at the fuel pump
    // itself.
    if (form.buildCategory_ != ChipModel::CATEGORY_FACILITY && app::IsTouchGuideVisible(TGUIDE_FUEL_PUMP)) {
        app::DrawTouchGuide(g, 172, 34, GUIDE_DOWN);
    }
    for (int cell = 0; cell < COLUMNS * ROWS; cell++) {
        DrawGridCell(form, g, cell);
    }
    DrawPaletteControls(form, g);
    // Comes last because it ends the window and moves the origin, on which the drawing above
    // depends.
    DrawInfoBar(form, g);
}

// ---- Using the palette

void TurnTab(SubForm& form, int step, int column) {
    // Adding TABS keeps the remainder from going negative: from tab 0, step -1 gives (0 - 1 + 3) %
    // 3 = 2.
    form.buildCategory_ = (form.buildCategory_ + step + TABS) % TABS;
    form.scrollValue_ = 0;
    // MoveInGrid passes a column just outside the grid, since its own step of one follows and
    // brings the cursor onto the top row.
    form.select_ = column;
}

void MoveInGrid(SubForm& form) {
    // Counts at least the rows on the screen, so the cursor can reach each visible cell even when
    // the list is short or empty.
    const int rows = std::max((GetEntries(form).Length() + 1) / COLUMNS, ROWS);
    const int column = form.select_ % COLUMNS;
    form.select_ = StepUpDown(form.select_ / COLUMNS, rows) * COLUMNS + column;
    if (IsKeyRepeated(Canvas::KEY_LEFT)) {
        // From the left column the cursor enters the previous tab at the right: `select_` becomes
        // 2 and the decrement makes it 1. The other way it becomes -1 and then 0.
        if (column == 0) TurnTab(form, -1, COLUMNS);
        form.select_--;
    }
    if (IsKeyRepeated(Canvas::KEY_RIGHT)) {
        if (form.select_ % COLUMNS == COLUMNS - 1) TurnTab(form, 1, -1);
        form.select_++;
    }
    const int row = form.select_ / COLUMNS;
    // Scrolls just far enough to show the selected row. With row 4 selected and no scrolling, the
    // range is 2 to 4, so the value becomes 2; a row already in view changes nothing.
    form.scrollValue_ = std::clamp(form.scrollValue_, row - ROWS + 1, row);
}

/// Tells the player what is lacking, if anything is.
bool CheckStockAndMoney(SubForm& form, const ChipModel& model) {
    // Stock is tested before money, and each failure returns at once, so the player gets one
    // message at a time.
    if (IsOutOfStock(model)) {
        // If one already stands on the map, the player is told to remove it; otherwise that the
        // facility is not owned.
        const bool standing = !App().mapFactory_->modelBuildings_[model.id_].IsEmpty();
        form.Push(SubForm::MakeDialog(
            LT(standing ? "在庫がありません<br>既存の施設を撤去してください" : "その施設は持っていません")));
        return false;
    }
    if (!app::CheckMoney(model.buildCost_)) {
        form.Push(LT("資金が足りません"), ItemData::ID_MONEY, model.buildCost_);
        return false;
    }
    return true;
}

void EnterBuildMode(const ChipModel& model) {
    GameForm& screen = *App().frmGame_;
    screen.BuildMode(model.id_, true);
    screen.buildEffectWait_ = 0;
    // The windows are left before an explaining event is started, so the event does not run with
    // the palette still open.
    ReturnToMainScreen();
    // Compares the state after BuildMode has run, so the explanation fits the mode really entered,
    // and skips an event that has already taken place.
    const auto explainOnce = [&](int state, int event) {
        if (screen.state_ == state && !app::CheckAlreadyEvent(event)) app::ExecEvent(event, model.name_);
    };
    explainOnce(GameForm::STATE_BUILD, EVENT_FIRST_BUILD_MODE);
    explainOnce(GameForm::STATE_BUILD_ROAD, EVENT_FIRST_ROAD_MODE);
}

void DecideEntry(SubForm& form, const Entry& entry) {
    const Ref<ChipModel> model = GetModel(entry);
    // The tools need neither stock, money nor a carpenter, so they start their mode without the
    // checks below.
    if (!model) {
        if (entry[ENTRY_STOCK] == TOOL_DEMOLISH) {
            App().frmGame_->DestructMode(true);
        } else {
            App().frmGame_->ReplaceMode(nullptr);
        }
        ReturnToMainScreen();
        return;
    }
    if (!CheckStockAndMoney(form, *model)) return;
    // Asked last, so missing stock or money is reported in preference to busy carpenters.
    if (LacksCarpenter(*model)) {
        TellCarpentersAreBusy(form);
    } else {
        EnterBuildMode(*model);
    }
}

// Opens the details on top of the palette with the ids of the tab's models to page through. Tools
// are left out, so a page is not a cell: for A, demolish, B the model B is in cell 2 but on page
// 1.
void BrowseModels(SubForm& form, const Ref<ChipModel>& first) {
    const Vector<int> ids;
    for (const Entry& entry : GetEntries(form)) {
        if (const Ref<ChipModel> model = GetModel(entry)) ids.Add(model->id_);
    }
    const Ref<SubForm> info = Make<SubForm>(TYPE_BUILD_INFO);
    info->list1_ = ids.ToArray();
    info->page_ = ids.IndexOf(first->id_);
    info->chipModel_ = first;
    form.Push(info);
}

bool TYPE_BUILD_Update(SubForm& form) {
    FormManager::GetInstance().DrawAllForms();
    // Grid keys and decisions wait until the window is fully open, whereas the back key below
    // works at once.
    if (form.frame_ >= OPEN_FRAMES) {
        MoveInGrid(form);
        // Read after the move, so a decision in the same frame applies to the newly selected cell.
        const Entry entry = GetSelected(form);
        if (entry && IsDecidePressed()) DecideEntry(form, entry);
        if (entry && GetModel(entry) && app::IsPushSoftLabel(SOFT_SYOUSAI)) BrowseModels(form, GetModel(entry));
    }
    if (IsBackPressed()) form.Pop();
    return true;
}

// ---- The list of facilities

/// The listed facilities, typed, in place of the form's untyped `ary1_`.
struct FacilityList {
    std::vector<Ref<Building>> facilities;
};

void TYPE_BUILD_LIST_Init(SubForm& form) {
    std::vector<Ref<Building>>& facilities = form.State<FacilityList>().facilities;
    // The form gets a vector of its own, so the filtering and sorting below leave the map's list
    // as it is.
    facilities = App().mapFactory_->buildings_.List();
    std::erase_if(facilities,
                  [](const Ref<Building>& facility) { return !facility->Check(ChipModel::FLAG_BUILD_ENABLE); });
    // Orders by the model's `sort_` and, where that is equal, by full name, which brings the
    // facilities of one model together.
    std::ranges::stable_sort(facilities, [](const Ref<Building>& a, const Ref<Building>& b) {
        return a->model_->sort_ != b->model_->sort_ ? a->model_->sort_ < b->model_->sort_ : a->GetName() < b->GetName();
    });
}

void DrawThumbnail(Graphics& g, int x, int y, Building& facility) {
    // As high as one row, so a tall facility does not spill into its neighbours.
    const ScopedClip inside(g, x, y - 9, 30, LIST_ROW_HEIGHT);
    // At x + 15 also for a facility facing direction 1: the drawing already centres each facility on its own cells, so
    // at the left edge the clip would hide the left half of a turned one, and of the fuel tank all but a sliver.
    const ScopedZoom quarter(g, x + 15, y - 1, 0.25f);
    app::DrawChipModel(g, facility, 0, 0, true);
}

void DrawFacilityRow(const SubForm& form, Graphics& g, const WindowRect& wnd, int index, Building& facility) {
    const int x = wnd.boxLeft;
    // `y` is near the middle of the row, and the bar spans 7 pixels to either side. Entry 5 with 3
    // rows scrolled away stands at boxTop + 16 + 2 * 18 = boxTop + 52.
    const int y = wnd.boxTop + 16 + (index - form.scrollValue_) * LIST_ROW_HEIGHT;
    const Rect bar(x + 29, y - 7, wnd.boxWidth - 39, 14);
    if (index == form.select_) FillRect(g, bar.X, bar.Y, bar.Width, bar.Height, app::COLOR_SELECT_BG);
    AddTouchRect(g, GameView::ID_SLIST, bar, GameView::VALUE_SELECT | index);
    DrawThumbnail(g, x, y, facility);
    g.DrawString(facility.GetName(), x + 30, y - 6, Graphics::ANCHOR_TOP_LEFT, app::COLOR_FONT_BLACK);
    if (facility.model_->HasLevel()) {
        App().resCom_->DrawSeb(g, wnd.boxRight - 45, y - 5, RESCOM_LEVEL, 0);
        app::DrawNumImage(g, RESCOM_NUM_LEVEL, facility.level_, wnd.boxRight - 10, y - 5, 0, Graphics::ANCHOR_RIGHT);
    }
    if (index == form.select_) App().resCom_->DrawSeb(g, x, y, RESCOM_FINGER_R, app::GetLoopCounter());
}

void TYPE_BUILD_LIST_Draw(SubForm& form, Graphics& g) {
    const std::vector<Ref<Building>>& facilities = form.State<FacilityList>().facilities;
    const int count = static_cast<int>(facilities.size());
    const WindowRect wnd = form.DrawWindow(g, 218, 186, "施設の一覧", 8, 8, 21, WNDFLAG_BOX);
    DrawScroll(form, g, wnd, count, LIST_ROWS, 0, GameView::VALUE_SELECT);
    // Draws just the rows in view; the minimum stops at the end of a list that is shorter than the
    // window or scrolled to its end.
    for (int index = form.scrollValue_; index < std::min(form.scrollValue_ + LIST_ROWS, count); index++) {
        DrawFacilityRow(form, g, wnd, index, *At(facilities, index));
    }
    DrawFooter(g, wnd, "タッチして詳細確認", app::COLOR_FONT_LIGHTBLUE);
}

bool TYPE_BUILD_LIST_Update(SubForm& form) {
    const std::vector<Ref<Building>>& facilities = form.State<FacilityList>().facilities;
    form.ScrollControl(static_cast<int>(facilities.size()), LIST_ROWS);
    // With an empty list there is no facility for `select_` to name, so the decide key is ignored.
    if (IsDecidePressed() && !facilities.empty()) {
        const Ref<SubForm> info = Make<SubForm>(TYPE_BUILD_INFO);
        info->building_ = At(facilities, form.select_);
        form.Push(info);
        // The list closes as the details open, unlike the palette, which BrowseModels leaves
        // underneath.
        return form.Pop();
    }
    return IsBackPressed() ? form.Pop() : true;
}

/// The tools of the build window, and the road, have no details.
bool HasDetails(const SubForm& form) {
    constexpr int KIND = 0;
    constexpr int MODEL = 1;
    // The lists exist only once TYPE_BUILD_Init has run, so the label question is answered with no
    // before that.
    if (!form.State<BuildPalette>().buildList_) return false;
    const Array<Array<int>> entries = form.State<BuildPalette>().buildList_[form.buildCategory_];
    if (!app::IsIndex(form.select_, entries.Length())) return false;
    const Array<int> entry = entries[form.select_];
    // The sign is tested first, because a tool's entry has no MODEL element to read.
    return entry[KIND] >= 0 && entry[MODEL] != app::CHIP_WAY;
}

void TYPE_BUILD_SoftLabels(SubForm& form, SoftLabels& labels) {
    // Takes away the details label that RegisterBuildWindows sets as the default, so the key is
    // not offered where there is nothing to show.
    if (!HasDetails(form)) labels.left = SOFT_NONE;
}

}  // namespace

void DecideBuild(SubForm& form, const ChipModel& model) {
    // Same stock and money checks as the palette, with the same messages; the carpenter check
    // stays in DecideEntry.
    if (CheckStockAndMoney(form, model)) EnterBuildMode(model);
}

void RegisterBuildWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_BUILD}, {.labels = {SOFT_SYOUSAI, SOFT_MODORU}});
    windows.Add(TYPE_BUILD, {.init = TYPE_BUILD_Init, .draw = TYPE_BUILD_Draw, .update = TYPE_BUILD_Update});
    windows.Add(TYPE_BUILD_LIST,
                {.init = TYPE_BUILD_LIST_Init, .draw = TYPE_BUILD_LIST_Draw, .update = TYPE_BUILD_LIST_Update});
    // The traits give fixed labels, and this hook adjusts them to the current selection.
    windows.AddSoftLabels({TYPE_BUILD}, TYPE_BUILD_SoftLabels);
}

}  // namespace game
