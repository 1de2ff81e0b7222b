#include "game/online/my_coin.h"

#include "framework/base/config.h"
#include "framework/text/language.h"

namespace game {

MyCoin::MyCoin() {
    COIN_MAX = NO_LIMIT;
    if (Config::APPLI_TYPE == Config::APPLITYPE_ANDROID && Language::Japanese()) EXPIRE_DAYS = 180;
}

}  // namespace game
