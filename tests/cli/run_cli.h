#pragma once

// Runs the pontemark-cli program of this build for the command-line tests.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace pmtest {

struct Ran {
    int status = -1;   // exit status, -1 when the program did not exit normally
    std::string out;   // what it wrote on stdout
    int signal = 0;    // the signal that ended it, 0 when it exited
};

// Runs pontemark-cli with args (a shell command line: redirections and all); stdout only
// (stderr goes where the shell sends it unless redirected in args).
inline Ran Cli(const std::string& args)
{
    Ran r;
    FILE* p = popen((std::string("'") + PM_CLI_EXE + "' " + args).c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.signal = WIFSIGNALED(st) ? WTERMSIG(st) : 0;
    return r;
}

// Starts pontemark-cli with args, its stdin, stdout and stderr on the descriptors given (-1:
// /dev/null); setup runs in the child before the program (limits, signal dispositions).
inline pid_t StartCli(const std::vector<std::string>& args, int in, int out, int err,
                      const std::function<void()>& setup = {})
{
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int null = open("/dev/null", O_RDWR);
    const int fds[3] = {in < 0 ? null : in, out < 0 ? null : out, err < 0 ? null : err};
    for (int k = 0; k < 3; ++k) dup2(fds[k], k);
    closefrom(3);  // the test's own ends of its pipes among them
    if (setup) setup();
    std::vector<char*> argv{const_cast<char*>(PM_CLI_EXE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(PM_CLI_EXE, argv.data());
    _exit(127);
}

// Waits for a program StartCli started.
inline Ran WaitCli(pid_t pid)
{
    Ran r;
    int st = 0;
    if (waitpid(pid, &st, 0) != pid) return r;
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.signal = WIFSIGNALED(st) ? WTERMSIG(st) : 0;
    return r;
}

}  // namespace pmtest
