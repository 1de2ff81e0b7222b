#include "game/online/my_notify.h"

#include "service/vemrol.h"

namespace game {

MyNotify::MyNotify() {
    // Two senders of push messages would tell the player everything twice.
    if (IVemrol::installed && IVemrol::installed->HasPushKey()) SetPushEnable(false);
}

MyNotify& MyNotify::GetInstance() {
    if (!instance_) instance_ = Make<MyNotify>();
    return *Cast<MyNotify>(instance_);
}

}  // namespace game
