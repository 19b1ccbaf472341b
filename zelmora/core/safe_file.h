// Files read and written safely: readers open regular files only, and a file is
// written anew beside its target and put in its place only once every byte is on disk.
#pragma once
#include <cstdio>

namespace zelmora {

// `path` opened for reading when it names a regular file; null for anything else
// (missing, a directory, a device, a FIFO), which the caller reports as not found.
std::FILE* OpenForReading(const char* path);

// Writes `path` through `fill`, which writes to the file it is handed with stdio.
// The bytes go to a new file beside `path`; only when every write, the flush and
// the close succeeded does it replace `path`. On any failure (a full disk, a file
// size limit, a path that is not a regular file) the new file is removed, the old
// one is left as it was, and the result is false.
bool WriteFileSafely(const char* path, void (*fill)(std::FILE* file, const void* data), const void* data);

// The same with any callable `fill(std::FILE*)`.
template <typename Fill>
bool WriteFileSafely(const char* path, const Fill& fill) {
  return WriteFileSafely(
      path, [](std::FILE* file, const void* data) { (*static_cast<const Fill*>(data))(file); }, &fill);
}

}  // namespace zelmora
