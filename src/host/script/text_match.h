// Finding a script's text among those on the screen.
#pragma once

#include <cstdio>
#include <vector>

#include "host/script_probe.h"

namespace host::script {

using Texts = std::vector<probe::VisibleText>;

/// The texts that equal `wanted` or, when none does, those that contain it; runs of white space count as one space.
/// What lies off the screen is left out, and a text drawn over itself as a shadow or an outline counts once.
Texts FindTexts(const Texts& texts, const quorvel::String& wanted, bool tappableOnly);

/// The middle of the part of the text that is on the screen.
Vector2 CenterOf(const probe::VisibleText& text);

/// One line for each text on the screen: its middle, its size, the text and its form.
void PrintTexts(const Texts& texts, std::FILE* out);

}  // namespace host::script
