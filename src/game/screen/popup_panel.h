// PopupPanel: the bar of action buttons that rises from the bottom edge, under a window.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "framework/base/rect.h"
#include "game/screen/swipe_box.h"
#include "runtime/runtime.h"

namespace game {

class Building;

class PopupPanel : public Object {
public:
    static constexpr int OPEN_TIME = 100;  ///< In milliseconds.
    static constexpr int BOX_W = 50;
    static constexpr int BOX_H = 50;
    static constexpr int MARGIN = 1;

    /// Also the frames of `RESGAME_POPUP_ICON`.
    enum class PopupType {
        Garage = 0,
        MakeCar = 1,
        Group1 = 2,
        Group2 = 3,
        Group3 = 4,
        Car = 5,
        Tune = 6,
        Employ = 7,
        Layoff = 8,
        Store = 9,
        Item = 10,
        Parts = 11,
        Kit = 12,
        Evolution = 13,
        Paint = 14,
        Lock = 15,
        SpeedUp = 16,
        SpeedUpTime = 17,
    };

    struct Popup {
        PopupType Type = PopupType::Garage;
        int Value = 0;  ///< The garage index of a car.
    };

    // The rows of the main screen's factory panel.
    static constexpr int ROW_STORE = 0;
    static constexpr int ROW_GARAGE = 1;
    static constexpr int ROW_GROUP = 2;
    static constexpr std::array STORE_POPUPS = {PopupType::Store, PopupType::Item, PopupType::Parts, PopupType::Kit};
    static constexpr std::array GARAGE_POPUPS = {PopupType::Garage, PopupType::MakeCar,   PopupType::Car,
                                                 PopupType::Tune,   PopupType::Evolution, PopupType::Paint,
                                                 PopupType::Lock};
    static constexpr std::array GROUP_POPUPS = {PopupType::Group1, PopupType::Group2, PopupType::Group3,
                                                PopupType::Employ, PopupType::Layoff};
    /// The buttons that belong to each row.
    static constexpr std::array<std::span<const PopupType>, 3> HIERARCHY = {STORE_POPUPS, GARAGE_POPUPS, GROUP_POPUPS};

    /// Opens it without buttons, in game-area pixels. With `skip` the first two show at once.
    PopupPanel& Open(int center, int bottom, bool skip);
    PopupPanel& Add(std::span<const PopupType> popups);
    PopupPanel& Add(PopupType type) { return Add(Popup{type, 0}); }
    PopupPanel& Add(Popup popup, std::span<const Popup> popups = {});
    /// It is gone at once, whatever `skip` says.
    void Close(bool skip);
    void SetCenter(int center) { center_ = center; }
    void SetBottom(int bottom) { bottom_ = bottom; }
    bool IsOpen() const { return open_; }
    bool Contains(PopupType type) const;

    void Draw(Graphics& g);
    /// False when it took the event.
    bool OnTouchEvent(TouchEvent& e);
    /// Runs a button's action, unless it is disabled.
    void Decide(Popup popup);

    /// Starts a speed-up that has been paid for, tells the player and saves.
    static void StartSpeedUp(Building& facility);

    /// The count that a button shows.
    static int GetPopupItems(Popup popup, bool& isNew, bool& isEnable);
    /// Whether the tutorial points at a button, or at any of a `ROW_`.
    static bool IsShowTouchGuide(Popup popup);
    static bool IsShowTouchGuide(int row);

private:
    /// The place of `type` among `count` consecutive ones from `first`, or -1.
    static constexpr int GetIndex(PopupType type, PopupType first, int count) {
        const int index = static_cast<int>(type) - static_cast<int>(first);
        return index >= 0 && index < count ? index : -1;
    }
    static constexpr int GetCrewIndex(PopupType type) { return GetIndex(type, PopupType::Group1, 3); }
    static constexpr int GetStoreTab(PopupType type) { return GetIndex(type, PopupType::Store, 4); }

    /// Runs an action after which the panel stays open; false when the button has none.
    static bool ActInPlace(PopupType type);
    static void DrawButton(Graphics& g, const Rect& box, Popup popup, bool isSelect);
    int GetPopStep(int index) const;
    void DrawPopup(Graphics& g, int x, int y, int index, Popup popup, bool isSelect, bool jump);
    /// The swipe box's render callback: the button at the item's index, lit while it has the focus, and without its
    /// tutorial arrow while it is still popping up.
    void ItemRender(Graphics& g, int x, int y, int width, int height, SwipeBox::SwipeItem& item);

    bool open_ = false;
    int64_t lastTime_ = 0;
    int64_t openTime_ = 0;  ///< Milliseconds since it opened.
    std::vector<Popup> popups_;
    int boxWidth_ = BOX_W;
    int boxHeight_ = BOX_H;
    int center_ = 0;
    int bottom_ = 0;
    Ref<SwipeBox> swipeBox_;  ///< Made by the first draw after opening.
};

}  // namespace game
