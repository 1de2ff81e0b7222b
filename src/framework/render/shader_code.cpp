// The source text of the generated shaders. Drawing goes by the name bits alone; the text is for the export.

#include <initializer_list>
#include <string>
#include <string_view>

#include "framework/render/shader_builder.h"

namespace quorvel {
namespace {

using SB = ShaderBuilder;

// Builds shader source text by filling the places, written as <word>, in one of three templates:
// clear, clip or general. CodeWriter picks the template from the bits, fills each place through
// Fill, and puts in the name last. Templates and inserted parts use single quotes throughout, and
// Write turns them into double quotes at the very end. The choices here mirror the name and queue
// rules of the builder, so a change to one has to be made in the other.
constexpr const char* LINE_BREAK = "\r\n";

/// A line of text after its indentation.
struct Line {
    int tabs;
    int spaces;
    const char* text;
};

/// Every line is preceded by a line break.
std::string Lines(std::initializer_list<Line> lines) {
    std::string text;
    for (const Line& line : lines) {
        // Tabs come before spaces, so {3, 8, "}"} gives a line break, three tabs, eight spaces and
        // the brace.
        text += LINE_BREAK + std::string(line.tabs, '\t') + std::string(line.spaces, ' ') + line.text;
    }
    return text;
}

// ZTest Always lets the clear reach every pixel it covers, whatever depth is already stored there.
std::string ClearTemplate() {
    return Lines({
        {0, 16, "Shader '<name>' {"},
        {3, 8, "SubShader {"},
        {3, 12, "Tags {'Queue'='Geometry' 'IgnoreProjector'='True' 'RenderType'='Opaque'}"},
        {0, 24, "Pass {"},
        {0, 28, "Lighting Off <depth> Cull Off ZTest Always"},
        {3, 16, "<colorMask>"},
        {0, 28, "<bind>"},
        {3, 16, "<stencil>"},
        {0, 24, "}"},
        {3, 8, "}"},
        {3, 4, "}"},
    });
}

// Blend Zero One leaves the colors on the target untouched, so only the stencil changes. The alpha
// test drops texels below 0.01, which gives the clip the outline of the picture rather than of its
// rectangle.
std::string ClipTemplate() {
    return Lines({
        {0, 16, "Shader '<name>' {"},
        {3, 8, "Properties {"},
        {3, 12, "_MainTex ('Base (RGB)', 2D)  = 'white' {}"},
        {3, 8, "}"},
        {3, 8, "SubShader {"},
        {3, 12, "Tags {'Queue'='Transparent' 'IgnoreProjector'='True' 'RenderType'='Transparent'}"},
        {0, 24, "Pass {"},
        {0, 28, "Lighting Off ZWrite Off Cull Off"},
        {0, 28, "Blend Zero One"},
        {0, 28, "AlphaTest GEqual 0.01"},
        {0, 28, "Stencil { Ref <stencil> Comp always Pass replace }"},
        {0, 28, "<tex>"},
        {0, 24, "}"},
        {3, 8, "}"},
        {3, 4, "}"},
    });
}

std::string GeneralTemplate() {
    return Lines({
        {0, 16, "Shader '<name>' {"},
        {3, 8, "Properties {"},
        {3, 12, "_MainTex ('Base (RGB)', 2D)  = 'white' {}"},
        {0, 24, "<prop_color>"},
        {0, 24, "<prop_blend>"},
        {3, 8, "}"},
        {3, 8, "SubShader {"},
        {3, 12, "Tags {'Queue'='<tag_queue>' 'IgnoreProjector'='True' 'RenderType'='<tag_render>'}"},
        {0, 24, "Pass {"},
        {0, 28, "Lighting Off <depth> Cull Off"},
        {0, 28, "<alpha>"},
        {0, 28, "<blend>"},
        {0, 28, "<clip>"},
        {0, 28, "<bind>"},
        {0, 28, "<tex>"},
        {0, 24, "}"},
        {3, 8, "}"},
        {3, 4, "}"},
    });
}

// A clear samples no texture, so no texture coordinates are bound.
std::string TwoChannelBinding() {
    return Lines({
        {0, 16, "BindChannels {"},
        {0, 20, "Bind 'vertex', vertex"},
        {0, 20, "Bind 'color', color"},
        {0, 16, "}"},
    });
}

std::string ThreeChannelBinding() {
    return Lines({
        {0, 20, "BindChannels {"},
        {0, 24, "Bind 'vertex', vertex"},
        {0, 24, "Bind 'texcoord', texcoord"},
        {0, 24, "Bind 'color', color"},
        {0, 20, "}"},
    });
}

std::string BlendColorProperties() {
    return Lines({
        {0, 24, "_BlendColor ('BlendColor', Color) = (1,1,1,1)"},
        {0, 24, "_BlendAlpha ('BlendAlpha', Range(0,1)) = 1"},
        {0, 24, ""},
    });
}

// The stages build on each other through "previous", so their order matters. The first fills the
// picture's alpha shape with the blend color, the second mixes that with the texture by
// _BlendAlpha, and the third multiplies by the vertex color. At _BlendAlpha 0 the result is the
// texture times the vertex color, as in an ordinary draw.
std::string BlendColorStages() {
    return Lines({
        {0, 24, "SetTexture [_MainTex] {"},
        {0, 28, "ConstantColor [_BlendColor]"},
        {0, 28, "combine constant * texture alpha"},
        {0, 24, "}"},
        {0, 0, ""},
        {0, 24, "SetTexture [_MainTex] {"},
        {0, 28, "ConstantColor (1,1,1,[_BlendAlpha])"},
        {0, 28, "combine previous lerp(constant) texture"},
        {0, 24, "}"},
        {0, 0, ""},
        {0, 24, "SetTexture [_MainTex] {"},
        {0, 28, "combine previous * primary"},
        {0, 24, "}"},
        {0, 24, ""},
    });
}

// Leaves out "primary", so vertex colors have no effect. That suits a clip, which writes no color,
// and draws whose colors are all white.
constexpr const char* PLAIN_TEXTURE_STAGE = "SetTexture [_MainTex] { combine texture }";

/// Fills in the template that a set of name bits calls for.
class CodeWriter {
public:
    explicit CodeWriter(int bits) : bits_(bits) {}

    String Write() {
        if (Has(SB::NAMEBIT_CLEAR)) {
            WriteClear();
        } else if (Has(SB::NAMEBIT_SETCLIP)) {
            WriteClip();
        } else {
            WriteGeneral();
        }
        // Filled after the template's own places: no name or inserted text holds a place, so the text is the same.
        Fill("<name>", SB::GetName(bits_).Utf8());
        // Replaces every single quote in the text, so neither a name nor an inserted part may need
        // one of its own.
        return code_.Replace(u'\'', u'"');
    }

private:
    bool Has(int bit) const { return (bits_ & bit) != 0; }
    /// Queues and alpha tests do not apply in the GUI pass.
    bool HasBatched(int bit) const { return Has(bit) && !Has(SB::NAMEBIT_GUI); }

    void Fill(const String& placeholder, std::string_view text) {
        // Text from Lines starts with a line break, but the place already sits on an indented
        // line, so leading breaks are cut. Empty text, or text of breaks alone, becomes empty,
        // since the min turns "not found" into the full length.
        text.remove_prefix(std::min(text.find_first_not_of(LINE_BREAK), text.size()));
        code_ = code_.Replace(placeholder, text);
    }

    void WriteClear() {
        code_ = ClearTemplate();
        // Without the color bit, ColorMask 0 keeps a depth or stencil clear from painting over the
        // picture.
        Fill("<colorMask>", Has(SB::NAMEBIT_CLEAR_COLOR) ? "" : "ColorMask 0");
        Fill("<stencil>", Has(SB::NAMEBIT_CLEAR_STENCIL) ? "Stencil { Ref 0 Comp always Pass replace }" : "");
        Fill("<depth>", Has(SB::NAMEBIT_CLEAR_DEPTH) ? "ZWrite On" : "ZWrite Off");
        Fill("<bind>", TwoChannelBinding());
    }

    void WriteClip() {
        code_ = ClipTemplate();
        // Ordinary draws under a clip pass where the stencil is not 0. A clip writes 1 and so
        // opens its area to drawing, while a mask writes 0 and closes it.
        Fill("<stencil>", Has(SB::NAMEBIT_MASKMODE) ? "0" : "1");
        Fill("<tex>", Has(SB::NAMEBIT_TEXTURE) ? PLAIN_TEXTURE_STAGE : "");
    }

    void WriteGeneral() {
        code_ = GeneralTemplate();
        Fill("<prop_blend>", Has(SB::NAMEBIT_TEXTURE) && Has(SB::NAMEBIT_BLEND) ? BlendColorProperties() : "");
        // This place is always emptied; the blank line left behind is dropped when the export
        // reindents the text.
        Fill("<prop_color>", "");
        FillQueue();
        Fill("<alpha>", AlphaTest());
        Fill("<blend>", Blend());
        Fill("<clip>", Has(SB::NAMEBIT_USECLIP) ? "Stencil { Ref 0 Comp NotEqual }" : "");
        // The stage used for unticolored draws does not read the vertex color, so the explicit
        // binding is left out.
        Fill("<bind>", Has(SB::NAMEBIT_UNTICOLOR) ? "" : ThreeChannelBinding());
        Fill("<tex>", TextureStages());
    }

    void FillQueue() {
        const auto fill = [this](const std::string& queue, const char* renderType, bool writesDepth) {
            // Mirrors the lead in RenderQueueOf: transparent with index 2 gives "Transparent-1",
            // one step ahead of the plain transparent queue.
            Fill("<tag_queue>", HasBatched(SB::NAMEBIT_INDEX2) ? queue + "-1" : queue);
            Fill("<tag_render>", renderType);
            Fill("<depth>", writesDepth ? "ZWrite On" : "ZWrite Off");
        };
        if (HasBatched(SB::NAMEBIT_TRANSPARENT)) {
            fill("Transparent", "Transparent", false);
        } else if (HasBatched(SB::NAMEBIT_ALPHATEST)) {
            fill("AlphaTest", "TransparentCutout", true);
        } else {
            // GUI draws always land here, because HasBatched hides their queue bits, and they do
            // not write depth.
            fill("Geometry", "Opaque", !Has(SB::NAMEBIT_GUI));
        }
    }

    // The pass bits are tested first, as the first pass normally carries the alpha-test bit too.
    // The two passes split the picture at 0.99: a texel of alpha 1 is drawn only by the first and
    // one of 0.5 only by the second, so none is drawn twice.
    const char* AlphaTest() const {
        if (HasBatched(SB::NAMEBIT_OPATRANS1)) return "AlphaTest Greater 0.99";
        if (HasBatched(SB::NAMEBIT_OPATRANS2)) return "AlphaTest LEqual  0.99";
        return HasBatched(SB::NAMEBIT_ALPHATEST) && !Has(SB::NAMEBIT_TRANSPARENT) ? "AlphaTest GEqual 0.01" : "";
    }

    const char* Blend() const {
        constexpr const char* OVER = "Blend SrcAlpha OneMinusSrcAlpha, One OneMinusSrcAlpha";
        // The mask is true if either operator bit is set. Without an operator, only the opaque bit
        // turns blending off, so a shape still blends by its alpha.
        if (!Has(SB::NAMEBIT_ADD | SB::NAMEBIT_SUB)) return Has(SB::NAMEBIT_OPAQUE) ? "Blend Off" : OVER;

        const bool adds = Has(SB::NAMEBIT_ADD);
        // An add whose ratios sum to 255 is an ordinary alpha blend, hence OVER. RevSub takes the
        // source away from the target.
        if (Has(SB::NAMEBIT_INDEX0)) return adds ? OVER : "Blend SrcAlpha One, One OneMinusSrcAlpha BlendOp RevSub";
        if (Has(SB::NAMEBIT_INDEX1)) return adds ? "Blend SrcAlpha One" : "Blend SrcAlpha One BlendOp RevSub";
        // Index 2 adds no source color and only darkens the target by the source's alpha.
        return Has(SB::NAMEBIT_INDEX2) ? "Blend Zero OneMinusSrcAlpha, One OneMinusSrcAlpha" : "";
    }

    std::string TextureStages() const {
        if (!Has(SB::NAMEBIT_TEXTURE)) return "";
        if (Has(SB::NAMEBIT_BLEND)) return BlendColorStages();
        return Has(SB::NAMEBIT_UNTICOLOR) ? PLAIN_TEXTURE_STAGE : "SetTexture [_MainTex] { combine texture * primary }";
    }

    int bits_;
    // Holds the template with its open places until Write has filled them.
    String code_;
};

}  // namespace

String ShaderBuilder::GetCode(int nameId) {
    return CodeWriter(nameId).Write();
}

}  // namespace quorvel
