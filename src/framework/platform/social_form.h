// SocialForm: a menu for trying the platform's leaderboards and achievements by hand.
#pragma once

#include "framework/base/jthread.h"
#include "framework/base/size.h"
#include "framework/platform/library_form_base.h"
#include "framework/platform/social.h"

namespace quorvel {

class DialogForm;
class Image;

class SocialForm : public LibraryFormBase, public JRunnable {
public:
    static constexpr int FADE_MAX = 8;

    static constexpr int STATE_MAINSELECT = 0;
    static constexpr int STATE_LEADERBOARD = 1;
    static constexpr int STATE_ACHIEVEMENT = 2;
    static constexpr int STATE_LEADERBOARD_RECV = 3;

    static constexpr int MENU_SHOW_SCORES = 0;
    static constexpr int MENU_LOAD_SCORE = 1;
    static constexpr int MENU_SEND_SCORE = 2;
    static constexpr int MENU_SHOW_ACHIEVEMENTS = 3;
    static constexpr int MENU_LOAD_ACHIEVEMENTS = 4;
    static constexpr int MENU_UNLOCK_ACHIEVEMENT = 5;
    static constexpr int MENU_RESET_ACHIEVEMENT = 6;
    static constexpr int MENU_MAX = 7;

    static constexpr const char* TITLE_SOCIAL_MENU = "Game Center";
    static constexpr int NEW_ICON_VALUE = 20210728;

    SocialForm();

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;
    bool Finish() override;
    /// The worker: waits for the ranking, and shows it.
    void Run() override;
    String ToString() const override { return Concat("SocialForm:", state_); }

    void ChangeState(int state);
    void SetState(int state) { ChangeState(state); }

    static bool IsLogin() { return Leaderboard::IsLogin(); }
    /// Tells the player to sign in.
    static Ref<DialogForm> MakeInductionDialog();

    bool IsEnabledMenu(int menuIndex) const;
    /// The key that the menu would act on, or null.
    String GetMenuStringID(int menuIndex) const;

    /// Centred on the point; lit and a little larger with the focus.
    static void DrawButtonImage(Graphics& g, const Ref<Image>& img, int buttonX, int buttonY, int buttonW, int buttonH,
                                bool focus);

private:
    static constexpr int STATE_UNSET = -1;

    void UpdateMenu();
    void MoveCursors();
    void Execute(int menuIndex);
    void SendTestScore();

    void DrawMenus(Graphics& g, const Size& area);
    void DrawMenu(Graphics& g, int menuIndex, int x, int y);
    void DrawStepper(Graphics& g, int menuIndex, int x, int y, int glyph, int keyId);
    void DrawList(Graphics& g, const Size& area);

    int frame_ = 0;  ///< In the present state.
    int state_ = STATE_UNSET;
    int subState_ = 0;
    int colorBG_;
    int colorFont_;
    int colorBold_;               ///< The outlines of the list's rows.
    Ref<FormBase> nextForm_;      ///< Never read.
    Ref<DialogForm> dialogForm_;  ///< The worker's result.
    Array<String> menus_{"Show Scores",       "Load Scores",        "Send Score",       "Show Achievements",
                         "Load Achievements", "Unlock Achievement", "Reset Achievement"};
    Ref<JThread> th_;
    bool drawConnecting_ = false;
    Array<Leaderboard::LeaderboardData> leaderboards_ = Leaderboard::GetData();
    Array<Achievement::AchievementData> achievements_ = Achievement::GetData();
    int selectLDB_ = 0;
    int selectACV_ = 0;
};

}  // namespace quorvel
