// ConnectForm: the window that says "communicating" while a worker talks to a server.
#pragma once

#include "game/screen/my_form_base.h"

namespace game {

inline constexpr int FORMID_CONNECT = 902;

/// Push it and set `close_` when the work is done, or call `DrawConnect` from a screen's own drawing.
class ConnectForm : public MyFormBase {
public:
    ConnectForm() : MyFormBase(FORMID_CONNECT) {}

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;

    /// Draws the window and advances it by a frame. It never fails.
    static void DrawConnect(Graphics& g);

    /// Closes the pushed window at its next update.
    static inline bool close_ = false;

private:
    static void Advance();
    static void Pause();

    static inline int frame_ = 0;
    static inline Ref<ConnectForm> form_;
};

}  // namespace game
