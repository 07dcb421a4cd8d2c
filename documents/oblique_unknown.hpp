#pragma once
// The unknown of an equation as textbooks print it: the letter x leaning, the numbers and signs
// around it upright ("3x + 5 = 26").

#include "documents/page_model.hpp"

#include <cstddef>

namespace mathpractice {

// Cuts every text of `page` from index `first` on at its letters x: each x becomes an oblique
// run of its own, the stretches between stay upright, each where it stood in the whole text.
// Texts without an x are left as they are.
void set_unknowns_oblique(layout::Page& page, std::size_t first, layout::TextMeasure& measure);

}  // namespace mathpractice
