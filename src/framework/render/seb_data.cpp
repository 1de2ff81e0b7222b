// Reads animation files, versions 0 and 1, into the compact form.
#include "framework/render/seb_data.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/data_input_stream.h"
#include "framework/base/exceptions.h"
#include "framework/io/stream_util.h"

namespace quorvel {
namespace {

// The flag byte of an entry holds the blend mode in its low four bits, the top-to-bottom mirror in
// bit 5 and the left-to-right mirror in bit 6. `Store` packs it and `Decode` unpacks it, so the
// two must change together.
constexpr int FLAG_BLEND_MASK = 0x0F;
constexpr int FLAG_REVERS_V_SHIFT = 5;
constexpr int FLAG_REVERS_U_SHIFT = 6;
constexpr int OPAQUE_WHITE = -1;
constexpr int ALPHA_OPAQUE = 255;
constexpr int ALPHA_HALF = 128;
/// Figures from `TEXID_FRECT` down to this code carry a colour in version 1.
constexpr int TEXID_LAST_COLORED = -6;
constexpr int TAG_RECT = 0x52454354;  // "RECT"
constexpr int TAG_LENGTH = 4;
/// Left, top, width and height.
constexpr int RECT_VALUES = 4;

// Each channel is cut to its low byte, so callers may pass sign-extended bytes or a short whose
// upper half holds something else.
int PackColor(int alpha, int red, int green, int blue) {
    return (alpha & 0xFF) << 24 | (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF);
}

// Counts are signed 16-bit fields, so a stored count above 32767 arrives here as a negative number
// and is refused. Zero passes.
int RequireCount(int count) {
    if (count < 0) {
        throw Exception("Seb: negative count");
    }
    return count;
}

/// Big-endian fields of bytes in memory, read as `DataInputStream` reads them from a stream.
class FieldReader {
public:
    // Only the view is kept, so the bytes must outlive the reader.
    explicit FieldReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    int8_t ReadByte() { return static_cast<int8_t>(Take(1)[0]); }
    int16_t ReadShort() {
        const std::span<const uint8_t> field = Take(2);
        return static_cast<int16_t>(field[0] << 8 | field[1]);
    }
    // The bytes are widened to unsigned first, so that the top one is not shifted into the sign
    // bit of an int.
    int ReadInt() {
        const std::span<const uint8_t> field = Take(4);
        return static_cast<int>(static_cast<uint32_t>(field[0]) << 24 | static_cast<uint32_t>(field[1]) << 16 |
                                static_cast<uint32_t>(field[2]) << 8 | field[3]);
    }
    size_t Position() const { return at_; }

private:
    // `at_` never passes the size, so the subtraction cannot wrap around. A read that fails throws
    // before `at_` moves.
    std::span<const uint8_t> Take(size_t count) {
        if (bytes_.size() - at_ < count) throw EOFException("The data ends early.");
        const std::span<const uint8_t> field = bytes_.subspan(at_, count);
        at_ += count;
        return field;
    }

    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

// The order of `elements` is the order of the fields in the file, not that of the record. Shorts
// are signed: the bytes FF FE give -2.
template <class Fields>
void ReadShorts(Fields& in, Sprite& sp, std::initializer_list<int> elements) {
    for (const int element : elements) {
        sp[element] = in.ReadShort();
    }
}

// The code is compared as a whole, not bit by bit: 0x60 gives no blending, not a mix of two modes.
int Version0Blend(int code) {
    switch (code) {
        case 0x20:
            return Sprite::SPBLEND_ALPHA;
        case 0x40:
            return Sprite::SPBLEND_ADD;
        case 0x80:
            return Sprite::SPBLEND_SUB;
        default:
            return Sprite::SPBLEND_NONE;
    }
}

template <class Fields>
Sprite ReadVersion0Entry(Fields& in) {
    Sprite sp = Array<int>(Sprite::SP_END);
    ReadShorts(in, sp,
               {Sprite::SP_FRAME_NO, Sprite::SP_TEX_ID, Sprite::SP_U, Sprite::SP_V, Sprite::SP_W, Sprite::SP_H,
                Sprite::SP_TRANS_X, Sprite::SP_TRANS_Y, Sprite::SP_REVERS_U, Sprite::SP_REVERS_V});
    sp[Sprite::SP_COLOR] = OPAQUE_WHITE;
    if (sp.TexId() < 0) {
        // A figure's two mirror fields hold its blend code and colour.
        sp[Sprite::SP_BLEND] = Version0Blend(sp.ReverseU() >> 8 & 0xFF);
        const int alpha = sp.Blend() == Sprite::SPBLEND_NONE ? ALPHA_OPAQUE : ALPHA_HALF;
        // Red is the low byte of the first field, green and blue are the high and low bytes of the
        // second. Fields 0x2010 and 0x3040 give alpha blending and the colour 0x80103040.
        sp[Sprite::SP_COLOR] = PackColor(alpha, sp.ReverseU(), sp.ReverseV() >> 8, sp.ReverseV());
    }
    return sp;
}

// Fields that the layout leaves out for an entry (the colour of an unblended picture, the U and V of a figure) start
// cleared, as in a version-0 entry, rather than keep the values of the entry read before: nothing draws with them, and
// so the same sprite gives the same record in either version and wherever it stands in its layer.
template <class Fields>
Sprite ReadVersion1Entry(Fields& in) {
    Sprite sp = Array<int>(Sprite::SP_END);
    ReadShorts(in, sp, {Sprite::SP_FRAME_NO, Sprite::SP_TEX_ID, Sprite::SP_TRANS_X, Sprite::SP_TRANS_Y});
    sp[Sprite::SP_BLEND] = in.ReadByte() & 0xFF;

    const bool isImage = sp.TexId() >= 0;
    const bool isColoredFigure = sp.TexId() >= TEXID_LAST_COLORED && sp.TexId() <= Sprite::TEXID_FRECT;
    // The entry has no length of its own, so the texture id and blend mode just read decide which
    // fields follow; a wrong choice would shift everything read after it. An unblended picture
    // takes 18 bytes, a blended one 22 with its colour.
    const bool hasColor = isColoredFigure || (isImage && sp.Blend() != Sprite::SPBLEND_NONE);
    sp[Sprite::SP_COLOR] = hasColor ? in.ReadInt() : OPAQUE_WHITE;
    if (isImage || sp.TexId() == Sprite::TEXID_HIDELINE) {
        ReadShorts(in, sp, {Sprite::SP_U, Sprite::SP_V});
    }
    ReadShorts(in, sp, {Sprite::SP_W, Sprite::SP_H});
    if (isImage) {
        const int mirror = in.ReadByte();
        sp[Sprite::SP_REVERS_U] = mirror & 1;
        sp[Sprite::SP_REVERS_V] = mirror >> 1 & 1;
    }
    return sp;
}

bool FitsEntry(const Sprite& sp) {
    const int tex = sp.TexId();
    // A texture id equal to the extended marker is stored extended too: as a plain entry its first byte would read
    // back as the marker, and the sprite's position as the index of a record that is not its own.
    const bool needsRecord = (tex < 0 && sp.IsVisible()) || tex == Sprite::TEXID_HIDELINE || tex == SebData::EXTENDED;
    // These ranges must match how `Decode` widens the bytes: the texture id and position are
    // signed, the source rectangle unsigned. A width of 200 fits, an x of 200 does not. Blended
    // sprites and visible figures need a record because a plain entry has no room for a colour.
    return !needsRecord && sp.Blend() == Sprite::SPBLEND_NONE && std::in_range<int8_t>(tex) &&
           std::in_range<int8_t>(sp.X()) && std::in_range<int8_t>(sp.Y()) && std::in_range<uint8_t>(sp.U()) &&
           std::in_range<uint8_t>(sp.V()) && std::in_range<uint8_t>(sp.W()) && std::in_range<uint8_t>(sp.H());
}

}  // namespace

void SebData::ReadLayers(InputStream& stream) {
    DataInputStream in(stream);
    ReadLayersFrom(in);
}

// Returns the number of bytes used, which is where the data behind the layers begins.
int SebData::ReadLayers(std::span<const uint8_t> file) {
    FieldReader in(file);
    ReadLayersFrom(in);
    return static_cast<int>(in.Position());
}

// Appends to the lists without clearing them, so it expects data that holds no layers yet.
template <class Fields>
void SebData::ReadLayersFrom(Fields& in) {
    const int header = static_cast<int8_t>(in.ReadByte());
    // A negative first byte is the version negated: 0xFF means version 1, and a short with the
    // layer count follows. Otherwise the file is version 0 and the byte is the upper half of that
    // count, so 00 05 means five layers.
    const int version = std::max(-header, 0);
    if (version > 1) {
        throw Exception("Seb: unknown version");
    }
    const int layers = RequireCount(version == 0 ? header << 8 | (in.ReadByte() & 0xFF) : in.ReadShort());
    maxFrame_ = RequireCount(in.ReadShort());

    for (int layer = 0; layer < layers; ++layer) {
        // Noted before the layer's entries are stored, so it is the index of the first one. A
        // layer without entries shares its head with the layer after it.
        layerHeads_.push_back(EntryCount());
        const int count = RequireCount(in.ReadShort());
        if (version == 0) {
            in.ReadShort();  // Unused.
        }
        for (int i = 0; i < count; ++i) {
            Store(version == 0 ? ReadVersion0Entry(in) : ReadVersion1Entry(in));
        }
    }
}

// Adds one element to `spriteFrames_` and `SPBUF_END` bytes to `spriteBuffer_`, which keeps both
// lists addressable by the same entry index.
void SebData::Store(Sprite sp) {
    const int color = sp.Color();
    // Alpha blending at full opacity is stored as no blending. This comes before the flag is built
    // and `FitsEntry` is asked, so that both see the final mode.
    if (sp.Blend() == Sprite::SPBLEND_ALPHA && (color >> 24 & 0xFF) == ALPHA_OPAQUE) {
        sp[Sprite::SP_BLEND] = Sprite::SPBLEND_NONE;
    }
    const int flag = sp.ReverseV() << FLAG_REVERS_V_SHIFT | sp.ReverseU() << FLAG_REVERS_U_SHIFT | sp.Blend();
    spriteFrames_.push_back(static_cast<int16_t>(sp.FrameNo()));
    std::array<int, SPBUF_END> entry{};
    entry[SPBUF_TEX] = sp.TexId();
    entry[SPBUF_X] = sp.X();
    entry[SPBUF_Y] = sp.Y();
    entry[SPBUF_U] = sp.U();
    entry[SPBUF_V] = sp.V();
    entry[SPBUF_W] = sp.W();
    entry[SPBUF_H] = sp.H();
    entry[SPBUF_FLAG] = flag;
    if (!FitsEntry(sp)) {
        const int index = static_cast<int>(spritesBufferEx_.size()) / SPBUFEX_END;
        if (index == EXTENDED_MAX) {
            throw Exception("Seb: too many extended sprites");
        }
        // The full values must be saved before the lines below reuse their places in the entry for
        // the marker, the record index and the colour.
        for (int element = SPBUF_TEX; element <= SPBUF_H; ++element) {
            spritesBufferEx_.push_back(static_cast<int16_t>(entry[element]));
        }
        entry[SPBUF_TEX] = EXTENDED;
        entry[SPBUF_X] = index;
        // The narrowing at the end keeps the low byte of each value, so the shifts need no mask:
        // 0x80103040 is stored as 80, 10, 30, 40. The height's place keeps a leftover that
        // `Decode` does not read for an extended entry.
        entry[SPBUF_Y] = color >> 24;
        entry[SPBUF_U] = color >> 16;
        entry[SPBUF_V] = color >> 8;
        entry[SPBUF_W] = color;
    }
    for (const int value : entry) {
        spriteBuffer_.push_back(static_cast<int8_t>(value));
    }
}

// `ReadPixelRects` starts from the frame rectangles, so the layers must have been read and
// `AddFrameRect` called for each frame before this runs.
void SebData::ReadChunks(InputStream& stream) {
    DataInputStream in(stream);
    // The data ends where no byte of a further length comes, since a stream that is not held in memory has none
    // available. A length past the end fails as the read of the body reaches the end.
    for (int first = stream.Read(); first != InputStream::END_OF_DATA; first = stream.Read()) {
        const int high = in.ReadUnsignedShort();
        const int length = static_cast<int>(static_cast<uint32_t>(first) << 24 | high << 8 | in.ReadUnsignedByte());
        // The length counts the tag but not itself, so a body of 10 bytes has length 14. A length
        // with its top bit set is negative and ends here too.
        if (length < TAG_LENGTH) {
            throw Exception("Seb: damaged chunk");
        }
        const int tag = in.ReadInt();
        // The body is taken out of the stream whole, so a chunk with another tag is skipped and
        // the next one starts in the right place however much of the body is used.
        ByteArrayInputStream body(StreamUtil::Read(stream, length - TAG_LENGTH));
        if (tag == TAG_RECT) {
            ReadPixelRects(body);
        }
    }
}

// Rectangles are found by position, so they must be added in frame order, one for each frame.
// False means that the index reached `EXTENDED_MAX`; the rectangle has been appended even then.
bool SebData::AddFrameRect(const Rect& rect) {
    const std::array<int, RECT_VALUES> values = {rect.X, rect.Y, rect.Width, rect.Height};
    // All four values are signed bytes here, so a width of 200 already goes to the extended list.
    // So does a small rectangle whose x equals the marker, since its first byte would be taken for
    // it.
    const bool fits =
        rect.X != EXTENDED && std::ranges::all_of(values, [](int value) { return std::in_range<int8_t>(value); });
    if (fits) {
        for (const int value : values) {
            boundingRects_.push_back(static_cast<int8_t>(value));
        }
        return true;
    }
    const int index = static_cast<int>(boundingRectsEx_.size()) / RECT_VALUES;
    boundingRects_.insert(boundingRects_.end(), {EXTENDED, static_cast<int8_t>(index), 0, 0});
    for (const int value : values) {
        boundingRectsEx_.push_back(static_cast<int16_t>(value));
    }
    return index < EXTENDED_MAX;
}

Rect SebData::GetFrameRect(int frame) const {
    const int head = frame * RECT_VALUES;
    if (frame < 0 || head + RECT_VALUES > std::ssize(boundingRects_)) {
        CheckIndex(frame, static_cast<int>(boundingRects_.size()) / RECT_VALUES);
    }
    const int8_t* bytes = &boundingRects_[static_cast<size_t>(head)];
    if (bytes[0] != EXTENDED) {
        return Rect(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    // The index was narrowed to a signed byte; the mask brings 200 back from -56.
    const int index = (bytes[1] & 0xFF) * RECT_VALUES;
    return Rect(At(boundingRectsEx_, index), At(boundingRectsEx_, index + 1), At(boundingRectsEx_, index + 2),
                At(boundingRectsEx_, index + 3));
}

// Packs the rectangle into 64 bits, x at the top: (-2, 3, 10, 20) becomes 0xFFFE0003000A0014. Each
// value keeps only 16 bits, so 40000 would read back as -25536.
void SebData::SetWholeRect(const Rect& rect) {
    const auto field = [](int value, int shift) { return static_cast<int64_t>(value & 0xFFFF) << shift; };
    boundingRect_ = field(rect.X, 48) | field(rect.Y, 32) | field(rect.Width, 16) | field(rect.Height, 0);
}

Rect SebData::GetWholeRect() const {
    const auto field = [this](int shift) { return static_cast<int>(static_cast<int16_t>(boundingRect_ >> shift)); };
    return Rect(field(48), field(32), field(16), field(0));
}

void SebData::ReadPixelRects(InputStream& chunk) {
    DataInputStream in(chunk);
    pixelBoundingRects_.clear();
    // Frames that the chunk does not cover keep their bounding rectangle.
    for (int frame = 0; frame < maxFrame_; ++frame) {
        pixelBoundingRects_.push_back(GetFrameRect(frame));
    }
    // Rectangles beyond the last frame stay unread, and a negative count replaces none.
    const int count = std::min<int>(in.ReadShort(), maxFrame_);
    for (int frame = 0; frame < count; ++frame) {
        // Read into locals because the order in which function arguments are evaluated is not
        // fixed, while the order in the file is.
        const int x = in.ReadShort();
        const int y = in.ReadShort();
        const int width = in.ReadShort();
        const int height = in.ReadShort();
        At(pixelBoundingRects_, frame) = Rect(x, y, width, height);
    }
}

// Both branches set the same fields, so a reused `sp` keeps none of those values from the sprite
// decoded into it before.
void SebData::Decode(int index, std::span<int> sp) const {
    CheckIndex(index, EntryCount());
    const std::span<const int8_t> entry(&spriteBuffer_[static_cast<size_t>(index) * SPBUF_END], SPBUF_END);
    At(sp, Sprite::SP_FRAME_NO) = At(spriteFrames_, index);
    if (entry[SPBUF_TEX] == EXTENDED) {
        const int record = (entry[SPBUF_X] & 0xFF) * SPBUFEX_END;
        CheckIndex(record, static_cast<int>(spritesBufferEx_.size()));
        const std::span<const int16_t> values(&spritesBufferEx_[static_cast<size_t>(record)], SPBUFEX_END);
        At(sp, Sprite::SP_TEX_ID) = values[SPBUFEX_TEX];
        At(sp, Sprite::SP_TRANS_X) = values[SPBUFEX_X];
        At(sp, Sprite::SP_TRANS_Y) = values[SPBUFEX_Y];
        At(sp, Sprite::SP_U) = values[SPBUFEX_U];
        At(sp, Sprite::SP_V) = values[SPBUFEX_V];
        At(sp, Sprite::SP_W) = values[SPBUFEX_W];
        At(sp, Sprite::SP_H) = values[SPBUFEX_H];
        At(sp, Sprite::SP_COLOR) = PackColor(entry[SPBUF_Y], entry[SPBUF_U], entry[SPBUF_V], entry[SPBUF_W]);
    } else {
        At(sp, Sprite::SP_TEX_ID) = entry[SPBUF_TEX];
        At(sp, Sprite::SP_TRANS_X) = entry[SPBUF_X];
        At(sp, Sprite::SP_TRANS_Y) = entry[SPBUF_Y];
        At(sp, Sprite::SP_U) = entry[SPBUF_U] & 0xFF;
        At(sp, Sprite::SP_V) = entry[SPBUF_V] & 0xFF;
        At(sp, Sprite::SP_W) = entry[SPBUF_W] & 0xFF;
        At(sp, Sprite::SP_H) = entry[SPBUF_H] & 0xFF;
        At(sp, Sprite::SP_COLOR) = OPAQUE_WHITE;
    }
    const int flag = entry[SPBUF_FLAG];
    At(sp, Sprite::SP_BLEND) = flag & FLAG_BLEND_MASK;
    At(sp, Sprite::SP_REVERS_U) = flag >> FLAG_REVERS_U_SHIFT & 1;
    At(sp, Sprite::SP_REVERS_V) = flag >> FLAG_REVERS_V_SHIFT & 1;
}

// One past the layer's last entry. For an empty layer this equals its head, and the last layer
// ends with the whole list.
int SebData::LayerEnd(int layer) const {
    return layer + 1 < LayerCount() ? At(layerHeads_, layer + 1) : EntryCount();
}

// The first rectangle replaces the zero state instead of joining it, so the origin is not drawn
// into the union. Adding (5, 5, 10, 10) and then (-2, 0, 3, 3) spans -2 to 15 across and 0 to 15
// down.
void RectUnion::Add(const Rect& rect) {
    const int right = rect.X + rect.Width;
    const int bottom = rect.Y + rect.Height;
    left_ = empty_ ? rect.X : std::min(left_, rect.X);
    top_ = empty_ ? rect.Y : std::min(top_, rect.Y);
    right_ = empty_ ? right : std::max(right_, right);
    bottom_ = empty_ ? bottom : std::max(bottom_, bottom);
    empty_ = false;
}

}  // namespace quorvel
