/*
 * Decides which conditional parts of a drawing apply, and derives nested styles.
 */
#include "content/picture/style.h"

#include <algorithm>
#include <cmath>

#include "content/source/words.h"

namespace content {

bool Style::Admits(const Command& condition) const {
    condition.Expect(1, Command::ANY_NUMBER);
    const bool tagged = std::ranges::find_first_of(tags, condition.args) != tags.end();
    // `when` needs at least one of its tags to be set, `unless` needs none of them.
    return tagged == (condition.name == "when");
}

Style Style::With(const Command& command) const {
    constexpr int MAX_SCALE = 32;
    Style style = *this;
    std::ranges::copy(Split(command.Text("tags"), ','), std::back_inserter(style.tags));
    // Scales multiply when nested, so 2 within 4 gives 8; the limit applies to the product.
    style.scale *= command.Int("scale", 1);
    if (style.scale < 1 || style.scale > MAX_SCALE) command.Fail("the scale must be a whole number from 1 to 32");
    return style;
}

int Style::Pixels(double units) const {
    // Halves round up on both sides of the origin: 0.5 gives 1 and -0.5 gives 0.
    return static_cast<int>(std::floor(units * scale + 0.5));
}

}  // namespace content
