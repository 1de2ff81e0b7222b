// The kinds of touch area on the game view, and the kinds of value that an area can set.
#pragma once

#include "runtime/runtime.h"

namespace game {

/// `GameView` offers these as its own: `GameView::ID_DLGCMD`.
struct TouchIds {
    // These values run from 0 without a gap. They are separate from the ids of TouchEffect, which
    // reuses some names with other numbers: ID_BUTTON is 33 here and 0 there, ID_TAB is 44 and 6,
    // ID_GRADATION_BOX is 52 and 7. Passing one for the other compiles, since both are plain ints.
    static constexpr int ID_TITLEMENU = 0;
    static constexpr int ID_DLGPAGE = 1;
    static constexpr int ID_DLGCMD = 2;
    static constexpr int ID_DLGSEL = 3;
    static constexpr int ID_KEYCLICK = 4;
    static constexpr int ID_KEYPRESS = 5;
    static constexpr int ID_KEYDOWN = 6;
    static constexpr int ID_KEYUP = 7;
    static constexpr int ID_MAINMENU = 8;
    static constexpr int ID_SUBMENU = 9;
    // The collaboration shop registers its prize pictures under this kind, with VALUE_SELECT plus
    // the row as the value.
    static constexpr int ID_LIST = 10;
    static constexpr int ID_SLIST = 11;
    static constexpr int ID_VSCROLLBAR = 12;
    // This sits between ID_VSCROLLBAR and ID_VSCROLLBAR2, so a range test over the bars would take
    // in the button too.
    static constexpr int ID_VSCROLLBTN = 13;
    static constexpr int ID_VSCROLLBAR2 = 14;
    static constexpr int ID_VSCROLLBAR3 = 15;
    static constexpr int ID_UNMARKER = 16;
    static constexpr int ID_CAMERA = 17;
    static constexpr int ID_ARROW = 18;
    static constexpr int ID_TRACKBAR = 19;
    static constexpr int ID_PLUS = 20;
    static constexpr int ID_MINUS = 21;
    static constexpr int ID_OVER = 22;
    static constexpr int ID_ARROWPRESS = 23;
    static constexpr int ID_ARROWPRESS_L = 24;
    static constexpr int ID_ARROWPRESS_R = 25;
    static constexpr int ID_NOTES = 26;
    static constexpr int ID_EXE_AURA = 27;
    static constexpr int ID_DRIVER_CHANGE = 28;
    static constexpr int ID_TOUCH_CAR = 29;
    static constexpr int ID_CAR_PANEL = 30;
    static constexpr int ID_PLUS2 = 31;
    static constexpr int ID_MINUS2 = 32;
    static constexpr int ID_BUTTON = 33;
    static constexpr int ID_START = 34;
    static constexpr int ID_SHOP = 35;
    static constexpr int ID_GUARD = 36;
    static constexpr int ID_SHOP_CLOSE = 37;
    static constexpr int ID_LOT_BUTTON = 38;
    static constexpr int ID_POPUP = 39;
    static constexpr int ID_POPUP_CLOSE = 40;
    static constexpr int ID_NITRO_TRACKBAR = 41;
    static constexpr int ID_SHOP_LATCH = 42;
    static constexpr int ID_MATCHLOG = 43;
    static constexpr int ID_TAB = 44;
    static constexpr int ID_RETRY = 45;
    static constexpr int ID_GROUP = 46;
    static constexpr int ID_FACTORY_PANEL = 47;
    static constexpr int ID_POPUP_ICON = 48;
    static constexpr int ID_LOT_CATEGORY = 49;
    static constexpr int ID_RESOUCE_PLUS = 50;
    static constexpr int ID_CHAT = 51;
    static constexpr int ID_GRADATION_BOX = 52;
    static constexpr int ID_NITRO_BUTTON = 53;
    static constexpr int ID_SPECIAL_LOTTERY = 54;
    static constexpr int ID_CROP_BUTTON = 55;
    static constexpr int ID_PLAYPOINT_BUTTON = 56;
    static constexpr int ID_LIMITED_SALE = 57;
    static constexpr int ID_SHARE_BUTTON = 58;
    static constexpr int ID_APPLINK = 59;
    static constexpr int ID_ASSIGN = 60;
    // One past the last kind, so it equals their number, 61, as long as they stay without gaps.
    static constexpr int ID_END = 61;

    /// A touch value has one of these types in its upper half, and a signed number in its lower half.
    static constexpr int VALUE_TYPE_MASK = ~0xFFFF;
    // The types start at 1, so a bare number from 0 to 65535 has an upper half of 0 and matches
    // none of them.
    static constexpr int VALUE_KEY = 1 << 16;
    // Row 2 of a list gives 0x20000 + 2 = 0x20002; the mask gives back 0x20000 and the lower half
    // the 2. Adding works only for numbers from 0 up: adding -1 gives 0x1FFFF, whose upper half
    // reads as VALUE_KEY. A negative number has to be cut to 16 bits first, which makes it
    // 0x2FFFF.
    static constexpr int VALUE_SELECT = 2 << 16;
    static constexpr int VALUE_SELMENU = 3 << 16;
    static constexpr int VALUE_SCROLL = 4 << 16;
    static constexpr int VALUE_BUILDCATEGORY = 5 << 16;
    static constexpr int VALUE_QUALITY = 6 << 16;
    static constexpr int VALUE_GAMESPEED = 7 << 16;
    static constexpr int VALUE_BGM_VOLUME = 8 << 16;
    static constexpr int VALUE_SE_VOLUME = 9 << 16;
    static constexpr int VALUE_CURRENCY = 10 << 16;
    static constexpr int VALUE_ORIENTATION = 11 << 16;
    static constexpr int VALUE_LIST_1_0 = 12 << 16;
    static constexpr int VALUE_LIST_1_1 = 13 << 16;
    static constexpr int VALUE_VAL_3 = 14 << 16;
    static constexpr int VALUE_LIST_1_ALL = 15 << 16;
    static constexpr int VALUE_FOCUS_INDEX = 16 << 16;
    static constexpr int VALUE_LIST_3_ALL = 17 << 16;
    static constexpr int VALUE_SELECT_CIRCUIT = 18 << 16;
    static constexpr int VALUE_CHANGE_SPEED = 19 << 16;
    static constexpr int VALUE_DUMMY = 20 << 16;
    // A type of its own, as are VALUE_SELECT3 and VALUE_SELECTS, so a test for VALUE_SELECT
    // matches none of the three.
    static constexpr int VALUE_SELECT2 = 21 << 16;
    static constexpr int VALUE_FOCUS = 22 << 16;
    // The number 23 is skipped, so a table indexed by type needs an entry for it.
    static constexpr int VALUE_SHORTCUT = 24 << 16;
    static constexpr int VALUE_VIBRATION = 25 << 16;
    static constexpr int VALUE_NITRO_GAUGE = 26 << 16;
    static constexpr int VALUE_SELECT3 = 27 << 16;
    static constexpr int VALUE_PAGE = 28 << 16;
    static constexpr int VALUE_SELECTS = 29 << 16;
};

}  // namespace game
