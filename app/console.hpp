#pragma once
// Standard output as the program's diagnostic console.

namespace mathpractice {

// Makes standard output flush after every write, so the diagnostic lines keep their order when
// piped, and lets a Windows console show UTF-8.
void prepare_console();

}  // namespace mathpractice
