/*
 * Runs numbered steps in order on the calling thread, or, for a pair wanted together, gives the
 * second to std::async and runs the first itself.
 */
#include "documents/side_by_side.hpp"

#include <exception>
#include <future>
#include <system_error>

namespace mathpractice {

void run_steps(std::size_t count, bool together, const std::function<void(std::size_t)>& step) {
    std::future<void> second;
    if (together && count == 2) {
        try {
            second = std::async(std::launch::async, step, std::size_t{1});
        } catch (const std::system_error&) {
            // No thread to be had: one after the other, as for small sheets.
        }
    }
    if (!second.valid()) {
        for (std::size_t i = 0; i < count; ++i) step(i);
        return;
    }
    std::exception_ptr first_failure;
    try {
        step(0);
    } catch (...) {
        first_failure = std::current_exception();
    }
    second.wait();
    // If both steps failed, step(1)'s exception is dropped with its future.
    if (first_failure) std::rethrow_exception(first_failure);
    second.get();
}

}  // namespace mathpractice
