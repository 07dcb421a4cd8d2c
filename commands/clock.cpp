/*
 * Reads the system time as local calendar fields through one clock object built on first use.
 */
#include "commands/clock.hpp"

namespace mathpractice {
namespace {

class SystemClock : public Clock {
  public:
    std::tm local_now() const override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
#ifdef _WIN32
        // The Windows function takes the result first, the POSIX one the time first.
        localtime_s(&local, &now);
#else
        localtime_r(&now, &local);
#endif
        return local;
    }
};

}  // namespace

const Clock& system_clock() {
    static const SystemClock clock;
    return clock;
}

}  // namespace mathpractice
