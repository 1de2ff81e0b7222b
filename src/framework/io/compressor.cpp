#include "framework/io/compressor.h"

#include <algorithm>
#include <array>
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
constexpr int HEADER_BITS = HEADER_SIZE * 8;
constexpr int BIT_BUFFER_SIZE = 1024;

/// No tree of 256 leaves is deeper.
constexpr int MAX_TREE_DEPTH = BYTE_VALUES - 1;

/// A node of the code tree.
class Node : public Object {
public:
    Node() = default;
    Node(const Ref<Node>& parent, Ref<Node> left, Ref<Node> right, int weight, int value)
        : parent_(parent), left_(std::move(left)), right_(std::move(right)), weight_(weight), value_(value) {}

    /// Weak, so that a tree lets itself go: C++ spelling of the back link.
    Weak<Node> parent_;
    Ref<Node> left_;
    Ref<Node> right_;
    int weight_ = 0;  ///< The occurrences below the node.
    int value_ = 0;   ///< The byte of a leaf; 0 for an inner node.
};

/// What one call works on; two calls never share it.
struct Work {
    std::array<int, BYTE_VALUES> counts{};
    std::array<Ref<Node>, BYTE_VALUES> leaves;
    /// The bits of one code, leaf end first.
    std::array<uint8_t, BYTE_VALUES> code{};
    Bytes bitBuffer;
    /// An int, as the bit count is: past the int range it wraps to a negative position, whose next bit fails its
    /// index, and for which no stream can be made.
    int bitPosition = 0;
    /// Where reading stops: the bit count plus the header's bits.
    int64_t bitEnd = 0;
};

/// The positions of the lightest node and of the second lightest; of equal ones the last wins, which fixes the
/// stream's bytes.
std::pair<size_t, size_t> _getLowestNode(const std::vector<Ref<Node>>& list) {
    const auto lightestExcept = [&](size_t skipped) {
        size_t found = list.size();
        for (size_t i = 0; i < list.size(); i++) {
            if (i != skipped && (found == list.size() || list[i]->weight_ <= list[found]->weight_)) found = i;
        }
        return found;
    };
    const size_t lightest = lightestExcept(list.size());
    return {lightest, lightestExcept(lightest)};
}

/// Int addition that wraps, as the platform's does.
int WrappedAdd(int a, int b) {
    return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

void Step(Work& work) {
    work.bitPosition = WrappedAdd(work.bitPosition, 1);
}

void _setBitBuffer(Work& work, Bytes buffer) {
    work.bitBuffer = std::move(buffer);
    work.bitPosition = 0;
}

void _writeBit(Work& work, int bit) {
    if (work.bitPosition / 8 >= work.bitBuffer.Length()) {
        // Doubled as an int: past the int range the length wraps to a negative one, which the array refuses with
        // its overflow error.
        const Bytes larger(static_cast<int>(static_cast<uint32_t>(work.bitBuffer.Length()) * 2U));
        std::copy(work.bitBuffer.begin(), work.bitBuffer.end(), larger.begin());
        work.bitBuffer = larger;
    }
    if (bit != 0) {
        uint8_t& byte = work.bitBuffer[work.bitPosition / 8];
        byte |= static_cast<uint8_t>(1 << (work.bitPosition & 7));
    }
    Step(work);
}

void _writeByte(Work& work, int value) {
    for (int i = 0; i < 8; i++) {
        _writeBit(work, value >> i & 1);
    }
}

/// In pre-order.
void _writeNodeToBitBuffer(Work& work, const Node& node) {
    if (!node.left_) {
        _writeBit(work, 1);
        _writeByte(work, node.value_);
        return;
    }
    _writeBit(work, 0);
    _writeNodeToBitBuffer(work, *node.left_);
    if (node.right_) {
        _writeBit(work, 0);
        _writeNodeToBitBuffer(work, *node.right_);
    }
}

/// The bit count, then the used bytes.
Bytes _getBitBuffer(const Work& work) {
    const int used = WrappedAdd(work.bitPosition, 7) / 8;
    const Bytes stream = EncodeUtil::IntToByteAry(work.bitPosition, Bytes(WrappedAdd(HEADER_SIZE, used)), true);
    std::copy(work.bitBuffer.begin(), work.bitBuffer.begin() + used, stream.begin() + HEADER_SIZE);
    return stream;
}

bool _readBit(Work& work) {
    if (work.bitPosition / 8 >= work.bitBuffer.Length()) throw EndOfStreamException();
    const uint8_t byte = work.bitBuffer[work.bitPosition / 8];
    const bool bit = (byte >> (work.bitPosition & 7) & 1) != 0;
    Step(work);
    return bit;
}

int _readByte(Work& work) {
    int value = 0;
    for (int i = 0; i < 8; i++) {
        if (_readBit(work)) value |= 1 << i;
    }
    return value;
}

/// A tree deeper than any that 256 leaves make would only exhaust the stack.
Ref<Node> _readNodeFromBitBuffer(Work& work, const Ref<Node>& parent, int depth) {
    if (depth > MAX_TREE_DEPTH) throw FormatException("The code tree is too deep");
    const auto node = Make<Node>();
    node->parent_ = parent;
    if (_readBit(work)) {
        node->value_ = _readByte(work);
    } else {
        node->left_ = _readNodeFromBitBuffer(work, node, depth + 1);
        if (!_readBit(work)) node->right_ = _readNodeFromBitBuffer(work, node, depth + 1);
    }
    return node;
}

Ref<Node> BuildTree(Work& work, const Bytes& data) {
    for (const uint8_t byte : data) {
        work.counts[byte]++;
    }
    // The working list is a plain vector in place of the fast vector: appends and removals keep the same order.
    std::vector<Ref<Node>> list;
    for (int value = 0; value < BYTE_VALUES; value++) {
        const int count = At(work.counts, value);
        if (count == 0) continue;
        work.leaves[static_cast<size_t>(value)] = Make<Node>(nullptr, nullptr, nullptr, count, value);
        list.push_back(work.leaves[static_cast<size_t>(value)]);
    }
    if (list.size() == 1) {
        const Ref<Node>& leaf = list.front();
        const auto root = Make<Node>(nullptr, leaf, leaf, leaf->weight_ * 2, 0);
        leaf->parent_ = root;
        return root;
    }
    while (list.size() > 1) {
        const auto [lightest, second] = _getLowestNode(list);
        const Ref<Node> left = list[second];
        const Ref<Node> right = list[lightest];
        const auto parent = Make<Node>(nullptr, left, right, left->weight_ + right->weight_, 0);
        left->parent_ = parent;
        right->parent_ = parent;
        list.push_back(parent);
        std::erase(list, left);
        std::erase(list, right);
    }
    return list.front();
}

/// From the leaf up to the root, then written from the root down.
void WriteCode(Work& work, const Ref<Node>& leaf) {
    size_t length = 0;
    for (Ref<Node> node = leaf, parent = leaf->parent_.Lock(); parent; node = parent, parent = node->parent_.Lock()) {
        work.code[length++] = parent->left_ == node ? 0 : 1;
    }
    while (length > 0) {
        _writeBit(work, work.code[--length]);
    }
}

Bytes Decode(Work& work, const Bytes& data) {
    const int bitCount = EncodeUtil::ByteAryToInt(data, true);
    _setBitBuffer(work, data);
    work.bitPosition = HEADER_BITS;
    work.bitEnd = int64_t{bitCount} + HEADER_BITS;
    const Ref<Node> root = _readNodeFromBitBuffer(work, nullptr, 0);
    // A root without children has codes of no bits, which would never move the position on.
    if (!root->left_) throw FormatException("The code tree has no codes");
    // The bit count covers the tree and the codes, so one that ends inside the tree only comes from damage; reading
    // on would hand the damaged stream back as a valid empty one, and a caller would not fall back on another copy.
    if (work.bitEnd < work.bitPosition) throw FormatException("The bit count does not cover the code tree");

    std::vector<uint8_t> expanded;
    while (work.bitPosition < work.bitEnd) {
        const Node* node = root.Get();
        while (node->left_) {
            const Ref<Node>& child = _readBit(work) ? node->right_ : node->left_;
            // A node that the stream left without a right child has no code for a 1.
            if (!child) throw FormatException("A code leads out of the tree");
            node = child.Get();
        }
        expanded.push_back(static_cast<uint8_t>(node->value_));
    }
    return Bytes::From(expanded);
}

void LogTime(const char* label, int64_t beginMillis) {
    if (Config::PRINT && Config::LOG_COMPRESS) Log::Info(Concat(label, Clock::SteadyMillis() - beginMillis));
}

}  // namespace

Bytes Compress(const Bytes& data) {
    if (!data || data.Length() == 0) return data;

    Work work;
    const int64_t treeBegin = Clock::SteadyMillis();
    const Ref<Node> root = BuildTree(work, data);
    LogTime("符号化時間=", treeBegin);

    const int64_t writeBegin = Clock::SteadyMillis();
    _setBitBuffer(work, Bytes(BIT_BUFFER_SIZE));
    _writeNodeToBitBuffer(work, *root);
    for (const uint8_t byte : data) {
        WriteCode(work, work.leaves[byte]);
    }
    LogTime("圧縮時間=", writeBegin);
    return _getBitBuffer(work);
}

Bytes Expand(const Bytes& data) {
    if (!data || data.Length() == 0) return data;

    const int64_t begin = Clock::SteadyMillis();
    const Finally logTime([&] { LogTime("解凍時間=", begin); });
    try {
        Work work;
        return Decode(work, data);
    } catch (const Exception&) {
        return nullptr;
    }
}

}  // namespace quorvel::Compressor
