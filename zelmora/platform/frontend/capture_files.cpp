// Naming the capture files and telling the user where they went.
#include "zelmora/platform/frontend/capture_files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace pc::frontend {
namespace {

// Finds an unused, time-stamped path for a capture, clears away a capture that failed, and prints
// a line to the user. NewCapturePath settles the folder first, then joins ProgramName, the local
// time and the suffix. It creates the folder but not the file, so the name stays free until the
// caller makes it.
std::string ProgramName() {
#if defined(__GLIBC__)
  if (program_invocation_short_name != nullptr && *program_invocation_short_name != '\0') {
    return program_invocation_short_name;
  }
#endif
  return "zelmora";
}

}  // namespace

std::string NewCapturePath(const std::string& suffix, const std::string& extension, std::string& error) {
  const char* setting = std::getenv("ZELMORA_CAPTURES");
  const std::filesystem::path folder = setting != nullptr && *setting != '\0' ? setting : ".";
  std::error_code code;
  std::filesystem::create_directories(folder, code);
  // Asked separately because create_directories also returns false for a folder that already
  // exists.
  if (!std::filesystem::is_directory(folder, code)) {
    error = "ZELMORA_CAPTURES: " + folder.string() + " is not a folder that can be made";
    return {};
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = ProgramName() + "-" + stamp + suffix;
  // A second capture in the same second gets "-2" after the suffix, and so on up to "-999".
  for (int n = 1; n < 1000; ++n) {
    const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
    const std::filesystem::path path = folder / (name + "." + extension);
    if (!std::filesystem::exists(path, code)) return path.string();
  }
  error = "no free name for " + base + " in " + folder.string();
  return {};
}

void RemovePartial(const std::string& path) {
  std::error_code code;
  // symlink_status does not follow links, so a symbolic link is left alone too.
  if (std::filesystem::symlink_status(path, code).type() == std::filesystem::file_type::regular) {
    std::filesystem::remove(path, code);
  }
}

void Announce(const std::string& what, const std::string& path) {
  // Flushed first so that earlier output comes before this line when both streams share a
  // terminal.
  std::fflush(stdout);
  std::fprintf(stderr, "%s: %s\n", what.c_str(), path.c_str());
  std::fflush(stderr);
}

}  // namespace pc::frontend
