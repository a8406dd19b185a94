#pragma once
// A fresh process's worth of game state for each test: a copy of the shipped state content
// in a temporary folder (a test may overwrite any file of it), every shared asset loaded
// again from there, and an empty preference store that is the current one.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/state/ContentDirectory.h"
#include "game/state/ContentFile.h"
#include "game/state/SharedAsset.h"
#include "game/state/SharedGlobalVariables.h"
#include "game/state/SharedPref.h"
#include "tests/support/TemporaryFolder.h"

namespace game::testing_support {

class StateFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.emplace("quarrowen-state");
    shipped_ = ContentDirectory();
    std::filesystem::create_directories(*dir_ / "content");
    std::filesystem::copy(shipped_ / "state", *dir_ / "content" / "state");
    ContentDirectory(*dir_ / "content");
    store_ = engine::PreferenceStore::Open(*dir_ / "preferences");
    ASSERT_NE(store_, nullptr);
    engine::PreferenceStore::SetCurrent(store_.get());
    // Made here, whichever test runs first, so that every test's reload reaches them.
    SharedGlobalVariables::Instance();
    SharedPref::Instance();
    ReloadSharedAssets();
    engine::Console::Clear();
  }

  void TearDown() override {
    engine::PreferenceStore::SetCurrent(nullptr);
    store_.reset();
    ContentDirectory(shipped_);
    ReloadSharedAssets();
    dir_.reset();
  }

  std::filesystem::path StateFile(std::string_view name) const {
    return *dir_ / "content" / "state" / name;
  }

  // Replaces a state content file; ReloadSharedAssets() then reads it.
  void WriteStateFile(std::string_view name, std::string_view text) const {
    std::ofstream out(StateFile(name), std::ios::binary | std::ios::trunc);
    out << text;
  }

  engine::PreferenceStore& Store() const { return *store_; }

  static bool LoggedAnError() {
    for (const auto& line : engine::Console::Lines()) {
      if (line.level == engine::LogLevel::Error) return true;
    }
    return false;
  }

 private:
  // Made afresh by every SetUp, for a test that starts over within itself.
  std::optional<test_support::TemporaryFolder> dir_;
  std::filesystem::path shipped_;
  std::unique_ptr<engine::PreferenceStore> store_;
};

// The message of the ContentError that `read` throws, or "" when it throws none. Any other
// exception escapes and fails the test: the game catches content errors only.
template <typename Read>
std::string ContentErrorOf(Read&& read) {
  try {
    read();
  } catch (const ContentError& error) {
    return error.what();
  }
  return "";
}

}  // namespace game::testing_support
