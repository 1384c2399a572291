/*
 * Runs a script in a child process, writes the whole input to it through one pipe, then collects
 * its output from another until end of file.
 */
#include "server/testing/node_oracle.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qv::testing {

std::string run_node(const std::string& script, const std::string& input) {
  int to_child[2];
  int from_child[2];
  // Close-on-exec keeps the child from inheriting the parent's pipe ends; the copies that dup2
  // makes on 0 and 1 do not carry the flag.
  if (pipe2(to_child, O_CLOEXEC) != 0) return "";
  if (pipe2(from_child, O_CLOEXEC) != 0) {
    close(to_child[0]);
    close(to_child[1]);
    return "";
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
  posix_spawn_file_actions_adddup2(&actions, from_child[1], 1);
  std::string node = QV_NODE_EXECUTABLE;
  std::string flag = "-e";
  std::string code = script;
  char* argv[] = {node.data(), flag.data(), code.data(), nullptr};
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, node.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(to_child[0]);
  // While the parent held this write end open, the read loop below would never see end of file.
  close(from_child[1]);
  if (spawned == 0) {
    std::size_t written = 0;
    while (written < input.size()) {
      ssize_t n = write(to_child[1], input.data() + written, input.size() - written);
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
  }
  // Gives the script end of file on its standard input.
  close(to_child[1]);
  std::string output;
  char buffer[4096];
  ssize_t n;
  while ((n = read(from_child[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(n));
  close(from_child[0]);
  if (spawned == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
  }
  return output;
}

}  // namespace qv::testing
