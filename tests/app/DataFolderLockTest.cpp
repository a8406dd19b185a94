/*
 * Checks that a data folder has one holder at a time, first with lock objects inside this process,
 * then with real game processes. The process test forks and executes the game binary, takes the
 * appearance of the preferences store as the sign that the lock is held, and sends each child's
 * standard error to its own file. A child's output is read after its exit code has been collected,
 * so that the text is complete.
 */
#include "app/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TemporaryFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class DataFolderLockTest : public ::testing::Test {
 protected:
  test_support::TemporaryFolder dir_{"quarrowen-lock"};
};

TEST_F(DataFolderLockTest, OneHolderPerFolderUntilItLetsGo) {
  const fs::path folder = dir_ / "new" / "data";
  {
    DataFolderLock first(folder);
    EXPECT_EQ(first.Status(), DataFolderLock::State::Held);
    EXPECT_TRUE(first.Problem().empty());
    DataFolderLock second(folder);
    EXPECT_EQ(second.Status(), DataFolderLock::State::HeldByAnother);
    EXPECT_NE(second.Problem().find(folder.string()), std::string::npos) << second.Problem();
    // This lock is a temporary that dies with the statement, so it holds the outer folder only for
    // the check.
    EXPECT_EQ(DataFolderLock(dir_.Path()).Status(), DataFolderLock::State::Held)
        << "another folder is free";
  }
  // The block's end has destroyed both locks, so the same path can be taken again within one
  // process.
  EXPECT_EQ(DataFolderLock(folder).Status(), DataFolderLock::State::Held);
}

// The game itself, started with `arguments`; its standard error goes to `errors`.
pid_t StartGame(const std::vector<std::string>& arguments, const fs::path& errors) {
  const pid_t child = fork();
  // The parent leaves here with the child's id, or with -1 when fork failed.
  if (child != 0) return child;
  // _exit skips the exit handlers and stream buffers copied from the test program, which would
  // otherwise run or print twice.
  if (!freopen(errors.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(120);
  std::vector<char*> argv{const_cast<char*>(QUARROWEN_BINARY)};
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(121);
}

int ExitCode(pid_t child) {
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  // A child ended by a signal gets 128 plus its number, as in a shell: SIGKILL is 9, so 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string Contents(const fs::path& path) {
  std::string text;
  if (FILE* file = fopen(path.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    fclose(file);
  }
  return text;
}

TEST_F(DataFolderLockTest, ASecondGameOnTheSameFolderIsTurnedAway) {
  const fs::path data = dir_ / "data";
  const pid_t first = StartGame({"--headless", "--data-dir", data.string()}, dir_ / "first.txt");
  ASSERT_GT(first, 0);
  // The game takes the lock before it opens the store.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!fs::exists(data / "preferences.sqlite") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(fs::exists(data / "preferences.sqlite")) << Contents(dir_ / "first.txt");

  const pid_t second =
      StartGame({"--headless", "--frames", "1", "--data-dir", data.string()}, dir_ / "second.txt");
  EXPECT_NE(ExitCode(second), 0);
  const std::string refused = Contents(dir_ / "second.txt");
  EXPECT_NE(
      refused.find("another copy of the game is already using the data folder " + data.string()),
      std::string::npos)
      << refused;

  // Killed outright, the first copy still lets go of the folder.
  kill(first, SIGKILL);
  // Waiting also makes sure the first process is gone before the third starts.
  EXPECT_EQ(ExitCode(first), 128 + SIGKILL);
  const pid_t third =
      StartGame({"--headless", "--frames", "1", "--data-dir", data.string()}, dir_ / "third.txt");
  EXPECT_EQ(ExitCode(third), 0) << Contents(dir_ / "third.txt");
}

}  // namespace
}  // namespace app
