// IVemrol: what the service client needs of the offerwall.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class IVemrol {
public:
    virtual ~IVemrol() = default;

    /// Asks for the medals that the player has earned there; the answer arrives later.
    virtual void CallBalance() = 0;

    // The notifications (push token, push key) and the main screen's engagement report also reach the offerwall
    // client through here, besides the balance that the service client asks for.

    /// Hands over the device's push token.
    virtual void SetDeviceToken(const String& token) = 0;

    /// Tells the advertiser that the player has reached the goal of an engagement campaign.
    virtual void CompleteAction(const String& actionId) = 0;
    /// Whether the offerwall sends push messages itself.
    virtual bool HasPushKey() const = 0;

    /// The one offerwall component; null while there is none.
    static inline Ref<IVemrol> installed;
};

}  // namespace quorvel
