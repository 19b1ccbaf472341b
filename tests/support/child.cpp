/*
 * Forks, runs the callable in the child and carries its string back through a pipe. The parent
 * drains the pipe before it waits, so a result larger than the pipe holds cannot block both
 * processes.
 */
#include "support/child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace testsupport {

std::string InChild(const std::function<std::string()>& body) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "no pipe";
  // Stdio text still buffered at the fork would be copied into the child as well.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return "no fork";
  if (pid == 0) {
    close(pipeEnds[0]);
    const std::string result = body();
    for (std::size_t done = 0; done < result.size();) {
      const ssize_t n = write(pipeEnds[1], result.data() + done, result.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  // While the parent held this write end, its read loop would never see end of file.
  close(pipeEnds[1]);
  std::string result;
  char buffer[512];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) return result + " exited with " + std::to_string(WEXITSTATUS(status));
  return result;
}

}  // namespace testsupport
