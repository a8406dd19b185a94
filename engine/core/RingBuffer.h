#pragma once
// A first-in, first-out queue of at most N values kept in place: pushing never allocates.

#include <array>
#include <cassert>
#include <cstddef>

namespace engine {

template <typename T, std::size_t N>
class RingBuffer {
  static_assert(N > 0, "a ring buffer holds at least one value");

 public:
  bool empty() const { return count_ == 0; }
  bool full() const { return count_ == N; }
  std::size_t size() const { return count_; }
  static constexpr std::size_t capacity() { return N; }

  const T& front() const {
    assert(!empty());
    return values_[first_];
  }
  const T& back() const {
    assert(!empty());
    return values_[(first_ + count_ - 1) % N];
  }
  // The i-th value from the front.
  const T& operator[](std::size_t i) const {
    assert(i < count_);
    return values_[(first_ + i) % N];
  }

  // On a full buffer the front value makes way.
  void push_back(const T& value) {
    if (full()) pop_front();
    values_[(first_ + count_) % N] = value;
    ++count_;
  }
  void pop_front() {
    assert(!empty());
    first_ = (first_ + 1) % N;
    --count_;
  }
  void clear() {
    first_ = 0;
    count_ = 0;
  }

 private:
  std::array<T, N> values_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

}  // namespace engine
