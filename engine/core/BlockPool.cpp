#include "engine/core/BlockPool.h"

#include <array>

namespace engine::detail {

namespace {

// Sizes are kept in classes 16 bytes apart; larger blocks go straight to the heap.
constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargestKept = 4096;
constexpr std::size_t kClasses = kLargestKept / kGranule;

struct FreeBlock {
  FreeBlock* next;
};

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

struct FreeLists {
  std::array<FreeBlock*, kClasses + 1> heads{};
  ~FreeLists();
};

// Set once this thread's lists are gone: blocks given back later (by objects destroyed
// after them) go straight to the heap.
thread_local bool listsGone = false;
thread_local FreeLists lists;

FreeLists::~FreeLists() {
  for (FreeBlock*& head : heads) {
    while (head != nullptr) {
      FreeBlock* block = head;
      head = block->next;
      ::operator delete(static_cast<void*>(block));
    }
  }
  listsGone = true;
}

}  // namespace

void* TakeBlock(std::size_t size) {
  const std::size_t sizeClass = ClassOf(size == 0 ? 1 : size);
  if (sizeClass > kClasses || listsGone) return ::operator new(size);
  FreeBlock*& head = lists.heads[sizeClass];
  if (head == nullptr) return ::operator new(sizeClass* kGranule);
  FreeBlock* block = head;
  head = block->next;
  return block;
}

void GiveBackBlock(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  const std::size_t sizeClass = ClassOf(size == 0 ? 1 : size);
  if (sizeClass > kClasses || listsGone) {
    ::operator delete(block);
    return;
  }
  FreeBlock*& head = lists.heads[sizeClass];
  head = new (block) FreeBlock{head};
}

}  // namespace engine::detail
