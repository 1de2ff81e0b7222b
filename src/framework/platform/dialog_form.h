// DialogForm: the dialog that the framework draws itself.
#pragma once

#include "framework/base/size.h"
#include "framework/platform/library_form_base.h"

namespace quorvel {

class Dialog;
class TextLayout;

/// Push one and read `result_` once it has closed, or let a `Dialog` do both.
class DialogForm : public LibraryFormBase {
public:
    static constexpr int FRAME_MAX = 24;
    static constexpr int TITLE_H = 21;
    static constexpr int BUTTON_H = 21;
    static constexpr int DEFAULT_WINDOW_W = 200;
    static constexpr int BUTTON_PADING = 6;

    // The results that are not a button's.
    static constexpr int RESULT_BACK = -1;
    static constexpr int RESULT_NONE = -99;
    /// As a line spacing: what suits the number of lines.
    static constexpr int AUTO_LINE_SPACE = -1;

    /// `type` is one of `Dialog`. `cmds` lists the buttons' texts between commas: null for the usual ones, empty for
    /// none.
    DialogForm(int type, const String& title, const String& message, const String& cmds = nullptr,
               bool cmdsVertical = false);

    static void Start(int type, const String& title, const String& message, const String& cmds);
    /// False while a dialog form is on top.
    static bool IsEnd();
    /// That of the last dialog form.
    static int GetResult() { return dialogResult_; }

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;
    bool Finish() override;

    void ResizeWindow(int windowW, int windowH, int lineSpace);
    /// Both answer with the button under the cursor.
    void Decide();
    void Decide(int /*select*/) { Decide(); }
    void Back() { Answer(RESULT_BACK); }
    void SetDrawBG(bool draw) { bgDraw_ = draw; }
    /// The dialog that is told the answer.
    void SetOwner(Ref<Dialog> dialog) { owner_ = std::move(dialog); }

    Size GetWindowSize() const { return windowSize_; }
    int GetButtonWidth() const { return buttonWidth_; }

    int result_ = RESULT_NONE;
    int number_ = 0;      ///< A tag by which an owner tells its dialogs apart.
    bool bgDraw_ = true;  ///< Dims the screen behind the window.

private:
    void SetUpButtons(int type, const String& cmds);
    int GetChromeHeight() const;
    int CountLines() const;
    int ChooseLineSpace() const;
    int ChooseHeight() const;
    void ShowMessage(const String& message);
    void Answer(int result);
    void MoveCursor();
    void CountTowardDeletion();
    void DrawColumn(Graphics& g, float x, float lastY);

    static inline int dialogResult_ = RESULT_NONE;

    int frame_ = 0;
    bool end_ = false;  ///< Answered: closes in its next update.
    bool cmdsVertical_;
    String title_;
    String message_;
    Ref<TextLayout> textLay_;
    int buttonWidth_ = 0;
    Array<int> buttonResults_;
    Array<String> buttonTexts_;
    Size windowSize_;
    Size messageSize_;
    int removeCount_ = 0;
    Ref<Dialog> owner_;
};

}  // namespace quorvel
