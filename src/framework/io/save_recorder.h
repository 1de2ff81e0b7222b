// SaveRecorder: decides when, and on which thread, the game is packed and saved.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "framework/io/property.h"
#include "framework/io/save_shell.h"
#include "runtime/runtime.h"
#include "runtime/thread.h"

namespace quorvel {

/// The save lock, which the frame loop holds through every update step.
class SaveRecorderBase : public Object {
public:
    /// The recorder made last; nullptr while there is none.
    static SaveRecorderBase* GetInstance() { return objectInstance_; }

    SaveRecorderBase();
    SaveRecorderBase(const SaveRecorderBase&) = delete;
    SaveRecorderBase& operator=(const SaveRecorderBase&) = delete;
    ~SaveRecorderBase() override;

    /// Re-entrant.
    virtual void Lock() = 0;

    /// Releases one level; when `forced` all of them, and then runs the reserved saves.
    virtual void Unlock(bool forced) = 0;

private:
    static inline SaveRecorderBase* objectInstance_ = nullptr;
};

/// The base of the game's state; it must be made by `Make`. A save runs at once, is reserved for the end of the update
/// step, or, for an auto save, is packed and written by a worker while the game goes on.
class SaveRecorder : public SaveRecorderBase {
public:
    /// The bytes of one blob. The same state must give the same bytes.
    using PackMethod = std::function<Bytes(int id)>;
    using PreSaveMethod = std::function<void()>;

    /// Stores the finished record.
    using PostSaveMethod = std::function<void(const Bytes& save)>;

    /// These two surround every packing pass; the second may still fill blobs that depend on the whole pass.
    using PrePackMethod = std::function<void()>;
    using PostPackMethod = std::function<void(const Array<Bytes>& data)>;

    /// What it took to pack a background save.
    struct AutoSaveLogData {
        int64_t LockTotalTime = 0;  ///< Milliseconds that the frame loop waited, in all.
        int64_t LockTime = 0;       ///< The same for the last hold.
        int TryCount = 0;
        Array<int> DataIds;  ///< The blobs in packing order.
        Array<int> DataMis;  ///< How often each of those differed between two passes.
    };

    explicit SaveRecorder(bool existAutoSave, SaveShell& shell = GetApplicationSaveShell());

    /// Calls `OnSaveGame` on the UI thread: now when `immediate`, otherwise at the end of the update step.
    void SaveGame(bool automatic, bool immediate);

    /// Calls `OnSaveSystem` on the UI thread and waits for it.
    void SaveSystem();

    /// The save itself, for `OnSaveGame` to call: in the background when `automatic`, unless the program is ending.
    /// Only `pack` is required. With `log`, a toast reports on a background save.
    void SaveGame(bool automatic, Ref<PropertyBase> property, PackMethod pack, PreSaveMethod preSave,
                  PostSaveMethod postSave, PrePackMethod prePack, PostPackMethod postPack, bool log);

    void Lock() override;
    void Unlock(bool forced) override;
    void Unlock() { Unlock(false); }

    /// Stops a background save and waits for its worker to end.
    void CancelAutoSave();

    /// True while a background save packs under one of the forms that it was requested in.
    bool IsAutoSaving();

    /// On the worker: a record whose blobs all show the same moment of the game; null when it was interrupted.
    Ref<Property> MakeSaveData(PropertyBase& src, AutoSaveLogData& log);

    /// True when the top form is one of those that the background save was requested in.
    bool CheckSaveForm();

    /// Waits until `CheckSaveForm` holds; throws when those forms are gone for good.
    void WaitSaveForm();

    /// True when the worker is to stop or to start again.
    bool IsBreak() const { return asCancel_ || asRedo_; }

    /// Copies everything but the blobs.
    static void CopyProperty(Property& dst, const PropertyBase& srcobj);

    /// Shares the blobs of `src` with `dst`, and returns `dst`.
    static Ref<Property> SetBin(Ref<Property> dst, const Array<Bytes>& src);

protected:
    virtual void OnSaveGame(bool automatic) = 0;
    virtual void OnSaveSystem() = 0;

    /// These surround an immediate save, and every attempt of a background save.
    virtual void PreSaveGame() {}
    virtual void PostSaveGame() {}

private:
    class BackgroundPacker;

    void SaveImmediately(bool automatic);
    void RunReservedSave(bool automatic);
    void SaveSynchronously(PropertyBase& property, const PackMethod& pack, const PreSaveMethod& preSave,
                           const PostSaveMethod& postSave, const PrePackMethod& prePack,
                           const PostPackMethod& postPack);
    void AutoSaveRun();
    /// False when the worker is to end.
    bool AttemptAutoSave();
    void ReportAutoSaveError(const Exception& error);

    SaveShell& shell_;
    bool existAutoSave_;
    std::array<bool, 2> saveReserve_{};  ///< A manual save, and an auto save.
    Monitor SaveGame_lock;

    /// The save lock's owner and depth. Its test and take are one step, since every thread holds the world lock while
    /// it runs them.
    Ref<Thread> lockThread_;
    int lockThreadCount_ = 0;

    // The background save. `asThread_`, `asRedo_`, `asCancel_` and `asCheckSaveForm_` are written by one thread and
    // polled by the other: plain fields rather than atomic ones, since both hold the world lock whenever they touch
    // them.
    Ref<Thread> asThread_;
    Ref<PropertyBase> asProperty_;
    PackMethod asPackMethod_;
    PreSaveMethod asPreSaveMethod_;
    PostSaveMethod asPostSaveMethod_;
    PrePackMethod asPrePackMethod_;
    PostPackMethod asPostPackMethod_;
    std::vector<Weak<Object>> asForms_;
    bool asRedo_ = false;
    bool asCancel_ = false;
    bool asLog_ = false;
    bool asCheckSaveForm_ = false;  ///< The worker is packing rather than writing.
};

}  // namespace quorvel
