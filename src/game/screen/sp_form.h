// SpForm: sends saves and error information to support, and receives a repaired save.
#pragma once

#include <array>
#include <deque>
#include <vector>

#include "game/core/soft_labels.h"
#include "game/screen/my_form_base.h"
#include "service/quorvel_base.h"

namespace quorvel {
class JThread;
}

namespace game {

class SpForm : public MyFormBase {
public:
    static constexpr int STATE_MAIN = 0;
    static constexpr int STATE_SEND = 1;
    static constexpr int STATE_RECV = 2;

    /// The left and right soft labels of each state.
    static constexpr std::array<std::array<int, 2>, 3> softLabels_{
        {{SOFT_NONE, SOFT_MODORU}, {SOFT_NONE, SOFT_NONE}, {SOFT_NONE, SOFT_NONE}}};

    SpForm() : MyFormBase(FORMID_RANK) {}
    /// After an uncaught error, which the error log already tells of, so the form keeps nothing of it.
    explicit SpForm(std::exception_ptr /*th*/) : SpForm() {}

    /// Replaces all forms by this one.
    static bool Show(std::exception_ptr th, bool bootFailed);

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;
    int GetTouchValue(int type, int index) override;
    void SetTouchValue(int type, int value) override;
    String ToString() const override { return Concat("SpForm:", state_); }

private:
    /// A row of the list, kept as fields rather than as the texts [id, label, size]. `Init` makes only the rows with
    /// negative ids, which have all three, so the list never holds a save slot's longer row.
    struct Command {
        int id;  ///< A kind of payload, or the inquiry code's row.
        String label;
        int size;  ///< In bytes; -1 shows none.
    };

    void ChangeState(int state);
    void ShowDialog(const String& text);  ///< Every question of this form has the buttons "はい" and "いいえ".
    void Tell(const String& title, const String& text, bool thenClose);
    void Choose();
    void AskForCode();
    void EnterCode(const String& code);
    void TakeAnswer(bool yes);

    void StartTransfer(int state);
    void StartWorker();
    void Run();
    void MakeSendDataTask();
    void Send();
    void Receive();
    void Conclude();
    int GetProgress() const;

    void DrawCommands(Graphics& g, const WindowRect& wnd);
    void DrawProgress(Graphics& g, const WindowRect& wnd) const;

    friend struct SpFormProbe;  ///< Lets the unit tests enter an inquiry code and wait for the worker.

    bool bootFailed_ = false;  ///< Opened by the error handler.
    int state_ = STATE_MAIN;
    int frame_ = 0;
    std::vector<Command> commands_;
    int select_ = 0;
    String date_;
    String recvDataId_ = "";
    std::optional<bool> answer_;  ///< Of the device's dialog.
    bool telling_ = false;        ///< A notice of the end of a transfer is up, and the form waits until it is closed.

    // A transfer keeps what is left of it, so that a retry goes on where it failed.
    Ref<JThread> th_;  ///< The worker, which clears this as its last act; null when none runs.
    bool succeed_ = false;
    int send_ = 0;  ///< The row being sent or received.
    /// The parts still to upload. A download keeps no list of the chunks left: `recv_` grows by the next chunk, from
    /// where it ends, to the announced `recvSize_`. It is not made at that size at once, since the size is only the
    /// desk's word, and a reply announcing some gigabytes would take that memory before a single byte came.
    std::deque<QuorvelBase::SpTask> task_;
    int taskMax_ = 0;
    std::optional<int> recvSize_;
    std::vector<uint8_t> recv_;
};

}  // namespace game
