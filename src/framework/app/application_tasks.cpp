// Work that crosses threads or frames: UI tasks, the update queue, waits, routines and background connections.
#include <algorithm>
#include <optional>

#include "framework/app/application.h"
#include "framework/app/service_hooks.h"
#include "framework/app/surface_manager_base.h"
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/base/url_encoder.h"
#include "framework/io/http.h"
#include "host/web_request.h"
#include "runtime/clock.h"

namespace quorvel {
namespace {

constexpr int64_t SLEEP_STEP_MILLIS = 50;

void RunLogged(const char* queueName, const ThreadStart& task) {
    try {
        task();
    } catch (const std::exception& error) {
        // An Exception's text is its ToString; a thread's abort, no std::exception, passes unlogged.
        if (Config::PRINT) Log::Info(Concat(queueName, ":", ShortTypeName(task.target_type()), ":", error.what()));
        throw;
    }
}

void LayOutSurfaces() {
    if (const auto surfaces = IApplication::GetSurfaceManager()) surfaces->DoAdjustSurfaceLayout();
}

std::vector<uint8_t> EncodeKeywords(const Array<String>& keys) {
    String form = "";
    for (int i = 0; i < keys.Length(); i++) {
        form += Concat(i > 0 ? "&" : "", "keyword", i + 1, "=", URLEncoder::Encode(keys[i]));
    }
    const std::string text = form.Utf8();
    return {text.begin(), text.end()};
}

/// Empty for a failed request, and also for one that timed out: the previous call's reply, kept, would read as the
/// answer to this one, and the callers go on with any reply that is not empty.
String ReplyOf(host::WebRequest& request) {
    if (!request.IsDone() || request.GetError()) return "";
    return std::string(request.GetReply().begin(), request.GetReply().end());
}

}  // namespace

/// This program always runs the game: the editor's answer outside play mode, true before the UI thread is known, has
/// no place.
bool IApplication::CheckUiThread() {
    if (instance_ && !instance_->created_) {
        Log::Info("アプリケーションの初期化が完了していません。MyConfigでstatic変数の初期値に関数を指定してませんか？");
    }
    return ui::IsUiThread();
}

void IApplication::RunUiTask(ThreadStart task, bool wait, bool logInline) {
    const bool onUiThread = CheckUiThread();
    ThreadStart logged = [task = std::move(task), onUiThread, logInline] {
        if (onUiThread && !logInline) return task();
        RunLogged(onUiThread ? "RunOnUiThread" : "ExecuteUIMethods", task);
    };
    if (wait) {
        // The waiting caller is woken when its task has run, in place of polling every 1 ms: the same answer, sooner.
        // The end or an interruption stops the wait as that poll's sleep would. So that a task, which may refer to
        // its caller's frame, never runs after the caller has gone, a running one is waited for and one not yet begun
        // is dropped.
        ui::RunOrStop(logged);
    } else if (!onUiThread) {
        ui::Post(std::move(logged));
    } else {
        try {
            logged();
        } catch (const std::exception&) {
            // A caller that does not wait does not hear of a failure, on whichever thread it runs.
        }
    }
}

bool IApplication::RunOnUpdate(ThreadStart start) {
    if (CheckUiThread() && instance_ && instance_->update_) {
        start();
        return true;
    }
    updateMethodTasks_.push_back(std::move(start));
    return false;
}

int IApplication::ExecuteUpdateMethods() {
    int completed = 0;
    while (!updateMethodTasks_.empty()) {
        const ThreadStart task = std::move(updateMethodTasks_.front());
        updateMethodTasks_.erase(updateMethodTasks_.begin());
        if (!task) continue;
        RunLogged("ExecuteUpdateMethods", task);
        completed++;
    }
    return completed;
}

bool IApplication::Wait(const WaitMethod& wait, int64_t interval, int64_t timeout) {
    const bool onUiThread = CheckUiThread();
    const Finally stopWaiting([onUiThread] {
        if (onUiThread) isWaiting_ = false;
    });
    const int64_t begin = Clock::SteadyMillis();
    while (!wait()) {
        if (timeout > 0 && Clock::SteadyMillis() - begin > timeout) return false;
        if (onUiThread) {
            // Waiters are woken under the world lock rather than polling, so a worker that waits for the end of a step
            // is woken to see `IsWaiting()` now, as its poll would have seen it: the same answer, no other step.
            if (!std::exchange(isWaiting_, true)) Thread::NotifyAll();
            ExecuteUIMethods();
            LayOutSurfaces();
        }
        if (interval > 0) Thread::Sleep(interval);
    }
    return true;
}

/// On the UI thread the runtime's sleep and yield below also run the queued UI tasks: under the one world lock the UI
/// thread drains whenever it gives the lock up, so that it never deadlocks with a worker waiting for it; the same tasks
/// in the same order, only sooner than the frame's next drain.
void IApplication::Sleep(int ms) {
    const int64_t begin = Clock::SteadyMillis();
    for (int64_t now = begin; now >= begin && now - begin <= ms; now = Clock::SteadyMillis()) {
        try {
            // The surface manager is asked for at each step; it is the same one for the whole sleep.
            LayOutSurfaces();
        } catch (const std::exception&) {
            // The next paint lays them out again.
        }
        const int64_t rest = SLEEP_STEP_MILLIS - (Clock::SteadyMillis() - now);
        // An abort goes on to end the worker: were it absorbed here, a worker that loops on this sleep would outlive
        // the program's end, and the exit, which joins every worker, would wait for it for ever.
        if (rest >= 0) Thread::Sleep(std::min(rest, SLEEP_STEP_MILLIS));
        Thread::Yield();
    }
}

void IApplication::StartRoutine(Routine routine, ThreadStart then) {
    Routine whole = [routine = std::move(routine), then = std::move(then)] {
        if (!routine()) return false;
        if (then) then();
        return true;
    };
    if (!whole()) routines_.push_back(std::move(whole));
}

void IApplication::StepRoutines() {
    // A routine may start others, which have then had this frame's step already.
    for (Routine& routine : std::exchange(routines_, {})) {
        if (!routine()) routines_.push_back(std::move(routine));
    }
}

void IApplication::StartAsyncConnectThread() {
    if (ExecuteAsyncConnectThread_ || !ServiceHooks::Get().HasAsyncConnects()) return;
    ExecuteAsyncConnectThread_ = Make<JThread>([self = Self(this)] { self->ExecuteAsyncConnectMethod(); });
    ExecuteAsyncConnectThread_->Start();
}

void IApplication::ExecuteAsyncConnectMethod() {
    try {
        // The hook releases the connection slot just before the worker is cleared here: both while this thread holds
        // the world lock, so that no other thread sees them apart.
        const Finally becomeIdle([this] { ExecuteAsyncConnectThread_ = nullptr; });
        ServiceHooks::Get().ExecuteAsyncConnects();
    } catch (const std::exception&) {
        // The standard library's errors as well as the Exception family; a thread's abort passes on. What was not
        // sent stays queued for the next start.
    }
    RunOnUiThread([] { ServiceHooks::Get().Save(); }, true);
}

IApplication::Routine IApplication::DoProcOnSrv(const String& url, const Array<String>& keys) {
    struct Call {
        std::shared_ptr<host::WebRequest> request;
        Routine wait;
    };
    return [this, url, keys, call = std::make_shared<Call>()] {
        if (!call->request) {
            const std::vector<uint8_t> form = EncodeKeywords(keys);
            const std::string address = Http::GetHttpsUrl(url).Utf8();
            call->request = std::make_shared<host::WebRequest>(address, form, "application/x-www-form-urlencoded");
            call->wait = CheckTimeOut(call->request, TIMEOUT_SEC);
        }
        if (!call->wait()) return false;
        ret_ = ReplyOf(*call->request);
        return true;
    };
}

IApplication::Routine IApplication::CheckTimeOut(std::shared_ptr<host::WebRequest> request, float timeout) {
    struct Wait {
        std::optional<int64_t> beginTime;
        bool settled = false;
    };
    // The state is shared, so that a copy of the routine taken between two frames goes on from where it stood.
    return [request = std::move(request), timeoutMillis = ToLong(timeout * 1000.0f), wait = std::make_shared<Wait>()] {
        if (wait->settled) return true;
        if (!wait->beginTime) wait->beginTime = Clock::SteadyMillis();
        if (request->IsDone()) {
            wait->settled = true;
        } else if (Clock::SteadyMillis() - *wait->beginTime >= timeoutMillis) {
            Log::DebugLog("TimeOut");
            wait->settled = true;
        }
        return false;
    };
}

}  // namespace quorvel
