#pragma once
// Titles and section headings that a sheet can print: at most three lines at the smallest size
// across the page. A longer one is refused before anything is drawn or written, with the length
// that fits.

#include "commands/message.hpp"
#include "commands/sheet_file.hpp"

#include <optional>

namespace mathpractice {

// The refusal of the first title or heading of `description` too long for its lines, or none.
// Lengths are told in Chinese characters, two letters or digits counting as one.
std::optional<Message> heading_length_refusal(const SheetDescription& description);

}  // namespace mathpractice
