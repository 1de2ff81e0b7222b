/*
 * Draws the list window shown during qualifying and after the race, and on top of it the button
 * and fade of the paid retry. RaceForm::DrawWindow builds a new ResultWindow for each drawing; its
 * constructor turns mode_ and modeFrame_ into the window's geometry, and Draw then paints frame,
 * headings and rows according to the mode. Rows only queue their sparkles, which are painted once
 * the rows are done. Drawing also changes the form: the gift and level-up counters advance with
 * each drawing and decide when a sound or sparkle is due. The retry layer comes last, in screen
 * coordinates.
 */
#include "game/screen/race_form.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "framework/base/graph.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "framework/text/balloon.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_pack.h"
#include "game/core/human.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/records/team_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/resources/race.h"
#include "game/core/resources/resident.h"
#include "game/core/resources/sound.h"
#include "game/race/audience.h"
#include "game/race/race_view.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/colors.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/screen/time_text.h"

namespace game {
namespace {

// Side of the square in which the window is laid out; DrawWindow moves the origin so that the
// square sits in the middle of the screen.
constexpr int BOX_SIZE = 240;
constexpr int BOX_MIDDLE = BOX_SIZE / 2;
constexpr int ROW_HEIGHT = 16;
/// The right edge of a row's value.
constexpr int VALUE_END = 212;
constexpr int GAUGE_X = 156;
constexpr int BEST_X = 213;
constexpr int FACE_FRAME = 2;
constexpr int ARROW_FRAME = 2;
constexpr int COLOR_OWN = app::Opaque(0, 0, 255);
/// Races as a car, without a driver to show.
constexpr int CHARA_DRAGON = 87;

// The steps of `retryMode_`.
constexpr int RETRY_NONE = 0;
constexpr int RETRY_PAYING = 1;
constexpr int RETRY_FADING = 2;

// A null array counts as handed out, as does an empty one. Amounts of zero or below are finished,
// so one remaining 1 is enough to return false.
bool IsAllHandedOut(const Array<int>& amounts) {
    return !amounts || std::ranges::all_of(amounts, [](int amount) { return amount < 1; });
}

/// One drawing of the list in the middle of the screen. Rows are placed by the top of their plate.
class ResultWindow {
public:
    // Geometry is worked out once per drawing and stays fixed while the rows are painted.
    ResultWindow(RaceForm& race, Graphics& g) : race_(race), g_(g), art_(*App().resRace_), common_(*App().resCom_) {
        const bool opening = race.mode_ == RaceForm::MODE_OPENWINDOW;
        // The opening idles for 10 frames, then grows 10 pixels a frame: frame 20 gives 100.
        // Outside the opening mode the value is a flat 1000, which is meant to exceed what the
        // window and its bands need.
        growth_ = 10 * (opening ? std::max(race.modeFrame_ - 10, 0) : 100);
        rowsShown_ = !opening || race.modeFrame_ > 32;
        const int fullHeight = ROW_HEIGHT * race.windowSize_ + 56;
        // The window starts 30 pixels high and stops at its full height. With windowSize_ 8 the
        // full height is 16 * 8 + 56 = 184, so at frame 20 it is 130 high.
        height_ = std::min(growth_ + 30, fullHeight);
        // Taken from the full height and not the current one, so the top edge stands still and the
        // window unrolls downwards. A full height of 184 puts it at 28.
        top_ = (BOX_SIZE - fullHeight) / 2;
    }

    void Draw() {
        DrawFrame();
        DrawHeadings();
        DrawRows();
        // Painted after the rows because a sparkle reaches beyond its own row and the next plate
        // would cover it.
        for (const Sparkle& sparkle : sparkles_) {
            common_.DrawSeb(g_, sparkle.x, sparkle.y, RESCOM_ITEM_USE_SUCCESS, sparkle.frame);
        }
        // While a retry is being paid for or faded, neither the arrow nor the click area is
        // offered, so the list cannot be clicked on through this touch.
        if (race_.retryMode_ == RETRY_NONE) {
            // The arrow blinks, eight frames on and eight off, and only once the mode has nothing
            // left to show.
            if (IsReady() && race_.frame_ / 8 % 2 == 0)
                art_.DrawSeb(g_, 215, top_ + height_ - 6, RESRACE_ARW, ARROW_FRAME);
            GameView::AddTouch(GameView::ID_KEYCLICK);
        }
        // Last, because the analysis darkens the whole window, rows and sparkles included.
        if (race_.mode_ == RaceForm::MODE_RESULT_EXP && race_.expAnalyzeMode_ == 1) DrawAnalysis();
    }

private:
    struct Sparkle {
        int x;
        int y;
        int frame;
    };

    bool ListsTeams() const {
        return race_.mode_ == RaceForm::MODE_RESULT_TEAM_POINT || race_.mode_ == RaceForm::MODE_RESULT_TEAM_RANK;
    }
    bool IsExam() const { return race_.entry_->type_ == EntryData::TYPE_LICENSE; }
    // The final's list in the result state, the qualifying list otherwise. CountRows and DrawRacer
    // both go through here, so the row index always belongs to the list that was counted.
    const Vector<Array<int>>& GetRacers() const {
        return race_.state_ == RaceForm::STATE_RESULT ? race_.resultRacers_ : race_.prelimRacers_;
    }
    int GetSparkleFrames() const { return common_.seb[RESCOM_ITEM_USE_SUCCESS]->GetMaxFrame(); }

    // Decides only whether the arrow is shown; the modes themselves advance in StepMode. Modes not
    // named here, such as the opening and the team points, never show it.
    bool IsReady() const {
        switch (race_.mode_) {
            case RaceForm::MODE_PRE_END:
            case RaceForm::MODE_RESULT_PRIZE:
                return true;
            case RaceForm::MODE_RESULT_RACE:
                return race_.modeFrame_ > 10;
            case RaceForm::MODE_RESULT_TEAM_RANK:
                // Waits for 100 frames and for the ranking to hold as many teams as teamInfo_ has.
                return race_.modeFrame_ >= 100 && race_.resultTeams_.Size() == race_.teamInfo_.Length();
            case RaceForm::MODE_RESULT_SPONSOR:
                return IsAllHandedOut(race_.publicity_);
            case RaceForm::MODE_RESULT_EXP:
                // A missing lvupList_ means the level-ups are not settled yet, so spent experience
                // alone is not enough.
                return race_.lvupList_ && IsAllHandedOut(race_.experience_);
            default:
                return false;
        }
    }

    // ---- Frame and headings ----

    void DrawFrame() const {
        constexpr std::array OUTLINES = {app::Opaque(108, 108, 108), app::Opaque(0, 204, 204),
                                         app::Opaque(0, 153, 204)};
        {
            // The translucency covers outlines and filling only; the block ends before the name
            // plate is drawn, which therefore keeps the former alpha.
            const ScopedAlpha translucent(g_, 165);
            int inset = 0;
            for (const int color : OUTLINES) {
                // Each outline lies one pixel inside the last. The sizes are one less than those
                // of the filling because DrawRect's far edge lies at x + width, while FillRect
                // stops one pixel short of it.
                g_.DrawRect(10 + inset, top_ + inset, 219 - 2 * inset, height_ - 1 - 2 * inset, color);
                inset++;
            }
            g_.FillRect(10 + inset, top_ + inset, 220 - 2 * inset, height_ - 2 * inset, app::Opaque(51, 102, 153));
        }
        art_.DrawSeb(g_, BOX_MIDDLE, top_ + 4, RESRACE_CIRCUIT_NAME);
    }

    String GetRaceTitle() const {
        const EntryData& entry = *race_.entry_;
        // The round is named only for entries with several circuits. nextCircuit_ counts from
        // zero, so 1 is shown as "R2 ".
        const String round = entry.circuits_.Length() > 1 ? Concat("R", entry.nextCircuit_ + 1, " ") : String("");
        // Tested before the exam, so in the result state an exam is also titled by its circuit.
        if (race_.state_ == RaceForm::STATE_RESULT) return round + LT("<0> 決勝ﾚｰｽ結果", race_.circuit_->name_);
        return round + (IsExam() ? LT(entry.GetName()) : LT("<0> 公式予選", race_.circuit_->name_));
    }

    void DrawRaceTitle() const {
        const String title = GetRaceTitle();
        // The title is centred on 127 instead of 120 to leave room for the icon. A title 80 wide
        // starts at 87 and the icon is placed at 67, 20 pixels to its left.
        app::DrawCircuitIcon(g_, 107 - g_.StringWidth(title) / 2, top_ + 9, race_.entry_, *race_.circuit_, false);
        // Held in an optional so that the smaller English font lasts until the title is drawn; a
        // ScopedFont declared inside the if would be undone at once.
        std::optional<ScopedFont> smaller;
        if (En()) smaller.emplace(g_, 10);
        g_.SetColor(Graphics::BLACK);
        g_.DrawString(title, 127, top_ + (En() ? 10 : 9), Graphics::ANCHOR_CENTER);
    }

    void DrawTitle(const String& title) const {
        g_.SetColor(Graphics::BLACK);
        g_.DrawString(title, BOX_MIDDLE, top_ + 9, Graphics::ANCHOR_CENTER);
    }

    /// `right` may be null.
    void DrawColumnHeads(const char* left, const char* right) const {
        constexpr int OUTLINE = app::Opaque(0, 51, 51);
        if (!rowsShown_) return;
        g_.SetColor(Graphics::WHITE);
        g_.DrawStringBold(LT(left), 28, top_ + 31, OUTLINE);
        if (right) g_.DrawStringBold(LT(right), VALUE_END, top_ + 31, OUTLINE, Graphics::ANCHOR_RIGHT);
    }

    void DrawHeadings() const {
        if (ListsTeams()) {
            DrawTitle(LT("<0> 年間ﾎﾟｲﾝﾄ順位", race_.entry_->GetName()));
            DrawColumnHeads("ﾁｰﾑ名", "獲得ﾎﾟｲﾝﾄ");
        } else if (race_.mode_ == RaceForm::MODE_RESULT_SPONSOR) {
            DrawTitle(LT("ファンの獲得"));
            DrawColumnHeads("名前", "人気");
        } else if (race_.mode_ == RaceForm::MODE_RESULT_EXP) {
            DrawTitle(LT("経験値の取得"));
            DrawColumnHeads("名前", "経験値");
        } else {
            DrawRaceTitle();
            // An exam gets no value column, which matches DrawRacer leaving out its time.
            DrawColumnHeads("出場者", IsExam() ? nullptr : race_.mode_ == RaceForm::MODE_RESULT_PRIZE ? "賞金" : "ﾀｲﾑ");
        }
    }

    // ---- Rows ----

    int CountRows() const {
        if (ListsTeams()) return race_.resultTeams_.Size();
        if (race_.mode_ == RaceForm::MODE_RESULT_SPONSOR) return race_.audiences_.Size();
        if (race_.mode_ == RaceForm::MODE_RESULT_EXP) return race_.expList_.Size();
        return GetRacers().Size();
    }

    void DrawRows() {
        const int rows = CountRows();
        // Bands also fill the slots without a row. With windowSize_ 8 and 5 rows, bands 0 to 7 are
        // drawn but only rows 0 to 4; a longer list gets a band for each row.
        const int slots = std::max(race_.windowSize_, rows);
        for (int i = 0; i < slots; i++) {
            const int y = top_ + 47 + ROW_HEIGHT * i;
            DrawBand(i, y);
            // The attendance takes the last slot of the follower list, whatever the number of
            // followers.
            if (i == slots - 1 && race_.mode_ == RaceForm::MODE_RESULT_SPONSOR) DrawAttendance(y);
            if (i < rows && rowsShown_) DrawRow(i, y);
        }
    }

    void DrawRow(int i, int y) {
        if (ListsTeams()) {
            DrawTeam(i, y);
        } else if (race_.mode_ == RaceForm::MODE_RESULT_SPONSOR) {
            DrawFollower(i, y);
        } else if (race_.mode_ == RaceForm::MODE_RESULT_EXP) {
            DrawExperience(i, y);
        } else {
            DrawRacer(i, y);
        }
    }

    /// The bands slide in from alternate sides.
    void DrawBand(int i, int y) const {
        // Each band starts 16 pixels of growth after the one above. At growth 100, band 3 has 100
        // - 5 - 48 = 47 and is drawn, while band 4 has 31 and is not yet.
        const int progress = growth_ - 5 - ROW_HEIGHT * i;
        if (progress < 40) return;
        const int width = Graph::Easing(0, 195, 80, progress, 0);
        const ScopedRenderMode half(g_, Graphics::OP_ADD, 128, 128);
        // Even bands keep their left edge at 26 and grow to the right; odd ones keep their right
        // edge at 221 and grow to the left.
        g_.FillRect(i % 2 == 0 ? 26 : 221 - width, y + 1, width, 14, Graphics::WHITE);
    }

    void DrawAttendance(int y) const {
        g_.SetColor(0, 60, 100);
        g_.DrawString(LT("観客動員数"), 48, y + 2);
        g_.DrawString(LT("<0>人", app::CommaSeparate(race_.audienceMan_->audienceTotal_)), VALUE_END, y + 2,
                      Graphics::ANCHOR_RIGHT);
    }

    // The player's own row has a plate of its own; the others alternate between frames 0 and 1 by
    // row index.
    void DrawPlate(int i, int y, bool own) const {
        constexpr int OWN_PLATE = 2;
        art_.DrawSeb(g_, 26, y, RESRACE_RANK_BAR, own ? OWN_PLATE : i % 2);
    }

    // The row index itself picks the number's frame, so the list must already be sorted by place.
    void DrawPlace(int i, int y, bool own) const {
        art_.DrawSeb(g_, 25, y + 7, RESRACE_RANKING_BG, own ? 0 : 1);
        art_.DrawSeb(g_, 25, y + 7, RESRACE_RANKING_NUM, i);
    }

    void DrawFace(int x, int y, Character& chara) const {
        app::DrawChara(g_, x, y + 14, RESBODY_BUSTUP, FACE_FRAME, chara, 0, -1);
    }

    void DrawEntrantName(const String& name, int y, bool own) const {
        g_.SetColor(own ? COLOR_OWN : Graphics::BLACK);
        g_.DrawString(name, 58, y + 1);
    }

    void DrawFittedName(const String& name, int y, int width) const {
        g_.SetColor(Graphics::BLACK);
        g_.DrawText(name, 48, y + 1, width, Graphics::ANCHOR_TOP_LEFT);
    }

    void DrawValue(const String& text, int right, int y, int color = Graphics::BLACK) const {
        g_.SetColor(color);
        g_.DrawString(text, right, y + 1, Graphics::ANCHOR_RIGHT);
    }

    // Draws nothing below 1, so the "+n" disappears by itself when the amount has been handed out.
    void DrawGain(int amount, int x, int y) const {
        if (amount < 1) return;
        g_.SetColor(COLOR_OWN);
        g_.DrawString(Concat("+", amount), x, y + 1);
    }

    void DrawTeam(int i, int y) const {
        const Array<int> row = race_.resultTeams_[i];
        const TeamData& team = *App().teamData_[row[RaceForm::TEAMINFO_TEAM]];
        const bool own = team.id_ == TeamData::ID_PLAYER;
        DrawPlate(i, y, own);
        DrawPlace(i, y, own);
        // A team may have no best driver, marked by -1, which must not be used as an index. The
        // clip keeps the portrait within its row.
        if (const int driver = row[RaceForm::TEAMINFO_BESTDRIVER]; driver != -1) {
            const ScopedClip clip(g_, 0, y, 55, 15);
            DrawFace(46, y, *App().characters_[driver]);
        }
        DrawEntrantName(team.GetName(), y, own);

        const bool counting = race_.mode_ == RaceForm::MODE_RESULT_TEAM_POINT;
        // While points are being counted, the old total ends at 192 and the gain starts at 194; in
        // the ranking mode the new total stands alone.
        DrawValue(String::Of(row[counting ? RaceForm::TEAMINFO_BEFORE_POINT : RaceForm::TEAMINFO_AFTER_POINT]), 192, y);
        if (counting) DrawGain(row[RaceForm::TEAMINFO_POINT], 194, y);
    }

    void DrawRacerPortrait(TeamData& team, Character& driver, int y) const {
        constexpr int HEADING = 4;
        const ScopedClip clip(g_, 0, y, 55, 15);
        if (driver.id_ != CHARA_DRAGON) {
            // This racer has no portrait, so its car is drawn instead, shrunk to fit the row. If
            // the team has no car object, the place stays blank.
            DrawFace(46, y, driver);
        } else if (const Ref<Human> racer = race_.GetCarObject(team)) {
            const Ref<CarData> model = racer->car_->GetData();
            const ScopedScale small(g_, 0.8f);
            app::DrawCar(g_, 58, y + 43,
                         PaintCar(model, HEADING, PaintCar::TEAM_COLOR, -1, false, 0, 0, 0, model->altitude_), 0,
                         app::ALL_LAYERS);
        }
    }

    void DrawRacer(int i, int y) {
        const Array<int> row = GetRacers()[i];
        TeamData& team = *App().teamData_[row[RaceForm::RACERINFO_TEAM]];
        Character& driver = *App().characters_[row[RaceForm::RACERINFO_DRIVER]];
        const bool own = team.id_ == TeamData::ID_PLAYER;
        DrawPlate(i, y, own);
        // The place is shown only for a racer whose measuring flag is 0; while a qualifying run is
        // under way its position is not settled.
        if (row[RaceForm::RACERINFO_MEASURE] == 0) DrawPlace(i, y, own);
        DrawRacerPortrait(team, driver, y);
        // A team with several drivers would appear under the same name more than once, so its rows
        // carry the driver's name instead.
        const bool byDriver = race_.GetTeamInfo(team.id_)[RaceForm::TEAMINFO_DRIVERS] > 1 || driver.id_ == CHARA_DRAGON;
        DrawEntrantName(byDriver ? driver.name_ : team.GetName(), y, own);

        if (race_.mode_ == RaceForm::MODE_RESULT_PRIZE) {
            DrawValue(YEN(row[RaceForm::RACERINFO_RESULT_PRIZE]), VALUE_END, y);
        } else if (race_.mode_ == RaceForm::MODE_RESULT_RACE) {
            DrawRaceTime(row[RaceForm::RACERINFO_RESULT_TIME], y, own);
        } else if (row[RaceForm::RACERINFO_MEASURE] == 1) {
            DrawValue(LT("走行中"), VALUE_END + 5, y, Graphics::RED);
        } else if (!IsExam()) {
            DrawValue(app::GetTimeString(row[RaceForm::RACERINFO_PRE_TIME]), VALUE_END, y);
        }
    }

    void DrawRaceTime(int time, int y, bool own) {
        DrawValue(app::GetTimeString(time), VALUE_END, y);
        // A time of 0 or less is no valid time and must not count as a record. A circuit whose
        // bestTime_ is 0 can therefore not show one here either.
        const bool record = own && time >= 1 && time < race_.circuit_->bestTime_;
        // Only the first record row gets the mark: with a best time of 900 and own times of 850
        // and 870, just the upper one has it. The exchange runs only for a record, so other rows
        // do not use up the mark.
        if (record && !std::exchange(recordMarked_, true)) common_.DrawSeb(g_, BEST_X, y + 3, RESCOM_BEST);
    }

    // Draws the empty gauge first and the filled part over it; perMille is the filling out of
    // 1000.
    void DrawGauge(ResourceManager& package, int gauge, int y, int perMille) const {
        package.DrawSeb(g_, GAUGE_X, y + 2, gauge, 0);
        app::DrawSeb(g_, GAUGE_X, y + 2, *package.seb[gauge], package.img, 1, perMille, 1000);
    }

    // One list holds both kinds of followers. Codes from AUDIENCE_SPONSOR up are sponsors, with
    // the remainder as index; lower codes are character indices. Were the limit 1000, code 1003
    // would be sponsor 3 and code 12 character 12.
    void DrawFollower(int i, int y) {
        const int code = race_.audiences_[i];
        DrawPlate(i, y, false);
        if (code >= RaceForm::AUDIENCE_SPONSOR) {
            DrawSponsor(*App().sponsorData_[code % RaceForm::AUDIENCE_SPONSOR], y);
        } else {
            DrawFan(i, y, *App().characters_[code]);
        }
        DrawGain(race_.publicity_[i], 189, y);
    }

    void DrawSponsor(const SponsorData& sponsor, int y) const {
        {
            const ScopedScale small(g_, 0.87f);
            common_.DrawSebAnchor(g_, 36, y, RESCOM_ICON, sponsor.icon_, Graphics::ANCHOR_CENTER);
        }
        DrawFittedName(sponsor.name_, y, 105);
        const int full = sponsor.GetSatisfactionMax();
        // Multiplied before dividing to keep the fraction in whole numbers: 30 of 40 gives 750.
        DrawGauge(common_, RESCOM_PUB_GAUGE, y, Div(sponsor.satisfaction_ * 1000, full));
        if (sponsor.satisfaction_ >= full) common_.DrawSeb(g_, GAUGE_X, y + 2, RESCOM_FULL);
    }

    void DrawFan(int i, int y, Character& fan) {
        {
            const ScopedClip clip(g_, 0, y, GameView::GetInstance().GetGameWidth(), 15);
            app::DrawResident(g_, 36, y + 14, RESRESIDENT_BUSTUP, 0, fan);
        }
        DrawFittedName(fan.name_, y, 48);
        int perMille = Div(fan.fanGauge_ * 1000, fan.GetFanGaugeMax());
        if (fan.Check(Character::FLAG_AUDIENCE)) {
            // Existing members of the audience show their fans and true gauge. Someone outside it
            // who already has a fan gets the surprise mark and a full gauge, even if the stored
            // value is only 250 per mille.
            app::DrawFans(g_, GAUGE_X - 2, y + 2, fan, fan.fans_, 1, Graphics::ANCHOR_RIGHT);
        } else if (fan.fans_ >= 1) {
            common_.DrawSeb(g_, VALUE_END, y + 14, RESCOM_SURPRISE);
            perMille = 1000;
        }
        DrawGift(i, y);
        DrawGauge(*App().resGame_, RESGAME_FAN_GAUGE, y, perMille);
    }

    // Shows the latest gift only; a null or empty list draws nothing. The box changes its look if
    // the gift's second option is 1, which is read only after the length check.
    void DrawGift(int i, int y) {
        constexpr int SPECIAL_BOX = 2;
        const Vector<Ref<DataPack>>& gifts = race_.audienceGifts_[i];
        if (!gifts || gifts.IsEmpty()) return;
        const Array<int> options = gifts.LastElement()->opt_;
        const bool special = options && options.Length() > 1 && options[1] == 1;
        common_.DrawSeb(g_, VALUE_END, y + 11, RESCOM_PRESENT_BOX, special ? SPECIAL_BOX : 0);
        // The counter in the form survives from one drawing to the next. It is 0 only the first
        // time the box is drawn, so the sound is played once and not with each frame.
        if (race_.audienceParam_[i][0]++ != 0) return;
        sparkles_.push_back({VALUE_END, y + 7, 0});
        race_.PlaySe(RESSOUND_CHARAN, nullptr);
    }

    void DrawExperience(int i, int y) {
        Character& member = *App().characters_[race_.expList_[i][1]];
        DrawPlate(i, y, false);
        {
            const ScopedClip clip(g_, 0, y, GameView::GetInstance().GetGameWidth(), 15);
            DrawFace(36, y, member);
        }
        DrawFittedName(member.name_, y, 65);
        DrawLevelMark(g_, common_, 134, y + 2);
        app::DrawNumImage(g_, RESCOM_NUM_LEVEL, member.level_, 151, y + 2, 0, Graphics::ANCHOR_RIGHT);
        app::DrawSebGauge(g_, GAUGE_X, y + 3, 32, RESCOM_EXP_GAUGE, member.exp_, member.GetNextExp(), 0, 3);

        // A level-up replaces the remaining gain in this row. The counter moves on with each
        // drawing, so a second drawing in the same frame would speed the sparkle up; past its last
        // frame nothing more is queued.
        if (race_.lvupList_ && race_.lvupList_[i] >= 1) {
            const int frame = race_.levelupFrame_[i]++;
            if (frame < GetSparkleFrames()) sparkles_.push_back({146, y + 7, frame});
        } else {
            DrawGain(race_.experience_[i], 189, y);
        }
    }

    // ---- The analyst's bonus ----

    void DrawAnalysis() const {
        // The analyst works for 28 frames, changing between poses 1 and 2 every four frames, then
        // stands in pose 0. The result follows at frame 32, after a pause of four.
        constexpr int WORK_FRAMES = 28;
        constexpr int RESULT_FRAME = 32;
        const int middle = top_ + height_ / 2;
        const int frame = race_.expAnalyzeFrame_;
        g_.FillRect(10, top_, 220, height_, Graphics::GetColorOfRGB(0, 0, 0, 128));
        art_.DrawSebAnchor(g_, BOX_MIDDLE, middle, RESRACE_RACE_ANALYZE, 0, app::ANCHOR_CENTER_MIDDLE);
        app::DrawChara(g_, 102, middle + 29, RESBODY_WINDTUNNEL, frame < WORK_FRAMES ? frame / 4 % 2 + 1 : 0,
                       *race_.expAnalyzer_, 0, -1);
        if (frame >= RESULT_FRAME) DrawAnalysisResult(middle, frame - RESULT_FRAME);
    }

    void DrawAnalysisResult(int middle, int age) const {
        constexpr int HOP_FRAMES = 16;
        constexpr int BALLOON_FRAMES = 30;
        constexpr int EXP_FACTOR = 3;
        if (age < GetSparkleFrames()) common_.DrawSeb(g_, 102, middle + 13, RESCOM_ITEM_USE_SUCCESS, age);
        // The balloon hops by one pixel: raised at ages 4 to 7 and 12 to 15, still from 16, gone
        // from 30. The text and the blinking arrow stay.
        if (age < BALLOON_FRAMES)
            Balloon(LT("分析完了"), Balloon::COLOR_BLUE)
                .Draw(g_, 102, middle - 1 - (age < HOP_FRAMES ? age / 4 % 2 : 0));

        const ScopedFont small(g_, 8);
        g_.SetColor(Graphics::YELLOW);
        g_.DrawStringShadow(LT("経験値 <0>倍!!", EXP_FACTOR), 81, middle + 30, app::COLOR_FONT_BLACK,
                            Graphics::ANCHOR_BOTTOM);
        if (age / 8 % 2 == 0) art_.DrawSeb(g_, 154, middle + 27, RESRACE_ARW, ARROW_FRAME);
    }

    RaceForm& race_;
    Graphics& g_;
    ResourceManager& art_;
    ResourceManager& common_;
    int growth_ = 0;  ///< How far the opening has got, in pixels.
    bool rowsShown_ = false;
    int top_ = 0;
    int height_ = 0;
    // Lives as long as this object, so each drawing marks the record anew.
    bool recordMarked_ = false;
    std::vector<Sparkle> sparkles_;  ///< Drawn over all the rows.
};

void DrawRetry(RaceForm& race, Graphics& g) {
    constexpr int PAID_FRAME = 99;
    // A range test over the mode constants, so it depends on the order in which they are declared.
    const bool offered = race.mode_ >= RaceForm::MODE_RESULT_PRIZE && race.mode_ <= RaceForm::MODE_RESULT_EXP;
    if (race.retryMode_ == RETRY_NONE && !offered) return;

    const int width = GameView::GetInstance().GetGameWidth();
    const int height = GameView::GetInstance().GetGameHeight();
    if (race.showRetryButton_) {
        // The button runs with the retry counter while the price is counted down, holds its final
        // frame during the fade, and gets -1 while nothing has been paid.
        const int frame = race.retryMode_ == RETRY_FADING   ? PAID_FRAME
                          : race.retryMode_ == RETRY_PAYING ? race.retryFrame_
                                                            : -1;
        race.DrawRetryButton(g, width / 2, height - 25, frame);
    }
    if (race.retryMode_ != RETRY_FADING) return;
    // Black deepens with retryFrame_ over 5 frames. StepRetry waits for the same count before it
    // restarts the race, so the two numbers belong together.
    const ScopedAlpha fade(g, Graph::Easing(0, 255, 5, race.retryFrame_, 0));
    g.FillRect(0, 0, width, height, Graphics::BLACK);
}

}  // namespace

void DrawLevelMark(Graphics& g, ResourceManager& common, float right, float y) {
    // Frame 0 rather than played: the mark's frames are the rarities' marks, and playing them would flash the mark
    // through every rarity's colour from one frame to the next.
    common.DrawSebAnchor(g, right, y, RESCOM_LEVEL, 0, Graphics::ANCHOR_RIGHT);
}

void RaceForm::DrawWindow(Graphics& g) {
    if (state_ != STATE_PRELIMINARY && state_ != STATE_RESULT) return;
    SetCenterOrigin(g, BOX_SIZE, BOX_SIZE);
    if (IsWindowMode(mode_)) ResultWindow(*this, g).Draw();
    // The retry button and fade are placed by the size of the whole screen, so the origin of the
    // centred square has to be undone first.
    g.SetOrigin(0, 0);
    DrawRetry(*this, g);
}

}  // namespace game
