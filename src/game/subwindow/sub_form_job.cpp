// A window's worker thread: starting it, waiting for it, and reporting its failure.

#include "framework/base/config.h"
#include "framework/base/jthread.h"
#include "framework/base/log.h"
#include "framework/io/http.h"
#include "game/core/app_data.h"
#include "game/core/soft_labels.h"
#include "game/screen/title_form.h"
#include "game/screen/toast.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_registry.h"
#include "service/quorvel_base.h"

namespace game {
namespace {

constexpr int JOIN_POLL_MS = 100;

// The server's error codes whose texts are meant for the player.
constexpr int ERROR_WITH_MESSAGE = 2;
constexpr int ERROR_GIFT_CODE = 210;

int GetHideWindow(int thMode) {
    return At(SubForm::THMODEPARAMS, thMode)[SubForm::THMODEPARAM_HIDEWND];
}

const WindowTraits& GetTraits(int type) {
    return WindowRegistry::GetInstance().GetWindow(type).traits;
}

bool HoldsJob(const SubForm& form) {
    const auto holds = GetTraits(form.type_).holdsJob;
    return holds && holds(form);
}

/// The message of a kept error, if that is an `Error`.
template <class Error>
std::optional<String> GetMessageOf(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const Error& match) {
        return match.Message();
    } catch (const Exception&) {
        return std::nullopt;
    }
    return std::nullopt;
}

String GetFailureText(const SubForm& form) {
    // A gift code's test reads the code once, which clears it: any other code falls to the rule below as none.
    if (form.thMode_ == SubForm::THMODE_COMPENSATION && Http::PopErrorCode() == ERROR_GIFT_CODE)
        return Http::PopErrorText();
    if (const auto message = GetMessageOf<SubForm::UserException>(form.thExp_)) return *message;
    switch (Http::PopErrorCode()) {
        case Http::HTTP_OK:
            return LT("エラーが発生しました");
        case ERROR_WITH_MESSAGE:
            return Http::PopErrorText();
        default:
            return LT("通信エラーが発生しました");
    }
}

void ReportFailure(SubForm& form) {
    if (form.thMode_ == SubForm::THMODE_MATCHRACE_SEARCH) {
        const bool cancelled = GetMessageOf<InterruptedException>(form.thExp_).has_value();
        if (!cancelled) Toast::Add(LT("検索に失敗しました"), Toast::COLOR_RED);
        return;
    }
    form.Push(GetFailureText(form));
    if (form.thMode_ == SubForm::THMODE_VERSION_CHECK || form.thMode_ == SubForm::THMODE_SHARE) form.Pop();
}

/// True when it ends the window's update.
bool TakeResult(SubForm& form) {
    const Finally forget([&] {
        if (form.thState_ == SubForm::THSTATE_RUN) return;  // The handler has started another job.
        form.thResult_ = {};
        form.thState_ = SubForm::THSTATE_NONE;
    });
    if (form.thState_ == SubForm::THSTATE_NG) {
        ReportFailure(form);
        return true;
    }
    const auto handler = WindowRegistry::GetInstance().GetJobResult(form.thMode_);
    return handler != nullptr && handler(form);
}

}  // namespace

void SubForm::ThreadStart(int thMode, Ref<Object> arg) {
    SetSoftLabel(SOFT_NONE, SOFT_NONE, NO_LABEL, NO_LABEL);
    ThreadInterrupt();
    thExp_ = nullptr;
    thArgument_ = std::move(arg);
    thMode_ = thMode;
    thState_ = THSTATE_RUN;
    thInterrupt_ = false;
    th_ = Make<JThread>([self = Self(this)] { self->Run(); });
    th_->Start();
}

void SubForm::ThreadInterrupt() {
    if (const Ref<JThread> running = th_) {
        try {
            running->Interrupt();
        } catch (const Exception& error) {
            Log::Info(error);
        }
    }
    while (th_) {
        try {
            JThread::Sleep(JOIN_POLL_MS);
        } catch (const InterruptedException&) {
            // The worker must have ended before another may start, so the wait goes on.
        }
    }
}

void SubForm::Run() {
    const Finally signOff([this] { th_ = nullptr; });
    try {
        // Requests that were put off go first, so that the server sees them in the order they were made.
        QuorvelBase::ExecuteAsyncConnects();
        // A mode without work of its own has then done all it has to.
        if (const auto job = WindowRegistry::GetInstance().GetJob(thMode_)) job(*this);
        thState_ = THSTATE_OK;
    } catch (const Exception& error) {
        if (Config::PRINT) Log::Info(error);
        thExp_ = std::current_exception();
        thState_ = THSTATE_NG;
    }
}

bool SubForm::UpdateJob() {
    if (thState_ == THSTATE_RUN && app::IsPushSoftLabel(SOFT_ABORT)) Http::Interrupt();
    if (thState_ == THSTATE_NONE || HoldsJob(*this)) return false;
    if (thState_ != THSTATE_RUN) return TakeResult(*this);

    if (thMode_ == THMODE_TEAM_REGIST) App().frmTitle_->Frame();
    return thMode_ != THMODE_MATCHRACE_SEARCH;
}

bool SubForm::IsReplacedByJob() const {
    if (thState_ == THSTATE_NONE) return false;
    return GetHideWindow(thMode_) == HIDEWND_REPLACE ||
           (!GetTraits(type_).mainWindow && thMode_ != THMODE_MATCHRACE_SEARCH);
}

bool SubForm::IsOverlaidByJob() const {
    if (thState_ == THSTATE_NONE) return false;
    if (thMode_ == THMODE_VERSION_CHECK) return GetTraits(type_).mainWindow && !HoldsJob(*this);
    return GetHideWindow(thMode_) == HIDEWND_OVERLAY;
}

}  // namespace game
