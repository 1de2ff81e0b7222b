// SubForm: every pop-up window of the game. Its type selects the hooks that give it a behaviour.
#pragma once

#include <exception>
#include <functional>
#include <optional>

#include "framework/base/vector.h"
#include "game/screen/my_form_base.h"
#include "game/subwindow/window_job.h"
#include "game/subwindow/window_types.h"
#include "runtime/runtime.h"

namespace quorvel {
class Image;
class JThread;
class ResourceManager;
class TextLayout;
}  // namespace quorvel

namespace game {

class ApplyTask;
class BattleLog;
class Building;
class Car;
class CarData;
class CarKit;
class Character;
class ChipModel;
class CircuitData;
class DataPack;
class DataTable;
class DelayEvent;
class DriveData;
class EntryData;
class Group;
class Human;
class ItemData;
class LicenseData;
class LineupData;
class MapChip;
class OnlineTeam;
class Owner;
class Parts;
class PopupPanel;
class SkillData;
class SponsorData;
class Store;
class SwipeBox;
class TeamData;
class TechnologyData;

/// The opener makes a window, fills the fields that its type reads and pushes it. To learn the outcome it keeps the
/// window in its own `dialog_`, and reads `result_` and the other fields in an update after the window has closed.
///
/// There are no subclasses: see window_registry.h for the hooks, and window_drawing.h for what they draw with.
class SubForm final : public MyFormBase, public WindowJobConstants {
public:
    /// The side of the square that windows are laid out in.
    static constexpr int WINDOW_SIZE = 240;
    static constexpr int NO_JINGLE = -1;
    /// For `waitArg_`: while the window waits, the form below it stays on show.
    static constexpr int WAITARG_BACKDROP = 1;

    // The kinds of event scene.
    static constexpr int EVENT_HAPPY = 0;
    static constexpr int EVENT_UNHAPPY = 1;
    static constexpr int EVENT_SPECIAL = 2;
    static constexpr int EVENT_BATTLE = 3;
    static constexpr int EVENT_BATTLE_NIGHT = 4;
    static constexpr int EVENT_FAME = 5;
    static constexpr int EVENT_END = 6;

    static constexpr const char* BUTTONSTR_HAI_IIE = "はい\tいいえ";

    /// Drives a window whose type has no draw hook. The core never calls `init_`.
    struct Process {
        std::function<void()> init_;
        std::function<bool()> update_;
        std::function<void(Graphics&)> draw_;
    };

    /// A window of type 0, which the caller may give another type before it is pushed.
    SubForm();
    explicit SubForm(int type, int x = 0, int y = 0);

    // ---- Factories. The caller pushes what they make. ----

    /// `buttons` are separated by tabs; without any there is one that acknowledges. The result is a button's index.
    static Ref<SubForm> MakeDialog(const String& text, const String& buttons = "", int defaultSelect = 0);
    /// Offers to buy for medals what is missing to `num` of a currency item. The result is 0 when it was bought.
    static Ref<SubForm> MakeDialog(const String& text, int itemId, int64_t num);
    /// A question whose first button opens the web site.
    static Ref<SubForm> MakeNoMymenu(const String& text);
    /// Shows nothing, and closes after `wait` updates.
    static Ref<SubForm> MakeWait(int wait);
    static Ref<SubForm> MakeTalkForm(int msgId, const String& arg);
    /// `text` is a talk entry: speaker, next talk and pages, separated by tabs.
    static Ref<SubForm> MakeTalkForm(const String& text, const String& arg);
    /// `text` is only the pages.
    static Ref<SubForm> MakeTalkForm(int characterIndex, const String& text, const String& arg);
    static Ref<SubForm> MakeEvent(const String& message, const String& arg);
    static Ref<SubForm> MakeNews(int id, const String& arg);
    static Ref<SubForm> CreateChindon();

    // ---- Life cycle ----

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;
    bool Finish() override;
    bool CheckMainWindow() override;
    String ToString() const override;

    bool OnTouchEvent(TouchEvent& e) override;
    int GetTouchValue(int type, int index) override;
    void SetTouchValue(int type, int value) override;

    // ---- Services for the hooks ----

    /// A menu stays on show when it is covered, and leaves the main screen's panels in use.
    bool IsMenu() const;

    /// Shows the labels of the window's type and state.
    void SetSoftLabel();
    using MyFormBase::SetSoftLabel;
    /// Any of the four may be `NO_LABEL`.
    void SetSoftLabel(int left, int right, int soft3, int soft4) override;

    using MyFormBase::Push;
    /// Opens the offer of `MakeDialog(text, itemId, num)`.
    bool Push(const String& text, int itemId, int64_t num);

    /// Returns to the window's first step once an item has been used.
    bool UseAfter();

    void InitDialog(const String& text, const String& buttons);
    /// Loads the scene of page `index` of `eventIds_`.
    void SetEvent(int index);
    void CreateConfetti();
    void UpdateConfetti();
    void DrawConffetti(Graphics& g, int x, int y, int width, int height);

    /// Scrolls a list of `num` rows, of which `showMax` are on show, so that row `value` is among them.
    void ScrollUpdate(int num, int showMax, int value);
    void ScrollUpdate(int num, int showMax) { ScrollUpdate(num, showMax, select_); }
    /// The same after moving `value` by the up and down keys; returns it, or 0 for an empty list.
    int ScrollControl(int num, int showMax, int value);
    /// The same for `select_`.
    int ScrollControl(int num, int showMax) { return select_ = ScrollControl(num, showMax, select_); }

    /// The private state of the window's family, a plain struct that is made on first use. A window has one: asking
    /// for another type throws InvalidCastException.
    template <class T>
    T& State() {
        if (!state_) state_ = Make<StateBox<T>>();
        return Cast<StateBox<T>>(state_)->state;
    }
    /// The same for a reader, which makes the state just as well if it is not there yet.
    template <class T>
    const T& State() const {
        if (!state_) state_ = Make<StateBox<T>>();
        return Cast<StateBox<T>>(state_)->state;
    }

    // ---- The job thread ----

    /// Runs the job registered for a `THMODE_`, after stopping any that still runs. No job takes an argument yet.
    void ThreadStart(int thMode, Ref<Object> arg = nullptr);
    /// Returns once the worker has ended.
    void ThreadInterrupt();

    // ---- Fields. Those without a comment mean what the window's type makes of them. ----
    //
    // A field that only one family of windows uses lives in that family's `State`: `textIdx_`, `talkArg_` and
    // `nextIndex_` are the talk's `TalkState`'s, `eventTexts_` and `pagesNum_` the event scene's and newspaper's
    // `EventPages`' (event_windows.h), `value4_`, `trainingCheer_` and `trainingBigBonus_` the training's
    // `TrainingState`'s, `qlistL1_` and another `value4_` the play score's `PlayScore`'s (match_race_windows.cpp),
    // `focusFrame_` the face choice's `FacePicker`'s, `partsData_` the team creation's
    // `Registration`'s (make_team_windows.h), `training_` the course plan's `CoursePlan`'s,
    // `objMan_` the composition's `Play`'s, `buildList_` the build window's `BuildPalette`'s (build_palette.h),
    // `qlist2_` the race list's `EntryListState`'s (entry_list_window.h), `matchRanking_`, `requestMatchRanking_` and
    // `matchRankingSucceed_` the match log's `Logs`' (match_log.h), `processStep_` the band's `ChindonState`'s
    // (chindon_window.h), `shopBuyCount_` the shops' `ShopVisit`'s (shop_trade.h), and `lotMan_`, `lot_`, `movie_` and
    // `movieWait_` the `FlierState` (flier.h) of the windows that hang a flier, the lottery window and the login news.

    int type_;
    int x_;  ///< The origin of the window's square, before it is centred.
    int y_;

    int scrollValue_ = 0;  ///< The first row on show.
    int scrollMax_ = 0;
    int select_ = 0;  ///< The selected row or button.
    int select2_ = 0;
    int select3_ = 0;
    Array<int> selects_;  ///< A pair of selections that one touch sets.
    int focus_ = 0;
    Array<int> tabs_;
    int tab_ = 0;  ///< No window uses it.
    int page_ = 0;
    int oldPage_ = 0;

    int mode_ = 0;  ///< The window's own step.
    int frame_ = 0;
    int frame2_ = 0;
    int frame3_ = 0;
    bool untilActiveHide_ = true;  ///< Not drawn before its first update.
    bool forceDraw_ = false;       ///< Drawn even when hidden or covered, as the backdrop of another window.
    int wait_ = 0;                 ///< The window starts with its `wait_`th update.
    int waitArg_ = 0;
    int jingle_ = 0;  ///< Played by the next update; `NO_JINGLE` from `Init` on.

    int dialogId_ = DLGID_NONE;  ///< Set by the opener, to know which question was answered.
    Array<int> dialogExtension_;
    bool inputMode_ = false;  ///< No window uses it.
    int inputFig_ = 0;        ///< The digit being edited, from the right.
    std::optional<Process> process_;

    String text_;
    Array<String> textAry_;
    Ref<TextLayout> textLay_;
    Array<String> selectButtons_;
    Array<Array<int>> menus_;
    String password_;
    Array<String> compensation_;

    int arg1_ = 0;
    int arg2_ = 0;
    int arg3_ = 0;
    int value1_ = 0;
    int value2_ = 0;
    int value3_ = 0;
    int64_t valueL1_ = 0;
    int64_t valueL2_ = 0;  ///< No window uses it.
    bool switch1_ = false;

    Array<int> list1_;
    Array<int> list2_;
    Array<int> list3_;
    Array<int> list4_;
    Array<int> list5_;
    Array<float> flist1_;  ///< No window uses it.
    Array<Array<int>> qlist1_;
    Array<Array<int>> qlist3_;         ///< No window uses it.
    Array<Array<int64_t>> qlistL1_;    ///< The play score keeps its own, in its `State`.
    Array<Array<int64_t>> qlistL2_;    ///< No window uses it.
    Array<Array<Array<int>>> clist1_;  ///< No window uses it.
    Array<Array<Array<int>>> clist2_;  ///< No window uses it.
    Array<int> confirm_;               ///< No window uses it.
    Array<int> commands_;
    Array<int> carSetup_;     ///< No window uses it.
    Array<bool> selectList_;  ///< No window uses it.
    Vector<Ref<DataPack>> dataList_ = nullptr;
    Vector<Ref<DataTable>> dataTable_;  ///< One table for each page.

    // Lists that an opener hands over. A list that only the window itself uses belongs in its `State`: so do the
    // untyped `ary1_` to `ary4_`, `object_` and `ropeShines_`, and the lottery band's `interstitialReslut_`. The
    // drawing routines return their rectangles in place of the shared `DrawButton_Result`, `FillCaption_result`,
    // `FillCaption4_result`, `drawPartsInfo_pos` and `GetGroupAssignInfo_tmp`; the platform thread `thread_` is `th_`.
    /// Prizes to show, or rows to page through; the spoils window's prizes, its `ary1_`, typed.
    Vector<Ref<DataPack>> packList_ = nullptr;
    Vector<Ref<Parts>> partsList_ = nullptr;  ///< Parts to page through.
    Vector<Ref<Human>> humanList_ = nullptr;  ///< Actors to show.
    /// The window's `ary1_`, typed: the queue of level-ups that the opener hands over, one pair {person id, levels
    /// gained} each.
    Vector<Array<int>> levelUps_ = nullptr;
    /// Rows of x, y, frame and sway phase; the celebrations keep their confetti here, typed, in place of `ary1_`.
    Vector<Array<int>> confetti_ = nullptr;

    int humanCharaIndex_ = 0;  ///< The speaker of a talk.
    int humanIndex_ = 0;       ///< No window uses it.
    Ref<Human> human_;
    Ref<MapChip> mapchip_;
    Ref<ChipModel> chipModel_;
    Ref<Building> building_;
    Ref<Character> chara_;
    Ref<Owner> owner_;
    Ref<Group> group_;
    Ref<SkillData> skill_;
    Ref<SponsorData> sponsor_;
    Ref<TechnologyData> technology_;
    Ref<Car> car_;
    Array<Ref<Car>> cars_;  ///< No window uses it.
    Ref<CarData> carData_;
    Ref<CarKit> kit_;
    Ref<DriveData> drive_;
    Ref<Parts> parts_;
    Ref<ItemData> itemData_;
    Ref<DataPack> data_;
    Ref<DataPack> tmpDat_;    ///< No window uses it.
    Ref<DataPack> material_;  ///< What an evolution consumes: the crew choice's `object_`, by its use.
    Ref<EntryData> entry_;
    Ref<CircuitData> circuit_;
    Ref<LicenseData> license_;
    Ref<TeamData> team_;
    Ref<OnlineTeam> onlineTeam_;
    Ref<BattleLog> battleLog_;
    Ref<LineupData> lineup_;
    Ref<ApplyTask> applyTask_;
    Ref<DelayEvent> delayEvent_;  ///< The rest of the script that opened the window; it runs when the window closes.

    int buildFrame_ = 0;  ///< No window uses it.
    int buildCategory_ = 0;
    int workerFrame_ = 0;  ///< No window uses it.
    int saveState_ = 0;
    bool ltCheck_ = false;

    // The gauge of the car whose nitro button was pressed moves from its old value.
    int64_t nitroAnimationTime_ = 0;
    int nitroAnimValue_ = 0;
    Ref<Car> nitroAnimCar_;

    // Widgets, offered each touch before the window's own areas.
    Ref<PopupPanel> popupPanel_;
    Ref<SwipeBox> swipeBox_;
    Ref<SwipeBox> swipeBox2_;
    Ref<Store> store_;  ///< The warehouse, from `Init` on.

    // Released by `Finish`.
    Ref<Image> imgHeadBack_;  ///< No window sets it.
    Array<Array<Ref<Image>>> imgCircuits_;
    bool refImgCircuits_ = false;            ///< The circuit pictures are borrowed.
    Array<Ref<ResourceManager>> resEvents_;  ///< By kind of scene.

    Array<int> eventIds_;  ///< The kind of scene of each page.
    Array<int> eventAnim_;

    Ref<JThread> th_;  ///< The worker, which clears this as its last act.
    int thState_ = THSTATE_NONE;
    int thMode_ = 0;
    WindowJobResult thResult_;
    std::exception_ptr thExp_;
    Ref<Object> thArgument_;    ///< What `ThreadStart` was given.
    bool thInterrupt_ = false;  ///< Cleared by every start.

    // What the match-race jobs brought. The lists run in parallel, and are null before the first search.
    Vector<Ref<OnlineTeam>> matchRaceTeams_ = nullptr;
    Vector<Array<int>> matchRaceCircuits_ = nullptr;
    Vector<Array<Ref<DataPack>>> matchRacePrizes_ = nullptr;
    Vector<int> matchRaceMonies_ = nullptr;
    Vector<int> matchWinningPer_ = nullptr;
    Vector<int> matchFuels_ = nullptr;
    Array<Array<MatchRankingRecord>> matchRankingNew_;
    bool matchRaceUploaded_ = false;  ///< No window uses it.

private:
    template <class T>
    struct StateBox : Object {
        T state{};
    };

    bool CountDownWait();
    bool TakeOwnDialogResult();
    bool RunUpdateHook();

    bool IsVisible() const;
    void DrawInPlace(Graphics& g);
    void _draw(Graphics& g);

    void Run();
    /// True when the job has taken this update over.
    bool UpdateJob();
    bool IsReplacedByJob() const;
    bool IsOverlaidByJob() const;

    /// Runs the steps that the type registered for one `WindowRegistry::FinishStage`.
    void RunFinishSteps(int stage);
    /// The event packages and the circuit pictures that are not borrowed.
    void ReleasePictures();
    void ContinueScript();

    mutable Ref<Object> state_;  ///< Made on first use, by a reader too.
};

}  // namespace game
