// Programs and tools the window test starts: children with their own
// environment, log and folder, ended when the test is done.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sdlcheck {

bool OnPath(const char* tool);                   // the shell finds `tool`
std::string Output(const std::string& command);  // what a shell command prints

class Child {
 public:
  // Runs argv with `env` added; standard output and error go to `log`; in `cwd`
  // unless that is empty.
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::filesystem::path& log,
        const std::filesystem::path& cwd = {});
  ~Child();  // ends it if it still runs
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  std::optional<int> Wait(std::chrono::milliseconds patience);  // exit code; nullopt while it still runs
  bool Running();

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
};

// An Xvfb server with a 1280x1024 screen (and `extra` arguments) started into
// `server`, its output in `log`: the display it serves (":N"), empty when it did not start.
std::string StartXvfb(std::optional<Child>& server, const std::vector<std::string>& extra,
                      const std::filesystem::path& log);

}  // namespace sdlcheck
