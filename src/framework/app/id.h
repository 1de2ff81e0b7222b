// Id: an integer identifier that knows the class that declares it and its own name.
#pragma once

#include "framework/base/boxed.h"
#include "runtime/runtime.h"

namespace quorvel {

class InputStream;
class OutputStream;

/// A plain value; `Id()` is the empty id. Ids compare by `Value` alone, also with an int; being a value, an id is
/// never another object than itself, so no identity test remains for `Equals`.
class Id {
public:
    static constexpr int NONE = -1;

    Id() = default;
    /// `type` is the dotted name of the declaring class, `name` that of the constant which holds the id. Types here
    /// carry no run-time class to find from the caller or to look the name up in, so both are given by the declaring
    /// code: an id made without them has no class and is named "Unknown".
    explicit Id(int id, const String& type = "", const String& name = nullptr);

    /// The id with value -1 and no declaring class.
    static Id Empty() { return Id(); }

    /// True for an id or a boxed int of the same value.
    bool Equals(const Id& other) const { return Value == other.Value; }
    bool Equals(const JInteger& other) const { return Value == other.IntValue(); }

    operator int() const { return Value; }

    /// The one shared copy of an equal text; null stays null.
    static String Regist(const String& s);

    /// "Unknown" when none was given.
    String Name() const;
    /// "CommonControl.EVT_EXIT(4)".
    String ToString() const;
    void Serialize(OutputStream& stream);
    void Deserialize(InputStream& stream);

    int Value = NONE;
    /// The declaring class by its dotted name, which stands in for a run-time class (`type_`).
    String Type = "";
    String Key = "";  ///< Type and value; empty for `NONE`.

private:
    String name_;
};

}  // namespace quorvel
