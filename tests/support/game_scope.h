// A play of the whole program inside a test: the game, its service hooks and its canvas are forgotten before it and
// after it, so that no run sees what another left behind.
#pragma once

#include "framework/app/canvas.h"
#include "framework/app/service_hooks.h"
#include "game/core/app_data.h"

namespace test {

class GameScope {
public:
    GameScope() { game::AppData::SetInstance(nullptr); }
    GameScope(const GameScope&) = delete;

    ~GameScope() {
        game::AppData::SetInstance(nullptr);
        quorvel::ServiceHooks::Install(nullptr);
        quorvel::Canvas::instance_ = nullptr;
        quorvel::Canvas::graphicsBuffer_ = nullptr;
    }
};

}  // namespace test
