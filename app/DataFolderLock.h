#pragma once
// Keeps a second copy of the game off a data folder that one copy is using: the game holds
// an exclusive flock on <data folder>/quarrowen.lock while it runs. The kernel drops the lock
// when the process ends, however it ends, so a crash never leaves the folder locked.

#include <filesystem>
#include <string>

namespace app {

class DataFolderLock {
 public:
  enum class State { Held, HeldByAnother, Unavailable };

  static constexpr const char* kFileName = "quarrowen.lock";

  // Takes the lock without waiting; creates the folder and the lock file when missing.
  explicit DataFolderLock(const std::filesystem::path& folder);
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

  State Status() const { return state_; }
  // What kept the lock from being taken, naming the folder; empty when held.
  const std::string& Problem() const { return problem_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string problem_;
};

}  // namespace app
