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

    operator int() const { return Value; }

    /// "CommonControl.EVT_EXIT(4)".
    String ToString() const;
    void Serialize(OutputStream& stream);
    void Deserialize(InputStream& stream);

    int Value = NONE;
};

}  // namespace quorvel
