// ControllerForm: explains a controller's screen cursor, once in a run.
#pragma once

#include "framework/platform/library_form_base.h"

namespace quorvel {

class ControllerForm : public LibraryFormBase {
public:
    static constexpr int FRAME_MAX = 24;

    ControllerForm() : LibraryFormBase(FORMID_CONTROLLER) {}

    /// Opens the form, unless it has been shown.
    static void Start();

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;
    bool OnTouchEvent(TouchEvent& e) override { return TakeCommandTouches(e); }

    static inline bool disp = false;  ///< It has been shown in this run.

private:
    int frame_ = 0;
};

}  // namespace quorvel
