#pragma once
// The search for the document font: the first candidate file that exists, registers and shows
// "测试中文" in its own face becomes the font of every document; otherwise "Helvetica".

#include "documents/font_candidate.hpp"
#include "documents/font_environment.hpp"

#include <iosfwd>
#include <string>
#include <vector>

namespace mathpractice {

// The thirteen candidates, in search order, with the WINDIR one worked out from `environment`.
std::vector<FontCandidate> font_candidates(const FontEnvironment& environment);

// How trying one candidate ended, and for a failure the font library's message.
struct CandidateOutcome {
    enum class Result { missing, registration_failed, test_failed, accepted };
    Result result;
    std::string error;
};

// Tests that the candidate's file exists, registers it and runs the acceptance test. Prints
// the line of a found file before registering it; errors of the existence test and of the
// console are not caught.
CandidateOutcome try_candidate(FontEnvironment& environment, const FontCandidate& candidate,
                               std::ostream& console);

// Runs the whole search, printing its progress to `console`, and returns the document font:
// the accepted candidate's name or "Helvetica". Never throws: an error of the search itself
// is reported (with a trace on standard error) and ends in the fall-back.
std::string search_document_font(FontEnvironment& environment, std::ostream& console);

}  // namespace mathpractice
