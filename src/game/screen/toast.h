// Toast: short messages that float up from the middle of the screen and fade after two seconds.
#pragma once

#include <vector>

#include "game/screen/colors.h"
#include "runtime/runtime.h"

namespace quorvel {
class FormBase;
class Graphics;
}  // namespace quorvel

/// A class of statics only, so a namespace of its name.
namespace game::Toast {

inline constexpr int COLOR_RED = app::Opaque(255, 30, 30);
inline constexpr int COLOR_BLUE = app::Opaque(30, 30, 255);
inline constexpr int COLOR_AQUA = app::Opaque(30, 255, 255);

struct ToasMsg {
    /// Bound to no form, from now.
    ToasMsg(const String& msg, int color);

    Ref<FormBase> Form;  ///< When set, the message lasts only while this form is on top.
    String Message;
    int64_t Time = 0;
    int Color = COLOR_RED;
};

/// The messages, oldest first.
inline std::vector<ToasMsg> messages_;

/// `message` is already translated.
void Add(const String& message, int color = COLOR_RED);
void Clear();
/// Also drops the messages that have expired.
void Draw(Graphics& g);

}  // namespace game::Toast
