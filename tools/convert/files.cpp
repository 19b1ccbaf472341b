// Reading inputs whole and writing outputs only when complete.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "tools/convert/convert.h"
#include "zelmora/core/safe_file.h"

namespace convert {
namespace {

// 64 * 1048576 bytes; a file of exactly this size is still accepted.
constexpr std::uintmax_t kInputLimit = 64u << 20;

}  // namespace

Bytes ReadInput(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  // The error_code form does not throw; a path that cannot be examined counts as one that does not
  // exist.
  const fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) throw Failure(path + ": no such file");
  if (!fs::is_regular_file(status)) throw Failure(path + ": not a file");
  const std::uintmax_t size = fs::file_size(path, error);
  // When the size cannot be read the check is skipped, and opening or reading the file decides.
  if (!error && size > kInputLimit) throw Failure(path + ": larger than 64 MB, too large for any of our formats");
  std::FILE* file = zelmora::OpenForReading(path.c_str());
  if (file == nullptr) throw Failure(path + ": cannot open (" + std::strerror(errno) + ")");
  Bytes bytes;
  uint8_t block[65536];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0 && bytes.size() <= kInputLimit) {
    bytes.insert(bytes.end(), block, block + got);
  }
  // fread returns 0 both at the end and on an error. The stream must be asked which it was before
  // fclose ends it.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) throw Failure(path + ": read error");
  return bytes;
}

void WriteOutputs(const std::vector<Output>& outputs, bool force) {
  namespace fs = std::filesystem;
  // All targets are looked at before the first write, so one that exists stops the call with no
  // output touched. symlink_status does not follow links, so a link to nothing also counts as
  // existing.
  for (const Output& output : outputs) {
    std::error_code error;
    if (!force && fs::exists(fs::symlink_status(output.path, error))) {
      throw Failure(output.path + ": exists already; nothing written (--force replaces it)");
    }
  }
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const Bytes& bytes = outputs[i].bytes;
    const bool written = zelmora::WriteFileSafely(outputs[i].path.c_str(), [&bytes](std::FILE* file) {
      std::fwrite(bytes.data(), 1, bytes.size(), file);
    });
    if (!written) {
      // Either all outputs or none: the ones before go again.
      for (std::size_t j = 0; j < i; ++j) std::remove(outputs[j].path.c_str());
      throw Failure(outputs[i].path + ": cannot write it (a missing folder, no permission or a full disk); nothing written");
    }
  }
}

void WriteOutput(const std::string& path, Bytes bytes, const Arguments& arguments) {
  // Only the presence of the force option counts; its stored value is empty.
  WriteOutputs({Output{path, std::move(bytes)}}, arguments.Has("force"));
}

}  // namespace convert
