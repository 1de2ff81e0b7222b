// The interface through which the frame loop drives an application.
#pragma once

namespace host {

enum class GuiEvent { PointerDown, PointerDrag, PointerUp, Repaint };

/// Every call comes on the UI thread. A frame is: `Update`, `LateUpdate`, the cameras, `OnPreRender`, at most one
/// pointer event, and one repaint. An exception that escapes is printed and the loop goes on; a scripted run then
/// fails.
class Behaviour {
public:
    virtual ~Behaviour() = default;

    /// At creation, with the window open.
    virtual void Awake() {}
    /// Before the first frame.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnPreRender() {}
    virtual void OnGui(GuiEvent /*event*/) {}

    /// Only minimising loses the focus and pauses, in this order; restoring resumes and then gives the focus back.
    virtual void OnApplicationFocus(bool /*focus*/) {}
    virtual void OnApplicationPause(bool /*pause*/) {}
    /// When the player closes the window, or a signal or a script ends the run, a pause comes first.
    virtual void OnApplicationQuit() {}
    /// After the quit call and before the workers are woken and joined: the place to tell them to end.
    virtual void OnShutdown() {}

    /// False while a touch would be lost (the first frames, a change of form); a script waits for it.
    virtual bool AcceptsTouches() { return true; }
};

}  // namespace host
