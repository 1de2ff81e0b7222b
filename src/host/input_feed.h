// The way in for input: the window and scripts push events, and the frame loop turns them into each frame's state.
#pragma once

#include <functional>
#include <optional>

#include "host/behaviour.h"
#include "host/overlay.h"

namespace host {

void PushInput(InputEvent event);

/// Takes as many events as fit into one frame: no finger or key changes twice. Returns the frame's pointer event.
std::optional<GuiEvent> AdvanceInput(float deltaSeconds);

/// Hands events to the modal overlay, for as long as there is one and `done` is false.
void FeedModalOverlay(const std::function<bool()>& done);

/// Lets go of every key now, and cancels the fingers in the next frame.
void ReleaseAllInput();

/// True when every event has been taken and no wheel pinch is under way.
bool IsInputIdle();

/// Back to the state at start.
void ResetInput();

}  // namespace host
