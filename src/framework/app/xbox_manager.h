// The hooks of a console platform, which has no work to do in this build.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
class JThread;
struct Point;
}  // namespace quorvel

namespace quorvel::XboxManager {

// The console's own state. Nothing signs in or starts the network in this build, so all but `initialized_` and
// `stopExecution_` keep their defaults.
inline Ref<JThread> dispatchJob_;
inline bool stopExecution_ = false;
inline String sandboxId_;
inline String serviceConfigId_;
inline uint32_t titleId_ = 0;
inline bool networkInitialize_ = false;
inline bool signIn_ = false;
inline bool initialized_ = false;

inline void Create() {}
inline void Update() {}
inline void DrawGamerTag(Graphics& /*g*/) {}
inline void DrawGamerTag(Graphics& /*g*/, const Point& /*offset*/) {}

void Initialize();
void Finish();

/// Says that start-up failed, and returns a second after the player asks to retry. For workers only.
void ShowErrorDialog(const String& title, int code);

}  // namespace quorvel::XboxManager
