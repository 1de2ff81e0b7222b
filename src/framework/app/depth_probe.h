// The start-up test of the depth buffer's precision.
#pragma once

namespace quorvel {

/// Sets the depth bits of `Graphics` and `Offscreen` to 24 if the device really tells neighbouring draws apart at that
/// precision, else to 16. UI thread only.
void ChooseDepthBits();

}  // namespace quorvel
