// MyNotify: the game's notification manager. The game schedules none of its own.
#pragma once

#include "service/notify_manager.h"

namespace game {

class MyNotify : public NotifyManager {
public:
    MyNotify();

    static MyNotify& GetInstance();
};

}  // namespace game
