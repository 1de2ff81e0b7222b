/*
 * Reads a picture's bytes from a jar or takes them from memory, leaving the decoding to `ToImage`.
 */
#include "game/core/byte_image.h"

#include "framework/io/jar_inflater.h"
#include "framework/render/image.h"

namespace game {

ByteImage ByteImage::Load(const JarInflater& jar, const String& path) {
    constexpr int EXTENSION_LENGTH = 3;
    const Array<String> cells = path.Split(u'\t');
    // A line with tabs names the picture in its second cell; a bare name is cell 0.
    const String listed = cells[cells.Length() > 1 ? 1 : 0].Trim();
    // The stem keeps its dot: "a.gif" gives "a.", hence "a.png" and "a.opt".
    const String stem = listed.Substring(0, listed.Length() - EXTENSION_LENGTH);
    const String name = listed.EndsWith("gif") ? stem + "png" : listed;
    const String optName = stem + "opt";
    // Size -1 marks a missing entry; the null then makes `ToImage` skip `LoadOptimize`.
    return {name, jar.GetData(name), jar.GetSize(optName) != -1 ? jar.GetData(optName) : nullptr};
}

ByteImage ByteImage::Load(const Bytes& dat, const String& path) {
    if (!dat) throw Exception("No picture data for " + path);
    return {path, dat, nullptr};
}

Ref<Image> ByteImage::ToImage() const {
    const Ref<Image> image = Image::Load(imgDat_);
    image->SetName(imgName_);
    if (imgOptDat_) image->LoadOptimize(imgOptDat_, nullptr);
    return image;
}

}  // namespace game
