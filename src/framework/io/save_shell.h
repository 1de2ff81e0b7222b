// SaveShell: what the save orchestration needs of the application that it runs in.
#pragma once

#include <functional>
#include <vector>

#include "runtime/runtime.h"

namespace quorvel {

/// The application, its form manager, the service client and the device, as far as saving involves them.
class SaveShell {
public:
    virtual ~SaveShell() = default;

    virtual bool IsTerminating() = 0;

    /// `IApplication::Wait` for `done`, polled every millisecond without a time limit.
    virtual void Wait(const std::function<bool()>& done) = 0;

    /// Blocks a worker until the next late update; false when the UI thread is itself inside `Wait`.
    virtual bool WaitLateUpdate() = 0;

    /// Holds the frame loop's update steps back; releasing it gives the milliseconds that the loop waited.
    virtual void LockUpdate() = 0;
    virtual int64_t UnlockUpdate() = 0;

    /// A stamp that changes with every update step.
    virtual int64_t GetUpdateStartTime() = 0;

    virtual int GetFormsNum() = 0;
    virtual Ref<Object> GetTopForm() = 0;

    /// The open forms whose process mode is neither `MODE_INIT` nor `MODE_FINISH`.
    virtual std::vector<Ref<Object>> GetRunningForms() = 0;

    /// The service client's hooks around an immediate save.
    virtual void OnSaveGameBegin() = 0;
    virtual void OnSaveGameEnd() = 0;

    /// Sends the service requests that are pending.
    virtual void StartAsyncConnectThread() = 0;

    /// A short toast.
    virtual void ShowToast(const String& text) = 0;
};

/// The shell of the running application. It is defined with the application, in "framework/app/".
SaveShell& GetApplicationSaveShell();

}  // namespace quorvel
