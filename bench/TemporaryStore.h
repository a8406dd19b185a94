/*
 * The constructor opens the store and registers its raw pointer through SetCurrent; the destructor
 * clears that pointer before the members are destroyed. Opening can yield null, so callers test
 * the object before using the arrow operator. The destructor sets null and not an earlier store,
 * so two of these should not overlap.
 */
#pragma once
// A preference store of its own in a temporary folder, current while a benchmark runs.

#include <filesystem>
#include <memory>

#include "engine/platform/PreferenceStore.h"
#include "tests/support/TemporaryFolder.h"

namespace bench {

class TemporaryStore {
 public:
  explicit TemporaryStore(
      engine::PreferenceDurability durability = engine::PreferenceDurability::ProcessCrash)
      : store_(engine::PreferenceStore::Open(folder_.Path(), Durable(durability))) {
    engine::PreferenceStore::SetCurrent(store_.get());
  }
  ~TemporaryStore() { engine::PreferenceStore::SetCurrent(nullptr); }
  TemporaryStore(const TemporaryStore&) = delete;
  TemporaryStore& operator=(const TemporaryStore&) = delete;

  engine::PreferenceStore* operator->() const { return store_.get(); }
  explicit operator bool() const { return store_ != nullptr; }
  const std::filesystem::path& Directory() const { return folder_.Path(); }

 private:
  static engine::PreferenceStore::Options Durable(engine::PreferenceDurability durability) {
    engine::PreferenceStore::Options options;
    options.durability = durability;
    return options;
  }

  // Declared before store_ so that the path exists when Open runs.
  test_support::TemporaryFolder folder_{"quarrowen-bench"};
  std::unique_ptr<engine::PreferenceStore> store_;  // closed before its folder goes
};

}  // namespace bench
