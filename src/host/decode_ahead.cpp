#include "host/decode_ahead.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace host::ahead {

struct Decoding {
    enum class Stage { WAITING, DECODING, DONE, TAKEN };
    std::span<const uint8_t> data;
    bool alphaValuesKnown = false;
    Stage stage = Stage::WAITING;
    std::optional<CheckedPicture> picture;
};

namespace {

/// Guards every `Decoding`'s stage and picture, and the queue; `decoded` tells of each decoding done.
std::mutex decodingMutex;
std::condition_variable decoded;
std::deque<std::shared_ptr<Decoding>> waiting;
size_t decoders = 0;

/// Two threads take most of the decoding off the UI thread; more only compete with the renderer's own threads.
constexpr size_t MOST_DECODERS = 2;

std::optional<CheckedPicture> DecodeNow(const Decoding& decoding) {
    return DecodeCheckedImage(decoding.data, RowOrder::BottomFirst, decoding.alphaValuesKnown);
}

/// Decodes what waits until nothing does, then ends.
void Decode() {
    std::unique_lock lock(decodingMutex);
    while (!waiting.empty()) {
        const std::shared_ptr<Decoding> next = std::move(waiting.front());
        waiting.pop_front();
        if (next->stage != Decoding::Stage::WAITING) continue;
        next->stage = Decoding::Stage::DECODING;
        lock.unlock();
        std::optional<CheckedPicture> picture = DecodeNow(*next);
        lock.lock();
        next->picture = std::move(picture);
        next->stage = Decoding::Stage::DONE;
        decoded.notify_all();
    }
    decoders--;
}

}  // namespace

std::shared_ptr<Decoding> Start(std::span<const uint8_t> data, bool alphaValuesKnown) {
    auto decoding = std::make_shared<Decoding>();
    decoding->data = data;
    decoding->alphaValuesKnown = alphaValuesKnown;
    const std::lock_guard lock(decodingMutex);
    waiting.push_back(decoding);
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    if (decoders < std::min(MOST_DECODERS, cores - 1)) {
        try {
            std::thread(Decode).detach();
            decoders++;
        } catch (const std::system_error&) {
            // Without a thread of its own the picture is decoded when it is taken, as it would be without this.
        }
    }
    return decoding;
}

std::optional<CheckedPicture> Take(Decoding& decoding) {
    std::unique_lock lock(decodingMutex);
    if (decoding.stage == Decoding::Stage::WAITING) {
        decoding.stage = Decoding::Stage::TAKEN;
        lock.unlock();
        return DecodeNow(decoding);
    }
    decoded.wait(lock, [&] { return decoding.stage != Decoding::Stage::DECODING; });
    decoding.stage = Decoding::Stage::TAKEN;
    return std::exchange(decoding.picture, std::nullopt);
}

void Drop(Decoding& decoding) {
    std::unique_lock lock(decodingMutex);
    decoded.wait(lock, [&] { return decoding.stage != Decoding::Stage::DECODING; });
    decoding.stage = Decoding::Stage::TAKEN;
    decoding.picture.reset();
}

}  // namespace host::ahead
