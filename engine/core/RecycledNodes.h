#pragma once
// Keeps the nodes of a node-based map's erased entries for its later inserts, so that a map
// whose entries come and go at a steady size (contacts, touched road nodes) stops allocating
// once it has been as large as it gets.

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

template <typename Map>
class RecycledNodes {
 public:
  RecycledNodes() = default;
  // A copy (a cloned component's) starts with no nodes of its own.
  RecycledNodes(const RecycledNodes&) {}
  RecycledNodes& operator=(const RecycledNodes&) { return *this; }
  RecycledNodes(RecycledNodes&&) noexcept = default;
  RecycledNodes& operator=(RecycledNodes&&) noexcept = default;
  ~RecycledNodes() = default;

  // Erases the entry at `at`, keeping its node; returns the entry after it.
  typename Map::iterator Erase(Map& map, typename Map::iterator at) {
    const auto next = std::next(at);
    spare_.push_back(map.extract(at));
    return next;
  }

  void Clear(Map& map) {
    while (!map.empty()) spare_.push_back(map.extract(map.begin()));
  }

  // The entry for `key`, added with `value` when there is none (in a kept node if there is
  // one); true when it was added.
  template <typename Key>
  std::pair<typename Map::iterator, bool> TryEmplace(Map& map, const Key& key,
                                                     const typename Map::mapped_type& value) {
    const auto found = map.find(key);
    if (found != map.end()) return {found, false};
    if (spare_.empty()) {
      // A new node: room to keep every node there is, so that keeping one never allocates.
      const std::size_t nodes = map.size() + 1;
      if (spare_.capacity() < nodes) spare_.reserve(2 * nodes);
      return map.try_emplace(typename Map::key_type(key), value);
    }
    typename Map::node_type node = std::move(spare_.back());
    spare_.pop_back();
    node.key() = key;
    node.mapped() = value;
    return {map.insert(std::move(node)).position, true};
  }

 private:
  std::vector<typename Map::node_type> spare_;
};

}  // namespace engine
