// The sides of the screen.
#pragma once

namespace quorvel {

enum class Alignment { None = 0, Left = 1, Top = 2, Right = 3, Bottom = 4 };

}  // namespace quorvel
