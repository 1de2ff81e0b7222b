// Property: the record that holds a save, made of five typed sections addressed by index.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class InputStream;
class OutputStream;
class Property;

/// What the save orchestration needs of a record.
class PropertyBase : public Object {
public:
    static constexpr int TYPE_PRO = 0;
    static constexpr int TYPE_INT = 1;
    static constexpr int TYPE_LNG = 2;
    static constexpr int TYPE_STR = 3;
    static constexpr int TYPE_BIN = 4;
    static constexpr int TYPE_END = 5;

    virtual Bytes ToByteArray() const = 0;

    /// A deep copy.
    virtual Ref<Property> ToProperty() const = 0;

    Array<Bytes> bins;
};

/// A null section is absent and counts as empty. The record owns its arrays: it copies all that it is given.
///
/// Its byte form is the number of sections, then for each its type, its item count and its items. Loading goes over
/// the arrays that are there, which keep their lengths: what the form lacks keeps its default, and what it has in
/// excess is dropped. So the saves of older and newer builds both load.
class Property : public PropertyBase {
public:
    Property() = default;
    Property(const Array<Ref<Property>>& pros, const Array<int>& ints, const Array<int64_t>& lngs,
             const Array<String>& strs, const Array<Bytes>& bins);
    Property(const Property& property);
    Property& operator=(const Property&) = delete;

    /// A deep copy; an empty record for null.
    explicit Property(const Ref<Property>& property);

    /// Replaces a section by a copy of `data`.
    void SetData(const Array<Ref<Property>>& data);
    void SetData(const Array<int>& data);
    void SetData(const Array<int64_t>& data);
    void SetData(const Array<String>& data);
    void SetData(const Array<Bytes>& data);

    /// When the data is damaged, the entries read before the error keep their new values.
    void Load(const Bytes& data);
    void Load(InputStream& stream);

    /// Reads the `size` items of one section; `ids` is not used.
    void Read(InputStream& stream, int type, int size, const Bytes& ids = nullptr);

    /// An older layout, which may hold fewer sections than it announces.
    void Load_iOS_OLD(const Bytes& data);
    void Load_iOS_OLD(InputStream& stream);
    void Read_iOS_OLD(InputStream& stream, int type, int size, const Bytes& ids = nullptr);

    /// A null blob can be written; a null string or sub-record cannot.
    Bytes ToByteArray() const override;
    void ToByteArray(OutputStream& os) const;

    /// Writes the items of one section.
    void Write(OutputStream& os, int type) const;

    Ref<Property> ToProperty() const override;

    /// The number of entries in a section; 0 for an unknown type.
    int Size(int type) const;

    /// Replaces every blob by an empty one.
    void DisposeBin();

    static constexpr int GetTypeNum() { return TYPE_END; }

    /// Null for an unknown type.
    static String GetTypeTag(int type);

    Array<Ref<Property>> pros;
    Array<int> ints;
    Array<int64_t> lngs;
    Array<String> strs;
};

}  // namespace quorvel
