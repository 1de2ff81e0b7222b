// The records of the two display lists from which a map is drawn: what each element of a record holds, the kinds of
// record, and the packing of their fields.
#pragma once

#include <array>

namespace game::app {

// The elements of a record.
inline constexpr int GOBJP_TYPE = 0;
inline constexpr int GOBJP_ID = 1;
inline constexpr int GOBJP_DEPTH = 2;  ///< Larger is nearer to the viewer.
inline constexpr int GOBJP_SEB = 3;
inline constexpr int GOBJP_FRAME = 4;
inline constexpr int GOBJP_X = 5;
inline constexpr int GOBJP_Y = 6;
inline constexpr int GOBJP_FLAG = 7;   ///< Bit 0: left out while the view is drawn translucently.
inline constexpr int GOBJP_LAYER = 8;  ///< -1 for all; chips pack count << 16 | first, sprites first << 16 | count.
inline constexpr int GOBJP_ALPHA = 9;  ///< -1 for opaque, else mode * 1000 + ratio.
inline constexpr int GOBJP_VCOLOR = 10;
inline constexpr int GOBJP_CHIP = 11;  ///< -1, or the chip that it belongs to: column << 20 | row << 10 | layer.
inline constexpr int GOBJP_END = 12;

inline constexpr int GOBJTYPE_FUKIDASHI = 0;
inline constexpr int GOBJTYPE_HUMAN = 1;
inline constexpr int GOBJTYPE_VEHICLE = 2;
inline constexpr int GOBJTYPE_MAPCHIP = 3;
inline constexpr int GOBJTYPE_RACE = 4;
inline constexpr int GOBJTYPE_GAME = 5;
inline constexpr int GOBJTYPE_COM = 6;
inline constexpr int GOBJTYPE_MAPCHIP_GROUND = 7;
inline constexpr int GOBJTYPE_SCALE_CAR = 8;
inline constexpr int GOBJTYPE_CARINFO = 9;
inline constexpr int GOBJTYPE_BAR = 10;
inline constexpr int GOBJTYPE_RESEARCH_DATA = 11;
inline constexpr int GOBJTYPE_STATUS_UP = 12;
inline constexpr int GOBJTYPE_SPECK_UP = 13;
inline constexpr int GOBJTYPE_OWNER = 14;
inline constexpr int GOBJTYPE_TANK_GAUGE = 15;
inline constexpr int GOBJTYPE_GARBAGE_CAN = 16;
inline constexpr int GOBJTYPE_BUILD_TIME = 17;
inline constexpr int GOBJTYPE_DURA_CIRCLE = 18;
inline constexpr int GOBJTYPE_LABO_TIME = 19;
inline constexpr int GOBJTYPE_TRANSPORTER = 20;
inline constexpr int GOBJTYPE_EXP_UP = 21;
inline constexpr int GOBJTYPE_GROUP = 22;
inline constexpr int GOBJTYPE_NITRO_BOOST = 23;
inline constexpr int GOBJTYPE_NITRO_SPARK = 24;
inline constexpr int GOBJTYPE_AUB_POINT = 25;
inline constexpr int GOBJTYPE_RANK = 26;
inline constexpr int GOBJTYPE_WORKBAR_TIME = 27;
inline constexpr int GOBJTYPE_ICON = 28;
inline constexpr int GOBJTYPE_TOUCH_GUIDE = 29;
inline constexpr int GOBJTYPE_RQ = 30;
inline constexpr int GOBJTYPE_RESBODY = 31;
inline constexpr int GOBJTYPE_FUKIDASHI_SKILL = 32;
inline constexpr int GOBJTYPE_FUKIDASHI_CASKET = 33;
inline constexpr int GOBJTYPE_ENERGY_GAUGE = 34;
inline constexpr int GOBJTYPE_GET_EXP = 35;
inline constexpr int GOBJTYPE_ATTENTION = 36;
inline constexpr int GOBJTYPE_MINI_FUKIDASHI = 37;
inline constexpr int GOBJTYPE_HENEGG_FUKIDASHI = 38;
inline constexpr int GOBJTYPE_VALUE_FUKIDASHI = 39;
inline constexpr int GOBJTYPE_WINNING_CAR = 40;
inline constexpr int GOBJTYPE_PARKING = 41;
inline constexpr int GOBJTYPE_BULLET = 42;
inline constexpr int GOBJTYPE_BULLET_SHADOW = 43;
inline constexpr int GOBJTYPE_CROP_FUKI = 44;
inline constexpr int GOBJTYPE_RESIDENT = 45;
inline constexpr int GOBJTYPEBITS_ALL = -1;

/// What is drawn anew in every frame, and what is drawn once into the map's still picture.
inline constexpr int ZLIST_DYNAMIC = 0;
inline constexpr int ZLIST_STATIC = 1;

inline constexpr int SCENE_ALL_LAYERS = -1;
inline constexpr int SCENE_OPAQUE = -1;

// The modes of `GOBJP_ALPHA`; add the ratio.
inline constexpr int SCENEALPHA_TRANSLUCENT = 0;
inline constexpr int SCENEALPHA_DARKEN = 1000;
inline constexpr int SCENEALPHA_ADD = 2000;
inline constexpr int SCENEALPHA_WHITE = 3000;

/// For `GOBJP_LAYER` of a sprite.
constexpr int PackLayers(int first, int count) {
    return first << 16 | count;
}

/// For the records that name a facility by its cell.
constexpr int PackCell(int xi, int yi) {
    return xi << 16 | yi;
}

using SceneRecord = std::array<int, GOBJP_END>;

}  // namespace game::app
