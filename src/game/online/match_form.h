// MatchForm: a list of other players' inns to visit, and the ranking of their visitors. No menu leads to it.
#pragma once

#include <array>
#include <vector>

#include "game/core/soft_labels.h"
#include "game/screen/my_form_base.h"

namespace quorvel {
class Image;
class JThread;
}  // namespace quorvel

namespace game {

inline constexpr int FORMID_MATCH = 904;

class MatchForm final : public MyFormBase {
public:
    enum Type { TYPE_MATCHING, TYPE_RANKING };
    // The jobs of the worker, and how the last one went.
    enum { THTYPE_MATCHING, THTYPE_RANKING, THTYPE_DOWNLOAD };
    enum { THSTATE_NONE, THSTATE_RUN, THSTATE_SUCCESS, THSTATE_FAILURE };

    /// Per type: the left and right soft labels, and how much lower the form stands over the main screen.
    static constexpr std::array<std::array<int, 3>, 2> configData_{{
        {SOFT_NONE, SOFT_MODORU, 13},  // TYPE_MATCHING
        {SOFT_NONE, SOFT_MODORU, 13},  // TYPE_RANKING
    }};
    /// Players in the list. As a value of `select_` it is the row of commands.
    static constexpr int USER_MAX = 3;
    static constexpr int TOPRANK_MAX = 7;

    struct UserRecord {
        int rank_ = 0;
        int friendId_ = 0;
        int number_ = 0;
        int visitor_ = 0;
        String innName_;
        int year_ = 0;
        int month_ = 0;
        int week_ = 0;
        int64_t money_ = 0;
        String country_;
        String name_;
        Ref<Image> image_;
    };

    MatchForm() : MatchForm(TYPE_MATCHING) {}
    explicit MatchForm(Type type) : MyFormBase(FORMID_MATCH), type_(type) {}

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;
    int GetTouchValue(int type, int index) override;
    void SetTouchValue(int type, int value) override;
    bool CheckMainWindow() override { return false; }
    String ToString() const override { return Concat("MatchForm:", static_cast<int>(type_)); }

    /// A picture that waits to be uploaded with the next request.
    static inline Bytes upload_;

private:
    /// Starts the worker on a job of that type.
    void ThreadStart(int type);
    /// The job's body, on the worker.
    void Run();
    void UpdateForm();
    void ShowSoftLabels();
    void Conclude();
    void Choose();
    void DrawUsers(Graphics& g);
    void DrawRanking(Graphics& g);

    Type type_;
    bool untilActiveHide_ = true;  ///< Not drawn before its first update.
    int select_ = 0;
    int command_ = 0;
    // Its `loopCounter_` is the form base's own, which nothing of this form advances or reads.
    /// Where the form is drawn, from the window's place; nothing moves it.
    int x_ = 0;
    int y_ = 0;
    bool draw_ = false;  ///< Drawn once: it stays drawn while a job runs.
    std::vector<UserRecord> userList_;
    UserRecord dlUser_;                                ///< The player being visited.
    std::array<std::vector<UserRecord>, 2> rankList_;  ///< The top, and those around the player.
    int threadType_ = THTYPE_MATCHING;
    /// The worker writes it and the UI thread reads it, each holding the world lock.
    int threadState_ = THSTATE_NONE;
    String error_;
    Ref<JThread> th_;  ///< The worker, which clears this as its last act.
};

}  // namespace game
