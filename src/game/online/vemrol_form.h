// VemrolForm: waits while offers and videos run, and hands over the medals that they earn.
#pragma once

#include "game/core/resources/com.h"
#include "game/core/resources/sound.h"
#include "game/screen/my_form_base.h"

namespace game {

inline constexpr int FORMID_VEMROL = 907;

/// It keeps no `vemrol_`: the offer wrapper is asked of `MyVemrol::GetInstance()` where needed.
class VemrolForm : public MyFormBase {
public:
    static constexpr int TYPE_GET_VEMROL = 0;  ///< Turns the device's balance into medals.
    static constexpr int TYPE_OFFERWALL = 1;
    static constexpr int TYPE_MOVIEAD = 2;
    static constexpr int TYPE_FREEMOVIE = 3;
    static constexpr int TYPE_CURRENCYSALE = 4;
    static constexpr int TYPE_INTERSTITIAL = 5;  ///< The medals for a video.

    static constexpr int SE_GET = RESSOUND_DELIVERY;  ///< The sound of receiving.
    static constexpr int SEB_PUSH = RESCOM_PUSH;      ///< The confirm cursor, drawn as the next-page mark.

    // Each opens its window unless one of that type is open.
    static void ShowOfferwall();
    static void ShowMovieAd() { Open(TYPE_MOVIEAD); }
    static void ShowFreeMovie() { Open(TYPE_FREEMOVIE); }
    /// `value` is that of the notification which announced the sale.
    static void ShowCurrencySale(const String& value);
    /// True when medals wait, and the window that collects them has been opened.
    static bool AcquireBalance();

    static bool AlreadyVemrolForm(int type);
    /// The caller pushes it.
    static Ref<VemrolForm> CreateGetMedal(int num);

    explicit VemrolForm(int type) : MyFormBase(FORMID_VEMROL), type_(type) {}

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;
    bool CheckMainWindow() override { return false; }
    String ToString() const override { return "VemrolForm"; }

private:
    static Ref<VemrolForm> Open(int type);
    bool IsWaiting() const { return type_ >= TYPE_OFFERWALL && type_ <= TYPE_FREEMOVIE; }
    void Wait();
    void Announce();
    void DrawParcel(Graphics& g, const WindowRect& wnd) const;
    void DrawMedals(Graphics& g, const WindowRect& wnd) const;
    void DrawSale(Graphics& g, const WindowRect& wnd) const;

    int type_;
    int balance_ = 0;  ///< The medals to grant.
    int frame_ = 0;
    int process_ = 0;  ///< 1 once the video has been asked for.
    String text_;
};

}  // namespace game
