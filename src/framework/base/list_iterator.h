// The iterator of the growable lists: an index, so that a list may change while it is walked.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>

namespace quorvel {

/// Yields copies, so an element outlives its own removal. The walk ends at the list's size as it is then. A change
/// during the walk does not fail its next step: the game's lists of effects, actors and tasks lose elements while they
/// are walked, and a failing step there would end the game in play.
template <class List>
class ListIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = typename List::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = const value_type;

    static constexpr int END = std::numeric_limits<int>::max();

    ListIterator() : list_(nullptr) {}
    ListIterator(const List& list, int index) : list_(list), index_(index) {}

    reference operator*() const { return list_.ElementAt(index_); }

    ListIterator& operator++() {
        index_++;
        return *this;
    }
    ListIterator operator++(int) { return ListIterator(list_, index_++); }

    bool operator==(const ListIterator& other) const {
        const int size = list_.Size();
        return std::min(index_, size) == std::min(other.index_, size);
    }

private:
    List list_;
    int index_ = 0;
};

}  // namespace quorvel
