/*
 * Keeps a shared list of short messages and paints them as outlined text rising from the centre of
 * the view. Adding a message stamps it with the current time, and drawing is also what ages the
 * list: it first drops the messages that are too old or whose form has lost the top, then paints
 * the rest by age.
 */
#include "game/screen/toast.h"

#include <vector>

#include "framework/base/graph.h"
#include "framework/base/jsystem.h"
#include "framework/render/graphics.h"
#include "framework/text/font.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_view.h"

namespace game::Toast {
namespace {

constexpr int LIFE_MILLIS = 2000;
constexpr int FADE_MILLIS = 500;
constexpr float MILLIS_PER_PIXEL = 100;

void DrawMessage(Graphics& g, const ToasMsg& message, int age) {
    // The fade has its own clock, which reads 0 at age 1500 and 500 at age 2000, and is negative
    // before that.
    const int alpha = Graph::Easing(255, 0, FADE_MILLIS, age - (LIFE_MILLIS - FADE_MILLIS), 0);
    const float x = GameView::GetInstance().GetGameWidth() / 2;
    // The divisor is a float, so the text glides by fractions: 12.5 units up at age 1250.
    const float y = GameView::GetInstance().GetGameHeight() / 2 - age / MILLIS_PER_PIXEL;

    // Three black copies, half a unit right and down, must come first so that the coloured text
    // lies over them.
    g.SetColor(0, 0, 0, alpha);
    g.DrawString(message.Message, x, y + 0.5f, Graphics::ANCHOR_CENTER);
    g.DrawString(message.Message, x + 0.5f, y + 0.5f, Graphics::ANCHOR_CENTER);
    g.DrawString(message.Message, x + 0.5f, y, Graphics::ANCHOR_CENTER);
    const Graphics::ARGB color = Graphics::GetColorElements(message.Color);
    g.SetColor(color.R, color.G, color.B, alpha);
    g.DrawString(message.Message, x, y, Graphics::ANCHOR_CENTER);
}

}  // namespace

ToasMsg::ToasMsg(const String& msg, int color) : Message(msg), Time(JSystem::CurrentTimeMillis()), Color(color) {}

void Add(const String& message, int color) {
    messages_.emplace_back(message, color);
}

void Clear() {
    messages_.clear();
}

void Draw(Graphics& g) {
    const int64_t now = JSystem::CurrentTimeMillis();
    // The same `now` serves removal and painting, so no painted message is older than 2000 ms.
    std::erase_if(messages_, [now](const ToasMsg& message) {
        return now - message.Time > LIFE_MILLIS ||
               (message.Form && message.Form != FormManager::GetInstance().GetTopForm());
    });
    if (messages_.empty()) return;

    Font::PushLocalizeSetting(false);
    g.PushFont(8);
    const Finally restore([&g] {
        g.PopFont();
        Font::PopLocalizeSetting();
    });
    for (const ToasMsg& message : messages_) {
        DrawMessage(g, message, static_cast<int>(now - message.Time));
    }
}

}  // namespace game::Toast
