// FriendForm: nicknames, the friend list, applications and the bonuses that friends bring.
#pragma once

#include <functional>

#include <array>

#include "game/core/soft_labels.h"
#include "game/screen/colors.h"
#include "game/screen/my_form_base.h"

namespace quorvel {
class JThread;
class ResourceManager;
class TextLayout;
}  // namespace quorvel

namespace game {

class Friend;
class GameFriend;

inline constexpr int FORMID_FRIEND = 901;

/// One instance is one screen; it opens the next above itself. Its requests run on a worker. It keeps no `friendData_`
/// or `gameFriendMan_`: the friend manager and the friends' teams are asked of their instances where needed. The
/// team of the entry is looked up by `GetTeam` at each use, in place of a field `gameFriend_`, since it may arrive
/// while the screen is open.
class FriendForm final : public MyFormBase {
public:
    enum Type {
        TYPE_INPUT_NAME,
        TYPE_RENAME,
        TYPE_FRIEND_LIST,
        TYPE_SEARCH,
        TYPE_APPLY,
        TYPE_APPLY_CONFIRM,
        TYPE_APPROVE,
        TYPE_APPROVE2,
        TYPE_REFUSE,
        TYPE_REFUSE2,
        TYPE_ERROR_MSG,
        TYPE_ABOUT_FRIEND,
        TYPE_PLAY_BONUS1,
        TYPE_PLAY_BONUS2,
        TYPE_NEW_FRIEND_BONUS1,
        TYPE_NEW_FRIEND_BONUS2,
    };

    // The frames until an offer takes input, and until a bonus has been shown.
    static constexpr int PLAY_BONUS_END_FRAME = 24;
    static constexpr int PLAY_BONUS2_END_FRAME = 50;
    /// Rows of a page. As a value of `select_` it is the pair of commands under them.
    static constexpr int FRIEND_LIST_MAX = 5;
    static constexpr int VALUE_SELECT2 = 1000 << 16;

    /// The left and right soft labels of each type; none while a request runs.
    static constexpr std::array<std::array<int, 2>, 16> softLabels_{{
        {SOFT_NONE, SOFT_MODORU},  // TYPE_INPUT_NAME
        {SOFT_NONE, SOFT_MODORU},  // TYPE_RENAME
        {SOFT_NONE, SOFT_MODORU},  // TYPE_FRIEND_LIST
        {SOFT_NONE, SOFT_MODORU},  // TYPE_SEARCH
        {SOFT_NONE, SOFT_MODORU},  // TYPE_APPLY
        {SOFT_NONE, SOFT_MODORU},  // TYPE_APPLY_CONFIRM
        {SOFT_NONE, SOFT_MODORU},  // TYPE_APPROVE
        {SOFT_NONE, SOFT_NONE},    // TYPE_APPROVE2
        {SOFT_NONE, SOFT_MODORU},  // TYPE_REFUSE
        {SOFT_NONE, SOFT_MODORU},  // TYPE_REFUSE2
        {SOFT_NONE, SOFT_MODORU},  // TYPE_ERROR_MSG
        {SOFT_NONE, SOFT_MODORU},  // TYPE_ABOUT_FRIEND
        {SOFT_NONE, SOFT_NONE},    // TYPE_PLAY_BONUS1
        {SOFT_NONE, SOFT_NONE},    // TYPE_PLAY_BONUS2
        {SOFT_NONE, SOFT_NONE},    // TYPE_NEW_FRIEND_BONUS1
        {SOFT_NONE, SOFT_NONE},    // TYPE_NEW_FRIEND_BONUS2
    }};

    static constexpr int COLOR_WHITE = app::Opaque(255, 255, 255);
    static constexpr int COLOR_BLACK = app::Opaque(0, 0, 0);
    static constexpr int COLOR_RED = app::Opaque(255, 0, 0);
    static constexpr int COLOR_GREEN = app::Opaque(0, 255, 0);
    static constexpr int COLOR_BLUE = app::Opaque(0, 0, 255);
    static constexpr int COLOR_AQUA = app::Opaque(0, 128, 255);

    /// A row of the friend list; without a person it leads to the search.
    struct Row {
        Ref<Friend> person;
        bool applying = false;
    };

    /// A screen of the first type.
    FriendForm() : FriendForm(TYPE_INPUT_NAME) {}
    explicit FriendForm(Type type, Ref<Friend> person = nullptr)
        : MyFormBase(FORMID_FRIEND), type_(type), friend_(std::move(person)) {}

    /// "&" parts a message from its small print; `args` fill its placeholders. An empty one is the general failure.
    static Ref<FormBase> MakeErrorDialog(const String& msg, const String& args);
    static Ref<FriendForm> MakeErrorMsgForm(const String& msg, const String& msg_sub);
    /// Null when the package cannot be loaded.
    static Ref<ResourceManager> LoadResource();

    /// A vertical gradient in 4-pixel bands that starts `sy / 4` bands in; a plain fill of the first colour on a weak
    /// drawer. `sx` is not used.
    static void DrawGradation(Graphics& g, int x, int y, int sx, int sy, int w, int h, int r1, int g1, int b1, int r2,
                              int g2, int b2);
    /// `value` in the digits of the package's sprite `seb`, `gap` pixels apart.
    static void DrawNumImage(Graphics& g, int seb, int value, int x, int y, int gap, int anchor);

    static Row GetRow(int index);
    static int CountPages();
    /// Null until that player's team has been fetched.
    static Ref<GameFriend> GetTeam(const Friend& person);

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;
    int GetTouchValue(int type, int index) override;
    void SetTouchValue(int type, int value) override;
    String ToString() const override { return Concat("FriendForm:", static_cast<int>(type_)); }

    /// An error shows the server's own words if `explain` is set, with the friend's name filled in if `named` is.
    void StartJob(std::function<void()> job, bool explain, bool named = true);
    void Open(Type type, Ref<Friend> person = nullptr);

    Type type_;
    Ref<Friend> friend_;
    int frame_ = 0;
    int select_ = 0;
    int select2_ = 0;  ///< Which of the list's two commands; or 1 when the search's own id was touched.
    int page_ = 0;
    int value1_ = 0;     ///< The play-time bonus handed to the screen that shows it received.
    String text_ = "";   ///< What is being entered; or an error's small print.
    String text2_ = "";  ///< The friend id searched for, without its commas.
    /// The laid-out text of the explanation, and the message of an error.
    Ref<TextLayout> textLay_;
    Ref<FriendForm> next_;
    Vector<Ref<GameFriend>> gameFriends_;  ///< Those who have risen in rank.
    /// The running request, which clears this as its last act; plain under the world lock. The animations count
    /// with the form base's `loopCounter_`, which `Update` advances first.
    Ref<JThread> th_;

private:
    void _update();
    void ShowSoftLabels();
};

}  // namespace game
