#pragma once
// The text of the QR code on a coded sheet's pages: enough to make the sheet again on any
// machine with the program, without its gradebook. Line by line:
//
//   K7Q2M9XH4          the 编号, alone on the first line (a scan reader needs only this)
//   v=1.0.0            the program's version
//   seed=123           the run's seed
//   place=0            the pupil's place among the sheets drawn from it
//   form=sections      how the sheet is drawn from its settings
//   …                  the settings as sheet file text, or one line "sheet=" of that text
//                      compressed (zlib) in base64, whichever makes the smaller code
//
// When the settings make a code beyond version 25 the text ends after "place=". The settings
// carry no pupil's name.

#include "gradebook/gradebook.hpp"

#include <string>
#include <string_view>

namespace mathpractice {

// The largest QR version a sheet's settings may take.
inline constexpr int largest_sheet_qr_version = 25;

// The text of `record`'s QR code.
std::string sheet_qr_text(const SheetRecord& record);

// Whether `typed` is a QR text rather than a code alone: it has more than one line.
bool is_sheet_qr_text(std::string_view typed);

// The record back from a QR text: code, program version, seed, place, and the form and the
// settings when the text carries them (both "" when not). Throws GradebookError, in words for
// the user, when the code's check fails or the text is damaged.
SheetRecord read_sheet_qr_text(std::string_view text);

}  // namespace mathpractice
