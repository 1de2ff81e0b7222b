#include "framework/io/compressor.h"

#include <array>
#include <limits>
#include <vector>

#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/io/encode_util.h"
#include "runtime/clock.h"

namespace quorvel::Compressor {
namespace {

constexpr int BYTE_VALUES = 256;

/// The bit count in front of the bits.
constexpr int HEADER_SIZE = 4;

/// No tree of 256 leaves is deeper.
constexpr int MAX_TREE_DEPTH = BYTE_VALUES - 1;

constexpr int NO_NODE = -1;

/// Children are indexes into the tree's node list.
struct Node {
    int left = NO_NODE;
    int right = NO_NODE;
    int64_t weight = 0;
    uint8_t value = 0;

    bool IsLeaf() const { return left == NO_NODE; }
};

/// Children come before their parent, so the root is the last node.
using Tree = std::vector<Node>;

int Append(Tree& tree, const Node& node) {
    tree.push_back(node);
    return static_cast<int>(tree.size()) - 1;
}

/// The path to a leaf, first step in the lowest bit. No array is long enough to need a code of 64 bits.
struct Code {
    uint64_t bits = 0;
    int length = 0;
};

using CodeTable = std::array<Code, BYTE_VALUES>;

class BitWriter {
public:
    /// The lowest bit goes first.
    void Write(uint64_t bits, int count) {
        for (int i = 0; i < count; i++, position_++) {
            if (position_ % 8 == 0) bytes_.push_back(0);
            bytes_.back() |= static_cast<uint8_t>((bits >> i & 1) << position_ % 8);
        }
    }

    Bytes ToStream() const {
        if (position_ > std::numeric_limits<int>::max()) throw OverflowException("Too much data to compress");
        return EncodeUtil::IntToByteAry(static_cast<int>(position_), Bytes::From(bytes_), true);
    }

private:
    std::vector<uint8_t> bytes_ = std::vector<uint8_t>(HEADER_SIZE);
    int64_t position_ = 0;
};

class BitReader {
public:
    explicit BitReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    int64_t Position() const { return static_cast<int64_t>(position_); }

    bool ReadBit() {
        if (position_ / 8 >= bytes_.size()) throw EndOfStreamException();
        const bool bit = (bytes_[position_ / 8] >> position_ % 8 & 1) != 0;
        position_++;
        return bit;
    }

    uint8_t ReadByte() {
        int value = 0;
        for (int i = 0; i < 8; i++) {
            if (ReadBit()) value |= 1 << i;
        }
        return static_cast<uint8_t>(value);
    }

private:
    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
};

/// Removes the lightest node from the list and returns it. Of equal ones the last wins, which fixes the stream's bytes.
int TakeLightest(std::vector<int>& open, const Tree& tree) {
    const auto isLighter = [&tree](int a, int b) { return At(tree, a).weight < At(tree, b).weight; };
    const int lightest = *std::min_element(open.rbegin(), open.rend(), isLighter);
    std::erase(open, lightest);
    return lightest;
}

Tree BuildTree(const Bytes& data) {
    std::array<int, BYTE_VALUES> counts{};
    for (const uint8_t byte : data) {
        counts[byte]++;
    }

    Tree tree;
    std::vector<int> open;
    for (int value = 0; value < BYTE_VALUES; value++) {
        const int count = At(counts, value);
        if (count > 0) open.push_back(Append(tree, {.weight = count, .value = static_cast<uint8_t>(value)}));
    }

    // A lone leaf would have a code of no bits, so it hangs on both sides of a root.
    if (open.size() == 1) Append(tree, {.left = open.front(), .right = open.front()});
    while (open.size() > 1) {
        const int right = TakeLightest(open, tree);
        const int left = TakeLightest(open, tree);
        open.push_back(Append(tree, {left, right, At(tree, left).weight + At(tree, right).weight}));
    }
    return tree;
}

/// Writes the subtree in pre-order, and notes the code of each leaf when it first meets it.
void WriteTree(BitWriter& writer, const Tree& tree, const Node& node, Code path, CodeTable& codes) {
    if (node.IsLeaf()) {
        writer.Write(1, 1);
        writer.Write(node.value, 8);
        if (codes[node.value].length == 0) codes[node.value] = path;
        return;
    }
    writer.Write(0, 1);
    WriteTree(writer, tree, At(tree, node.left), {path.bits, path.length + 1}, codes);
    writer.Write(0, 1);
    WriteTree(writer, tree, At(tree, node.right), {path.bits | uint64_t{1} << path.length, path.length + 1}, codes);
}

int ReadTree(BitReader& reader, Tree& tree, int depth) {
    if (depth > MAX_TREE_DEPTH) throw FormatException("The code tree is too deep");
    Node node;
    if (reader.ReadBit()) {
        node.value = reader.ReadByte();
    } else {
        node.left = ReadTree(reader, tree, depth + 1);
        const bool hasRight = !reader.ReadBit();
        if (hasRight) node.right = ReadTree(reader, tree, depth + 1);
    }
    return Append(tree, node);
}

uint8_t ReadCode(BitReader& reader, const Tree& tree) {
    const Node* node = &tree.back();
    while (!node->IsLeaf()) {
        const int child = reader.ReadBit() ? node->right : node->left;
        if (child == NO_NODE) throw FormatException("A code leads out of the tree");
        node = &At(tree, child);
    }
    return node->value;
}

Bytes Decode(const Bytes& data) {
    const int bitCount = EncodeUtil::ByteAryToInt(data, true);
    BitReader reader(data.Span().subspan(HEADER_SIZE));
    Tree tree;
    ReadTree(reader, tree, 0);
    if (tree.back().IsLeaf()) throw FormatException("The code tree has no codes");
    if (bitCount < reader.Position()) throw FormatException("The bit count does not cover the code tree");

    std::vector<uint8_t> expanded;
    while (reader.Position() < bitCount) {
        expanded.push_back(ReadCode(reader, tree));
    }
    return Bytes::From(expanded);
}

void LogTime(const char* label, int64_t beginMillis) {
    if (Config::PRINT && Config::LOG_COMPRESS) Log::Info(Concat(label, Clock::SteadyMillis() - beginMillis));
}

}  // namespace

Bytes Compress(const Bytes& data) {
    if (!data || data.Length() == 0) return data;

    const int64_t treeBegin = Clock::SteadyMillis();
    const Tree tree = BuildTree(data);
    LogTime("符号化時間=", treeBegin);

    const int64_t writeBegin = Clock::SteadyMillis();
    BitWriter writer;
    CodeTable codes{};
    WriteTree(writer, tree, tree.back(), Code(), codes);
    for (const uint8_t byte : data) {
        writer.Write(codes[byte].bits, codes[byte].length);
    }
    LogTime("圧縮時間=", writeBegin);
    return writer.ToStream();
}

Bytes Expand(const Bytes& data) {
    if (!data || data.Length() == 0) return data;

    const int64_t begin = Clock::SteadyMillis();
    try {
        const Bytes expanded = Decode(data);
        LogTime("解凍時間=", begin);
        return expanded;
    } catch (const Exception&) {
        return nullptr;
    }
}

}  // namespace quorvel::Compressor
