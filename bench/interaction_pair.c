/* Runs an interactive problem's two programs connected both ways, as a
 * judging system does, and exits with the interactor's exit status (1 when
 * the submission did not exit with status 0):
 *
 *   interaction_pair SUBMISSION INTERACTOR [ARGS...]
 *
 * The interactor's standard output is the submission's standard input and the
 * submission's standard output the interactor's standard input, both pipes;
 * standard error stays this program's. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

static pid_t Start(char** argv, int input, int output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, NULL, argv, environ) != 0) {
    fprintf(stderr, "interaction_pair: cannot start %s\n", argv[0]);
    _exit(1);
  }
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: interaction_pair SUBMISSION INTERACTOR [ARGS...]\n");
    return 2;
  }
  int to_submission[2];
  int to_interactor[2];
  if (pipe2(to_submission, O_CLOEXEC) != 0 || pipe2(to_interactor, O_CLOEXEC) != 0) return 1;
  char* submission[] = {argv[1], NULL};
  const pid_t submission_pid = Start(submission, to_submission[0], to_interactor[1]);
  const pid_t interactor_pid = Start(argv + 2, to_interactor[0], to_submission[1]);
  close(to_submission[0]);
  close(to_submission[1]);
  close(to_interactor[0]);
  close(to_interactor[1]);
  int submission_status = 0;
  int interactor_status = 0;
  waitpid(interactor_pid, &interactor_status, 0);
  waitpid(submission_pid, &submission_status, 0);
  if (!WIFEXITED(submission_status) || WEXITSTATUS(submission_status) != 0) return 1;
  return WIFEXITED(interactor_status) ? WEXITSTATUS(interactor_status) : 1;
}
