// ByteImage: the file of a picture and its optimisation data, read but not yet decoded.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Image;
class JarInflater;
}  // namespace quorvel

namespace game {

using namespace quorvel;

struct ByteImage {
    /// `path` is an entry's name, or a line of an image list. A "gif" is read, and named, as a "png".
    static ByteImage Load(const JarInflater& jar, const String& path);
    static ByteImage Load(const Bytes& dat, const String& path);

    Ref<Image> ToImage() const;
    void Dispose() { *this = {}; }

    String imgName_;
    Bytes imgDat_;
    Bytes imgOptDat_;  ///< Null for a picture that is stored whole.
};

}  // namespace game
