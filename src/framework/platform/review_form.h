// ReviewForm: the mascot asks for a review in the store, and gives thanks for it.
#pragma once

#include "framework/base/color.h"
#include "framework/platform/library_form_base.h"

namespace quorvel {

// A form with two stages, asking and thanking, told apart by result_ alone. Texts and colours have
// defaults, so the setters are needed only for what should differ, and since Draw reads the fields
// afresh, a change shows at the next draw.
class ReviewForm : public LibraryFormBase {
public:
    // Both the length of the animation's cycle and that of the fade. The poses repeat every 20
    // frames and the pointer every 10, so another value should be a multiple of 20, or the
    // movement jumps at the wrap.
    static constexpr int FRAME_MAX = 20;
    static constexpr int SELECT_YES = 0;
    static constexpr int SELECT_NO = 1;

    static constexpr int RESLUT_NONE = -1;
    static constexpr int RESLUT_CANCEL = 0;
    static constexpr int RESLUT_REVIEW = 1;

    // Leaves the view at 0 x 0, which puts the window's middle at the origin.
    ReviewForm() : LibraryFormBase(FORMID_REVIEW) {}
    /// The window is centred in a view of that size.
    ReviewForm(int viewW, int viewH, int touchDlgCmd)
        : LibraryFormBase(FORMID_REVIEW), viewW_(viewW), viewH_(viewH), touchDlgCmd_(touchDlgCmd) {}

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;
    bool OnTouchEvent(TouchEvent& e) override { return TakeCommandTouches(e); }

    /// Before it is pushed: the screen darkens first, and takes no input meanwhile.
    void StartFade() { fadeFrame_ = 0; }

    // The "fukidashi" is the speech balloon.
    void SetTitleText(const String& text) { titleMessage_ = text; }
    // Shown while asking; the thank-you text takes its place in the balloon after a review. The
    // write and end texts share the button in the same way.
    void SetFukidashiText(const String& text) { fukidashiMessage_ = text; }
    void SetThankyouText(const String& text) { thanksMessage_ = text; }
    void SetWriteText(const String& text) { writeMessage_ = text; }
    void SetEndText(const String& text) { endMessage_ = text; }

    void SetTitleColor(int argb) { titleColor_ = argb; }
    void SetFukidashiColor(int argb) { fukidashiColor_ = argb; }
    void SetSelectColor(int argb) { selectColor_ = argb; }
    void SetWriteColor(int argb) { writeColor_ = argb; }
    // The versions with four parts pack them into the same single int as those above.
    void SetTitleColor(int r, int g, int b, int a) { titleColor_ = Color(r, g, b, a); }
    void SetFukidashiColor(int r, int g, int b, int a) { fukidashiColor_ = Color(r, g, b, a); }
    void SetSelectColor(int r, int g, int b, int a) { selectColor_ = Color(r, g, b, a); }
    void SetWriteColor(int r, int g, int b, int a) { writeColor_ = Color(r, g, b, a); }

    void SetFukidashiOffset(int offsetX, int offsetY);
    void SetFukidashiVisible(bool visible) { fukidashiVisible_ = visible; }

    // Starts as RESLUT_NONE, and goes back to it at every Init. It also steers the form: setting
    // it to RESLUT_REVIEW from outside would switch to the thanks.
    int result_ = RESLUT_NONE;

private:
    // Has to differ from 0, which is the first frame of a fade.
    static constexpr int NO_FADE = -1;

    bool IsFading() const { return fadeFrame_ != NO_FADE; }
    bool IsThanking() const { return result_ == RESLUT_REVIEW; }
    void UpdateFade();
    void Answer(int result);
    void DrawBalloon(Graphics& g, int cx, int cy);
    void DrawButton(Graphics& g, int cx, int cy);

    int frame_ = 0;
    // NO_FADE, or 0 to 19 while the screen darkens.
    int fadeFrame_ = NO_FADE;
    int viewW_ = 0;
    int viewH_ = 0;
    int touchDlgCmd_ = ID_DLGCMD;

    String titleMessage_ = "おねがい";
    String fukidashiMessage_ = "よかったらストアでレビューしてね";
    String thanksMessage_ = "レビューありがとう!!";
    String writeMessage_ = "レビューする";
    String endMessage_ = "戻る";
    int titleColor_ = Color(255, 255, 255);
    int fukidashiColor_ = Color(30, 30, 30);
    int selectColor_ = Color(87, 248, 251);  ///< The button's face.
    int writeColor_ = Color(30, 30, 30);
    // Added to the balloon's usual place, so picture and text move together and 0 leaves them
    // there.
    int fukidashiOffsetX_ = 0;
    int fukidashiOffsetY_ = 0;
    bool fukidashiVisible_ = true;
};

}  // namespace quorvel
