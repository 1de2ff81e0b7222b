// The frame's poll of keys and wheel.
#pragma once

namespace quorvel::KInput {

void Update();

/// Takes a code of `host::key`.
bool GetKeyDown(int key);

}  // namespace quorvel::KInput
