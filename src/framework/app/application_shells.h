// The application as drawing and saving see it. The save shell is declared in "framework/io/save_shell.h".
#pragma once

#include "framework/render/render_shell.h"

namespace quorvel {

Ref<RenderShell> MakeApplicationRenderShell();

}  // namespace quorvel
