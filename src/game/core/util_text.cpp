// Digits and number texts, text widths, file names and the memory probe.

#include <array>

#include "framework/base/boxed.h"
#include "framework/base/jsystem.h"
#include "framework/base/jthread.h"
#include "framework/base/log.h"
#include "framework/base/string_util.h"
#include "game/core/numbers.h"
#include "game/core/util.h"

namespace game {
namespace {

// An exponent of 0 or less gives 1, which GetRoundValue relies on for numbers of one figure.
int64_t PowerOfTen(int exponent) {
    int64_t power = 1;
    for (int digit = 0; digit < exponent; digit++) {
        power *= 10;
    }
    return power;
}

// Without the separator the index is -1, so the text is taken from 0, that is, whole.
String AfterLast(const String& text, char16_t separator) {
    return text.Substring(text.LastIndexOf(separator) + 1);
}

String FormatKilobytes(int64_t bytes) {
    constexpr int KILOBYTE = 1024;
    // The remainder is scaled to hundredths: 1536 bytes are 1 whole and 512 * 100 / 1024 = 50.
    const int64_t hundredths = std::abs(bytes) % KILOBYTE * 100 / KILOBYTE;
    return Concat(StringUtil::FormatString(bytes / KILOBYTE, 5), ".", StringUtil::FormatString(hundredths, 2, u'0'),
                  "k");
}

}  // namespace

int Util::GetNumFigures(int64_t value) {
    int figures = 1;
    // Dividing before the first test lets 0 count as one figure. A minus sign is not counted.
    for (int64_t rest = value / 10; rest != 0; rest /= 10) {
        figures++;
    }
    return figures;
}

int Util::GetRoundValue(int value) {
    return static_cast<int>(GetRoundValue(int64_t{value}));
}

// Cuts towards 0, keeping two leading figures, or three from six figures up: 12345 becomes 12000
// and 123456 becomes 123000.
int64_t Util::GetRoundValue(int64_t value) {
    constexpr int LONG_NUMBER_FIGURES = 6;
    const int figures = GetNumFigures(value);
    const int kept = figures < LONG_NUMBER_FIGURES ? 2 : 3;
    const int64_t unit = PowerOfTen(figures - kept);
    return value / unit * unit;
}

// A negative value takes its sign in front of the whole number ("-0.05" for -5): writing the two parts with their
// own signs would lose the sign of a value above -1 and put one inside the fraction.
String Util::GetDecimalInt(int value, int period, int decimals) {
    const int64_t unit = PowerOfTen(period);
    const int64_t whole = Div(value, unit);
    // -1 asks for as many decimals as the period has. With period 2, 1234 gives "12.34".
    const int wanted = decimals == -1 ? period : decimals;
    if (period <= 0 || wanted == 0) return String::Of(whole);

    String fraction = StringUtil::FormatString(std::abs(value % unit), period, u'0');
    // More decimals than the period are filled up with zeros; fewer are cut off without rounding,
    // so 1299 with period 2 and one decimal is "12.9".
    while (fraction.Length() < wanted) {
        fraction += "0";
    }
    return Concat(value < 0 ? "-" : "", std::abs(whole), ".", fraction.Substring(0, wanted));
}

int Util::Around(float v) {
    return app::RoundFloat(v);
}

String app::Format(int v, int len, char16_t pad) {
    return StringUtil::FormatString(v, len, pad);
}

// Printable ASCII and the half-width katakana block, the characters that GetStringLength counts as
// one column.
bool Util::IsSimpleChara(char16_t c) {
    return (c >= u' ' && c <= u'~') || (c >= u'｡' && c <= u'ﾟ');
}

// Every character counts as two columns, then one is taken back for each simple one: one Latin
// letter and one kanji make 4 - 1 = 3.
int Util::GetStringLength(const String& s) {
    return 2 * s.Length() - static_cast<int>(std::ranges::count_if(s, IsSimpleChara));
}

String Util::GetFileName(const String& path) {
    if (path.IsNull()) return nullptr;
    return AfterLast(AfterLast(path, u'\\'), u'/');
}

String Util::GetFileNameWithoutExtension(const String& path) {
    if (path.IsNull()) return nullptr;
    const String name = GetFileName(path);
    const int dot = name.LastIndexOf(u'.');
    // Only the last dot ends the name, so "a.tar.gz" gives "a.tar".
    return dot < 0 ? name : name.Substring(0, dot);
}

String Util::GetDirectoryName(const String& path) {
    if (path.IsNull()) return nullptr;
    const int separator = path.LastIndexOf(u'\\');
    return separator < 0 ? String() : path.Substring(0, separator);
}

// Lines of the form index, tab, name go to their index; names without one fill the gaps in list
// order and then the end. "2\tc", "a", "b", "d" becomes a, b, c, d.
Array<String> Util::AdjustIndexedFileList(const Array<String>& filelist) {
    std::vector<String> placed;
    std::vector<String> unplaced;
    for (String& line : filelist) {
        if (line.Trim().Length() == 0) {
            // Writes into the caller's array: blank lines are null there afterwards.
            line = nullptr;
            continue;
        }
        const Array<String> pieces = StringUtil::Split(line, "\t");
        const bool hasIndex = pieces.Length() > 1;
        const int index = hasIndex ? JInteger::ParseInt(pieces[0]) : -1;
        const String name = pieces[hasIndex ? 1 : 0];
        if (index == -1) {
            unplaced.push_back(name);
            continue;
        }
        if (index >= std::ssize(placed)) placed.resize(static_cast<size_t>(index) + 1);
        // When an index comes twice, the later line replaces the earlier.
        At(placed, index) = name;
    }

    for (const String& name : unplaced) {
        const auto gap = std::ranges::find_if(placed, &String::IsNull);
        if (gap == placed.end()) {
            placed.push_back(name);
        } else {
            *gap = name;
        }
    }
    return Array<String>::From(placed);
}

// Call it with a null log to note the free memory under an id from 0 to 9, then with a text to log
// how much has gone since. Each call notes a new starting point.
void Util::MeasureMemory(int id, const String& log) {
    static std::array<int64_t, 10> freeMemory{};
    int64_t& noted = At(freeMemory, id);
    if (!log.IsNull()) {
        Gc();
        const int64_t used = noted - JRuntime::GetRuntime().FreeMemory();
        Log::Info(Concat(log, log.Length() > 0 ? " : " : "", FormatKilobytes(used)));
    }
    // Collects again after logging, so that what the message itself used is not left to blur the
    // new starting point.
    Gc();
    noted = JRuntime::GetRuntime().FreeMemory();
}

void Util::MeasureMemory(const String& log) {
    MeasureMemory(0, log);
}

void Util::Gc() {
    constexpr int PAUSE_MS = 100;
    JSystem::Gc();
    JThread::Yield();
    try {
        // Blocks the caller for about 100 ms, and a measurement that logs does so twice.
        JThread::Sleep(PAUSE_MS);
    } catch (const Exception&) {
        // A shorter pause does no harm.
    }
}

}  // namespace game
