#include "app/console.hpp"

#include <iostream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace mathpractice {

void prepare_console() {
#ifdef _WIN32
    SetConsoleOutputCP(CP_UTF8);
#else
    // Terminals and pipes on other systems take UTF-8 as it is.
#endif
    std::cout << std::unitbuf;
}

}  // namespace mathpractice
