#pragma once
// Where a PDF file goes when it is written piece by piece.

#include <functional>
#include <string_view>

namespace mathpractice {

// Receives a PDF file piece by piece, in order.
using PdfSink = std::function<void(std::string_view)>;

}  // namespace mathpractice
