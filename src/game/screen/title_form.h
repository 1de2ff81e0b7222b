// TitleForm: the title screen, which also boots the game and moves its saves to and from the server.
#pragma once

#include <array>
#include <optional>
#include <variant>

#include "framework/base/vector.h"
#include "framework/render/resource_manager.h"
#include "game/core/save_recovery.h"
#include "game/core/title_race.h"
#include "game/screen/my_form_base.h"

namespace quorvel {
class InterstitialAd;
class JThread;
}  // namespace quorvel

namespace game {

class Human;
class LineupForm;
class Owner;

class TitleForm : public MyFormBase {
public:
    static constexpr int STATE_LOAD = 0;
    static constexpr int STATE_MENU = 1;
    // Defined, but never entered.
    static constexpr int STATE_ERROR = 2;
    static constexpr int STATE_FINISH = 3;
    static constexpr int STATE_VERSIONUP = 4;
    static constexpr int STATE_START = 5;  ///< The curtain closes, and the game begins.
    static constexpr int STATE_MIGRATION = 6;
    static constexpr int STATE_BACKUP = 7;

    /// A car of the title's race; the race itself, with its list of cars, is kept in `TitleRace`.
    using Car = TitleRace::Car;

    TitleForm() : MyFormBase(FORMID_TITLE) {}

    /// Runs again, without a `Finish`, after a change of language and after saves were received.
    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;
    bool Finish() override;
    bool OnTouchEvent(TouchEvent& e) override;
    int GetTouchValue(int type, int index) override;
    void SetTouchValue(int type, int value) override;
    String ToString() const override { return Concat("TitleForm:", state_); }

    /// Loading is over, and the menu is on show.
    bool IsMenu() const { return state_ == STATE_MENU; }
    /// Advances the animation.
    void Frame();
    /// Of the loading, from 0 to 100.
    int GetProgress() const;
    /// Makes the menu's rank box from the ranks in the system save.
    void UpdatePlayRank();

    /// Texts and their translations; the title does not use it.
    struct LocalizeSet {
        Vector<String> japanese_;
        Vector<String> translates_;
    };

    /// Fills the game view black and centres a 240-pixel-wide area on it. Nothing calls it.
    static void SmartBeginPaint(Graphics& g);
    /// Does nothing.
    static void LoadBox(Graphics& /*g*/, const String& /*str*/, int /*cnt*/, int /*num*/) {}

    // The team that was made here, if any.
    bool isNewGame_ = false;
    String newGameName_;
    int newTeamColor_ = 0;
    Ref<Owner> newTeamOwner_;

private:
    friend struct TitleFormProbe;  ///< Lets the unit tests set the screen's state.

    static constexpr int START_FADE_LENGTH = 6;

    // The buttons of the menu, and the rows of its two screens.
    enum MenuButton { MENU_MIGRATION, MENU_FRIENDS, MENU_BACKUP };
    enum MigrationRow { MIGRATION_SEND, MIGRATION_RECEIVE, MIGRATION_ROWS };
    enum BackupRow { BACKUP_AUTOMATIC, BACKUP_NOW, BACKUP_RESTORE, BACKUP_ROWS };

    /// The value of the touch area that suggests a friend.
    static constexpr int TOUCH_RANDOM_FRIEND = 1001;

    enum ThreadMode {
        THMODE_LOAD = 0,
        THMODE_START = 1,  ///< Not used: a worker started with it ends at once, with success.
        THMODE_MIG_START = 2,
        THMODE_MIG_READ = 3,
        THMODE_MIG_CANCEL = 4,
        THMODE_MIG_STATE = 5,
        THMODE_BACKUP = 6,
    };
    enum ThreadState { THSTATE_NONE = -1, THSTATE_RUN = 0, THSTATE_SUCCEED = 1, THSTATE_FAILURE = 2 };

    /// Nothing, a data code, a migration state, or received saves.
    using JobResult = std::variant<std::monostate, String, int, SaveBundle>;

    struct Outcome {
        ThreadState state = THSTATE_SUCCEED;
        JobResult result{};
        String error{};  ///< What to tell the player of a failure.
    };

    /// In their order. After a failure the loader resumes with the step that failed. Steps 5 and 7 do nothing but
    /// move the bar.
    enum class LoadStep {
        Advert = 0,
        Resources = 1,
        Service = 2,
        Friends = 3,
        SavedGame = 4,
        PauseBeforeInvitations = 5,
        Invitations = 6,
        PauseBeforeMatches = 7,
        Matches = 8,
        Chips = 9,
        Finish = 10,
        Done = 100,
    };
    /// What the loader shows at its end; an enum for the plain -1, 0 and 1 of nothing, the advert and the lineup.
    enum class AdType { None, Interstitial, Lineup };

    struct RankLine {
        String label;
        String rank;
        String rise;  ///< "+" and the places gained since the game was last played, when it gained any.
    };

    // title_form.cpp
    void StartMusic();
    void ChangeState(int state);
    void SetSoftlabel();
    bool UpdateScreen();
    bool UpdateInput(bool lineupHasKeys);
    void TakeDialogResult(const SubForm& dialog);
    bool UpdateLineup();
    void CloseLineup();
    bool UpdateMenu();
    bool OpenMenuButton();
    bool EnterGame();
    bool StartGame();
    /// Opens the new team's window with the name given before and no car models; nothing calls it.
    bool NewGame();
    bool ContinueGame(bool change);
    void LoadGame(const Bytes& data);
    int CountSteps();
    void Step();

    // title_form_loader.cpp
    void ThreadStart(ThreadMode thMode, const String& code = nullptr);
    void ThreadInterrupt();
    void Run(ThreadMode mode, const String& code);
    /// A worker has ended and the title has not yet taken its result.
    bool HasPendingResult() const { return thState_ == THSTATE_SUCCEED || thState_ == THSTATE_FAILURE; }
    /// A job runs or has ended, other than the silent check of a migration.
    bool IsBusy() const { return thState_ != THSTATE_NONE && thMode_ != THMODE_MIG_STATE; }
    bool TakeThreadResult();
    bool OnLoaderEnded(const Outcome& outcome);
    Outcome RunLoader();
    void RunLoadStep(bool hasGame);
    /// What the worker ends with when the current step fails; logs the failure of every step but the service's start.
    Outcome DescribeLoadFailure(const Exception& error) const;
    void PrepareAdvert();
    void ShowAdvert();
    void PreloadGame();
    void BuildRankLine();
    void UpdateMatchRaces();

    // title_form_transfer.cpp
    static bool IsMigrating();
    static Outcome RunTransfer(ThreadMode mode, const String& code);
    bool OnTransferEnded(const Outcome& outcome);
    bool InstallSaves(const SaveBundle& saves);
    bool UpdateMigration();
    bool UpdateBackup();
    bool UpdateMigrationWait();
    void HoldStateCheck();
    void AskForDataCode();
    void CancelMigration();

    // title_form_draw.cpp
    void DrawScreen(Graphics& g);
    void DrawScenery(Graphics& g);
    void DrawProgressBar(Graphics& g) const;
    void DrawMenu(Graphics& g);
    void DrawMenuButton(Graphics& g, MenuButton button, int x) const;
    void DrawRankBox(Graphics& g, const RankLine& line) const;
    void DrawCurtain(Graphics& g) const;
    void DrawRandomFriend(Graphics& g) const;
    void DrawCornerButtons(Graphics& g);

    // title_form_transfer_draw.cpp
    static void DrawWaitingPanel(Graphics& g);
    void DrawTransferScreen(Graphics& g);
    void DrawMigrationScreen(Graphics& g);
    void DrawBackupScreen(Graphics& g);

    int state_ = STATE_LOAD;
    int frame_ = 0;  ///< Steps in this state.
    int selMenu_ = MENU_MIGRATION;
    bool restoreTry_ = false;  ///< The player has agreed to go back to the previous good copy; nothing reads it.
    int migrationSelect_ = MIGRATION_SEND;
    int backupSelect_ = BACKUP_AUTOMATIC;
    /// Stands for `rankList_` and `rankTexts_`: the menu shows the one play-score line, so its three texts are kept
    /// together, and none while the rank is unknown.
    std::optional<RankLine> rankLine_;
    int rankingUp_ = 0;             ///< The only entry of the list of places gained: the menu has the one line.
    Vector<Ref<Human>> carModels_;  ///< One in each team colour, for the team's registration.
    Ref<LineupForm> lineupForm_;
    int backupYieldTime_ = ResourceManager::YieldTime;  ///< The loading slice before the title set its own.

    // The animation
    TitleRace race_;  ///< Holds the passing cars, `cars_`, and the grid's step count, `startFrame_`.
    float titleY_ = 0;
    int titleFrame_ = 0;
    int menuFrame_ = 0;     ///< Steps since the menu first showed.
    bool showLog_ = false;  ///< The menu has shown, so its animation keeps counting.
    int64_t lastTime_ = 0;
    int POUND_PRESS_CNT = 0;  ///< Steps in a row in which the pound key has been held.

    // The worker
    Ref<JThread> thread_;
    ThreadMode thMode_ = THMODE_LOAD;
    ThreadState thState_ = THSTATE_NONE;
    /// Stands for `thResult_`, `thException_` and `thError_`, which the worker hands over together. The job's input,
    /// `thArguments_`, is the code that `ThreadStart` passes to the worker's body.
    Outcome thOutcome_;

    // The loader. The map job hands the lines of the course information to the loading, which applies them once the
    // jobs are done, so the form holds no `mapInfo_` of its own.
    LoadStep loadTaskProgress_ = LoadStep::Advert;
    int loadTaskBackup_ = 0;  ///< `loadCnt_` as it was when that step began.
    /// Added to by several loading threads: a plain int, as they take turns under the world lock, none is lost.
    int loadCnt_ = 0;
    int loadMax_ = 0;
    bool startGame_ = false;  ///< The player has asked to start, and waits only for the loader.
    AdType adType_ = AdType::None;
    Ref<InterstitialAd> interstitial_;
    bool firstBoot_ = false;
    bool changedLangaugePack_ = false;
    bool migrationReboot_ = false;  ///< The title has started over with received saves.

    // The game save that is loaded, which need not be loaded again.
    bool saveDataExist_ = false;
    /// The length and checksum of what was loaded, or of what the match races' update saved.
    int loadSaveLength_ = 0;
    int64_t loadSaveHash_ = 0;

    int64_t migrationCheckTime_ = 0;
};

}  // namespace game
