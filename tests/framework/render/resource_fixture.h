// Builds the files that resource packages are made of: pictures, animations and archives.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/render/seb.h"
#include "graphics_fixture.h"
#include "host/image_codec.h"

namespace test {

/// Big-endian bytes.
struct FileBuilder {
    // Keeps the low eight bits only, so -1 is stored as 0xFF and Shorts can pass its values
    // unmasked.
    FileBuilder& Byte(int value) {
        bytes.push_back(static_cast<uint8_t>(value));
        return *this;
    }
    FileBuilder& Shorts(std::initializer_list<int> values) {
        for (const int value : values) {
            Byte(value >> 8).Byte(value);
        }
        return *this;
    }
    // Writes the upper half first: 0x00010002 becomes 00 01 00 02.
    FileBuilder& Int(int value) { return Shorts({value >> 16, value}); }
    // Adds no length of its own; a caller whose format needs one writes it first.
    FileBuilder& Raw(const Bytes& data) {
        bytes.insert(bytes.end(), data.begin(), data.end());
        return *this;
    }
    Bytes Build() const { return Bytes::From(bytes); }

    std::vector<uint8_t> bytes;
};

inline Bytes TextFile(const std::string& text) {
    return Bytes::From(text);
}

inline Bytes PngOf(const Art& art) {
    const Ref<Image> image = ImageOf(art);
    const Bytes png = Bytes::From(image->GetTexture2D()->EncodeToPng());
    image->Dispose();
    return png;
}

inline Art Block(int width, int height, char letter) {
    return Art(height, std::string(width, letter));
}

/// The pixels of an image, wherever they live.
inline Art ArtOf(const Image& image) {
    // A pixel that matches no letter below stays '?', so an unexpected colour fails a comparison
    // instead of passing for a known one.
    Art art = Block(image.GetWidth(), image.GetHeight(), '?');
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            for (const char letter : std::string("RGBYW.")) {
                if (image.GetARGBPixel(x, y) == ColorOfLetter(letter)) art[y][x] = letter;
            }
        }
    }
    return art;
}

// `tex` also selects the kind of key: zero and above draw a picture, negative values are special,
// and SebFile writes different fields for each.
struct Keyframe {
    int frame = 0;
    int tex = 0;
    int x = 0, y = 0;
    int u = 0, v = 0, w = 1, h = 1;
    int blend = 0;
    int color = -1;
    int mirror = 0;
};
using SebLayers = std::vector<std::vector<Keyframe>>;

/// An animation file of version 1.
inline Bytes SebFile(int frames, const SebLayers& layers) {
    FileBuilder file;
    file.Byte(-1).Shorts({static_cast<int>(layers.size()), frames});
    for (const std::vector<Keyframe>& layer : layers) {
        file.Shorts({static_cast<int>(layer.size())});
        for (const Keyframe& key : layer) {
            file.Shorts({key.frame, key.tex, key.x, key.y}).Byte(key.blend);
            // Optional fields are left out, not zeroed, so a key's size varies: with `tex` 0 it
            // takes 18 bytes when `blend` is 0 and 22 otherwise, as the colour is added.
            if ((key.tex >= -6 && key.tex <= -2) || (key.tex >= 0 && key.blend != 0)) file.Int(key.color);
            if (key.tex >= 0 || key.tex == Seb::TEXID_HIDELINE) file.Shorts({key.u, key.v});
            file.Shorts({key.w, key.h});
            if (key.tex >= 0) file.Byte(key.mirror);
        }
    }
    return file.Build();
}

inline Bytes ArchiveOf(const std::vector<std::pair<std::string, Bytes>>& files) {
    FileBuilder names, offsets, sizes, flags, data;
    for (const auto& [name, content] : files) {
        names.Int(std::ssize(name)).Raw(TextFile(name));
        // Taken before the content is appended, so it points at the length that precedes the
        // content, counted from the start of the data section. Files of 3 and 5 bytes get offsets
        // 0 and 7, and the section is 16 bytes long.
        offsets.Int(std::ssize(data.bytes));
        sizes.Int(content.Length());
        flags.Byte(0);
        data.Int(content.Length()).Raw(content);
    }
    FileBuilder archive;
    archive.Int(0).Int(std::ssize(data.bytes)).Int(std::ssize(files));
    // Each section holds one entry per file in the same order, so the position in it is what ties
    // a name to its offset, size, flag and data.
    for (const FileBuilder* section : {&names, &offsets, &sizes, &flags, &data}) {
        archive.Raw(section->Build());
    }
    return archive.Build();
}

/// Gives `use` every truncation of `data`, and `data` with each byte in turn set to some awkward values.
/// It may throw an Exception; anything worse ends the test.
inline void ForEachDamage(const Bytes& data, const std::function<void(const Bytes&)>& use) {
    const auto attempt = [&](const Bytes& damaged) {
        try {
            use(damaged);
        } catch (const Exception&) {
        }
    };
    for (int at = 0; at < data.Length(); ++at) {
        // The cuts run from empty to one byte short; the whole data is never passed as a
        // truncation.
        attempt(Bytes::From(data.Span(0, at)));
        for (const uint8_t value : {0x00, 0x09, 0x39, 0x7F, 0x80, 0xFF}) {
            // A fresh copy keeps the damage to one byte at a time. Where the byte already has the
            // value, `use` gets the data intact, so it must also cope with success.
            const Bytes damaged = data.Clone();
            damaged[at] = value;
            attempt(damaged);
        }
    }
}

}  // namespace test
