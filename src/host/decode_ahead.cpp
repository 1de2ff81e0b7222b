#include "host/decode_ahead.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace host::ahead {

namespace {
struct Decoders;
}

struct Decoding {
    enum class Stage { WAITING, DECODING, DONE, TAKEN };
    /// Held here as well, so that a picture that goes with the static state can still give its decoding up.
    std::shared_ptr<Decoders> decoders;
    std::span<const uint8_t> data;
    bool alphaValuesKnown = false;
    Stage stage = Stage::WAITING;
    std::optional<CheckedPicture> picture;
};

namespace {

/// The decodings queued and the threads that decode them, which hold it too: a thread may outlive the static state.
struct Decoders {
    /// Guards every `Decoding`'s stage and picture, the queue and the count.
    std::mutex mutex;
    /// Tells of each decoding done.
    std::condition_variable decoded;
    /// Tells of each decoding queued.
    std::condition_variable queued;
    std::deque<std::shared_ptr<Decoding>> waiting;
    size_t running = 0;
};

/// Two threads take most of the decoding off the UI thread; more only compete with the renderer's own threads.
constexpr size_t MOST_DECODERS = 2;

/// Pictures drawn for the first time come in bursts a frame or so apart, and a thread started for each burst would
/// cost the UI thread a good part of what it saves.
constexpr auto IDLE_TIME = std::chrono::milliseconds(200);

const std::shared_ptr<Decoders>& Shared() {
    static const std::shared_ptr<Decoders> decoders = std::make_shared<Decoders>();
    return decoders;
}

std::optional<CheckedPicture> DecodeNow(const Decoding& decoding) {
    return DecodeCheckedImage(decoding.data, RowOrder::BottomFirst, decoding.alphaValuesKnown);
}

/// Decodes what waits, and ends once nothing has waited for `IDLE_TIME`.
void Decode(Decoders& decoders) {
    std::unique_lock lock(decoders.mutex);
    while (decoders.queued.wait_for(lock, IDLE_TIME, [&] { return !decoders.waiting.empty(); })) {
        const std::shared_ptr<Decoding> next = std::move(decoders.waiting.front());
        decoders.waiting.pop_front();
        if (next->stage != Decoding::Stage::WAITING) continue;
        next->stage = Decoding::Stage::DECODING;
        lock.unlock();
        std::optional<CheckedPicture> picture = DecodeNow(*next);
        lock.lock();
        next->picture = std::move(picture);
        next->stage = Decoding::Stage::DONE;
        decoders.decoded.notify_all();
    }
    decoders.running--;
}

}  // namespace

std::shared_ptr<Decoding> Start(std::span<const uint8_t> data, bool alphaValuesKnown) {
    auto decoding = std::make_shared<Decoding>();
    decoding->data = data;
    decoding->alphaValuesKnown = alphaValuesKnown;
    decoding->decoders = Shared();
    const std::shared_ptr<Decoders>& decoders = decoding->decoders;
    const std::lock_guard lock(decoders->mutex);
    decoders->waiting.push_back(decoding);
    decoders->queued.notify_one();
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    if (decoders->running < std::min(MOST_DECODERS, cores - 1) && decoders->running < decoders->waiting.size()) {
        try {
            std::thread([held = decoders] { Decode(*held); }).detach();
            decoders->running++;
        } catch (const std::system_error&) {
            // Without a thread of its own the picture is decoded when it is taken, as it would be without this.
        }
    }
    return decoding;
}

std::optional<CheckedPicture> Take(Decoding& decoding) {
    Decoders& decoders = *decoding.decoders;
    std::unique_lock lock(decoders.mutex);
    if (decoding.stage == Decoding::Stage::WAITING) {
        decoding.stage = Decoding::Stage::TAKEN;
        lock.unlock();
        return DecodeNow(decoding);
    }
    decoders.decoded.wait(lock, [&] { return decoding.stage != Decoding::Stage::DECODING; });
    decoding.stage = Decoding::Stage::TAKEN;
    return std::exchange(decoding.picture, std::nullopt);
}

void Drop(Decoding& decoding) {
    Decoders& decoders = *decoding.decoders;
    std::unique_lock lock(decoders.mutex);
    decoders.decoded.wait(lock, [&] { return decoding.stage != Decoding::Stage::DECODING; });
    decoding.stage = Decoding::Stage::TAKEN;
    decoding.picture.reset();
}

}  // namespace host::ahead
