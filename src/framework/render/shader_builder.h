// Turns the state of a drawing context into name bits, and name bits into a shader's name and source text.
#pragma once

#include <span>
#include <vector>

#include "framework/render/shader_manager.h"
#include "host/draw_types.h"
#include "host/state_bits.h"
#include "runtime/runtime.h"

namespace quorvel {

class Graphics;
class Image;

class ShaderBuilder {
public:
    static constexpr int NAMEBIT_GUI = host::STATE_GUI;
    static constexpr int NAMEBIT_SETCLIP = host::STATE_SETCLIP;
    static constexpr int NAMEBIT_USECLIP = host::STATE_USECLIP;
    static constexpr int NAMEBIT_MASKMODE = host::STATE_MASKMODE;
    static constexpr int NAMEBIT_TEXTURE = host::STATE_TEXTURE;
    static constexpr int NAMEBIT_BLEND = host::STATE_BLEND;
    static constexpr int NAMEBIT_ADD = host::STATE_ADD;
    static constexpr int NAMEBIT_SUB = host::STATE_SUB;
    static constexpr int NAMEBIT_OPAQUE = host::STATE_OPAQUE;
    static constexpr int NAMEBIT_TRANSPARENT = host::STATE_TRANSPARENT;
    static constexpr int NAMEBIT_ALPHATEST = host::STATE_ALPHATEST;
    static constexpr int NAMEBIT_OPATRANS1 = host::STATE_OPATRANS1;
    static constexpr int NAMEBIT_OPATRANS2 = host::STATE_OPATRANS2;
    static constexpr int NAMEBIT_INDEX0 = host::STATE_INDEX0;
    static constexpr int NAMEBIT_INDEX1 = host::STATE_INDEX1;
    static constexpr int NAMEBIT_INDEX2 = host::STATE_INDEX2;
    static constexpr int NAMEBIT_UNTICOLOR = host::STATE_UNTICOLOR;
    static constexpr int NAMEBIT_CLEAR_COLOR = host::STATE_CLEAR_COLOR;
    static constexpr int NAMEBIT_CLEAR_DEPTH = host::STATE_CLEAR_DEPTH;
    static constexpr int NAMEBIT_CLEAR_STENCIL = host::STATE_CLEAR_STENCIL;
    static constexpr int NAMEBIT_CLEAR = host::STATE_CLEAR;

    /// A node of the export's tree: each path from the root to a leaf takes one flag of every node on it.
    class Node : public Object {
    public:
        /// No flags stand for the single flag 0.
        explicit Node(std::vector<int> flags);

        static Ref<Node> New(std::vector<int> flags);
        /// A deep copy with the same parent.
        static Ref<Node> New(const Node& copy);

        /// Appends a child and returns it.
        Ref<Node> Add(std::vector<int> flags);
        /// Appends a deep copy of the node and returns the copy.
        Ref<Node> Add(const Node& node);
        /// Replaces the children by deep copies of the nodes and returns this node.
        Ref<Node> Add(std::span<const Ref<Node>> nodes);
        Ref<Node> Top();
        Ref<Node> Clone() const { return New(*this); }

        Weak<Node> Parent;
        std::vector<int> Flags;
        std::vector<Ref<Node>> Nodes;
    };

    /// Reads the state of a draw. `img` is null for a shape; `order` is the pass of an opaque-then-translucent picture.
    void Init(Graphics& g, const Ref<Image>& img, std::span<const host::Color> colors, float alpha, bool clipRegion,
              int order, bool depth, bool color, bool stencil);
    void Init(Graphics& g, const Ref<Image>& img, float alpha, bool clipRegion, int order, bool depth, bool color,
              bool stencil);

    int GetNameId() const;
    String GetName() const { return GetName(GetNameId()); }
    static String GetName(int nameBits);
    String GetCode() const { return GetCode(GetNameId()); }
    static String GetCode(int nameId);
    Ref<Shader> ToShader() const;

    bool Equals(const Shader& shader) const;
    bool Equals(const String& name) const;
    bool Equals(const ShaderBuilder& other) const { return this == &other; }
    int GetHashCode() const;

    /// For developers: writes the text of every shader that drawing can ask for under "shader/" in the data folder.
    static void OutputShaders();
    static void OutputShaders(const Node& node, int flag);

    bool setClip = false;
    bool useClip = false;
    bool maskMode = false;
    bool useTexture = false;
    bool useBlendColor = false;
    int renderOperator = 0;
    int renderSrcAlpha = 0;
    int renderDstAlpha = 0;
    bool isGUI = false;
    /// One of the picture's alpha types, or -1 for a shape.
    int alphaType = 0;
    /// 1 or 2 for the two passes of a picture drawn opaque-then-translucent, else -1.
    int opaTransOrder = 0;
    bool untiColor = false;
    bool clearDepth = false;
    bool clearColor = false;
    bool clearStencil = false;

private:
    void ChooseAlphaType(const Ref<Image>& img, float alpha);
    int GetOperatorBits() const;
    int GetQueueBits() const;
};

}  // namespace quorvel
