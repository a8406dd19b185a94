/*
 * Takes an exclusive, non-waiting flock in the constructor and keeps its descriptor open until the
 * destructor, sorting a failure into "someone else has it" or "cannot lock at all".
 */
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace app {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  std::error_code error;
  // The error is not read: if the folder is missing after this, open fails and reports it.
  std::filesystem::create_directories(folder, error);
  const auto path = folder / kFileName;
  // O_CLOEXEC keeps a program started by the game from inheriting the descriptor, and with it the
  // lock.
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    problem_ =
        fmt::format("cannot open the lock file {} ({})", path.string(), std::strerror(errno));
    return;
  }
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    return;
  }
  // Saved at once, since later calls may change errno.
  const int cause = errno;
  state_ = cause == EWOULDBLOCK ? State::HeldByAnother : State::Unavailable;
  problem_ = cause == EWOULDBLOCK
                 ? fmt::format("another copy of the game is already using the data folder {}",
                               folder.string())
                 : fmt::format("cannot lock {} ({})", path.string(), std::strerror(cause));
  close(fd_);
  fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace app
