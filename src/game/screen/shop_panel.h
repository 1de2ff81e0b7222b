// ShopPanel: the main screen's menu of shops, which slides in from the right edge.
#pragma once

#include <vector>

#include "framework/base/rect.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
class Sprite;
class TouchEvent;
}  // namespace quorvel

namespace game {

class ShopPanel : public Object {
public:
    // In milliseconds.
    static constexpr int OPEN_TIME = 100;
    static constexpr int CHANGE_TIME = 500;
    // The touch area of a button.
    static constexpr int BOX_W = 68;
    static constexpr int BOX_H = 44;

    /// Also the frames of `RESGAME_SHOP_BUTTON` and `RESGAME_SHOP_ICON`.
    enum class Menu {
        Car = 0,
        Item = 1,
        Treasure = 2,
        FreeMedal = 3,
        Lottery = 4,
        Friend = 5,
        Lindgrove = 6,
        Vemrol = 7,
        Back = 8,
    };

    /// With `skip` it does not slide.
    void Open(bool skip);
    void Close(bool skip);
    /// Turns to the other page.
    void Change();
    bool IsOpen() const { return open_; }

    /// While it is closed, only its latch.
    void Draw(Graphics& g);
    /// False when it took the event.
    bool OnTouchEvent(TouchEvent& e);
    void Decide(Menu menu);
    /// One shop's button, raised when it is selected and dimmed when there is nothing behind it.
    void DrawMenu(Graphics& g, float x, float y, Menu menu, bool isSelect);

    /// How much lies behind a button; 0 disables it.
    static int GetShopItems(Menu menu, bool& isNew);

private:
    bool IsHidden() const { return !open_ && openTime_ < 1; }
    int GetNextPage() const { return (page_ + 1) % static_cast<int>(menus_.size()); }
    int GetBob() const { return frame_ / 10 % 2; }

    void Animate();
    void DrawFrame(Graphics& g, const Rect& panel);
    void DrawLatch(Graphics& g, int x, int y, const Sprite& latch);
    void DrawMenus(Graphics& g, int x, int y);

    bool open_ = false;
    bool change_ = false;    ///< A page is turning.
    bool keyguard_ = false;  ///< The finger that opened it is still down.
    int page_ = 0;
    int frame_ = 0;
    int MENU_MAX = 0;  ///< The length of the longer page, 5 while closed: named like a constant, but it changes.
    int64_t lastTime_ = 0;
    int64_t openTime_ = 0;
    int64_t changeTime_ = 0;
    std::vector<std::vector<Menu>> menus_;
};

}  // namespace game
