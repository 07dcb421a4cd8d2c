#pragma once
// The local clock behind an interface, so tests can fix the time.

#include <ctime>

namespace mathpractice {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::tm local_now() const = 0;
};

// The machine's local time.
const Clock& system_clock();

}  // namespace mathpractice
