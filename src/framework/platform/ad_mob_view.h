// AdMobView: the device's banner, and the bridge to its advertising. A desktop has none to show.
#pragma once

#include "runtime/runtime.h"

namespace host {
class Banner;
class Interstitial;
}  // namespace host

namespace quorvel {

/// There is one banner at a time.
class AdMobView : public Object {
public:
    explicit AdMobView(Ref<Object> admob);

    void Start();
    bool IsStart() const;
    bool IsLoad() const;
    void Dispose();

    /// The height that the layout leaves for it, in screen pixels.
    static int GetAdHeight();

    /// Stores the position, and has the banner built again there.
    static void SetAdmobPosition(int pos);

private:
    static inline Ref<host::Banner> admob_;
    static inline int adHeight_ = -1;
};

namespace AdMobPlugin {

/// Does nothing: no `app_` is kept, the application being asked for where it is needed, and the device, which stands
/// for the ad classes `AdMobView` and `Interstitial`, is bound already.
void Init();

/// The id itself, or the one for the current language from a text such as "@ja A @en B".
String ChooseAdUnitId(const String& text);

/// The handle of a new banner, or null.
Ref<Object> CreateAdMobView(int adSize, const String& adUnitId, int location);
/// Takes the device's banner down, and lets go of `obj`.
void RemoveAdMobView(Ref<host::Banner> obj);
/// Outside a device build these do nothing and answer false; so does a null banner (one taken down).
void Start(const Ref<host::Banner>& obj);
bool IsStart(const Ref<host::Banner>& obj);
bool IsLoad(const Ref<host::Banner>& obj);

/// Null when none can be had.
Ref<host::Interstitial> LoadInterstitialAd(const String& adUnitId);
/// A state of `InterstitialAd`; -1 outside a device build. Like the banner's, these guard against a crash on a null
/// advert: it answers -1 and is not shown.
int GetInterstitialAdState(const Ref<host::Interstitial>& obj);
void ShowInterstitialAd(const Ref<host::Interstitial>& obj);

/// Does nothing.
inline void ResetAdMobView() {}

inline bool weakOmit_ = false;
inline void SetWeakOmit(bool flag) {
    weakOmit_ = flag;
}

}  // namespace AdMobPlugin
}  // namespace quorvel
