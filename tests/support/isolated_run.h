// Runs one case of a fuzz suite in a child process, so that a case ending
// in a fatal error (the loaders' answer to most damaged input) ends only the
// child. What the child writes to standard error is kept: a sanitizer report
// lands there, and a case that made one is a failure however it exited.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

struct isolated_result {
    bool exited = false;        // ended by exit, not by a signal
    int status = -1;
    std::string errors;         // standard error of the child
};

template <typename Fn>
isolated_result run_isolated(const std::string& error_file, Fn&& fn)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen(error_file.c_str(), "w", stderr))
            _exit(99);
        fn();
        std::fflush(nullptr);
        _exit(0);
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    isolated_result r;
    r.exited = WIFEXITED(raw);
    r.status = r.exited ? WEXITSTATUS(raw) : -1;
    std::ifstream in(error_file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    r.errors = text.str();
    return r;
}

// A sanitizer's report, whichever sanitizer made it.
inline bool sanitizer_report(const std::string& errors)
{
    return errors.find("Sanitizer") != std::string::npos || errors.find("runtime error") != std::string::npos;
}
