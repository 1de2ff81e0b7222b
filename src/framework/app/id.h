// Id: an integer identifier that knows the class that declares it and its own name.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class InputStream;
class OutputStream;

/// A plain value; `Id()` is the empty id. Ids compare by `Value` alone, also with an int.
class Id {
public:
    static constexpr int NONE = -1;

    Id() = default;
    /// `type` is the dotted name of the declaring class, `name` that of the constant which holds the id.
    explicit Id(int id, const String& type = "", const String& name = nullptr);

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
    String Type = "";
    String Key = "";  ///< Type and value; empty for `NONE`.

private:
    String name_;
};

}  // namespace quorvel
