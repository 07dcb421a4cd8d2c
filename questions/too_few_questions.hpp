#pragma once
// The message of a list that asks for more distinct questions than the settings give.

#include "questions/whole_number.hpp"

#include <string>

namespace mathpractice {

// Repeats in a row after which a search for distinct questions gives up.
inline constexpr int most_repeats = 2'000;

// How the number of distinct questions is known: counted exactly before any draw, or found by
// a search that gave up after a long run of repeats.
enum class DistinctTally { counted, found };

// "不重复的题目不够：按这些设置只有 40 道不同的题目，少于要出的 41 道" (counted), with "只找到"
// in place of "只有" when a search found them.
std::string too_few_questions_text(DistinctTally tally, const Integer& available,
                                   const Integer& requested);

}  // namespace mathpractice
