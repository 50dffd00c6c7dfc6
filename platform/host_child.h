// Starting another program and watching it to its end: for the tests and
// benchmarks that run the real game as a player would, each in a process of
// its own, without a terminal or on a pseudo-terminal of its own.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct host_child_options {
    std::vector<std::string> args;      // after the program name
    // Variables set for the child (a value of "\x01unset" removes one);
    // everything else is inherited.
    std::vector<std::pair<std::string, std::string>> environment;
    unsigned timeout_ms = 10000;        // then the child is killed
    // On a pseudo-terminal of this size instead of /dev/null and pipes.
    bool terminal = false;
    int columns = 80, rows = 24;
    // With a terminal: once the output holds this text, the child is sent
    // stop_signal (and killed when it does not end within the timeout).
    std::string stop_when_seen;
    int stop_signal = 1;                // SIGHUP
};

constexpr const char* host_child_unset = "\x01unset";

struct host_child_result {
    bool started = false;
    bool timed_out = false;
    int exit_status = -1;               // when it exited
    int signal = 0;                     // when a signal ended it
    std::string output;                 // standard output and error, or the terminal's
    double ms_to_seen = -1;             // from the start to stop_when_seen
    long peak_resident_kb = 0;          // the child's largest resident set
};

host_child_result host_run_child(const std::string& program, const host_child_options& options);
