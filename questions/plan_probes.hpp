#pragma once
// How a plan, when it is built, probes which of its draws can succeed at all: from a fixed
// source, so its checks never depend on the caller's source, with a bounded number of tries.

#include <cstdint>

namespace mathpractice {

inline constexpr std::uint64_t probe_seed = 20'240'901;
// Tries of each probed draw before it counts as impossible.
inline constexpr int probe_tries = 400;

}  // namespace mathpractice
