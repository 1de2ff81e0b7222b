// FormManager: the game's stack of forms, with the frame counter that all screens animate by.
#pragma once

#include "framework/app/form_manager_base.h"
#include "runtime/runtime.h"

namespace game {

class FormManager : public FormManagerBase {
public:
    FormManager();

    /// Made on first use; its construction registers it as the stack's `instance_`, which the framework reads.
    static FormManager& GetInstance();
    /// Drops the stack and its forms, for the end of the program or of a test.
    static void DestroyInstance();

    /// Also pauses a talk whose speaker differs from that of the talk before it.
    void PreUpdate() override;
    void Updated() override;

    int loopCounter_ = 0;  ///< Counts update steps.

private:
    // The top form of the previous step.
    int lastTopFormId_ = -1;
    int lastTopFormType_ = -1;
    int lastTopFormChara_ = 0;
};

}  // namespace game
