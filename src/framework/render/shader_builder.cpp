// From the drawing state to name bits, and from name bits to the shader's name and queue.

#include "framework/render/shader_builder.h"

#include <algorithm>

#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/render/graphics.h"
#include "framework/render/image.h"

namespace quorvel {
namespace {

using SB = ShaderBuilder;

// Boils the state of one draw down to a set of bits, then works out the shader's name and queue
// from them. Init copies what matters from the Graphics and its arguments into the fields and has
// to run first, since GetNameId reads those fields alone. A clear outranks a clip and a clip
// outranks an ordinary draw, in the bits and in the queue. Names and queues depend on nothing but
// the bits, so the same bits give the same name whether they come from a draw or from the export.
constexpr int FULL_RATIO = 255;
constexpr float INVISIBLE_BELOW = 0.01f;
constexpr float OPAQUE_FROM = 0.99f;
constexpr int OPAQUE_PASS = 1;
constexpr int TRANSLUCENT_PASS = 2;

constexpr int BitIf(bool condition, int bit) {
    return condition ? bit : 0;
}

// An empty span counts as white, which is what the Init overload without colors relies on. The
// colors' own alpha is not looked at.
bool AllWhite(std::span<const host::Color> colors) {
    return std::ranges::none_of(colors, [](const host::Color& c) { return c.r < 1.0f || c.g < 1.0f || c.b < 1.0f; });
}

// The order of the appends fixes the name. A texture with the opaque bit gives
// "Quorvel/Texture-Opaque"; a texture with the add, index 0 and transparent bits gives
// "Quorvel/Texture-Add0-Trans".
std::string ComposeName(int bits) {
    std::string name = "Quorvel/";
    const auto has = [bits](int bit) { return (bits & bit) != 0; };
    const auto append = [&](int bit, const char* word) { name += has(bit) ? word : ""; };

    if (has(SB::NAMEBIT_CLEAR)) {
        name += "Clear/";
        append(SB::NAMEBIT_CLEAR_COLOR, "Color");
        append(SB::NAMEBIT_CLEAR_DEPTH, "Depth");
        append(SB::NAMEBIT_CLEAR_STENCIL, "Stencil");
        return name;
    }
    append(SB::NAMEBIT_GUI, "GUI/");
    append(SB::NAMEBIT_SETCLIP, has(SB::NAMEBIT_MASKMODE) ? "Mask/" : "Clip/");
    append(SB::NAMEBIT_UNTICOLOR, "Unc/");
    append(SB::NAMEBIT_USECLIP, "Clipped");
    name += has(SB::NAMEBIT_TEXTURE) ? "Texture" : "Shape";
    append(SB::NAMEBIT_BLEND, "Blend");
    append(SB::NAMEBIT_ADD, "-Add");
    append(SB::NAMEBIT_SUB, "-Sub");
    append(SB::NAMEBIT_INDEX0, "0");
    append(SB::NAMEBIT_INDEX1, "1");
    append(SB::NAMEBIT_INDEX2, "2");
    append(SB::NAMEBIT_OPAQUE, "-Opaque");
    append(SB::NAMEBIT_TRANSPARENT, "-Trans");
    append(SB::NAMEBIT_ALPHATEST, "-Alpha");
    append(SB::NAMEBIT_OPATRANS1, "OT1");
    append(SB::NAMEBIT_OPATRANS2, "OT2");
    return name;
}

/// The queue that the source text of these bits names.
int RenderQueueOf(int bits) {
    const auto has = [bits](int bit) { return (bits & bit) != 0; };
    // These tests follow the same order as the templates in CodeWriter, whose queue tags have to
    // agree with the numbers returned here.
    if (has(SB::NAMEBIT_CLEAR)) return Shader::QUEUE_GEOMETRY;
    if (has(SB::NAMEBIT_SETCLIP)) return Shader::QUEUE_TRANSPARENT;
    if (has(SB::NAMEBIT_GUI)) return Shader::QUEUE_GEOMETRY;

    // A darkening pass has to come before the pass that adds the picture.
    const int lead = has(SB::NAMEBIT_INDEX2) ? 1 : 0;
    if (has(SB::NAMEBIT_TRANSPARENT)) return Shader::QUEUE_TRANSPARENT - lead;
    return (has(SB::NAMEBIT_ALPHATEST) ? Shader::QUEUE_ALPHATEST : Shader::QUEUE_GEOMETRY) - lead;
}

}  // namespace

void ShaderBuilder::Init(Graphics& g, const Ref<Image>& img, std::span<const host::Color> colors, float alpha,
                         bool clipRegion, int order, bool depth, bool color, bool stencil) {
    useTexture = img != nullptr;
    renderOperator = g.renderOperator_;
    renderSrcAlpha = g.renderSrcRatio_;
    renderDstAlpha = g.renderDstRatio_;
    isGUI = g.IsRenderGUIMode();

    // A full add over nothing is a plain draw.
    if (renderOperator == Graphics::OP_ADD && renderSrcAlpha >= FULL_RATIO && renderDstAlpha == 0) {
        // This comes before plainDraw and ChooseAlphaType read the operator; otherwise such a draw
        // would be forced to the transparent type and could not skip its colors.
        renderOperator = Graphics::OP_REPL;
    }

    setClip = clipRegion || g.setFigureClip_;
    useClip = g.clipEnable_;
    // Only a figure clip can be a mask; a clip asked for through clipRegion alone leaves this
    // false.
    maskMode = g.setFigureClip_ && g.isFigureClipMask_;
    useBlendColor = !setClip && g.blendMode_ == Graphics::BLEND_COLOR;
    const bool plainDraw =
        renderOperator == Graphics::OP_REPL && renderSrcAlpha >= FULL_RATIO && g.blendMode_ == Graphics::BLEND_NONE;
    // True when multiplying by the vertex colors would leave the picture as it is, so the shader
    // can ignore them.
    untiColor = !setClip && useTexture && plainDraw && alpha >= OPAQUE_FROM && AllWhite(colors);

    clearDepth = depth;
    clearColor = color;
    clearStencil = stencil;
    opaTransOrder = order;
    // Has to stay last: it reads renderOperator, after the change above, and opaTransOrder.
    ChooseAlphaType(img, alpha);
}

void ShaderBuilder::Init(Graphics& g, const Ref<Image>& img, float alpha, bool clipRegion, int order, bool depth,
                         bool color, bool stencil) {
    Init(g, img, {}, alpha, clipRegion, order, depth, color, stencil);
}

// Later rules override earlier ones: the picture's own type, then the pass, then the operator,
// then the alpha. The first pass at alpha 0.5 therefore ends up transparent, though GetQueueBits
// still marks it as the first pass.
void ShaderBuilder::ChooseAlphaType(const Ref<Image>& img, float alpha) {
    alphaType = img ? img->GetAlphaType() : Image::ALPHATYPE_UNKNOWN;
    if (opaTransOrder == OPAQUE_PASS) alphaType = Image::ALPHATYPE_ALPHATEST;
    if (opaTransOrder == TRANSLUCENT_PASS || renderOperator != Graphics::OP_REPL) {
        alphaType = Image::ALPHATYPE_TRANSPARENT;
    }
    // An opaque type would turn blending off and paint a picture that should not be seen, so it
    // becomes alpha-tested. The other types stay as they are.
    if (alpha < INVISIBLE_BELOW) {
        if (alphaType == Image::ALPHATYPE_OPAQUE) alphaType = Image::ALPHATYPE_ALPHATEST;
    } else if (alpha <= OPAQUE_FROM) {
        alphaType = Image::ALPHATYPE_TRANSPARENT;
    }
}

int ShaderBuilder::GetNameId() const {
    const int clears = BitIf(clearDepth, NAMEBIT_CLEAR_DEPTH) | BitIf(clearColor, NAMEBIT_CLEAR_COLOR) |
                       BitIf(clearStencil, NAMEBIT_CLEAR_STENCIL);
    // A clear carries no other bits, not even the GUI one, so the rest of the state cannot split
    // it into more shaders.
    if (clears != 0) return clears;

    const int source = BitIf(isGUI, NAMEBIT_GUI) | BitIf(useTexture, NAMEBIT_TEXTURE);
    if (setClip) return source | NAMEBIT_SETCLIP | BitIf(maskMode, NAMEBIT_MASKMODE);

    const int shading =
        BitIf(useClip, NAMEBIT_USECLIP) | BitIf(useBlendColor, NAMEBIT_BLEND) | BitIf(untiColor, NAMEBIT_UNTICOLOR);
    // Queue bits are left out in GUI mode, so GUI draws that differ only in pass or in transparent
    // against alpha-tested share a shader.
    return source | shading | GetOperatorBits() | BitIf(!isGUI, GetQueueBits());
}

// Ratios that add up to 255 are tested first. For an add, 128 and 127 give index 0, 128 and 255
// give index 1, and 128 and 100 give index 2. The opaque bit is given only when the operator is
// neither add nor subtract.
int ShaderBuilder::GetOperatorBits() const {
    const bool crossFades = renderSrcAlpha + renderDstAlpha == FULL_RATIO;
    const auto variant = [&](bool keepsTarget) {
        if (crossFades) return NAMEBIT_INDEX0;
        return keepsTarget ? NAMEBIT_INDEX1 : NAMEBIT_INDEX2;
    };
    if (renderOperator == Graphics::OP_SUB) return NAMEBIT_SUB | variant(renderSrcAlpha >= 1);
    if (renderOperator == Graphics::OP_ADD) return NAMEBIT_ADD | variant(renderDstAlpha == FULL_RATIO);
    return BitIf(alphaType == Image::ALPHATYPE_OPAQUE, NAMEBIT_OPAQUE);
}

int ShaderBuilder::GetQueueBits() const {
    return BitIf(alphaType == Image::ALPHATYPE_TRANSPARENT, NAMEBIT_TRANSPARENT) |
           BitIf(alphaType == Image::ALPHATYPE_ALPHATEST, NAMEBIT_ALPHATEST) |
           BitIf(opaTransOrder == OPAQUE_PASS, NAMEBIT_OPATRANS1) |
           BitIf(opaTransOrder == TRANSLUCENT_PASS, NAMEBIT_OPATRANS2);
}

String ShaderBuilder::GetName(int nameBits) {
    static std::unordered_map<int, String> nameCache_;
    String& name = nameCache_[nameBits];
    // A null entry is one that operator[] has just inserted, so each name is composed once and
    // later calls reuse it.
    if (name.IsNull()) name = ComposeName(nameBits);
    return name;
}

/// The host draws with one program whose blend, depth and stencil state it takes from these bits, so the source text
/// is not compiled: the shader is named by the text's name and keeps the bits and the queue that the text names.
Ref<Shader> ShaderBuilder::ToShader() const {
    // Name, stored bits and queue all come from this one value, so they cannot disagree.
    const int bits = GetNameId();
    if (Config::PRINT) Log::Info("ｼｪｰﾀﾞｰのﾗﾝﾀｲﾑ生成:" + GetName(bits));
    return Make<Shader>(GetName(bits), bits, RenderQueueOf(bits));
}

bool ShaderBuilder::Equals(const Shader& shader) const {
    return GetName() == shader.GetName();
}

bool ShaderBuilder::Equals(const String& name) const {
    return GetName() == name;
}

// Hashes the name because Equals compares names; equal names must give equal hashes.
int ShaderBuilder::GetHashCode() const {
    return GetName().HashCode();
}

}  // namespace quorvel
