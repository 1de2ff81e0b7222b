// MainPanel: the text-entry panel with a length limit and forbidden characters.
#pragma once

#include <array>
#include <functional>

#include "framework/platform/fep_panel.h"

namespace quorvel {

/// An entry that breaks a rule is explained in a dialog, and then offered again for correction.
class MainPanel : public FepPanel {
public:
    /// Receives the text, or null when the player went back.
    using OnFinishMethod = std::function<void(const String& result)>;

    MainPanel() = default;
    /// `maxLength` counts half-width characters in Japanese, and elsewhere stands for a width. `itemName` is what the
    /// player is asked for, and may be null.
    MainPanel(const String& label, const String& defaultText, int maxLength, int inputMode, const String& itemName);

    /// Blocks until the entry has ended.
    virtual String Show(Canvas& canvas);
    /// Returns at once; the panel stays alive until it has ended.
    virtual void Show(Canvas& canvas, OnFinishMethod onFinish);

    /// Null allows every character.
    void SetProhibition(const Array<char16_t>& words);
    void SetItemName(const String& itemName) { itemName_ = itemName; }
    /// Whether an edited text comes back with `END_MARK`.
    void SetEndMark(bool endMark) { endMark_ = endMark; }
    void SetTrim(bool trim) { trim_ = trim; }

    /// False where the device's keyboard cannot write the current language.
    static bool IsSupportsLanguage();

protected:
    void ComponentAction(const Ref<fep::Component>& c, int type, int param) override;

private:
    void Init(const String& label, const String& defaultText, int maxLength, int inputMode, const String& itemName);
    String CutToFit(const String& text) const;
    void ReStart();

    String GetEntry() const;
    bool IsTooLong(const String& text) const;
    String DescribeLimit() const;
    String FindObjection(const String& text) const;
    void Accept(const String& text);
    void Report();

    Ref<fep::Label> lbl1;
    Ref<TextBox> txtBox;
    Ref<fep::Button> btn;
    Ref<fep::Button> btn2;
    Weak<Canvas> bkCanvas_;
    int maxLength_ = 0;
    int maxWidth_ = 0;  ///< In pixels: the limit in every language but Japanese.
    String prohibition_ = "/|<>";
    String itemName_ = "名前";
    bool endMark_ = true;
    bool trim_ = false;
    int inputMode_ = TextBox::KANA;
    bool blocking_ = false;
    bool end_ = false;
    String result_;
    String defaultText_;   ///< As first shown.
    String originalText_;  ///< As the caller gave it.
    std::array<String, 4> bkSoftLabels_;
    OnFinishMethod onFinishMethod_;
};

}  // namespace quorvel
