#pragma once
// A folder of its own for each test, removed afterwards, and the tool run as the process runs
// it, with what it printed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/author/AuthorCommands.h"
#include "tests/support/TemporaryFolder.h"

namespace game::author::testing_support {

struct Run {
  int code = 0;
  std::string out;
  std::string err;
};

inline Run RunTool(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunAuthor(arguments, out, err);
  return {code, out.str(), err.str()};
}

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The line (from 1) on which `needle` first stands, 0 when it does not.
inline int LineOf(const std::string& text, const std::string& needle) {
  const auto at = text.find(needle);
  if (at == std::string::npos) return 0;
  return 1 + static_cast<int>(
                 std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

class AuthorTest : public ::testing::Test {
 protected:
  // Named after the test, so that a folder left in the temporary folder says whose it is.
  static std::string FolderName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
      if (c == '/') c = '-';
    }
    return "quarrowen-author-" + name;
  }

  test_support::TemporaryFolder dir_{FolderName()};
};

}  // namespace game::author::testing_support
