/*
 * Words the refusal for a list short of distinct questions, choosing the verb by whether the total
 * was counted or merely found by searching.
 */
#include "questions/too_few_questions.hpp"

namespace mathpractice {

std::string too_few_questions_text(DistinctTally tally, const Integer& available,
                                   const Integer& requested) {
    const char* const how = tally == DistinctTally::counted ? "只有" : "只找到";
    return std::string("不重复的题目不够：按这些设置") + how + " " + to_decimal(available) +
           " 道不同的题目，少于要出的 " + to_decimal(requested) + " 道";
}

}  // namespace mathpractice
