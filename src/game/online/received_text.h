// Texts that other players chose.
#pragma once

#include "runtime/runtime.h"

namespace game {

/// The name in a form that the text layout takes for no tag. Null stays null.
inline String WithoutTags(const String& name) {
    return name.IsNull() ? name : name.Replace(u'<', u'＜').Replace(u'>', u'＞');
}

}  // namespace game
