/*
 * Turns the chip table into an array of facts indexed by chip id, and names in the source into ids
 * and frames. The constructor fills the array once. After that a name goes through `Find` to its
 * id, `Read` adds the frames, and the resulting choice settles on one frame for each cell.
 */
#include "content/map/chip_catalogue.h"

#include "content/source/words.h"
#include "content/table/values.h"

namespace content {
namespace {

constexpr int MAX_FRAME = 255;

/// The `frame` column, unless one of the `turns` (direction, frame, priority) claims to be the default.
int ReadDefaultFrame(const Table& chips, const Record& record) {
    int frame = record.source.ToInt(Split(chips.CellOf(record, "frame"), ',').front());
    // A later turn with priority 1 overrides an earlier one. With 4 in the column and the turns
    // (0, 2, 0) and (1, 6, 1), the result is 6.
    for (const std::string& row : Split(chips.CellOf(record, "turns"), '&')) {
        const std::vector<double> turn = record.source.ToNumbers(row, 3);
        if (turn[2] == 1) frame = static_cast<int>(turn[1]);
    }
    return std::max(frame, 0);
}

ChipFacts ReadFacts(const Tables& tables, const Table& chips, const Record& record) {
    const Command& source = record.source;
    const auto number = [&](const std::string& column) { return source.ToInt(chips.CellOf(record, column)); };
    const auto flags = static_cast<int64_t>(source.ToNumber(chips.CellOf(record, "flags")));
    return {
        .sprite = number("sprite"),
        .defaultFrame = ReadDefaultFrame(chips, record),
        .size = {number("width"), number("depth")},
        .ground = number("ground"),
        .isLowest = (flags & ReadNumber(tables, source, "chip_flag", "lowest")) != 0,
        .isSeeThrough = chips.CellOf(record, "space") == "-1",
    };
}

}  // namespace

Chip ChipChoice::At(GridPoint cell) const {
    Hash hash;
    for (const int part : {model, cell.x, cell.y}) {
        hash.Add(static_cast<uint64_t>(part));
    }
    // A fraction of 0.6 over the 4 frames from 0 gives 2.4, which is cut to frame 2.
    return {model, firstFrame + static_cast<int>(hash.Fraction() * frameCount)};
}

ChipCatalogue::ChipCatalogue(const Tables& tables, const Command& author) : tables_(tables) {
    const Table* chips = tables.Find("chip");
    if (chips == nullptr) author.Fail("maps need the table of chips");
    // Ids index the array directly, so an id that no record has keeps the default facts.
    facts_.resize(static_cast<size_t>(chips->NextId()));
    for (const Record& record : chips->records) {
        facts_[static_cast<size_t>(record.id)] = ReadFacts(tables, *chips, record);
    }
}

int ChipCatalogue::Find(const Command& command, const std::string& name) const {
    const int64_t id = ReadNumber(tables_, command, "chip", name);
    if (id < 0) command.Fail(Quoted(name) + " names no chip");
    return static_cast<int>(id);
}

ChipChoice ChipCatalogue::Read(const Command& command, const std::string& word) const {
    const size_t colon = word.find(':');
    // Without a colon, `substr` takes the whole word.
    const int model = Find(command, word.substr(0, colon));
    if (colon == std::string::npos) return {model, FactsOf(model).defaultFrame};

    const std::string frames = word.substr(colon + 1);
    // A single frame becomes a span with equal ends, `2` turning into `2..2`, so one path checks
    // and counts both forms.
    const Span span = command.ToSpan(frames.find("..") == std::string::npos ? frames + ".." + frames : frames);
    if (span.low < 0 || span.high > MAX_FRAME) command.Fail("a map can show the frames from 0 to 255");
    return {model, static_cast<int>(span.low), static_cast<int>(span.Size()) + 1};
}

}  // namespace content
