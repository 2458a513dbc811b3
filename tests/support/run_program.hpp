// Runs a program of ours from a test, the way a player's shell would: an argument vector (no
// shell), its output captured, its exit status decoded.
#pragma once

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace testsupport {

struct RunResult {
    int code = -1;   // exit code, or 128 + signal
    std::string out; // what the program printed (see RunOptions::withStderr)
};

struct RunOptions {
    bool withStderr = true;                               // capture stderr too, else drop it
    std::vector<std::pair<std::string, std::string>> env; // variables set in the child only
};

inline RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                            const RunOptions& opts = {}) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(fds[1], 1);
        if (opts.withStderr) {
            ::dup2(fds[1], 2);
        } else if (int devnull = ::open("/dev/null", 0); devnull >= 0) {
            ::dup2(devnull, 2);
        }
        ::close(fds[0]);
        ::close(fds[1]);
        for (const auto& [name, value] : opts.env)
            ::setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    RunResult r;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        r.out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

} // namespace testsupport
