// The twenty bits from which the renderer chooses its blend, depth, stencil and shading state.
#pragma once

namespace host {

inline constexpr int STATE_GUI = 1 << 0;          ///< No depth write and no alpha test.
inline constexpr int STATE_SETCLIP = 1 << 1;      ///< Writes only the stencil: 1, or 0 with STATE_MASKMODE.
inline constexpr int STATE_USECLIP = 1 << 2;      ///< Draws only where the stencil is not 0.
inline constexpr int STATE_MASKMODE = 1 << 3;     ///< The clip shape cuts a hole.
inline constexpr int STATE_TEXTURE = 1 << 4;      ///< Samples the texture.
inline constexpr int STATE_BLEND = 1 << 5;        ///< Tints the texture with the blend colour.
inline constexpr int STATE_ADD = 1 << 6;          ///< Adds to the target, in the variant of an index bit.
inline constexpr int STATE_SUB = 1 << 7;          ///< Subtracts from the target, in the variant of an index bit.
inline constexpr int STATE_OPAQUE = 1 << 8;       ///< No blending.
inline constexpr int STATE_TRANSPARENT = 1 << 9;  ///< No depth write.
inline constexpr int STATE_ALPHATEST = 1 << 10;   ///< Drops invisible pixels.
inline constexpr int STATE_OPATRANS1 = 1 << 11;   ///< Keeps only opaque pixels.
inline constexpr int STATE_OPATRANS2 = 1 << 12;   ///< Keeps only pixels that are not opaque.
inline constexpr int STATE_INDEX0 = 1 << 13;      ///< Variant: cross-fade.
inline constexpr int STATE_INDEX1 = 1 << 14;      ///< Variant: onto the unchanged target.
inline constexpr int STATE_INDEX2 = 1 << 15;      ///< Variant: only darkens the target.
inline constexpr int STATE_UNTICOLOR = 1 << 16;   ///< Ignores vertex colours.
inline constexpr int STATE_CLEAR_COLOR = 1 << 17;
inline constexpr int STATE_CLEAR_DEPTH = 1 << 18;
inline constexpr int STATE_CLEAR_STENCIL = 1 << 19;
inline constexpr int STATE_CLEAR = STATE_CLEAR_COLOR | STATE_CLEAR_DEPTH | STATE_CLEAR_STENCIL;

}  // namespace host
