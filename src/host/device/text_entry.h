// TextEntry: the device's panel for typing one line, with the input method and the clipboard.
#pragma once

#include <string>

#include "host/device/panel.h"

namespace host {

struct TextRequest {
    quorvel::String title;
    quorvel::String text;
    quorvel::String positive;
    quorvel::String negative;
    bool digitsOnly = false;
};

/// It begins with the whole text selected, so that typing replaces it.
class TextEntry : public Panel {
public:
    explicit TextEntry(const TextRequest& request);

    void OnInput(const InputEvent& event) override;

    /// Null unless the positive button closed the panel.
    quorvel::String GetResult() const;

private:
    float MeasureBody(float width) const override;
    void DrawBody(const FloatRect& place) override;
    void Choose(int button) override;

    static TextStyle FieldStyle();

    void Click(Vector2 position);
    bool Edit(const InputEvent& event);
    void Insert(const quorvel::String& typed);
    void Erase(size_t other);
    size_t Previous() const;
    size_t Next() const;

    std::u16string text_;
    size_t cursor_ = 0;
    bool allSelected_ = true;
    bool digitsOnly_;
    quorvel::String composition_ = "";
    // As last drawn.
    FloatRect field_{};
    float textLeft_ = 0;
};

}  // namespace host
