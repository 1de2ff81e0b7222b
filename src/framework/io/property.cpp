/*
 * Turns a record into its byte form and back, and makes deep copies of records. Both ways go
 * section by section: `ToByteArray` writes a type and a count before the items that `Write` puts
 * out, and a `Loader` reads them in the same order, handing each header to `LoadSection`. A
 * sub-record is a complete form of its own inside a block that follows its length, so writing,
 * measuring, loading and copying all recurse. `Write`, `FormSize` and `LoadSection` must therefore
 * change together.
 */
#include "framework/io/property.h"

#include <vector>

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/exceptions.h"
#include "framework/base/output_stream.h"
#include "framework/base/stream.h"
#include "framework/base/string_ex.h"
#include "framework/base/string_util.h"
#include "framework/io/stream_util.h"

namespace quorvel {
namespace {

/// How deep sub-records may nest in stored data. A damaged save can nest without end, and loading it ran the stack
/// out where it should fall back on the other copy.
constexpr int MAX_DEPTH = 64;

// Indexed by the `TYPE_` constants, so the order must follow theirs: 2 gives "lng". A type added
// without a tag would still compile, with a null pointer in its place.
constexpr std::array<const char*, Property::TYPE_END> TYPE_TAGS = {"pro", "int", "lng", "str", "bin"};

template <class T>
int LengthOf(const Array<T>& section) {
    return section ? section.Length() : 0;
}

template <class T>
Array<T> CopyOf(const Array<T>& section) {
    return section ? section.Clone() : nullptr;
}

// Builds each entry anew through `copyEntry`, so that the copy shares no nested record or blob
// with its source.
template <class T, class CopyEntry>
Array<T> DeepCopyOf(const Array<T>& section, CopyEntry copyEntry) {
    if (!section) return nullptr;
    const Array<T> copy(section.Length());
    std::transform(section.begin(), section.end(), copy.begin(), copyEntry);
    return copy;
}

template <class T, class Action>
void ForEachItem(const Array<T>& section, Action action) {
    if (section) std::for_each(section.begin(), section.end(), action);
}

/// The exact length of a record's byte form.
int FormSize(const Property& record) {
    constexpr int INT_SIZE = sizeof(int32_t);
    constexpr int LONG_SIZE = sizeof(int64_t);
    // The section count, then a type and an item count for each section: 4 + 5 * 2 * 4 = 44 bytes,
    // the whole form of an empty record. Two ints and one long make it 44 + 8 + 8 = 60.
    constexpr int HEADERS_SIZE = INT_SIZE + Property::TYPE_END * 2 * INT_SIZE;
    int size = HEADERS_SIZE + LengthOf(record.ints) * INT_SIZE + LengthOf(record.lngs) * LONG_SIZE;
    ForEachItem(record.pros, [&](const Ref<Property>& subRecord) { size += INT_SIZE + FormSize(*subRecord); });
    ForEachItem(record.strs, [&](const String& text) { size += INT_SIZE + StringEx::GetBytes(text).Length(); });
    // A null blob takes only its length field, which holds -1.
    ForEachItem(record.bins, [&](const Bytes& blob) { size += INT_SIZE + LengthOf(blob); });
    return size;
}

/// Loads one record's byte form over its arrays.
class Loader {
public:
    // The layouts differ only in where a record may end, not in how items are read.
    enum class Layout { Current, Old };

    Loader(Property& record, InputStream& stream, Layout layout, int depth = 0)
        : record_(record), stream_(stream), layout_(layout), depth_(depth) {}

    void LoadSections() {
        const int sections = StreamUtil::ReadInt(stream_);
        for (int i = 0; i < sections; i++) {
            // Ends an old record that announces more sections than it holds. In a sub-record the
            // stream is its own block, so the check sees the end of that block, not of the whole
            // save.
            if (layout_ == Layout::Old && stream_.Available() <= 0) return;
            const int type = StreamUtil::ReadInt(stream_);
            const int size = StreamUtil::ReadInt(stream_);
            LoadSection(type, size);
        }
    }

    void LoadSection(int type, int size) {
        switch (type) {
            case Property::TYPE_PRO:
                LoadItems(record_.pros, size, [this](int index, bool kept) { return ReadSubRecord(index, kept); });
                break;
            case Property::TYPE_INT:
                LoadItems(record_.ints, size, [this](int, bool) { return StreamUtil::ReadInt(stream_); });
                break;
            case Property::TYPE_LNG:
                LoadItems(record_.lngs, size, [this](int, bool) { return StreamUtil::ReadLong(stream_); });
                break;
            case Property::TYPE_STR:
                LoadItems(record_.strs, size, [this](int, bool) { return StringUtil::GetString(ReadRequiredBlock()); });
                break;
            case Property::TYPE_BIN:
                LoadItems(record_.bins, size, [this](int, bool) { return StreamUtil::Read(stream_, true); });
                break;
            default:
                break;
        }
    }

private:
    template <class T, class ReadItem>
    void LoadItems(Array<T>& section, int size, ReadItem readItem) {
        if (!section) {
            // An absent section's items are gathered as they are read and only then given their array, so that a
            // damaged count fails as data that ends early instead of asking for gigabytes, from any stream.
            std::vector<T> items;
            for (int i = 0; i < size; i++) {
                items.push_back(readItem(i, true));
            }
            // Reached only once every item has been read; an error before this leaves the section
            // absent.
            section = Array<T>(size);
            std::move(items.begin(), items.end(), section.begin());
            return;
        }
        // Every stored item is read, even one that is dropped, to bring the stream to the next
        // section. With 3 entries and 5 stored items, items 3 and 4 are dropped; with 2 stored
        // items, entry 2 keeps its default.
        for (int i = 0; i < size; i++) {
            const bool kept = i < section.Length();
            T item = readItem(i, kept);
            if (kept) section[i] = std::move(item);
        }
    }

    Bytes ReadRequiredBlock() {
        const Bytes block = StreamUtil::Read(stream_, true);
        if (!block) throw IOException("A stored record holds a null string or sub-record");
        return block;
    }

    /// The stored sub-record, loaded over a copy of its default (none in a section being created); one in excess is
    /// only skipped.
    Ref<Property> ReadSubRecord(int index, bool kept) {
        const Bytes stored = ReadRequiredBlock();
        // The whole block has been read by now, so the stream already stands at the next item and
        // the excess sub-record is never parsed.
        if (!kept) return nullptr;
        // The record being loaded has depth 0, so 64 levels of sub-records load and one more
        // throws.
        if (depth_ >= MAX_DEPTH) throw IOException("A stored record is nested too deeply");
        ByteArrayInputStream block(stored);
        // Loaded apart from the record: if it throws, the entry in `pros` keeps its default whole,
        // never a half-loaded sub-record.
        const Ref<Property> subRecord = Make<Property>(record_.pros ? record_.pros[index] : nullptr);
        Loader(*subRecord, block, layout_, depth_ + 1).LoadSections();
        return subRecord;
    }

    Property& record_;
    InputStream& stream_;
    Layout layout_;
    int depth_;
};

}  // namespace

Property::Property(const Array<Ref<Property>>& pros, const Array<int>& ints, const Array<int64_t>& lngs,
                   const Array<String>& strs, const Array<Bytes>& bins) {
    SetData(pros);
    SetData(ints);
    SetData(lngs);
    SetData(strs);
    SetData(bins);
}

Property::Property(const Property& property)
    : Property(property.pros, property.ints, property.lngs, property.strs, property.bins) {}

Property::Property(const Ref<Property>& property) : Property(property ? Property(*property) : Property()) {}

// A null entry becomes an empty record in the copy, because the constructor used here turns null
// into one.
void Property::SetData(const Array<Ref<Property>>& data) {
    pros = DeepCopyOf(data, [](const Ref<Property>& subRecord) { return Make<Property>(subRecord); });
}

void Property::SetData(const Array<int>& data) {
    ints = CopyOf(data);
}

void Property::SetData(const Array<int64_t>& data) {
    lngs = CopyOf(data);
}

void Property::SetData(const Array<String>& data) {
    strs = CopyOf(data);
}

// A null blob is copied as null: a record may hold null blobs (they are stored with the length -1), and a copy that
// failed on them would fail the background save, which copies the live record.
void Property::SetData(const Array<Bytes>& data) {
    bins = DeepCopyOf(data, CopyOf<uint8_t>);
}

void Property::Load(const Bytes& data) {
    ByteArrayInputStream stream(data);
    Load(stream);
}

void Property::Load(InputStream& stream) {
    Loader(*this, stream, Loader::Layout::Current).LoadSections();
}

// The caller has already read the section's type and count, so the stream must stand at the first
// item.
void Property::Read(InputStream& stream, int type, int size, const Bytes& /*ids*/) {
    Loader(*this, stream, Loader::Layout::Current).LoadSection(type, size);
}

void Property::Load_iOS_OLD(const Bytes& data) {
    ByteArrayInputStream stream(data);
    Load_iOS_OLD(stream);
}

void Property::Load_iOS_OLD(InputStream& stream) {
    Loader(*this, stream, Loader::Layout::Old).LoadSections();
}

// The old layout matters only for `TYPE_PRO`, whose sub-records may then end early; the other
// types are read as in `Read`.
void Property::Read_iOS_OLD(InputStream& stream, int type, int size, const Bytes& /*ids*/) {
    Loader(*this, stream, Loader::Layout::Old).LoadSection(type, size);
}

Bytes Property::ToByteArray() const {
    // Written in place: for a large save, fresh memory costs more than everything else.
    const Bytes form(FormSize(*this));
    // The stream writes straight into `form`, whose length is fixed beforehand, so `FormSize` must
    // count exactly the bytes written below.
    OutputStream os(Make<MemoryStream>(form, 0, form.Length()));
    ToByteArray(os);
    return form;
}

// All five headers are written, an absent section with the count 0. Loaded into an empty record,
// it comes back as an array of length 0 instead of null.
void Property::ToByteArray(OutputStream& os) const {
    StreamUtil::WriteInt(os, TYPE_END);
    for (int type = 0; type < TYPE_END; type++) {
        StreamUtil::WriteInt(os, type);
        StreamUtil::WriteInt(os, Size(type));
        Write(os, type);
    }
}

void Property::Write(OutputStream& os, int type) const {
    const auto writeBlock = [&os](const Bytes& block) { StreamUtil::Write(os, block, true); };
    switch (type) {
        case TYPE_PRO:
            // Each sub-record is first written to an array of its own, since its length has to
            // stand before it.
            ForEachItem(pros, [&](const Ref<Property>& subRecord) { writeBlock(subRecord->ToByteArray()); });
            break;
        case TYPE_INT:
            ForEachItem(ints, [&](int value) { StreamUtil::WriteInt(os, value); });
            break;
        case TYPE_LNG:
            ForEachItem(lngs, [&](int64_t value) { StreamUtil::WriteLong(os, value); });
            break;
        case TYPE_STR:
            ForEachItem(strs, [&](const String& text) { writeBlock(StringEx::GetBytes(text)); });
            break;
        case TYPE_BIN:
            ForEachItem(bins, writeBlock);
            break;
        default:
            break;
    }
}

Ref<Property> Property::ToProperty() const {
    return Make<Property>(*this);
}

int Property::Size(int type) const {
    switch (type) {
        case TYPE_PRO:
            return LengthOf(pros);
        case TYPE_INT:
            return LengthOf(ints);
        case TYPE_LNG:
            return LengthOf(lngs);
        case TYPE_STR:
            return LengthOf(strs);
        case TYPE_BIN:
            return LengthOf(bins);
        default:
            return 0;
    }
}

// The section keeps its length, so indices into `bins` stay valid and the stored count does not
// change.
void Property::DisposeBin() {
    if (bins) bins.Fill(Bytes(0));
}

String Property::GetTypeTag(int type) {
    if (type < 0 || type >= TYPE_END) return nullptr;
    return At(TYPE_TAGS, type);
}

}  // namespace quorvel
