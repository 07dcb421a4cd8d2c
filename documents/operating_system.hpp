#pragma once
// The kinds of operating system that the font search gives different advice on.

namespace mathpractice {

enum class OperatingSystem { windows, linux, other };

}  // namespace mathpractice
