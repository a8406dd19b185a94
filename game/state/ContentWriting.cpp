/*
 * Replaces a file by way of a temporary one: create, set the mode, write, flush, close, then
 * rename over the old path. Failures surface as a ContentError built from errno, so errno is saved
 * before cleanup calls that could change it.
 */
#include "game/state/ContentWriting.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "game/state/ContentFile.h"

namespace game::content {
namespace {

// Writes every byte or returns false with errno set.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write that returns 0 sets no errno, so one is supplied for the message.
      if (written == 0) errno = EIO;
      return false;
    }
    // A write may take only part of the text: of 10 bytes with 4 taken, the other 6 go round
    // again.
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

void ReplaceFile(const std::filesystem::path& path, std::string_view text) {
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  // The same folder means the same file system, which rename needs; mkstemp fills in the X's in
  // place.
  std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  const auto fail = [&](const char* step) {
    const int cause = errno;
    throw ContentError(fmt::format("{}: cannot be written ({} {}: {}); the file is left as it was",
                                   path.string(), step, temporary, std::strerror(cause)));
  };
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) fail("creating");
  // The new file keeps the old one's permissions; a new map gets the usual ones.
  struct stat old {};
  const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
  int cause = errno;
  // The descriptor is closed even after a failed write, but a close error counts only if nothing
  // failed earlier.
  if (::close(fd) != 0 && written) {
    written = false;
    cause = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    errno = cause;
    fail("writing");
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int reported = errno;
    ::unlink(temporary.c_str());
    errno = reported;
    fail("renaming");
  }
  // The rename itself reaches the disk with the folder.
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace game::content
