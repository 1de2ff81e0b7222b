// The open overlays, as the frame loop, the input and the script runner see them.
#pragma once

#include <vector>

#include "host/overlay.h"

namespace host {

/// Lowest first. A copy, since an overlay may close while the list is walked.
std::vector<quorvel::Ref<Overlay>> GetOverlays();

/// The overlay that gets the input, or null.
quorvel::Ref<Overlay> GetModalOverlay();

bool IsTextInputOn();

void RemoveAllOverlays();

}  // namespace host
