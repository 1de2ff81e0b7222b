// Pictures decoded on threads of their own ahead of their first upload, so that a frame that draws several for the
// first time does not decode them one after another. The threads only turn bytes into pixels: they touch no game
// object and never take the world lock.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "host/image_codec.h"

namespace host::ahead {

/// One picture's decoding, shared by its owner and the thread that decodes it.
struct Decoding;

/// Queues the decoding of a PNG for which `png::IsPlainRgba` holds and that passed `CheckImage`, as
/// `DecodeCheckedImage(data, RowOrder::BottomFirst, alphaValuesKnown)` would do it. The data must stay as it is until
/// the decoding is taken or dropped.
std::shared_ptr<Decoding> Start(std::span<const uint8_t> data, bool alphaValuesKnown);

/// What the decoding gave: it is done on the calling thread if no other has begun it, and waited for otherwise.
std::optional<CheckedPicture> Take(Decoding& decoding);

/// Gives the decoding up, waiting for it if it is under way, so that its data may change afterwards.
void Drop(Decoding& decoding);

}  // namespace host::ahead
