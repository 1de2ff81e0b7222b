// Packing a consistent save on the worker while the game goes on.
#include <numeric>

#include "framework/io/save_recorder.h"

namespace quorvel {
namespace {

/// The last attempt packs every blob with the frame loop held.
constexpr int MAX_ATTEMPTS = 5;

template <class T>
void CopySection(Array<T>& target, const Array<T>& source) {
    if (!source) {
        target = nullptr;
    } else if (!target || target.Length() != source.Length()) {
        target = source.Clone();
    } else {
        std::copy(source.begin(), source.end(), target.begin());
    }
}

}  // namespace

/// A pass during which no update step ran is consistent as it is. Otherwise two passes are compared, and the blobs
/// that differ are packed again with the frame loop held, until none differs.
///
/// The steps return false when the worker is to stop or to start again.
class SaveRecorder::BackgroundPacker {
public:
    BackgroundPacker(SaveRecorder& recorder, PropertyBase& source, AutoSaveLogData& log)
        : recorder_(recorder),
          shell_(recorder.shell_),
          source_(source),
          log_(log),
          snapshot_(source.ToProperty()),
          count_(source.bins.Length()),
          previous_(count_),
          latest_(count_) {
        log_ = {.DataIds = Array<int>(count_), .DataMis = Array<int>(count_)};
        std::iota(log_.DataIds.begin(), log_.DataIds.end(), 0);
    }

    Ref<Property> Pack() {
        if (!BeginAttempt()) return nullptr;
        for (const Array<Bytes>& blobs : {previous_, latest_}) {
            if (!PackAll(blobs)) return nullptr;
            if (undisturbed_) return SetBin(snapshot_, blobs);
        }
        while (CountMismatches() > 0) {
            MoveMismatchesForward();
            if (log_.TryCount >= MAX_ATTEMPTS) throw Exception("serialize failure (full syncro)");
            if (!BeginAttempt() || !Repack()) return nullptr;
        }
        return SetBin(snapshot_, latest_);
    }

private:
    bool GoesOn() const { return !recorder_.IsBreak(); }

    bool BeginAttempt() {
        if (!GoesOn()) return false;
        log_.TryCount++;
        if (log_.TryCount >= MAX_ATTEMPTS) {
            for (int& mismatches : log_.DataMis) {
                mismatches++;
            }
        }
        return true;
    }

    /// Also waits for the save lock to be free, which guards against a corrupted save: the UI thread may block in the
    /// middle of an update step, holding that lock, with the state half changed, and a pass packed then would keep it.
    bool AwaitGapBetweenSteps() {
        if (!shell_.WaitLateUpdate()) return false;
        recorder_.WaitSaveForm();
        while (recorder_.lockThread_ && GoesOn()) {
            Thread::Sleep(1);
        }
        return GoesOn();
    }

    bool BeginPass() {
        if (recorder_.asPrePackMethod_) recorder_.asPrePackMethod_();
        if (!GoesOn()) return false;
        CopyProperty(*snapshot_, source_);
        return true;
    }

    bool EndPass(const Array<Bytes>& blobs) {
        if (recorder_.asPostPackMethod_) recorder_.asPostPackMethod_(blobs);
        return GoesOn();
    }

    /// One pass of the first attempt. A blob may fail here because the game changed under it, so it is only left null.
    bool PackAll(const Array<Bytes>& blobs) {
        if (!AwaitGapBetweenSteps()) return false;
        const int64_t stamp = shell_.GetUpdateStartTime();
        if (!BeginPass()) return false;

        bool failed = false;
        for (const int id : log_.DataIds) {
            try {
                blobs[id] = recorder_.asPackMethod_(id);
            } catch (const std::exception&) {
                // A standard library's error too only leaves the blob null here, rather than ending the save.
                failed = true;
            }
            if (!GoesOn()) return false;
        }
        if (!EndPass(blobs)) return false;
        undisturbed_ = !failed && shell_.GetUpdateStartTime() == stamp;
        return true;
    }

    bool Repack() {
        held_ = static_cast<int>(std::count_if(log_.DataMis.begin(), log_.DataMis.end(), [](int n) { return n > 0; }));
        if (!AwaitGapBetweenSteps() || !PackHeldBlobs()) return false;
        for (int position = held_; position < count_; position++) {
            const int id = log_.DataIds[position];
            previous_[id] = latest_[id];
            latest_[id] = recorder_.asPackMethod_(id);
            if (!GoesOn()) return false;
        }
        return EndPass(latest_);
    }

    bool PackHeldBlobs() {
        shell_.LockUpdate();
        const Finally release([this] {
            log_.LockTime = shell_.UnlockUpdate();
            log_.LockTotalTime += log_.LockTime;
        });
        if (!GoesOn() || !BeginPass()) return false;
        for (const int id : log_.DataIds.Span(0, held_)) {
            latest_[id] = recorder_.asPackMethod_(id);
        }
        return GoesOn();
    }

    /// A blob packed under the hold is consistent without a comparison, which guards against a save that can never
    /// succeed: the post-pack hook may fill it after the pass, so two copies of it would differ on every attempt.
    bool IsConsistent(int position) const {
        const int id = log_.DataIds[position];
        return latest_[id] && (position < held_ || latest_[id].SameElements(previous_[id]));
    }

    /// Also adds them to the log.
    int CountMismatches() {
        int mismatches = 0;
        for (int position = 0; position < count_; position++) {
            if (IsConsistent(position)) continue;
            log_.DataMis[position]++;
            mismatches++;
        }
        return mismatches;
    }

    /// Orders the blobs by their mismatches, most first, and keeps the order of equals.
    void MoveMismatchesForward() {
        for (int next = 1; next < count_; next++) {
            for (int i = next; i > 0 && log_.DataMis[i] > log_.DataMis[i - 1]; i--) {
                std::swap(log_.DataMis[i], log_.DataMis[i - 1]);
                std::swap(log_.DataIds[i], log_.DataIds[i - 1]);
            }
        }
    }

    SaveRecorder& recorder_;
    SaveShell& shell_;
    PropertyBase& source_;
    AutoSaveLogData& log_;

    Ref<Property> snapshot_;
    int count_;
    Array<Bytes> previous_;  ///< The blobs of the pass before the latest, by id.
    Array<Bytes> latest_;
    int held_ = 0;              ///< How many blobs, from the front of the packing order, were packed under the hold.
    bool undisturbed_ = false;  ///< The last full pass met no update step and no error.
};

Ref<Property> SaveRecorder::MakeSaveData(PropertyBase& src, AutoSaveLogData& log) {
    return BackgroundPacker(*this, src, log).Pack();
}

void SaveRecorder::CopyProperty(Property& dst, const PropertyBase& srcobj) {
    const auto* source = dynamic_cast<const Property*>(&srcobj);
    if (source == nullptr) return;
    CopySection(dst.ints, source->ints);
    CopySection(dst.lngs, source->lngs);
    CopySection(dst.strs, source->strs);
    for (int i = 0; i < source->Size(Property::TYPE_PRO); i++) {
        Ref<Property>& target = dst.pros[i];
        if (!source->pros[i]) {
            target = nullptr;
            continue;
        }
        if (!target) target = Make<Property>();
        CopyProperty(*target, *source->pros[i]);
    }
}

Ref<Property> SaveRecorder::SetBin(Ref<Property> dst, const Array<Bytes>& src) {
    for (int id = 0; id < src.Length(); id++) {
        dst->bins[id] = src[id];
    }
    return dst;
}

}  // namespace quorvel
