#pragma once
// Keeps freed small blocks for later requests of the same size class, so that what is made
// and dropped again and again at a steady pace (routine frames and their records) stops
// reaching the heap once as many of them have lived at a time as ever will. Blocks are kept
// per thread and handed back to the heap when the thread ends.

#include <cstddef>
#include <new>

namespace engine::detail {

// A block of at least `size` bytes, aligned for any type; a kept one when there is one.
void* TakeBlock(std::size_t size);
// Gives back a block from TakeBlock with the same `size`, to be kept for a later request.
void GiveBackBlock(void* block, std::size_t size) noexcept;

// An allocator over the kept blocks, for std::allocate_shared and the like.
template <typename T>
struct PooledAllocator {
  using value_type = T;

  PooledAllocator() = default;
  template <typename U>
  PooledAllocator(const PooledAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) { return static_cast<T*>(TakeBlock(count * sizeof(T))); }
  void deallocate(T* block, std::size_t count) noexcept { GiveBackBlock(block, count * sizeof(T)); }

  template <typename U>
  bool operator==(const PooledAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine::detail
