/*
 * Works out whether a question's answers go into blanks inside it or after it, and which text
 * belongs in each blank. answer_blanks() settles a few kinds directly; for the rest it counts the
 * brackets in the text pieces and collects the other pieces as answers, and the two forms may not
 * be mixed. Where no layout fits, it returns an AnswerBlanks with its default values.
 * joined_answers() later puts separate parts together with the joiner chosen here.
 */
#include "documents/answer_blanks.hpp"

#include "questions/topic_questions.hpp"

#include <algorithm>
#include <variant>

namespace mathpractice {
namespace {

// A whole number or a decimal: what the reader reads.
bool plain_number(std::string_view text) {
    if (text.empty()) return false;
    bool point = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A point is accepted once and not at either end: "0.5" passes, while ".5", "5." and
        // "1.2.3" fail. Signs and fractions fail too, so "-3" and "1/2" are not plain.
        if (c == '.' && !point && i > 0 && i + 1 < text.size()) {
            point = true;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

std::size_t brackets_in(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = text.find(answer_brackets); at != std::string_view::npos;
         at = text.find(answer_brackets, at + answer_brackets.size())) {
        ++count;
    }
    return count;
}

// The parts of `text` between `separator`s.
std::vector<std::string> split(std::string_view text, std::string_view separator) {
    // Gives at least one part, the whole text when no separator occurs. The separator must not be
    // empty, or the search would never move on.
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, from)) {
        parts.emplace_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    parts.emplace_back(text.substr(from));
    return parts;
}

// What goes in each "（ ）" of a question that writes its blanks so.
std::vector<std::string> bracket_answers(const Question& question, std::size_t count) {
    const std::string& answer = question.answer_text();
    const QuestionDict dict = question.to_dict();
    // A list stored under "answers" takes precedence over the rules below and is returned at
    // whatever length it has; the caller compares that with the number of brackets.
    if (dict.kind) {
        for (const KindField& field : dict.kind->fields) {
            const auto* answers = std::get_if<std::vector<std::string>>(&field.value);
            if (field.key == "answers" && answers != nullptr) return *answers;
        }
    }
    // An answer "3 : 4" fills two brackets with "3" and "4".
    if (count == 2 && question.kind() == QuestionKind::ratio) return split(answer, " : ");
    // "0.25 = （ ）%": the brackets hold the number before the sign.
    if (question.kind() == QuestionKind::percent && answer.size() > 1 && answer.back() == '%') {
        // "25%" becomes "25"; the size test above keeps a lone "%" from leaving an empty answer.
        return {answer.substr(0, answer.size() - 1)};
    }
    // One answer for the whole question; with several brackets the caller's count check then turns
    // it down.
    return {answer};
}

}  // namespace

AnswerBlanks answer_blanks(const Question& question) {
    AnswerBlanks blanks;
    switch (question.kind()) {
        case QuestionKind::equation:
        case QuestionKind::estimate:
        case QuestionKind::common_denominator:
            return blanks;
        case QuestionKind::compare:
            blanks.place = AnswerPlace::blanks;
            blanks.answers = {question.answer_text()};
            // Set here because this case returns before the number check at the end.
            blanks.readable = false;
            return blanks;
        default:
            break;
    }
    std::size_t brackets = 0;
    for (const QuestionPiece& piece : question.pieces()) {
        if (piece.type == QuestionPiece::Type::text) {
            brackets += brackets_in(piece.text);
        } else {
            blanks.answers.push_back(piece.text);
        }
    }
    // The blanks are pieces of their own, each already carrying its answer.
    if (!blanks.answers.empty() && brackets == 0) {
        blanks.place = AnswerPlace::blanks;
        if (question.kind() == QuestionKind::remainder) {
            blanks.joiner = std::string(remainder_separator);
        }
    } else if (brackets > 0 && blanks.answers.empty()) {
        blanks.answers = bracket_answers(question, brackets);
        // Fewer or more answers than brackets would put texts in the wrong places, so the partly
        // filled result is dropped for a fresh one.
        if (blanks.answers.size() != brackets) return AnswerBlanks{};
        blanks.place = AnswerPlace::blanks;
        blanks.joiner = question.kind() == QuestionKind::ratio ? " : " : " ";
    } else if (blanks.answers.empty()) {
        blanks.place = AnswerPlace::after;
        blanks.answers = {question.answer_text()};
    } else {
        return AnswerBlanks{};
    }
    // One answer that is not a plain number makes the whole question unreadable. The list is not
    // empty here, so all_of cannot be true merely for lack of answers.
    blanks.readable = std::all_of(blanks.answers.begin(), blanks.answers.end(),
                                  [](const std::string& answer) { return plain_number(answer); });
    return blanks;
}

std::string joined_answers(const AnswerBlanks& blanks, const std::vector<std::string>& parts) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The joiner goes between parts only: "3" and "4" with " : " give "3 : 4". The parts come
        // from the caller, not from blanks.answers.
        if (i > 0) text += blanks.joiner;
        text += parts[i];
    }
    return text;
}

}  // namespace mathpractice
