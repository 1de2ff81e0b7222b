// DebugForm: the developers' menu, a list of rows that change the game for testing, and its viewers.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "framework/base/vector.h"
#include "game/core/base_data.h"
#include "game/screen/my_form_base.h"
#include "runtime/runtime.h"

namespace quorvel {
class Image;
class TouchEvent;
}  // namespace quorvel

namespace game {

class Car;
class ChipModel;
class CircuitData;
class DataPack;
class Character;
class LimitedLotteryData;
class Parts;
class RankBonusData;
class SkillData;

/// A row of the list: its label and the text of its value, which is empty for rows without one.
struct DebugRowText {
    String label;
    String value;
};

/// Which of LEFT and RIGHT repeat in this update.
struct DebugKeys {
    bool left = false;
    bool right = false;
};

class DebugForm final : public MyFormBase {
public:
    // Modes
    static constexpr int STATE_MAIN = 0;
    static constexpr int STATE_CHARA = 1;
    static constexpr int STATE_BODY = 2;
    static constexpr int STATE_CAR = 3;
    static constexpr int STATE_CHARA2 = 4;
    static constexpr int STATE_COURSE = 5;
    static constexpr int STATE_PARTS = 6;
    static constexpr int STATE_TERRAIN = 7;
    static constexpr int STATE_SKILL = 8;
    static constexpr int STATE_CAR_REINFORCE = 9;
    static constexpr int STATE_PARTS_REINFORCE = 10;
    static constexpr int STATE_MAKEATLAS = 11;
    static constexpr int STATE_LIMITED_LOTTERY = 12;
    static constexpr int STATE_SRANK_CAR = 13;
    static constexpr int STATE_CAR_CHECK = 14;
    static constexpr int STATE_GIFT = 15;
    static constexpr int STATE_CHARA_LVUP = 16;

    static constexpr int ROWS = 83;
    static constexpr int ROW_HEIGHT = 14;
    static constexpr int NOTICE_DRAWS = 20;
    /// The touch values that the viewers' own lines and the course list set.
    static constexpr int VALUE_SELECT2 = 0x150000;
    static constexpr int VALUE_STAGE = 0x1B0000;
    static constexpr int TOUCH_TERRAIN = 17;

    static const std::array<const char*, 18> POPUPMESSAGES;

    DebugForm();

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;
    bool Finish() override;
    bool CheckMainWindow() override { return false; }
    int GetTouchValue(int type, int index) override;
    void SetTouchValue(int type, int value) override;
    bool OnTouchEvent(TouchEvent& e) override;

    /// The rows of the list, rebuilt for each update and draw.
    std::vector<DebugRowText> GetText();
    /// Shows a notice on the bottom line for `draws` draws.
    void ShowText(const String& str, int draws = NOTICE_DRAWS);
    void ChangeState(int state);
    /// The rows that fit on the screen.
    int GetScrollShowMax() const;
    /// The notice, or on the clock rows the game's date and time; each draw shortens the notice.
    void DrawNoticeLine(Graphics& g);

    // The row list
    int select_ = 0;
    int state_ = STATE_MAIN;
    int chara_ = 0;
    int car_ = 0;
    int driver_ = 1;
    int grade_ = 0;
    int wait_ = 0;
    String text_ = "";
    int scrollValue_ = 0;
    int select2_ = 0;
    int backupScroll_ = 0;
    int backupSelect_ = 0;
    int addRank_ = 0;
    Table<RankBonusData> rankBonusList_;
    int rankBonusIndex_ = 0;
    Array<int> carList_;
    int getCarIndex_ = 0;
    Table<SkillData> mecSKillList_;
    int mecSkillIndex_ = 0;
    int talkIndex_ = 0;
    int newsIndex_ = 0;
    int evtIndex_ = 0;
    int charaIndex_ = 0;
    int popupIndex_ = 0;
    Array<int> charactersA_;
    Array<int> charactersB_;
    Array<int> circuitList_;

    // The viewers
    int frame_ = 0;
    Array<int> charaList_;
    int color_ = 0;
    Array<int> driverList_;
    int tire_ = 0;
    bool lamp_ = false;
    bool brake_ = false;
    bool damage_ = false;
    Array<int> srankCarList_;
    /// Course number and stage count.
    std::vector<std::array<int, 2>> courses_;
    int courseIndex_ = 0;
    int stageIndex_ = 0;
    int timezoneIndex_ = 1;
    int weatherIndex_ = 0;
    Array<Ref<Image>> imgCircuits_;
    Array<Ref<CircuitData>> circuits_;
    int circuitHeight_ = 0;
    int circuitCourse_ = -1;
    /// Pages of four cells, each a part id and a variant; an empty cell holds (-1, 0).
    std::vector<std::array<std::array<int, 2>, 4>> partsTable_;
    int terrainPointX_ = 0;
    int terrainPointY_ = 0;
    Table<SkillData> skillList_;
    Vector<Ref<Car>> reinforceCarList_;
    Vector<Ref<Parts>> reinforcePartsList_;
    int reinforceIndex_ = 0;
    Array<int> reinforceSpecks_;
    Array<int> limitedContents_;
    Table<LimitedLotteryData> limitedLottery_;
    Vector<Ref<DataPack>> gifts_;
    Vector<Ref<Character>> lvupCharas_;
    int lvupIndex_ = 0;

    // The atlas-hint run
    std::vector<std::array<String, 2>> makeAtlasList_;
    int makeAtlasCount_ = 0;
    String circuitAudiences_ = "";

private:
    bool UpdateMain();
    void DrawMain(Graphics& g);

    bool UpdateMode();
    void DrawMode(Graphics& g);
    void TestBack();

    // Building the lists
    void BuildCharacterLists();
    void BuildCarLists();
    void BuildSkillLists();
    void WarmUpImages();
    void BuildPartsTable();
    void BuildLimitedContents();
    void LoadLamps();
    void ScanCourses();
    void BuildTextCheckLists();
    void BuildGifts();
};

/// The course viewer's charts; empty before the first are loaded.
inline std::span<const Ref<Image>> Charts(const Array<Ref<Image>>& charts) {
    return charts ? charts.Span() : std::span<const Ref<Image>>();
}

/// The arrows' sway: each steps one pixel outward during 5 of every 10 frames.
constexpr int ArrowSwayLeft(int counter) {
    return (counter / 10) * 2 - counter / 5;
}
constexpr int ArrowSwayRight(int counter) {
    return counter / 5 - (counter / 10) * 2;
}

/// The step of each row while it is selected: LEFT and RIGHT first, then SELECT, whose result (when it pushed a
/// window, changed the current form or closed the menu) ends the update.
std::optional<bool> RunDebugRow(DebugForm& form, int row, DebugKeys keys, bool select);
/// The texts of every row.
std::vector<DebugRowText> DebugRowTexts(DebugForm& form);

// The viewers' steps
bool UpdateCharaViewer(DebugForm& form);
void DrawCharaViewer(DebugForm& form, Graphics& g);
bool UpdateCarViewer(DebugForm& form);
void DrawCarViewer(DebugForm& form, Graphics& g);
bool UpdateCourseViewer(DebugForm& form);
/// Races the viewed stage with the first idle car and the first crew that has a driver; none when it cannot start.
std::optional<bool> StartTestRace(DebugForm& form);
void DrawCourseViewer(DebugForm& form, Graphics& g);
void DrawPartsSheet(DebugForm& form, Graphics& g);
void DrawTerrainCheck(DebugForm& form, Graphics& g);
/// Whether a point of the terrain sheet hits the slope's collision in the frame of the chip drawn at (left, top):
/// the point must lie in the chip's own cell, and on the negative side of its line where the frame has one.
bool HitsTerrain(const ChipModel& model, int frame, int px, int py, int left, int top);
bool UpdateSkillSwitches(DebugForm& form);
void DrawSkillSwitches(DebugForm& form, Graphics& g);
/// False with nothing to strengthen, after the notice.
bool EnterCarReinforce(DebugForm& form);
bool UpdateCarReinforce(DebugForm& form);
void DrawCarReinforce(DebugForm& form, Graphics& g);
bool EnterPartsReinforce(DebugForm& form);
bool UpdatePartsReinforce(DebugForm& form);
void DrawPartsReinforce(DebugForm& form, Graphics& g);
void DrawLimitedContents(DebugForm& form, Graphics& g);
bool UpdateSrankCars(DebugForm& form);
void DrawSrankCars(DebugForm& form, Graphics& g);
bool UpdateCarCheck(DebugForm& form);
void DrawCarCheck(DebugForm& form, Graphics& g);
void DrawGifts(DebugForm& form, Graphics& g);
bool UpdateCharaLevelUp(DebugForm& form);
void DrawCharaLevelUp(DebugForm& form, Graphics& g);

// The exports
void ExportCircuitData();
void StartAtlasHints(DebugForm& form);
void UpdateAtlasHints(DebugForm& form);
void DrawAtlasHints(DebugForm& form, Graphics& g);

// Shared drawing of the viewers
/// Covers the whole view in one colour: black behind the menu and the sheets, grey behind a viewer.
void FillView(Graphics& g, int colour);
void FillGrey(Graphics& g);
/// A setting line: its label, its value centred on x = 110, and the arrows that choose it and press LEFT or RIGHT.
void DrawSettingRow(DebugForm& form, Graphics& g, int line, int y, const String& label, const String& value,
                    bool leftArrow = true);
/// Cycles a cursor over `count` entries with LEFT and RIGHT.
int Cycle(int cursor, int count, DebugKeys keys);
DebugKeys ReadDebugKeys();
/// The game clock in cyan on the bottom line.
void DrawDebugClock(Graphics& g);

}  // namespace game
