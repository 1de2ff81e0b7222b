// Plays a script against the running application, through the same input path as a player. See docs/scripts.md.
#pragma once

#include <deque>
#include <functional>

#include "host/image_codec.h"
#include "host/options.h"
#include "host/overlay.h"
#include "host/script/fault_watch.h"
#include "host/script/source.h"

namespace host::script {

/// What a script needs of the frame loop.
class Stage {
public:
    /// The texts of the frame that the window shows.
    virtual const Texts& GetVisibleTexts() const = 0;
    virtual Bitmap CaptureWindow() = 0;
    virtual bool AcceptsTouches() = 0;
    /// Keeps the window responsive while the script waits for its next line; false when the run is ending.
    virtual bool KeepAlive() = 0;

protected:
    ~Stage() = default;
};

/// A command never blocks: it queues actions that are polled between frames. So a script goes on just the same
/// inside the nested loop of a dialog.
class Runner {
public:
    Runner(const Options& options, Stage& stage);

    /// Plays until the script needs another frame; false when it has ended or failed.
    bool Step();

    /// Called after the application has quit; true when the run passed.
    bool Finish();

private:
    /// Polled before each frame until it returns true.
    using Action = std::function<bool()>;

    bool Play();
    bool StartNextCommand();
    bool HasStepsLeft();
    void CheckFaults();
    void Fail(const quorvel::String& reason);

    // The commands, in commands.cpp.
    void Dispatch(Words& words);
    void Wait(Words& words);
    void Until(Words& words);
    void Gone(Words& words);
    void Tap(Words& words);
    void Press(Words& words);
    void Release(Words& words);
    void Drag(Words& words);
    void Wheel(Words& words);
    void Key(Words& words);
    void Type(Words& words);
    void Advance(Words& words);
    void ListTexts(Words& words);
    void Echo(Words& words);
    void Shot(Words& words);
    void Include(Words& words);
    void Allow(Words& words);
    void Quit(Words& words);

    void Queue(std::function<void()> step);
    void QueueFrames(int count);
    /// Fails with `complaint` when the condition has not held after `frames` frames.
    void QueueAwait(std::function<bool()> condition, int frames, const quorvel::String& complaint);
    void QueueAwaitTouchesAccepted();
    void QueueAimAt(const quorvel::String& text, std::optional<int> index);
    void QueueAimAt(Vector2 position);
    void QueuePointer(InputEvent::Type type);
    void QueueInput(const InputEvent& event);
    void QueueSettle();

    Stage& stage_;
    Source source_;
    FaultWatch faults_;
    bool raster_;

    Line line_;
    std::deque<Action> actions_;
    Vector2 pointer_;
    bool pointerDown_ = false;
    /// The present action waits for something that may never happen.
    bool awaiting_ = false;
    bool ended_ = false;
    bool failed_ = false;
};

}  // namespace host::script
