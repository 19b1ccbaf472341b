// Reading inputs whole and writing outputs only when complete.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "tools/convert/convert.h"
#include "zelmora/core/safe_file.h"

namespace convert {
namespace {

// 64 * 1048576 bytes; a file of exactly this size is still accepted.
constexpr std::uintmax_t kInputLimit = 64u << 20;

// One output on its way: the file its bytes finally replace (a symbolic link
// followed), the complete new file beside it, and the old file kept under a
// second name while the outputs are put in place.
struct Pending {
  std::string target, fresh, kept;
  bool hadOld = false;
  mode_t mode = 0;
};

// Where `path`'s bytes go, as the safe writer finds it; a Failure for anything but a regular file.
std::string FinalTarget(const std::string& path, bool& exists, mode_t& mode) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) throw Failure(path + ": cannot write it (" + std::strerror(errno) + "); nothing written");
    exists = false;
    return path;
  }
  if (!S_ISREG(info.st_mode)) throw Failure(path + ": not a regular file; nothing written");
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) throw Failure(path + ": cannot resolve it; nothing written");
  exists = true;
  mode = info.st_mode & 07777;
  return resolved;
}

// A name no file has yet in the folder of `target`, short whatever the target's name.
std::string FreeNameBeside(const std::string& target, const char* role, std::size_t index) {
  const std::filesystem::path folder = std::filesystem::path(target).parent_path();
  for (unsigned attempt = 0;; ++attempt) {
    const std::string name = ".zelmora-convert-" + std::to_string(getpid()) + "-" + role + std::to_string(index) +
                             "-" + std::to_string(attempt);
    const std::string path = (folder / name).string();
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 && errno == ENOENT) return path;
  }
}

void RemoveAll(const std::vector<Pending>& pending, bool fresh, bool kept) {
  for (const Pending& p : pending) {
    if (fresh && !p.fresh.empty()) unlink(p.fresh.c_str());
    if (kept && !p.kept.empty()) unlink(p.kept.c_str());
  }
}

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

// All outputs or none: every new file is first written whole beside its target;
// only then are they put in place, each old file kept under a second name until
// all are in, and put back should one of them fail.
void WriteOutputs(const std::vector<Output>& outputs, bool force) {
  namespace fs = std::filesystem;
  for (const Output& output : outputs) {
    std::error_code error;
    if (!force && fs::exists(fs::symlink_status(output.path, error))) {
      throw Failure(output.path + ": exists already; nothing written (--force replaces it)");
    }
  }
  std::vector<Pending> pending(outputs.size());
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    pending[i].target = FinalTarget(outputs[i].path, pending[i].hadOld, pending[i].mode);
  }
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    Pending& p = pending[i];
    p.fresh = FreeNameBeside(p.target, "new", i);
    const Bytes& bytes = outputs[i].bytes;
    const bool written = zelmora::WriteFileSafely(p.fresh.c_str(), [&bytes](std::FILE* file) {
      std::fwrite(bytes.data(), 1, bytes.size(), file);
    });
    // A replaced file keeps its permissions.
    if (!written || (p.hadOld && chmod(p.fresh.c_str(), p.mode) != 0)) {
      if (!written) p.fresh.clear();
      RemoveAll(pending, true, false);
      throw Failure(outputs[i].path + ": cannot write it (a missing folder, no permission or a full disk); nothing written");
    }
  }
  // One output is put in place in one rename, which either happens or not: no old file to keep aside.
  for (std::size_t i = 0; i < outputs.size() && outputs.size() > 1; ++i) {
    Pending& p = pending[i];
    if (!p.hadOld) continue;
    p.kept = FreeNameBeside(p.target, "old", i);
    if (link(p.target.c_str(), p.kept.c_str()) != 0) {
      p.kept.clear();
      RemoveAll(pending, true, true);
      throw Failure(outputs[i].path + ": cannot keep the old file while replacing it; nothing written");
    }
  }
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (std::rename(pending[i].fresh.c_str(), pending[i].target.c_str()) == 0) continue;
    // The outputs already in place go back to what they were.
    for (std::size_t j = 0; j < i; ++j) {
      const Pending& p = pending[j];
      if (p.hadOld) std::rename(p.kept.c_str(), p.target.c_str());
      else unlink(p.target.c_str());
    }
    RemoveAll(std::vector<Pending>(pending.begin() + i, pending.end()), true, true);
    throw Failure(outputs[i].path + ": cannot put it in place; nothing written, every old file kept");
  }
  RemoveAll(pending, false, true);
}

void WriteOutput(const std::string& path, Bytes bytes, const Arguments& arguments) {
  // Only the presence of the force option counts; its stored value is empty.
  WriteOutputs({Output{path, std::move(bytes)}}, arguments.Has("force"));
}

}  // namespace convert
