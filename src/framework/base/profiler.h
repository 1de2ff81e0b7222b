// The in-game profiler: named samples, averaged once a second into a table that is drawn over the screen.
#pragma once

#include <vector>

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

/// For the UI thread only. It starts disabled and hidden, and a sample then costs a single test.
/// `Profiler` has only statics, so it is a namespace.
namespace quorvel::Profiler {

enum class Modes {
    Normal = 0,  ///< Nested samples; a parent's time includes its children.
    Unit = 1,    ///< Nested samples, each timing only its own work.
    Flat = 2,    ///< Timed like `Unit`, but every sample is at the top level.
};

/// One line of the table, in place of an array of its five texts; times and calls are averages per frame.
struct Row {
    String indent;
    String label;
    String timeWithUnit;
    String name;
    String time;
};

/// Ends its sample at the end of the scope, or earlier with `Dispose`.
class [[nodiscard]] Controller {
public:
    explicit Controller(bool enabled) : Enabled(enabled) {}
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;
    ~Controller() { Dispose(); }

    void Dispose();

    /// Whether it has a sample to end. Clear it to end the sample with `EndSample` instead.
    bool Enabled;
};

/// Keeps the rest of the scope out of all samples.
class [[nodiscard]] Suspension {
public:
    Suspension();
    Suspension(const Suspension&) = delete;
    Suspension& operator=(const Suspension&) = delete;
    ~Suspension();

private:
    bool wasEnabled_;
    bool wasTiming_ = false;
};

/// `const auto sample = Profiler::BeginSample("DrawImage");` measures the rest of the scope.
Controller BeginSample(const char* name);
Controller BeginSample(const String& name);
/// Closes the innermost open sample, if there is one.
void EndSample();

/// To be called at the start of every frame, before its first sample.
void FrameUpdate();
/// To be called once a second: builds the table.
void SecondUpdate();
void Draw(Graphics& g, int x, int y, int width, int height);

/// The milliseconds per frame of all rows of that name in the last table.
double GetSampleTime(const String& name);

/// Steps from hidden through running and paused in each mode, and back to hidden.
void ChangePattern();
void Reset();

/// Showing, enabling and every setting of the mode start the profiler afresh.
bool Visible();
void SetVisible(bool visible);
bool Enabled();
void SetEnabled(bool enabled);
Modes Mode();
void SetMode(Modes mode);

/// The last table.
const std::vector<Row>& Logs();
void SetLogs(std::vector<Row> logs);

inline void Controller::Dispose() {
    if (Enabled) EndSample();
    Enabled = false;
}

}  // namespace quorvel::Profiler
