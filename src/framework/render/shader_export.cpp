// The developer export, which writes the text of every shader that drawing can ask for.

#include <algorithm>

#include "framework/io/storage.h"
#include "framework/render/shader_builder.h"

namespace quorvel {
namespace {

using SB = ShaderBuilder;
using Node = ShaderBuilder::Node;

// Writes one file for each combination of bits in a tree of flags. AddClears and AddDraws grow the
// tree under a root that adds no bits, and OutputShaders walks it, joining one flag per level and
// writing at the leaves. The three equal levels for clears give 27 paths but only seven different
// sets, as a repeated flag changes nothing; the repeats produce the same file again.
void AddClears(Node& root) {
    const std::vector clears{SB::NAMEBIT_CLEAR_COLOR, SB::NAMEBIT_CLEAR_DEPTH, SB::NAMEBIT_CLEAR_STENCIL};
    root.Add(clears)->Add(clears)->Add(clears);
}

void AddDraws(Node& root, bool gui) {
    const Ref<Node> source = root.Add(std::vector{gui ? SB::NAMEBIT_GUI : 0})->Add({0, SB::NAMEBIT_TEXTURE});
    // Clips form a branch of their own, without shading, operator or queue bits, just as GetNameId
    // returns them.
    source->Add(std::vector{SB::NAMEBIT_SETCLIP})->Add({0, SB::NAMEBIT_MASKMODE});

    const Ref<Node> shading = source->Add({0, SB::NAMEBIT_USECLIP})->Add({0, SB::NAMEBIT_BLEND, SB::NAMEBIT_UNTICOLOR});
    const Ref<Node> withOperator = shading->Add({SB::NAMEBIT_ADD, SB::NAMEBIT_SUB})
                                       ->Add({SB::NAMEBIT_INDEX0, SB::NAMEBIT_INDEX1, SB::NAMEBIT_INDEX2});
    const Ref<Node> plain = shading->Add({SB::NAMEBIT_OPAQUE, 0});
    // GUI names carry no queue or pass bits, so the tree ends here for them.
    if (gui) return;

    const std::vector queues{0, SB::NAMEBIT_TRANSPARENT, SB::NAMEBIT_ALPHATEST};
    const std::vector passes{0, SB::NAMEBIT_OPATRANS1, SB::NAMEBIT_OPATRANS2};
    withOperator->Add(queues)->Add(passes);
    plain->Add(queues)->Add(queues)->Add(passes);
}

/// Drops blank lines and indents the others by one tab for each open brace.
std::string Reindent(const String& code) {
    std::string text;
    int depth = 0;
    for (const String& rawLine : code.Replace("\t", "    ").Split(u'\n')) {
        const std::string line = rawLine.Trim().Utf8();
        if (line.empty()) continue;
        if (!text.empty()) text += '\n';
        // A line that opens with a closing brace belongs to the level outside its block.
        const int indent = line.starts_with('}') ? depth - 1 : depth;
        text += std::string(std::max(indent, 0), '\t') + line;
        // Counts the net braces: "Pass {" adds one level, while a stage written on one line adds
        // none.
        depth += static_cast<int>(std::ranges::count(line, '{') - std::ranges::count(line, '}'));
    }
    return text;
}

void WriteShaderFile(int bits) {
    // Slashes in the name become parts of the path, as in "shader/Quorvel/Texture-Opaque.shader".
    const String path = "shader/" + SB::GetName(bits) + ".shader";
    Storage::Write(Storage::MEDIA_DATAFOLDER, false, path, Bytes::From(Reindent(SB::GetCode(bits))));
}

}  // namespace

// With no flag at all, the loop in OutputShaders would skip the node and everything below it.
Node::Node(std::vector<int> flags) : Flags(flags.empty() ? std::vector{0} : std::move(flags)) {}

Ref<Node> Node::New(std::vector<int> flags) {
    return Make<Node>(std::move(flags));
}

Ref<Node> Node::New(const Node& copy) {
    const Ref<Node> node = New(copy.Flags);
    node->Parent = copy.Parent;
    // Copying the children through Add makes the new node their parent; sharing them would leave
    // them pointing at the original.
    return node->Add(copy.Nodes);
}

Ref<Node> Node::Add(std::vector<int> flags) {
    return Add(Node(std::move(flags)));
}

Ref<Node> Node::Add(const Node& node) {
    const Ref<Node> child = New(node);
    // Replaces the parent that New copied from the original.
    child->Parent = Self(this);
    Nodes.push_back(child);
    return child;
}

Ref<Node> Node::Add(std::span<const Ref<Node>> nodes) {
    // The span may view this node's own list, which the next line empties; the copied references
    // keep the nodes alive.
    const std::vector<Ref<Node>> originals(nodes.begin(), nodes.end());
    Nodes.clear();
    for (const Ref<Node>& node : originals) {
        Add(*node);
    }
    return Self(this);
}

Ref<Node> Node::Top() {
    return Parent ? Parent->Top() : Self(this);
}

void ShaderBuilder::OutputShaders() {
    const Ref<Node> root = Node::New(std::vector<int>());
    AddClears(*root);
    AddDraws(*root, true);
    AddDraws(*root, false);
    OutputShaders(*root, 0);
}

// `flag` holds the bits joined on the way down. With GUI so far and a node of {0, TEXTURE}, the
// children are visited once with GUI and once with GUI and TEXTURE.
void ShaderBuilder::OutputShaders(const Node& node, int flag) {
    for (const int own : node.Flags) {
        if (node.Nodes.empty()) WriteShaderFile(flag | own);
        for (const Ref<Node>& child : node.Nodes) {
            OutputShaders(*child, flag | own);
        }
    }
}

}  // namespace quorvel
