// The vector that holds a picture's pixels, which begin as transparent black without being written.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "host/draw_types.h"

namespace host {

/// Gives blocks that read as zero, and makes an element without a value by leaving its bytes as they are: all zero,
/// which is transparent black. A heap block is cleared as a block, and one mapped from the system comes zeroed and is
/// not written at all; filled a pixel at a time, a 1,024-square atlas had cost 6 million instructions. A vector with
/// it is made whole, or grows by copies of given values, never into room that held elements before.
template <class T>
struct ZeroedAllocator {
    using value_type = T;

    ZeroedAllocator() = default;
    template <class U>
    explicit ZeroedAllocator(const ZeroedAllocator<U>& /*other*/) noexcept {}

    T* allocate(size_t count) {
        void* block = std::calloc(count, sizeof(T));
        if (block == nullptr) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, size_t /*count*/) noexcept { std::free(block); }

    /// The block is zero already.
    template <class U>
    void construct(U* /*element*/) noexcept {}
    template <class U, class... Arguments>
    void construct(U* element, Arguments&&... arguments) {
        ::new (static_cast<void*>(element)) U(std::forward<Arguments>(arguments)...);
    }

    bool operator==(const ZeroedAllocator& /*other*/) const = default;
};

using PixelVector = std::vector<Color32, ZeroedAllocator<Color32>>;

}  // namespace host
