/*
 * Builds ramps of shades, each derived from one base colour, and turns colour words into colours.
 * AddRamp fills two maps that must agree: ramps_ finds a shade by name and step, places_ finds the
 * name and step of a shade. Shading and swapping use them to move a known colour along its ramp,
 * and fall back on the formulas for other colours. A ramp must be added before a word names it, or
 * reading fails.
 */
#include "content/picture/palette.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "content/source/words.h"

namespace content {
namespace {

// Shadows lean towards violet and lights towards warm white, which keeps shaded colours lively.
constexpr std::array<double, 3> SHADOW_FILTER = {0.83, 0.82, 0.87};
constexpr double SHADOW_SATURATION = 0.45;
// This floor takes hold for a channel below about 75 percent of the brightest, so a weak channel
// loses at most 12 percent more per step, filters aside.
constexpr double LEAST_RICHNESS = 0.88;
constexpr Color DEEPEST_SHADOW = {26, 18, 48, Color::OPAQUE};
// Indexed by the number of steps, so the table must reach as far as DARKEST, and LIGHT_AMOUNT as
// far as LIGHTEST.
constexpr std::array<double, 5> SHADOW_DEPTH = {0, 0.02, 0.09, 0.26, 0.52};
constexpr Color SUNLIGHT = {255, 254, 238, Color::OPAQUE};
constexpr double LIGHT_GAIN = 1.12;
constexpr std::array<double, 4> LIGHT_AMOUNT = {0, 0.13, 0.38, 0.72};

uint8_t Scaled(uint8_t channel, double factor) {
    return static_cast<uint8_t>(std::lround(std::min(channel * factor, 255.0)));
}

// The least value is 1, so that Darken can divide by it even for black.
double Brightest(Color color) {
    return std::max({color.r, color.g, color.b, uint8_t{1}});
}

/// Dark colours take less sunlight, or their highlights would turn chalky.
Color Lighten(Color base, int steps) {
    const double gain = std::pow(LIGHT_GAIN, steps);
    const Color lit{Scaled(base.r, gain), Scaled(base.g, gain), Scaled(base.b, gain), base.a};
    const double uptake = std::lerp(0.3, 1.0, Brightest(base) / 255);
    return Mix(lit, SUNLIGHT, LIGHT_AMOUNT[static_cast<size_t>(steps)] * uptake).WithAlpha(base.a);
}

/// Weak channels fall faster than the strongest, so a shade is richer than its colour and never muddy.
Color Darken(Color base, int steps) {
    // One step takes (200, 100, 50) to (166, 72, 38) before the deepest shadow is mixed in: green
    // and blue both sit on the richness floor.
    const auto dim = [&](uint8_t channel, double filter) {
        const double richness = std::pow(channel / Brightest(base), SHADOW_SATURATION);
        return Scaled(channel, std::pow(filter * std::max(richness, LEAST_RICHNESS), steps));
    };
    const Color dimmed{dim(base.r, SHADOW_FILTER[0]), dim(base.g, SHADOW_FILTER[1]), dim(base.b, SHADOW_FILTER[2])};
    return Mix(dimmed, DEEPEST_SHADOW, SHADOW_DEPTH[static_cast<size_t>(steps)]).WithAlpha(base.a);
}

Color DeriveShade(Color base, int step) {
    // Step 0 goes to Darken, where each factor is 1 and the depth is 0, so the base keeps its
    // colour.
    return step > 0 ? Lighten(base, step) : Darken(base, -step);
}

Color ReadHex(const Command& command, std::string_view word) {
    constexpr size_t LENGTH = std::string_view("#rrggbb").size();
    unsigned value = 0;
    const char* end = word.data() + word.size();
    // The length is tested first, so an empty word never reaches word[0]. Comparing the end
    // pointer rejects words that parse only in part, such as #12345g.
    if (word.size() != LENGTH || word[0] != '#' || std::from_chars(word.data() + 1, end, value, 16).ptr != end) {
        command.Fail(Quoted(word) + " is not a colour of the form #rrggbb");
    }
    return {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value),
            Color::OPAQUE};
}

int SquaredDistance(Color a, Color b) {
    return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

}  // namespace

void Palette::AddRamp(const Command& command) {
    command.Expect(2, 2);
    const std::string& name = command.Arg(0);
    if (!IsName(name) || ramps_.contains(name)) command.Fail(Quoted(name) + " cannot name a new ramp");
    const Color base = ReadHex(command, command.Arg(1));
    Ramp& ramp = ramps_[name];
    for (int step = DARKEST; step <= LIGHTEST; ++step) {
        Color shade = DeriveShade(base, step);
        // A colour may hold only one place, or places_ could not tell which ramp it belongs to.
        // The direction is chosen once, away from the nearer end of the range: a taken blue of 200
        // tries 199, then 198.
        const int nudge = shade.b > 127 ? -1 : 1;
        while (places_.contains(shade)) {
            shade.b = static_cast<uint8_t>(shade.b + nudge);
        }
        places_[shade] = {name, step};
        ramp[static_cast<size_t>(step - DARKEST)] = shade;
    }
}

Color Palette::Read(const Command& command, std::string_view word) const {
    if (word == "clear") return {};
    // Suffixes come off from the right: `red+2%40` sets the opacity to 0.4, then `red+2` is read
    // as step 2 of the ramp red.
    if (const size_t percent = word.rfind('%'); percent != std::string_view::npos) {
        const double opacity = std::clamp(command.ToNumber(word.substr(percent + 1)) / 100, 0.0, 1.0);
        return Read(command, word.substr(0, percent)).WithAlpha(Scaled(Color::OPAQUE, opacity));
    }
    const std::string name(word.substr(0, word.find_first_of("+-")));
    const int step = name.size() < word.size() ? command.ToInt(word.substr(name.size())) : 0;
    if (name.starts_with('#')) return Shade(ReadHex(command, name), step);
    // At does not check the name, so this test must come before it.
    if (!ramps_.contains(name)) command.Fail("the palette has no colour " + Quoted(name));
    return At(name, step);
}

std::optional<Color> Palette::ReadOption(const Command& command, std::string_view key) const {
    const auto word = command.Find(key);
    if (!word) return std::nullopt;
    return Read(command, *word);
}

Color Palette::Shade(Color color, int steps) const {
    if (steps == 0) return color;
    const Place* place = FindPlace(color);
    // The clamp keeps the step within the tables that DeriveShade indexes.
    if (place == nullptr) return DeriveShade(color, std::clamp(steps, DARKEST, LIGHTEST));
    return At(place->ramp, place->step + steps).WithAlpha(color.a);
}

Picture Palette::Swap(const Picture& picture, const Command& command, std::string_view swaps) const {
    // The exchanges are gathered before any pixel changes, so `red:blue,blue:red` trades the two
    // ramps.
    std::map<Color, Color> exchanges;
    for (const std::string& swap : Split(swaps, ',')) {
        const std::vector<std::string> sides = Split(swap, ':');
        if (sides.size() != 2 || !ramps_.contains(sides[0])) command.Fail(Quoted(swap) + " should be ramp:colour");
        const Color target = Read(command, sides[1]);
        for (int step = DARKEST; step <= LIGHTEST; ++step) {
            exchanges[At(sides[0], step)] = Shade(target, step);
        }
    }
    return picture.Recolored([&](Color pixel) {
        const auto found = exchanges.find(pixel.WithAlpha(Color::OPAQUE));
        // The lower alpha wins: a ramp swapped for `clear` vanishes, and translucent pixels stay
        // translucent.
        return found == exchanges.end() ? pixel : found->second.WithAlpha(std::min(pixel.a, found->second.a));
    });
}

Color Palette::Nearest(Color color) const {
    const auto nearest =
        std::ranges::min_element(places_, {}, [&](const auto& entry) { return SquaredDistance(entry.first, color); });
    // Without ramps there is nothing to match, and the colour itself comes back opaque.
    return nearest == places_.end() ? color.WithAlpha(Color::OPAQUE) : nearest->first;
}

Color Palette::At(const std::string& ramp, int step) const {
    // Steps beyond either end stay on the last shade there. The ramp must exist.
    return ramps_.find(ramp)->second[static_cast<size_t>(std::clamp(step, DARKEST, LIGHTEST) - DARKEST)];
}

const Palette::Place* Palette::FindPlace(Color color) const {
    // Shades are stored opaque, so a translucent colour is looked up as if it were opaque.
    const auto found = places_.find(color.WithAlpha(Color::OPAQUE));
    return found == places_.end() ? nullptr : &found->second;
}

}  // namespace content
