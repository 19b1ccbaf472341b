// Safe file access over POSIX: regular files only, writes that replace a file whole or not at all.
#include "zelmora/core/safe_file.h"

#include "zelmora/core/file_subject.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace zelmora {
namespace {

std::string fileSubject;  // see file_subject.h

// While alive, a write past the file size limit fails with EFBIG instead of ending the program.
class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    restore_ = sigaction(SIGXFSZ, &ignore, &saved_) == 0;
  }
  ~FileSizeSignalIgnored() {
    if (restore_) sigaction(SIGXFSZ, &saved_, nullptr);
  }
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

 private:
  struct sigaction saved_ {};
  bool restore_ = false;
};

// Where the bytes for `path` finally go: a symbolic link is followed, so that the
// link stays and its target is replaced. Empty when `path` names something that
// is not a regular file.
std::string FinalTarget(const char* path) {
  struct stat info {};
  if (stat(path, &info) == 0) {
    if (!S_ISREG(info.st_mode)) return {};
    char resolved[PATH_MAX];
    return realpath(path, resolved) ? std::string(resolved) : std::string();
  }
  return errno == ENOENT ? std::string(path) : std::string();
}

// A new file of our own in `folder` (empty, or ending in '/'), created as fopen
// creates one: mode 0666 less the umask, which the system applies. Its name is
// short, since the target's own name may already be 255 bytes long.
int CreateFresh(const std::string& folder, std::string& fresh) {
  static unsigned made = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fresh = folder + ".zelmora-" + std::to_string(getpid()) + "-" + std::to_string(++made);
    const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A file that replaces another keeps the old file's permission bits.
bool KeepPermissions(int fd, const std::string& target) {
  struct stat info {};
  return stat(target.c_str(), &info) != 0 || fchmod(fd, info.st_mode & 07777) == 0;
}

}  // namespace

void NoteFileSubject(const char* path) { fileSubject = path != nullptr ? path : ""; }

std::string TakeFileSubject() {
  std::string path;
  path.swap(fileSubject);
  return path;
}

namespace {

// The whole write, true when every byte reached the new file and it took the old one's place.
bool WriteWhole(const char* path, void (*fill)(FILE* file, const void* data), const void* data) {
  NoteFileSubject(path);
  if (path == nullptr || *path == '\0') return false;
  const std::string target = FinalTarget(path);
  if (target.empty()) return false;
  FileSizeSignalIgnored noSignal;
  const std::size_t slash = target.rfind('/');
  std::string fresh;
  const int fd = CreateFresh(slash == std::string::npos ? std::string() : target.substr(0, slash + 1), fresh);
  if (fd < 0) return false;
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    close(fd);
    unlink(fresh.c_str());
    return false;
  }
  fill(file, data);
  // The error flag is sticky: one failed fwrite anywhere in `fill` shows here.
  bool written = !std::ferror(file) && std::fflush(file) == 0;
  written = written && KeepPermissions(fd, target) && fsync(fd) == 0;
  written = std::fclose(file) == 0 && written;
  written = written && std::rename(fresh.c_str(), target.c_str()) == 0;
  if (!written) unlink(fresh.c_str());
  return written;
}

}  // namespace
}  // namespace zelmora

using namespace zelmora;

FILE* OpenRegularFile(const char* path) {
  NoteFileSubject(path);
  if (path == nullptr) return nullptr;
  // Non-blocking, so that a FIFO without a writer cannot hold the open.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) close(fd);
  return file;
}

int16_t WriteFileWhole(const char* path, void (*fill)(FILE* file, const void* data), const void* data) {
  return WriteWhole(path, fill, data) ? 0 : -1;
}
