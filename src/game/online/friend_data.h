// FriendData: the player's friends and applicants, the requests that change them, and the minutes that all have played.
#pragma once

#include <vector>

#include "framework/base/vector.h"
#include "framework/io/property.h"
#include "game/online/friend.h"

namespace quorvel {
class FormBase;
class Graphics;
}  // namespace quorvel

namespace game {

/// Every `Cgi...` blocks and throws what the server or the transport reports.
class FriendData : public Object {
public:
    // The slots of `friSave_`.
    static constexpr int FRISAVEI_FLAG = 0;
    static constexpr int FRISAVEI_MINUTE_MY = 1;
    static constexpr int FRISAVEI_MINUTE_PREVIOUS = 2;
    static constexpr int FRISAVEI_MINUTE_DIFF = 3;  ///< The friends' minutes since their bonus was last taken.
    static constexpr int FRISAVEI_MINUTE_TOTAL = 4;
    static constexpr int FRISAVEI_SAVE_VERSION = 5;
    static constexpr int FRISAVEI_END = 6;
    static constexpr int FRISAVES_FRIEND_NAME = 0;
    static constexpr int FRISAVEB_FRIEND_HISTORY = 0;
    static constexpr int FRISAVEB_NEW_FRIEND = 1;

    /// Friends have been explained to the player.
    static constexpr int FRISAVE_FLAG_ABOUT_FRIEND = 1;

    FriendData();
    ~FriendData() override;

    /// The registered manager, the game's once it is made; null before. Nothing in the game calls it.
    static FriendData* GetInstance() { return instance_; }

    /// A vertical gradient from the first colour to the second in 4-pixel bands, begun `sy` pixels in; `sx` is not
    /// used. The friend screen draws its gradients with it.
    static void DrawGradation(Graphics& g, int x, int y, int sx, int sy, int w, int h, int r1, int g1, int b1, int r2,
                              int g2, int b2);

    // The nickname

    bool CheckRegistFriend() const { return !GetFriendName().IsNullOrEmpty(); }
    String GetFriendName() const { return friSave_->strs[FRISAVES_FRIEND_NAME]; }
    void SetFriendName(const String& name) { friSave_->strs[FRISAVES_FRIEND_NAME] = name; }
    static String GetFriendID();
    /// `max` limits the length, unless it is -1.
    static bool IsEffectiveRegistName(const String& name, int max = -1);

    // Requests. All but the first two and the last need a nickname.

    /// A null name, or a minute of -1, stays as the server has it.
    void CgiRegistFriend(const String& name, int minute);
    /// Refills `friendList_` and `applyList_`; a failure leaves them empty.
    virtual Vector<Ref<Friend>> CgiGetFriendList();
    /// Null when there is no such player.
    Ref<Friend> CgiSearchFriend(const String& friendId);
    void CgiApplyFriend(const String& friendId);
    void CgiApproveFriend(const String& friendId);
    /// Refuses an applicant, or ends a friendship.
    void CgiRefuseFriend(const String& friendId);
    Ref<Friend> CgiRandomFriend();
    int CgiFriendNum(const String& friendId, bool all);

    // The lists

    /// Fetches them, and notes who is new and how long the others have played since.
    void RefreshFriendList();
    bool IsFriendDataUpdated() const { return friendDataUpdated_; }
    /// Whether `friendList_` can be trusted to be whole: there is no nickname, or the last fetch succeeded.
    bool IsFriendListKnown() const { return friendListFetched_ || !CheckRegistFriend(); }

    /// Asks for a stranger to suggest, and returns whether there is one. It never fails.
    bool UpdateRandomFriend();
    bool ExistRandomFriend() const { return randomFriend_ != nullptr; }
    Ref<Friend> GetRandomFriend() const { return randomFriend_; }

    // Playing time and bonuses

    int GetOwnMinutes() const { return friSave_->ints[FRISAVEI_MINUTE_MY]; }
    /// Counts the player's time, and opens the welcome screen of a new friend.
    void UpdatePlayTime();
    int GetPlayBonus() const;
    /// Pays a bonus.
    virtual void PlayBonus(int value) = 0;

    // Screens

    /// The name entry while there is no nickname; else the application to `person`, or without one the list.
    Ref<FormBase> GetCurrentForm(Ref<Friend> person = nullptr) const;
    static void ActionSendMail(const String& subject, const String& text);

    // Saves. The game's holds nothing.

    void Init() {}
    void Load(const Bytes& data);
    Bytes Write();
    void NewGame(bool /*take*/) { InitializeData(); }
    void LoadGame(const Bytes& /*data*/) { InitializeData(); }
    Bytes WriteGame() const { return Bytes(0); }
    void InitializeData();

    int FRIEND_MAX = 5;
    int FRIEND_FREE_MAX = 5;  ///< With fewer friends, a stranger is suggested.
    int PLAY_BONUS_INTERVAL_MINUTE = 40;
    int PLAY_BONUS_MAX = 20;
    int PLAY_NEW_FRIEND_BONUS = 7;

    // The mails that tell the player's id, and that an application was sent. The texts are templates.
    String INTRODUCTION_SUBJECT;
    String INTRODUCTION_TEXT;
    String INTRODUCTION_APPLY_SUBJECT;
    String INTRODUCTION_APPLY_TEXT;

    /// A new record is made with its defaults each time, in place of the static default arrays `defFriSaveI_`,
    /// `defFriSaveS_` and `defFriSaveB_`.
    Ref<Property> friSave_;
    Vector<Ref<Friend>> friendList_;
    Vector<Ref<Friend>> applyList_;
    Vector<Ref<Friend>> newFriendList_;  ///< Their welcome bonus has not been taken.
    Ref<Friend> randomFriend_;
    std::vector<FriendPlayTimeData> friendHistory_;
    bool friendDataUpdated_ = false;  ///< The last refresh met somebody new.

    // The player has put the bonus off.
    bool alreadyCheckPlayTimeBonus_ = false;
    bool alreadyCheckNewFriendBonus_ = false;
    int previousUpdateMinute_ = -1;  ///< The own minutes that the friend screen last sent.

    /// The game's manager registers itself here as it is made, and leaves as it goes.
    static inline FriendData* instance_ = nullptr;

private:
    void RequireNickname() const;
    /// The history and the pending new friends from the blobs; an empty history leaves both as they were.
    void UnpackLists();
    /// Returns the minutes that the person has played since last seen.
    int NoteInHistory(const Ref<Friend>& person);
    void NoteWhoLeft();
    void CountPlayTime();

    /// A fetch that failed, or none yet, leaves the list empty: the friends' orbs counted from it would all be taken
    /// away and saved so. Until a fetch succeeds the last ones seen stand.
    bool friendListFetched_ = false;
    int64_t playTimeBegin_ = -1;
    int64_t playTimeSec_ = 0;
};

}  // namespace game
