// Sampling, and the table that is built from the samples.
#include "framework/base/profiler.h"

#include <list>

#include "framework/base/boxed.h"
#include "framework/base/extensions.h"
#include "runtime/clock.h"

namespace quorvel::Profiler {
namespace {

constexpr double NANOS_PER_MILLI = 1e6;
/// A sample that is begun less than once a frame is listed only from this many milliseconds a frame.
constexpr double NOTABLE_TIME = 1.0;
constexpr int TIME_FIGURES = 3;
constexpr int TIME_DECIMALS = 2;
constexpr char16_t IDEOGRAPHIC_SPACE = u'\u3000';

// Sums the time of several runs. Start on a running watch and Stop on a stopped one change
// nothing, and the time can be read while it runs.
class Stopwatch {
public:
    bool IsRunning() const { return running_; }
    int64_t ElapsedNanos() const { return running_ ? elapsed_ + Clock::SteadyNanos() - startedAt_ : elapsed_; }

    void Start() {
        if (!running_) startedAt_ = Clock::SteadyNanos();
        running_ = true;
    }

    void Stop() {
        // Must come before running_ is cleared, or the current run would not be counted.
        elapsed_ = ElapsedNanos();
        running_ = false;
    }

private:
    bool running_ = false;
    int64_t startedAt_ = 0;
    int64_t elapsed_ = 0;
};

/// One sample name at one place in the tree. What it gathers counts from the last table that looked at it.
struct Record {
    String name_;
    Stopwatch timer_;
    int call_ = 0;
    // A list keeps its elements in place as it grows, so the pointers in stacks_ stay valid when
    // siblings are added.
    std::list<Record> childs_;
    int rank_ = 0;
    int64_t secondTicks_ = 0;
    int secondCount_ = 0;  ///< Frames.

    double Time = 0.0;  ///< Milliseconds a frame.
    int Count = 0;      ///< Calls a frame.
};

struct State {
    std::list<Record> records_;
    std::vector<Record*> stacks_;  ///< The open samples, innermost last.
    std::vector<Row> logs_;
};

bool visible_ = false;
bool enabled_ = false;
Modes mode_ = Modes::Normal;

State& GetState() {
    static State state;
    return state;
}

Record* Innermost() {
    const std::vector<Record*>& stack = GetState().stacks_;
    return stack.empty() ? nullptr : stack.back();
}

// Looks only among the children of parent, so the same name under two parents has two records.
// Without a parent it uses the top level, with rank 0.
Record& FindOrAdd(Record* parent, const String& name) {
    std::list<Record>& siblings = parent != nullptr ? parent->childs_ : GetState().records_;
    for (Record& record : siblings) {
        if (record.name_ == name) return record;
    }
    return siblings.emplace_back(Record{.name_ = name, .rank_ = parent != nullptr ? parent->rank_ + 1 : 0});
}

void GatherFrame(std::list<Record>& records) {
    for (Record& record : records) {
        record.secondTicks_ += record.timer_.ElapsedNanos();
        // Counts frames in which the sample did not run too, which makes the averages per frame
        // and not per call.
        record.secondCount_++;
        record.timer_ = Stopwatch();
        GatherFrame(record.childs_);
    }
}

// Whole-number division: 150 calls and 90,000,000 ns over 60 frames give 2 calls and 1.5 ms.
// Before the first gathered frame both are 0.
void TakeAverages(Record& record) {
    const int frames = record.secondCount_;
    const int64_t nanos = record.secondTicks_ + record.timer_.ElapsedNanos();
    record.Time = frames > 0 ? static_cast<double>(nanos / frames) / NANOS_PER_MILLI : 0.0;
    record.Count = frames > 0 ? record.call_ / frames : 0;
    record.secondTicks_ = 0;
    record.secondCount_ = 0;
    record.call_ = 0;
}

Row MakeRow(const Record& record) {
    const String indent = std::u16string(record.rank_, IDEOGRAPHIC_SPACE);
    const String time = Extensions::ToString(record.Time, TIME_FIGURES, TIME_DECIMALS);
    return {
        .indent = indent,
        .label = Concat(indent, record.name_, " (", record.Count, ")"),
        .timeWithUnit = time + " ms ",
        .name = record.name_,
        .time = time,
    };
}

void AppendRows(std::list<Record>& records, std::vector<Row>& rows) {
    for (Record& record : records) {
        // Skips the children as well. The record keeps what it has gathered until a table finds
        // calls in it again.
        if (record.call_ < 1) continue;
        TakeAverages(record);
        // 30 calls in 60 frames average to 0, so such a sample needs 1 ms a frame to be listed.
        // Its children are visited either way.
        if (record.Count >= 1 || record.Time >= NOTABLE_TIME) rows.push_back(MakeRow(record));
        AppendRows(record.childs_, rows);
    }
}

}  // namespace

Controller BeginSample(const char* name) {
    // Tests the flag before building the String, so a disabled sample allocates no text.
    return enabled_ ? BeginSample(String(name)) : Controller(false);
}

Controller BeginSample(const String& name) {
    if (!enabled_) return Controller(false);

    Record* outer = Innermost();
    // In Flat mode every caller of a name shares one top-level record; otherwise the record hangs
    // below the innermost open sample.
    Record& record = FindOrAdd(mode_ == Modes::Flat ? nullptr : outer, name);
    record.timer_.Start();
    record.call_++;
    // The outer sample pauses last: a flat sample that opens itself again stops until the inner one ends.
    if (outer != nullptr && mode_ != Modes::Normal) outer->timer_.Stop();
    GetState().stacks_.push_back(&record);
    return Controller(true);
}

void EndSample() {
    if (!enabled_ || Innermost() == nullptr) return;

    Innermost()->timer_.Stop();
    GetState().stacks_.pop_back();
    // Resumes the outer sample that BeginSample paused. In Normal mode it was never paused.
    if (Innermost() != nullptr && mode_ != Modes::Normal) Innermost()->timer_.Start();
}

// Changes enabled_ directly, because SetEnabled(true) would later reset all records. A nested
// suspension finds sampling off and the timer stopped, so it restores just that and leaves the
// restart to the outer one.
Suspension::Suspension() : wasEnabled_(std::exchange(enabled_, false)) {
    wasTiming_ = Innermost() != nullptr && Innermost()->timer_.IsRunning();
    if (wasTiming_) Innermost()->timer_.Stop();
}

Suspension::~Suspension() {
    enabled_ = wasEnabled_;
    // The stack is checked again, since a Reset in between empties it.
    if (wasTiming_ && Innermost() != nullptr) Innermost()->timer_.Start();
}

void FrameUpdate() {
    if (!enabled_) return;
    GatherFrame(GetState().records_);
    // GatherFrame has replaced all timers, so samples still open at this point are dropped, and
    // ending them later finds no entry of theirs.
    GetState().stacks_.clear();
}

void SecondUpdate() {
    if (!enabled_) return;
    State& state = GetState();
    state.logs_.clear();
    AppendRows(state.records_, state.logs_);
}

double GetSampleTime(const String& name) {
    double total = 0.0;
    for (const Row& row : Logs()) {
        // Reads the table's text back, so the sum has its rounding and leaves out samples that
        // were not listed.
        if (row.name == name) total += JDouble::ParseDouble(row.time);
    }
    return total;
}

// The order is hidden, Normal running, Normal paused, Unit running, Unit paused, Flat running,
// Flat paused, hidden. Pausing does not reset, so the last table stays readable.
void ChangePattern() {
    if (!visible_) {
        SetVisible(true);
        SetEnabled(true);
        SetMode(Modes::Normal);
    } else if (enabled_) {
        SetEnabled(false);
    } else if (mode_ == Modes::Flat) {
        SetMode(Modes::Normal);
        SetVisible(false);
    } else {
        SetMode(mode_ == Modes::Normal ? Modes::Unit : Modes::Flat);
        SetEnabled(true);
    }
}

void Reset() {
    FrameUpdate();
    // Replaces records and stack together, so no stack pointer outlives its record. The table is
    // emptied too.
    GetState() = State();
}

bool Visible() {
    return visible_;
}

void SetVisible(bool visible) {
    visible_ = visible;
    if (visible) Reset();
}

bool Enabled() {
    return enabled_;
}

void SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (enabled) Reset();
}

Modes Mode() {
    return mode_;
}

void SetMode(Modes mode) {
    mode_ = mode;
    Reset();
}

const std::vector<Row>& Logs() {
    return GetState().logs_;
}

void SetLogs(std::vector<Row> logs) {
    GetState().logs_ = std::move(logs);
}

}  // namespace quorvel::Profiler
