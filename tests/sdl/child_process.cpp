// Child processes of the window test.
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace sdlcheck {

bool OnPath(const char* tool) {
  const std::string command = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    // A line longer than 255 characters arrives in pieces, which the loop joins again.
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
  }
  return out;
}

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::filesystem::path& log, const std::filesystem::path& cwd) {
  pid_ = fork();
  // The parent leaves here, also with -1 after a failed fork, which the destructor then skips.
  if (pid_ != 0) return;
  // putenv keeps the pointer itself; the strings in `env` last until execvp or _exit.
  for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
  if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
  const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(out, STDOUT_FILENO);
  dup2(out, STDERR_FILENO);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // Reached only when execvp fails; _exit skips the exit handlers and stdio buffers copied from
  // the parent.
  _exit(127);
}

Child::~Child() {
  // Once reaped, the process number may belong to another process, so it must not be signalled.
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

std::optional<int> Child::Wait(std::chrono::milliseconds patience) {
  const auto end = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exited_ = true;
      // Death by a signal gives 128 plus its number: SIGTERM, 15, becomes 143.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

bool Child::Running() {
  int status = 0;
  // `exited_` is tested first because a reaped child cannot be waited for twice.
  if (exited_ || waitpid(pid_, &status, WNOHANG) == pid_) exited_ = true;
  return !exited_;
}

std::string StartXvfb(std::optional<Child>& server, const std::vector<std::string>& extra,
                      const std::filesystem::path& log) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  std::vector<std::string> argv{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24"};
  argv.insert(argv.end(), extra.begin(), extra.end());
  argv.insert(argv.end(), {"-nolisten", "tcp", "-noreset"});
  server.emplace(argv, std::vector<std::string>{}, log);
  // With the parent's write end closed, a server that dies early ends the pipe, and poll returns
  // before its ten seconds are up.
  close(fds[1]);
  pollfd ready{fds[0], POLLIN, 0};
  char number[16] = {};
  // poll also wakes when the pipe closes, so read must deliver bytes too; "7\n" becomes ":7".
  const bool started = poll(&ready, 1, 10000) > 0 && read(fds[0], number, sizeof number - 1) > 0;
  close(fds[0]);
  return started ? ":" + std::to_string(std::atoi(number)) : std::string();
}

}  // namespace sdlcheck
