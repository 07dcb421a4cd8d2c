#pragma once
// Two jobs at once: the worksheet and the answer card of a big sheet are written at the same
// time, each on a thread of its own and each with fonts of its own, so that nothing either of
// them changes is shared.

#include <cstddef>
#include <functional>

namespace mathpractice {

// A sheet of at least this many questions has its two documents written side by side; below it
// starting a thread and opening the fonts again cost more than they save.
inline constexpr std::size_t side_by_side_questions = 2000;

// Runs step(0) … step(count - 1). With `together` and exactly two steps, step(1) runs on a
// thread of its own while step(0) runs on the calling one; both are done on return, and what
// either threw comes out then, step(0)'s first. When no thread can be started the steps run one
// after the other.
void run_steps(std::size_t count, bool together, const std::function<void(std::size_t)>& step);

}  // namespace mathpractice
