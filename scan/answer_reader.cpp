/*
 * Maps each verdict to a fixed word; a value outside the three named ones falls past the switch to
 * "unsure".
 */
#include "scan/answer_reader.hpp"

namespace mathpractice::scan {

std::string_view verdict_name(Verdict verdict) {
    switch (verdict) {
        case Verdict::right:
            return "right";
        case Verdict::wrong:
            return "wrong";
        case Verdict::unsure:
            return "unsure";
    }
    return "unsure";
}

}  // namespace mathpractice::scan
