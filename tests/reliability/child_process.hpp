#pragma once
// Runs a piece of a test in a child process, so that it can change what only a process can:
// its file-size limit, its user, its mounts. The child's text comes back to the parent.

#include <functional>
#include <string>

namespace mathpractice::testing {

struct ChildResult {
    bool supported = true;  // false where processes cannot be forked (Windows)
    bool exited = false;    // the child returned normally
    int signal = 0;         // the signal that ended it, when it did not
    std::string report;     // what the body returned
};

// Forks, runs `body` in the child with a time limit and passes its result back. An exception
// in the body comes back as a report beginning with "exception: ".
ChildResult run_in_child(const std::function<std::string()>& body, unsigned time_limit_s = 120);

}  // namespace mathpractice::testing
