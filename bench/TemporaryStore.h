#pragma once
// A preference store of its own in a temporary folder, current while a benchmark runs.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/platform/PreferenceStore.h"

namespace bench {

class TemporaryStore {
 public:
  TemporaryStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quarrowen-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    store_ = engine::PreferenceStore::Open(dir_);
    engine::PreferenceStore::SetCurrent(store_.get());
  }
  ~TemporaryStore() {
    engine::PreferenceStore::SetCurrent(nullptr);
    store_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  TemporaryStore(const TemporaryStore&) = delete;
  TemporaryStore& operator=(const TemporaryStore&) = delete;

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
};

}  // namespace bench
