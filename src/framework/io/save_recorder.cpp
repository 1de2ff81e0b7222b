// Save requests, the save lock and the life of the background worker.
#include "framework/io/save_recorder.h"

#include "framework/base/config.h"
#include "framework/base/log.h"
#include "runtime/clock.h"

namespace quorvel {
namespace {

constexpr int LOCK_POLL_MILLIS = 10;
constexpr int FORM_POLL_MILLIS = 100;

/// With fewer forms than this, the top one covers no other that could come back.
constexpr int MIN_FORMS_TO_RETURN = 2;

String DescribeAutoSave(const SaveRecorder::AutoSaveLogData& log, int64_t packMillis, int64_t totalMillis) {
    String text = Concat("try : ", log.TryCount, "\npack : ", packMillis, " ms\ntotal : ", totalMillis, " ms");
    const char* separator = "\nmiss : ";
    for (int i = 0; i < log.DataIds.Length(); i++) {
        if (log.DataMis[i] > 0) text += Concat(std::exchange(separator, ","), log.DataIds[i]);
    }
    if (log.LockTotalTime > 0) text += Concat("\nlock : ", log.LockTime, " / ", log.LockTotalTime, " ms");
    return text;
}

}  // namespace

SaveRecorderBase::SaveRecorderBase() {
    objectInstance_ = this;
}

SaveRecorderBase::~SaveRecorderBase() {
    if (objectInstance_ == this) objectInstance_ = nullptr;
}

SaveRecorder::SaveRecorder(bool existAutoSave, SaveShell& shell) : shell_(shell), existAutoSave_(existAutoSave) {}

void SaveRecorder::SaveGame(bool automatic, bool immediate) {
    ui::Run([&] {
        if (immediate) {
            SaveImmediately(automatic);
            shell_.StartAsyncConnectThread();
        } else {
            const Monitor::Guard guard(SaveGame_lock);
            saveReserve_[automatic] = true;
        }
    });
}

void SaveRecorder::SaveImmediately(bool automatic) {
    const Monitor::Guard guard(SaveGame_lock);
    Lock();
    const Finally unlock([this] { Unlock(false); });

    if (!automatic) CancelAutoSave();
    shell_.OnSaveGameBegin();
    PreSaveGame();
    OnSaveGame(automatic);
    PostSaveGame();
    shell_.OnSaveGameEnd();
}

void SaveRecorder::SaveSystem() {
    ui::Run([this] {
        const Monitor::Guard guard(SaveGame_lock);
        OnSaveSystem();
    });
}

void SaveRecorder::Lock() {
    const Ref<Thread> caller = Thread::Current();
    while (lockThread_ && lockThread_ != caller) {
        Thread::Sleep(LOCK_POLL_MILLIS);
    }
    lockThread_ = caller;
    lockThreadCount_++;
}

void SaveRecorder::Unlock(bool forced) {
    lockThreadCount_--;
    if (lockThreadCount_ < 1 || forced) {
        lockThreadCount_ = 0;
        lockThread_ = nullptr;
    }
    if (forced) {
        RunReservedSave(false);
        RunReservedSave(true);
    }
}

void SaveRecorder::RunReservedSave(bool automatic) {
    if (!std::exchange(saveReserve_[automatic], false)) return;
    try {
        SaveGame(automatic, true);
    } catch (const Exception& error) {
        if (Config::PRINT) Log::Info(error);
    } catch (const std::exception& error) {
        // A standard library's error too is only logged, so that the next reserved save still runs.
        if (Config::PRINT) Log::Info(Exception(String(error.what()), std::current_exception()));
    }
}

void SaveRecorder::SaveGame(bool automatic, Ref<PropertyBase> property, PackMethod pack, PreSaveMethod preSave,
                            PostSaveMethod postSave, PrePackMethod prePack, PostPackMethod postPack, bool log) {
    // A missing pack method fails only when a blob is packed, as calling it would; a record without blobs saves.
    if (!pack) pack = [](int) -> Bytes { ThrowNullReference(); };
    if (!automatic || shell_.IsTerminating()) {
        SaveSynchronously(*property, pack, preSave, postSave, prePack, postPack);
        return;
    }

    const std::vector<Ref<Object>> forms = shell_.GetRunningForms();
    asForms_.assign(forms.begin(), forms.end());
    asRedo_ = asThread_ != nullptr;
    if (asRedo_) return;

    asProperty_ = std::move(property);
    asPackMethod_ = std::move(pack);
    asPreSaveMethod_ = std::move(preSave);
    asPostSaveMethod_ = std::move(postSave);
    asPrePackMethod_ = std::move(prePack);
    asPostPackMethod_ = std::move(postPack);
    asLog_ = log;
    asThread_ = Make<Thread>([self = Self(this)] { self->AutoSaveRun(); });
    asThread_->Start();
}

void SaveRecorder::SaveSynchronously(PropertyBase& property, const PackMethod& pack, const PreSaveMethod& preSave,
                                     const PostSaveMethod& postSave, const PrePackMethod& prePack,
                                     const PostPackMethod& postPack) {
    CancelAutoSave();

    // The packed blobs are only lent to the live record, and go back on a failure too: a save that fails half way
    // would otherwise leave the live record holding the blobs that it had packed so far.
    const Array<Bytes> bins = property.bins;
    const Array<Bytes> kept = bins.Clone();
    const Finally restore([&] { std::copy(kept.begin(), kept.end(), bins.begin()); });

    if (preSave) preSave();
    if (prePack) prePack();
    for (int id = 0; id < bins.Length(); id++) {
        bins[id] = pack(id);
    }
    if (postPack) postPack(bins);
    if (postSave) postSave(property.ToByteArray());
}

void SaveRecorder::CancelAutoSave() {
    asCancel_ = true;
    const Finally clear([this] { asCancel_ = false; });
    shell_.Wait([this] { return !asThread_; });
}

void SaveRecorder::AutoSaveRun() {
    const Finally becomeIdle([this] { asThread_ = nullptr; });
    try {
        // An attempt that ends with a request pending begins the next, even under a stop, which ends it after the
        // pre-save hooks.
        while (AttemptAutoSave() && asRedo_) {
        }
    } catch (const Exception& error) {
        ReportAutoSaveError(error);
    } catch (const std::exception& error) {
        // Guards against a standard library's error ending the program from the worker: it ends the save as the
        // framework's own errors do.
        ReportAutoSaveError(Exception(String(error.what()), std::current_exception()));
    }
}

void SaveRecorder::ReportAutoSaveError(const Exception& error) {
    if (Config::PRINT) Log::Info(error);
    if (asLog_) shell_.ShowToast(error.ToString());
}

bool SaveRecorder::AttemptAutoSave() {
    asCheckSaveForm_ = true;
    const int64_t begin = Clock::SteadyMillis();
    PreSaveGame();
    if (asPreSaveMethod_) asPreSaveMethod_();

    // Nothing has been packed yet, so this attempt serves every request made so far.
    asRedo_ = false;
    if (asCancel_) return false;

    AutoSaveLogData log;
    const int64_t packBegin = Clock::SteadyMillis();
    const Ref<Property> record = MakeSaveData(*asProperty_, log);
    const int64_t packMillis = Clock::SteadyMillis() - packBegin;
    if (!CheckSaveForm()) return true;
    if (asCancel_) return false;
    if (asRedo_ || !record) return true;

    asCheckSaveForm_ = false;
    {
        // A file write is never interrupted: stopped half way, it would leave a torn save on disk.
        const Thread::Uninterruptible wholeSave;
        if (asPostSaveMethod_) asPostSaveMethod_(record->ToByteArray());
        PostSaveGame();
    }
    if (asCancel_) return false;
    if (asLog_ && !asRedo_) shell_.ShowToast(DescribeAutoSave(log, packMillis, Clock::SteadyMillis() - begin));
    return true;
}

bool SaveRecorder::IsAutoSaving() {
    return asThread_ && asCheckSaveForm_ && CheckSaveForm();
}

bool SaveRecorder::CheckSaveForm() {
    try {
        const Ref<Object> top = shell_.GetTopForm();
        return top && std::find(asForms_.begin(), asForms_.end(), top) != asForms_.end();
    } catch (const Exception&) {
        return false;
    }
}

void SaveRecorder::WaitSaveForm() {
    while (!asCancel_ && !CheckSaveForm()) {
        if (shell_.GetFormsNum() < MIN_FORMS_TO_RETURN) throw Exception("serialize failure (changed form)");
        Thread::Sleep(FORM_POLL_MILLIS);
    }
}

}  // namespace quorvel
