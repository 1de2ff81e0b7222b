// VemrolForm: the windows of the offerwall, of its videos and of the medals that they bring.
#pragma once

#include "game/screen/my_form_base.h"

namespace game {

class VemrolForm : public MyFormBase {
public:
    /// True when medals were waiting, and the window that hands them over has opened.
    static bool AcquireBalance();
    /// The announcement of `num` medals for an advert. The caller pushes it.
    static Ref<VemrolForm> CreateGetMedal(int num);
};

}  // namespace game
