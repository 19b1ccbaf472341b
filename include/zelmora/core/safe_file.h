// Files read and written safely: readers open regular files only, and a file is
// written anew beside its target and put in its place only once every byte is on disk.
#pragma once
#include <stdint.h>
#include <stdio.h>

#include "zelmora/core/linkage.h"

ZELMORA_BEGIN_C

// `path` opened for reading ("rb") when it names a regular file; null for anything
// else (missing, a directory, a device, a FIFO), which the caller reports as not found.
FILE* OpenRegularFile(const char* path);

// Writes a file whole or not at all: `fill` writes to the FILE it is handed (with
// data), into a new file beside `path`; only when every write, the flush and the
// close succeeded does it replace `path`. On any failure (a full disk, a file size
// limit, a path that is not a regular file) the new file is removed and the old one
// is left as it was. 0, or -1 on failure.
int16_t WriteFileWhole(const char* path, void (*fill)(FILE* file, const void* data), const void* data);

ZELMORA_END_C

#ifdef __cplusplus
#include <cstddef>
#include <memory>

namespace zelmora {

// `size` bytes written as a whole file at `path`, with WriteFileWhole's promise, in
// one write call where the system takes them all at once; true when the file was written.
bool WriteBytesSafely(const char* path, const void* bytes, std::size_t size);

// Bytes whose memory is kept for the next use, so that its pages are not faulted in anew.
struct ByteBlock {
  std::unique_ptr<unsigned char[]> data;
  std::size_t capacity = 0;
  std::size_t size = 0;  // how many of them hold something
  // Room for at least `bytes` (what it held is lost); false when there is no memory.
  bool Reserve(std::size_t bytes);
  void Release() { data.reset(), capacity = size = 0; }
};

enum class WholeFile { kRead, kNotOpened, kTooLarge };

// The whole of the regular file `path` into `bytes` with one open, one fstat and one
// read: kRead; kNotOpened as OpenRegularFile refuses, or a failed read; kTooLarge
// for a file over `cap` bytes or no memory for it.
WholeFile ReadWholeFile(const char* path, std::size_t cap, ByteBlock& bytes);

inline FILE* OpenForReading(const char* path) { return ::OpenRegularFile(path); }

// WriteFileWhole, true when the file was written.
inline bool WriteFileSafely(const char* path, void (*fill)(FILE* file, const void* data), const void* data) {
  return ::WriteFileWhole(path, fill, data) == 0;
}

// The same with any callable `fill(FILE*)`.
template <typename Fill>
bool WriteFileSafely(const char* path, const Fill& fill) {
  return WriteFileSafely(
      path, [](FILE* file, const void* data) { (*static_cast<const Fill*>(data))(file); }, &fill);
}

}  // namespace zelmora
#endif
