#include <gtest/gtest.h>

#include "game/core/app_data.h"
#include "game/core/main.h"
#include "game/core/save_slots.h"
#include "game/screen/form_manager.h"
#include "host/frame_loop.h"
#include "host/screen.h"
#include "runtime/runtime.h"
#include "support/game_state.h"

namespace game {
namespace {

/// Each update hands the form stack's rate to the frame limiter, which a display's refresh must not cap.
class FrameRate : public test::GameState {
protected:
    FrameRate() { IApplication::Init(main_); }

    ~FrameRate() override {
        FormManager::DestroyInstance();
        IApplication::Init(nullptr);
        host::SetVSyncCount(vSyncCount_);
        host::SetTargetFrameRate(frameRate_);
    }

    Ref<Main> main_ = Make<Main>();
    int vSyncCount_ = host::GetVSyncCount();
    int frameRate_ = host::GetTargetFrameRate();
};

TEST_F(FrameRate, FollowsTheSaveWithoutWaitingForTheDisplay) {
    const Ref<Property> save = App().save_;
    App().save_ = nullptr;
    host::SetVSyncCount(1);
    main_->OnUpdate();
    EXPECT_EQ(host::GetTargetFrameRate(), 20) << "no game yet";
    EXPECT_EQ(host::GetVSyncCount(), 0);

    // As the splash screen leaves it when it ends.
    host::SetVSyncCount(1);
    App().save_ = save;
    SaveInt(SAVEI_FRAMERATE) = 60;
    main_->OnUpdate();
    EXPECT_EQ(host::GetTargetFrameRate(), 60);
    EXPECT_EQ(host::GetVSyncCount(), 0);
}

}  // namespace
}  // namespace game
