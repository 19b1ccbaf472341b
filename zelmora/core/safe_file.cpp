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
#include <new>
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
// is not a regular file. `mode` gets the permission bits of a file there, -1 when
// none is there yet.
std::string FinalTarget(const char* path, int& mode) {
  struct stat info {};
  mode = -1;
  // A regular file named as it is needs no resolving: its folder is where the new file goes.
  if (lstat(path, &info) == 0 && S_ISREG(info.st_mode)) {
    mode = static_cast<int>(info.st_mode & 07777);
    return std::string(path);
  }
  if (stat(path, &info) == 0) {
    if (!S_ISREG(info.st_mode)) return {};
    mode = static_cast<int>(info.st_mode & 07777);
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

// A file that replaces another keeps the old file's permission bits, as they were
// when the write began.
bool KeepPermissions(int fd, int mode) { return mode < 0 || fchmod(fd, static_cast<mode_t>(mode)) == 0; }

}  // namespace

void NoteFileSubject(const char* path) { fileSubject = path != nullptr ? path : ""; }

std::string TakeFileSubject() {
  std::string path;
  path.swap(fileSubject);
  return path;
}

namespace {

// The new file beside the target of `path`, open for writing; -1 when there is none to make.
struct Fresh {
  std::string target, name;
  int mode = -1;
  int fd = -1;
};

Fresh BeginWrite(const char* path) {
  NoteFileSubject(path);
  Fresh fresh;
  if (path == nullptr || *path == '\0') return fresh;
  fresh.target = FinalTarget(path, fresh.mode);
  if (fresh.target.empty()) return fresh;
  const std::size_t slash = fresh.target.rfind('/');
  fresh.fd = CreateFresh(slash == std::string::npos ? std::string() : fresh.target.substr(0, slash + 1), fresh.name);
  return fresh;
}

// The new file's permissions, fsync and rename once `written`; closes it; true when it took the target's place.
bool EndWrite(Fresh& fresh, bool written, std::FILE* file) {
  written = written && KeepPermissions(fresh.fd, fresh.mode) && fsync(fresh.fd) == 0;
  written = (file != nullptr ? std::fclose(file) : close(fresh.fd)) == 0 && written;
  written = written && std::rename(fresh.name.c_str(), fresh.target.c_str()) == 0;
  if (!written) unlink(fresh.name.c_str());
  return written;
}

// The whole write, true when every byte reached the new file and it took the old one's place.
bool WriteWhole(const char* path, void (*fill)(FILE* file, const void* data), const void* data) {
  FileSizeSignalIgnored noSignal;
  Fresh fresh = BeginWrite(path);
  if (fresh.fd < 0) return false;
  std::FILE* file = fdopen(fresh.fd, "wb");
  if (file == nullptr) {
    close(fresh.fd);
    unlink(fresh.name.c_str());
    return false;
  }
  fill(file, data);
  // The error flag is sticky: one failed fwrite anywhere in `fill` shows here.
  const bool written = !std::ferror(file) && std::fflush(file) == 0;
  return EndWrite(fresh, written, file);
}

}  // namespace

bool WriteBytesSafely(const char* path, const void* bytes, std::size_t size) {
  FileSizeSignalIgnored noSignal;
  Fresh fresh = BeginWrite(path);
  if (fresh.fd < 0) return false;
  const auto* at = static_cast<const unsigned char*>(bytes);
  bool written = true;
  while (size > 0) {
    const ssize_t n = write(fresh.fd, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      written = false;
      break;
    }
    at += n;
    size -= static_cast<std::size_t>(n);
  }
  return EndWrite(fresh, written, nullptr);
}

bool ByteBlock::Reserve(std::size_t bytes) {
  size = 0;
  if (bytes <= capacity) return true;
  Release();
  data.reset(new (std::nothrow) unsigned char[bytes]);
  if (data == nullptr) return false;
  capacity = bytes;
  return true;
}

WholeFile ReadWholeFile(const char* path, std::size_t cap, ByteBlock& bytes) {
  NoteFileSubject(path);
  bytes.size = 0;
  if (path == nullptr) return WholeFile::kNotOpened;
  // Non-blocking, so that a FIFO without a writer cannot hold the open; a regular file reads the same.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return WholeFile::kNotOpened;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return WholeFile::kNotOpened;
  }
  // The file as long as fstat saw it: bytes that a writer adds meanwhile are not read.
  const auto length = static_cast<std::size_t>(info.st_size);
  if (info.st_size < 0 || length > cap || !bytes.Reserve(length)) {
    close(fd);
    return WholeFile::kTooLarge;
  }
  std::size_t size = 0;
  WholeFile result = WholeFile::kRead;
  while (size < length) {
    const ssize_t n = read(fd, bytes.data.get() + size, length - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) result = WholeFile::kNotOpened;
    if (n <= 0) break;
    size += static_cast<std::size_t>(n);
  }
  close(fd);
  if (result == WholeFile::kRead) bytes.size = size;
  return result;
}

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
