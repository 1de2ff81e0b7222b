// What the text code asks of the application, the platform and the service client. Tools translate and lay text out
// without an application, so every question has an answer then too.
#pragma once

#include <vector>

#include "runtime/runtime.h"

namespace quorvel {

class Graphics;
class Seb;

namespace text_environment {

int TotalFrames();
/// Whether animations advance in this frame.
bool CommonFramesUpdate();
/// Screen pixels per 100 logical pixels.
float ScaleRatio();
/// Starts or stops the translation cache's expiry after each update.
void SubscribeCacheExpiry();
void UnsubscribeCacheExpiry();

/// A number that changes with the input device last used.
int LastInputDevice();
bool IsJoystickShown();
bool IsActionReplayOn();

String PackageName();
bool IsWeakDrawDevice();
float FontTextureWidth(const String& text, int size);
/// Each shows a dialog and waits for it.
void ShowError(const String& title, const String& message);
void ShowInfo(const String& title, const String& message);

/// The pieces of the standard balloon, or null.
Ref<Seb> BalloonSeb();
/// Draws a controller button that is only a picture: the form does not come to treat it as its cancel button.
void DrawButtonGlyph(Graphics& g, int x, int y, int frame, int layer);
void DrawNewMark(Graphics& g, float x, float y, int frame, float scale);

void TrackPageView(const std::vector<String>& path);
void DispatchPageViews();

}  // namespace text_environment
}  // namespace quorvel
