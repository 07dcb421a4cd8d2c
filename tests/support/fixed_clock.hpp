#pragma once
// A clock that always reads 2025-01-01 09:30:05 local time, for tests of export naming.

#include "commands/clock.hpp"

#include <ctime>

namespace mathpractice::testing {

inline std::tm new_year_morning() {
    std::tm time{};
    time.tm_year = 2025 - 1900;
    time.tm_mon = 0;
    time.tm_mday = 1;
    time.tm_hour = 9;
    time.tm_min = 30;
    time.tm_sec = 5;
    return time;
}

class FixedClock : public Clock {
  public:
    std::tm local_now() const override { return new_year_morning(); }
};

}  // namespace mathpractice::testing
