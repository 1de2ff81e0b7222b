/*
 * Drives a form that works as a state machine: `state_` selects the row list or one viewer, and
 * Update and Draw dispatch on it to free functions that take the form and work on its fields. Init
 * first fills the lists, tables and image slots those functions read. ChangeState moves between
 * modes, resetting the shared cursors and keeping the list's position where a viewer borrows them.
 * The softkey test runs after a mode's own step, so it judges the state that step left behind.
 * Finish applies the ranks collected in `addRank_` and drops the course charts.
 */
#include "game/devtools/debug_menu.h"

#include <algorithm>

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/form_manager_base.h"
#include "framework/app/touch_event.h"
#include "framework/base/config.h"
#include "framework/base/regex.h"
#include "framework/io/jar_inflater.h"
#include "framework/io/record_store.h"
#include "framework/render/graphics.h"
#include "framework/render/image.h"
#include "framework/render/resource_manager.h"
#include "game/base/rooms.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/game_services.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/parts.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/limited_lottery_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/records/rank_bonus_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/soft_labels.h"
#include "game/screen/game_view.h"
#include "game/screen/popup_messages.h"
#include "game/staff/group.h"
#include "game/staff/team_rank.h"
#include "game/subwindow/debug_form.h"

namespace game {
namespace {

constexpr int CHARA_GUIDE = 39;  ///< Shown first in the character viewer.
constexpr int ACTOR_COLOURS = 9;
// Course files carry two-digit numbers, so the scan tries 00 to 99.
constexpr int COURSE_FILES = 100;
// The two offsets let one int array hold three kinds of id: lottery ids as they are, item 12 as
// 1012 and entry 12 as 2012. The kinds stay distinct only while lottery and item ids are below
// 1000.
constexpr int LIMITED_ITEM_CODES = 1000;
constexpr int LIMITED_ENTRY_CODES = 2000;

/// Indexes of the present records that pass, ascending.
template <class Record, class Test>
Array<int> IndexesOf(const Table<Record>& table, Test test) {
    // Collects table positions, not `id_` values, so the results index the same table directly.
    // Empty slots are skipped before the test sees them.
    std::vector<int> found;
    for (int i = 0; i < table.Length(); i++) {
        if (table[i] && test(*table[i])) found.push_back(i);
    }
    return Array<int>::From(found);
}

/// Ids of the present records that pass, in table order.
template <class Record, class Test>
Array<int> IdsOf(const Table<Record>& table, Test test) {
    // Unlike IndexesOf, this returns each record's own `id_`, which need not equal its position.
    std::vector<int> found;
    for (const Ref<Record>& record : table) {
        if (record && test(*record)) found.push_back(record->id_);
    }
    return Array<int>::From(found);
}

/// The body indexes, sorted by the bodies' `sort_` with equal keys in table order.
Array<int> SortedBodies(Array<int> bodies) {
    // The comparison dereferences both records unchecked, so every index passed in must name a
    // present body, as those from IndexesOf do.
    std::stable_sort(bodies.begin(), bodies.end(),
                     [](int x, int y) { return App().carData_[x]->sort_ < App().carData_[y]->sort_; });
    return bodies;
}

// These modes use `select_` and `scrollValue_` for their own cursor, so ChangeState has to save
// the list's values on entry and put them back on return.
bool ModeRestoresList(int state) {
    return state == DebugForm::STATE_COURSE || state == DebugForm::STATE_PARTS || state == DebugForm::STATE_SKILL;
}

bool ModeClosesOnBack(int state) {
    return state == DebugForm::STATE_MAIN || state == DebugForm::STATE_LIMITED_LOTTERY ||
           state == DebugForm::STATE_GIFT;
}

}  // namespace

// The array size is fixed in the declaration: a new message needs a larger number there, and a
// removed one without a smaller number would leave a null pointer at the end.
const std::array<const char*, 18> DebugForm::POPUPMESSAGES = {
    "<co=3c64c8><0></co>から対戦を申し込まれました!!",
    "新しいレースが追加されました",
    "『<co=0000c8><0></co>』が研究出来ます",
    "『<co=0000c8><0></co>』を新発売!!",
    "『<co=0000c8><0></co>』を入荷",
    "<co=3c64c8><0></co>を<co=3c64c8><1>個</co>採卵しました",
    "今日の持込金<co=0000c8><0></co>を振り込みました",
    "明日は<co=000080><0></co>選手の契約更新",
    "明日は所属ドライバー<0>名の契約更新です",
    "<co=3c64c8><0></co>の進化を中止しました",
    "<co=0000c8><0></co>で<1>位でした",
    "<co=0000c8><0></co>をﾘﾀｲｱしました",
    "<co=000080><0></co>の修理を指示しました",
    "<co=3c64c8><0></co>のｱｯﾌﾟｸﾞﾚｰﾄﾞを開始",
    "ﾒｶﾆｯｸの教育を開始します",
    "倉庫外の持ち物が破棄されました…",
    "<co=3c64c8><0></co>が完成しました",
    "<co=3c64c8><0></co>と引っ越し費用を復旧",
};

DebugForm::DebugForm() : MyFormBase(FORMID_DEBUG) {}

Ref<FormBase> MakeDebugForm() {
    return Make<DebugForm>();
}

bool DebugForm::Init() {
    MyFormBase::Init();
    Canvas::GetInstance().DecideKeyState();
    SetSoftLabel(SOFT_NONE, SOFT_MODORU, NO_LABEL, NO_LABEL);
    state_ = STATE_MAIN;
    // WarmUpImages walks `charaList_`, so the character lists must be built before it.
    BuildCharacterLists();
    BuildCarLists();
    BuildSkillLists();
    WarmUpImages();
    // One clock reading serves both lines, so no moment is lost or counted twice. With a total of
    // 5000, a begin time of 20000 and now 26000, the total becomes 11000 and the begin time 26000.
    // Finish moves the begin time on again without adding to the total, which leaves the time
    // spent in the menu out.
    const int64_t now = app::GetTimeMillis();
    SaveLong(SAVEL_PLAYTIME) += now - SaveLong(SAVEL_BEGIN_TIME);
    SaveLong(SAVEL_BEGIN_TIME) = now;
    BuildPartsTable();
    BuildLimitedContents();
    // The manager is kept in App(), not in the form, so a later opening of the menu finds it and
    // skips the load.
    if (!App().resLottery_) {
        App().resLottery_ = Make<ResourceManager>()->SetRecordNameBits(0);
        App().resLottery_->Load(RS_RESOURCE, RSRES_LOTTERY, 3);
    }
    // Course numbers and indexes count from 0, so -1 matches none of them.
    circuitCourse_ = -1;
    LoadLamps();
    // Keeps only the ranks that carry something: a bonus, a sale or at least one of the two
    // scripts.
    rankBonusList_ = app::SelectRecords(App().rankBonusData_, [](const RankBonusData& bonus) {
        return bonus.bonus_.Length() > 0 || bonus.sales_.Length() > 0 || bonus.script1_.Length() > 0 ||
               bonus.script2_.Length() > 0;
    });
    ScanCourses();
    BuildTextCheckLists();
    BuildGifts();
    // The level-up list runs crew by crew, the driver first if the crew has one, then its
    // mechanics. `mechanic_` holds indexes into `characters_`, whereas GetDriver gives the record
    // itself.
    for (const Ref<Group>& group : App().groups_) {
        if (const Ref<Character> driver = group->GetDriver()) lvupCharas_.Add(driver);
        for (const int mechanic : group->mechanic_)
            lvupCharas_.Add(App().characters_[mechanic]);
    }
    return true;
}

void DebugForm::BuildCharacterLists() {
    const Array<int> others =
        IndexesOf(App().characters_, [](const Character& chara) { return !chara.Check(Character::FLAG_SPECIAL); });
    // One slot longer than the filtered list, because the guide takes slot 0 and the others move
    // up by one.
    charaList_ = Array<int>(others.Length() + 1);
    charaList_[0] = CHARA_GUIDE;
    std::ranges::copy(others, charaList_.begin() + 1);
    driverList_ = IndexesOf(App().characters_, [](const Character& chara) { return chara.IsDriver(); });
}

void DebugForm::BuildCarLists() {
    carList_ = SortedBodies(IndexesOf(App().carData_, [](const CarData&) { return true; }));
    // Bodies need both the lottery mark and the hide flag to be listed here; they follow the same
    // order as `carList_`.
    srankCarList_ = SortedBodies(IndexesOf(
        App().carData_, [](const CarData& body) { return body.isLottery_ && body.Check(CarData::FLAG_HIDE); }));
}

void DebugForm::BuildSkillLists() {
    // The skill ids serve as positions in `skillData_` here, so that table must stay in id order
    // for these three.
    mecSKillList_ = Table<SkillData>(3);
    mecSKillList_[0] = App().skillData_[SkillData::ID_HEAPUP];
    mecSKillList_[1] = App().skillData_[SkillData::ID_HEAL];
    mecSKillList_[2] = App().skillData_[SkillData::ID_STUDY];
    skillList_ = app::SelectRecords(App().skillData_, [](const SkillData& skill) {
        return skill.type_ == SkillData::TYPE_SKILL && skill.learners_ != 0;
    });
}

/// Pins the pictures of every figure that the character viewer can show, in each team colour.
void DebugForm::WarmUpImages() {
    Vector<Ref<Object>> actors;
    for (const int chara : charaList_) {
        for (int colour = 0; colour < ACTOR_COLOURS; colour++) {
            // These figures exist only to name a character and colour to UpdateResource. Their
            // number is characters times colours, so 40 characters make 360.
            const Ref<Human> actor = Make<Human>(0, chara);
            actor->team_ = 0;
            actor->color_ = colour;
            actors.Add(actor);
        }
    }
    // The game's own pinned figures join the same call, so UpdateResource receives them together
    // with the viewer's.
    for (const Ref<Object>& pinned : App().updateResourceHumans_)
        actors.Add(pinned);
    app::UpdateResource(actors);
}

void DebugForm::BuildPartsTable() {
    // Each present part gives two neighbouring cells, variants 0 and 1, flattened first so that
    // paging is plain division.
    std::vector<std::array<int, 2>> cells;
    for (const Ref<PartsData>& parts : App().partsData_) {
        if (!parts) continue;
        cells.push_back({parts->id_, 0});
        cells.push_back({parts->id_, 1});
    }
    // Rounds the page count up and fills every cell with the empty mark first. Five parts give 10
    // cells and (10 + 3) / 4 = 3 pages; cell 9 lands on page 2, slot 1, and slots 2 and 3 of that
    // page stay (-1, 0). No parts give no pages.
    partsTable_.assign((cells.size() + 3) / 4, {{{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}}});
    for (size_t c = 0; c < cells.size(); c++)
        partsTable_[c / 4][c % 4] = cells[c];
}

void DebugForm::BuildLimitedContents() {
    const Table<LimitedLotteryData> enabled =
        app::SelectRecords(App().limitedLotData_, [](const LimitedLotteryData& lot) { return lot.IsEnable(); });
    // Sorts a copy, since `enabled` is read again below and its codes are to follow table order.
    limitedLottery_ = enabled.Clone();
    std::stable_sort(
        limitedLottery_.begin(), limitedLottery_.end(),
        [](const Ref<LimitedLotteryData>& x, const Ref<LimitedLotteryData>& y) { return x->sort_ < y->sort_; });

    // Codes go in by kind: lotteries, then items, then entries. A start value of -1 keeps an item
    // or entry out.
    std::vector<int> codes;
    for (const Ref<LimitedLotteryData>& lot : enabled)
        codes.push_back(lot->id_);
    for (const Ref<ItemData>& item : App().itemData_) {
        if (item && item->saleStart_ != -1) codes.push_back(LIMITED_ITEM_CODES + item->id_);
    }
    for (const Ref<EntryData>& entry : App().entryData_) {
        if (entry && entry->entryStart_ != -1) codes.push_back(LIMITED_ENTRY_CODES + entry->id_);
    }
    limitedContents_ = Array<int>::From(codes);
}

namespace {

// `slot` refers to the shared image table, so a picture loaded once stays for later openings and
// for other bodies with the same lamp. A missing file leaves the slot empty, and the option file
// is applied only when the archive has one.
void LoadLamp(const JarInflater& archive, Ref<Image>& slot, const String& file) {
    if (slot || !archive.Exist(file)) return;
    slot = Image::Load(archive.GetData(file));
    const String options = Image::GetOptionFile(file);
    if (archive.Exist(options)) slot->LoadOptimize(archive.GetData(options), nullptr);
}

}  // namespace

void DebugForm::LoadLamps() {
    const JarInflater archive(RecordStore::ReadRecord(RS_RESOURCE, RSRES_LAMP));
    for (const Ref<CarData>& body : App().carData_) {
        if (!body || body->lamp_ == -1) continue;
        // Lamp 7 reads car07.png and car07b.png. `lamp_` also indexes both image tables, so they
        // must be long enough for the highest lamp number.
        const String stem = "car" + Format(body->lamp_, 2, u'0');
        LoadLamp(archive, App().imgCarLamp_[body->lamp_], stem + ".png");
        LoadLamp(archive, App().imgBreakeLamp_[body->lamp_], stem + "b.png");
    }
}

/// Every course file of the map archive, with its stage count. It runs on the UI thread, as the map reader must. The
/// courses lie in the folder's archive file, which `Exist` does not count, so a size of -1 says that one is missing.
void DebugForm::ScanCourses() {
    IApplication::RunOnUiThread(
        [this] {
            const JarInflater archive(String("map"));
            for (int course = 0; course < COURSE_FILES; course++) {
                const String file = "course" + Format(course, 2, u'0') + ".mab";
                // Gaps in the numbering are closed up, so a position in `courses_` is not a course
                // number: with files 00, 01 and 05, position 2 holds course 5.
                if (archive.GetSize(file) >= 0) courses_.push_back({course, Map::GetStagesNum(archive.GetData(file))});
            }
        },
        true);
}

void DebugForm::BuildTextCheckLists() {
    // The two character lists cannot overlap: this one requires the employ flag, and the second
    // requires it to be clear as well as a name that matches the Latin pattern.
    charactersA_ = IdsOf(App().characters_, [](const Character& c) { return c.Check(Character::FLAG_EMPLOY); });
    const Regex latin("[a-zA-Z]");
    charactersB_ = IdsOf(App().characters_, [&latin](const Character& c) {
        return !c.Check(Character::FLAG_EMPLOY) && latin.IsMatch(c.name_);
    });
    circuitList_ = IdsOf(App().circuitData_, [](const CircuitData&) { return true; });
}

// The order is items, parts, then car bodies, with empty slots skipped. With 50 items and 30
// parts, the first body is gift 80.
void DebugForm::BuildGifts() {
    for (const Ref<ItemData>& item : App().itemData_) {
        if (item) gifts_.Add(Make<DataPack>(item));
    }
    for (const Ref<PartsData>& model : App().partsData_) {
        if (model) gifts_.Add(Make<DataPack>(Make<Parts>(model, nullptr)));
    }
    for (int body = 0; body < App().carData_.Length(); body++) {
        // The car is built from the body's table position, which is why this loop counts instead
        // of walking the records.
        if (App().carData_[body]) gifts_.Add(Make<DataPack>(Make<CarKit>(Car(0, 0, body))));
    }
}

// A new notice replaces the current one and restarts its count. ChangeState zeroes `wait_`, so a
// notice meant for the next mode must be set after the change.
void DebugForm::ShowText(const String& str, int draws) {
    text_ = str;
    wait_ = draws;
}

void DebugForm::ChangeState(int state) {
    // Must run before `state_` is overwritten, as the mode being left decides whether there is a
    // position to restore.
    if (state == STATE_MAIN && ModeRestoresList(state_)) {
        scrollValue_ = backupScroll_;
        select_ = backupSelect_;
    }
    // Entering the mode that is already active must not save again, or the viewer's cursor would
    // replace the list's row. Opening a course from row 40 with scroll 30 stores both and starts
    // at 0; returning brings back 40 and 30.
    if (ModeRestoresList(state) && state_ != state) {
        backupScroll_ = scrollValue_;
        backupSelect_ = select_;
        scrollValue_ = select_ = 0;
    }
    state_ = state;
    // Clearing `wait_` also ends any notice still on show.
    chara_ = car_ = driver_ = select2_ = grade_ = wait_ = 0;
    if (state == STATE_COURSE) courseIndex_ = stageIndex_ = 0;
}

int DebugForm::GetScrollShowMax() const {
    // Holds back 28 pixels and drops a partly visible row: a height of 240 gives 212 / 14 = 15
    // rows.
    return (GameView::GetInstance().GetGameHeight() - 28) / ROW_HEIGHT;
}

std::vector<DebugRowText> DebugForm::GetText() {
    std::vector<DebugRowText> rows = DebugRowTexts(*this);
    // UpdateMain wraps the cursor by the size of this list, so with a single row left neither UP
    // nor DOWN can move off row 0.
    if (Config::PTW) rows.resize(1);
    return rows;
}

bool DebugForm::Update() {
    MyFormBase::Update();
    if (state_ == STATE_MAIN) return UpdateMain();
    if (state_ == STATE_BODY || state_ == STATE_CHARA2) return true;
    // The result is kept until the softkey has been tested, so a mode that asks to end the update
    // still responds to it.
    const bool result = UpdateMode();
    TestBack();
    return result;
}

/// "戻る" closes the menu from the list and the two lists of its own; elsewhere it returns to the list.
void DebugForm::TestBack() {
    // The atlas run ignores the softkey, so leaving that mode is up to its own step.
    if (state_ == STATE_MAKEATLAS || !app::IsPushSoftLabel(SOFT_MODORU)) return;
    if (ModeClosesOnBack(state_)) {
        FormManagerBase::GetInstance()->Pop(Object::Self(this));
    } else {
        ChangeState(STATE_MAIN);
    }
}

bool DebugForm::UpdateMode() {
    switch (state_) {
        case STATE_CHARA:
            return UpdateCharaViewer(*this);
        case STATE_CAR:
            return UpdateCarViewer(*this);
        case STATE_COURSE:
            return UpdateCourseViewer(*this);
        case STATE_SKILL:
            return UpdateSkillSwitches(*this);
        case STATE_CAR_REINFORCE:
            return UpdateCarReinforce(*this);
        case STATE_PARTS_REINFORCE:
            return UpdatePartsReinforce(*this);
        case STATE_MAKEATLAS:
            UpdateAtlasHints(*this);
            return true;
        case STATE_SRANK_CAR:
            return UpdateSrankCars(*this);
        case STATE_CAR_CHECK:
            return UpdateCarCheck(*this);
        case STATE_CHARA_LVUP:
            return UpdateCharaLevelUp(*this);
        default:  // The parts sheet, the terrain check and the two lists only wait for the back key.
            return true;
    }
}

bool DebugForm::UpdateMain() {
    const int rows = static_cast<int>(GetText().size());
    // The selected row acts before UP and DOWN move the cursor, so the keys apply to the row the
    // player last saw highlighted.
    const std::optional<bool> ended =
        RunDebugRow(*this, select_, ReadDebugKeys(), Canvas::GetInstance().CheckKeyPulse(Canvas::KEY_SELECT));
    // Tests whether a result is present, not whether it is true: a returned false also ends the
    // update here.
    if (ended) return *ended;

    // A row that opens a viewer does not end the step: the keys, the scrolling and the back test still run.
    app::UpdatePopupMessage();
    // Adding `rows` keeps the dividend from going negative: UP on row 0 of 83 gives 82.
    if (Canvas::GetInstance().CheckKeyRepeat(Canvas::KEY_UP)) select_ = (select_ - 1 + rows) % rows;
    if (Canvas::GetInstance().CheckKeyRepeat(Canvas::KEY_DOWN)) select_ = (select_ + 1) % rows;
    // Moves the window just far enough to show the cursor. With 15 visible rows, scroll 3 and row
    // 20 selected, scroll becomes 6 and row 20 is the last one shown.
    const int visible = GetScrollShowMax();
    if (select_ < scrollValue_) {
        scrollValue_ = select_;
    } else if (select_ >= scrollValue_ + visible) {
        scrollValue_ = select_ - visible + 1;
    }
    // Pulls the window back when it reaches past the end of the list; a list shorter than the
    // screen ends at scroll 0.
    while (scrollValue_ > 0 && scrollValue_ + visible > rows)
        scrollValue_--;
    // If the row has just opened a viewer, the softkey is judged by that new mode and may lead
    // back to the list instead of closing the menu.
    TestBack();
    return true;
}

void DebugForm::Draw(Graphics& g) {
    MyFormBase::Draw(g);
    if (state_ == STATE_MAIN) {
        DrawMain(g);
    } else {
        DrawMode(g);
    }
}

void DebugForm::DrawMode(Graphics& g) {
    // The frame counter advances per draw, not per update, and stands still in the row list and in
    // these two sheets.
    if (state_ != STATE_LIMITED_LOTTERY && state_ != STATE_GIFT) {
        frame_ = NextCount(frame_);
    }
    switch (state_) {
        case STATE_CHARA:
            return DrawCharaViewer(*this, g);
        case STATE_CAR:
            return DrawCarViewer(*this, g);
        case STATE_COURSE:
            return DrawCourseViewer(*this, g);
        case STATE_PARTS:
            return DrawPartsSheet(*this, g);
        case STATE_TERRAIN:
            return DrawTerrainCheck(*this, g);
        case STATE_SKILL:
            return DrawSkillSwitches(*this, g);
        case STATE_CAR_REINFORCE:
            return DrawCarReinforce(*this, g);
        case STATE_PARTS_REINFORCE:
            return DrawPartsReinforce(*this, g);
        case STATE_MAKEATLAS:
            return DrawAtlasHints(*this, g);
        case STATE_LIMITED_LOTTERY:
            return DrawLimitedContents(*this, g);
        case STATE_SRANK_CAR:
            return DrawSrankCars(*this, g);
        case STATE_CAR_CHECK:
            return DrawCarCheck(*this, g);
        case STATE_GIFT:
            return DrawGifts(*this, g);
        case STATE_CHARA_LVUP:
            return DrawCharaLevelUp(*this, g);
        default:
            return;
    }
}

bool DebugForm::Finish() {
    MyFormBase::Finish();
    // Rank ups are only counted while the menu is open and take effect together here.
    if (addRank_ > 0) app::RankUp(addRank_);
    // Charts turns a null array into an empty span, so closing the menu without ever loading a
    // course is fine; single empty entries are skipped too.
    for (const Ref<Image>& chart : Charts(imgCircuits_)) {
        if (chart) chart->Dispose();
    }
    imgCircuits_ = nullptr;
    SaveLong(SAVEL_BEGIN_TIME) = app::GetTimeMillis();
    return true;
}

// Must name the same types and fields as SetTouchValue, so that a value written by touch reads
// back. Types not handled here belong to the base form.
int DebugForm::GetTouchValue(int type, int index) {
    switch (type) {
        case GameView::VALUE_SELECT:
            return select_;
        case GameView::VALUE_SCROLL:
            return scrollValue_;
        case VALUE_SELECT2:
            return select2_;
        case VALUE_STAGE:
            return stageIndex_;
        default:
            return MyFormBase::GetTouchValue(type, index);
    }
}

// Stores the value as given, without a range check, so the caller must keep it within the list.
void DebugForm::SetTouchValue(int type, int value) {
    switch (type) {
        case GameView::VALUE_SELECT:
            select_ = value;
            break;
        case GameView::VALUE_SCROLL:
            scrollValue_ = value;
            break;
        case VALUE_SELECT2:
            select2_ = value;
            break;
        case VALUE_STAGE:
            stageIndex_ = value;
            break;
        default:
            MyFormBase::SetTouchValue(type, value);
    }
}

bool DebugForm::OnTouchEvent(TouchEvent& e) {
    // Not every event has a component, hence the null test. The point is stored for the terrain
    // sheet, and the base form still receives the event.
    if (e.component && e.component->id == TOUCH_TERRAIN) {
        terrainPointX_ = e.x;
        terrainPointY_ = e.y;
    }
    return MyFormBase::OnTouchEvent(e);
}

int Cycle(int cursor, int count, DebugKeys keys) {
    if (count <= 0) return 0;  // Guards an empty list, whose cursor would be taken modulo 0.
    // Adding `count` wraps 0 to the last entry: LEFT at 0 of 5 gives 4. Both keys together cancel
    // out, and with neither the cursor comes back unchanged.
    if (keys.left) cursor = (cursor - 1 + count) % count;
    if (keys.right) cursor = (cursor + 1) % count;
    return cursor;
}

DebugKeys ReadDebugKeys() {
    Canvas& canvas = Canvas::GetInstance();
    // Reads key repeat, not single presses, so a held key keeps stepping a value.
    return {.left = canvas.CheckKeyRepeat(Canvas::KEY_LEFT), .right = canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)};
}

}  // namespace game
