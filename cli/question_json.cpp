/*
 * Builds JSON by hand as strings, from single values up to whole sheets. Text goes through one
 * escaping function and numbers are written as decimal digits without quotes. Question arrays are
 * laid out by one function whose indent argument sets the nesting, so a bare list, a pupil's sheet
 * and a sheet of sections share the same question objects.
 */
#include "cli/question_json.hpp"

#include <array>
#include <cstdio>

namespace mathpractice::cli {
namespace {

// A JSON string literal of UTF-8 text: quotes, backslashes and control characters escaped.
std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, the bytes of a Chinese character are negative and would pass the
        // control character test below; as unsigned values they are 0x80 or more and are copied
        // unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            std::array<char, 8> escape{};
            std::snprintf(escape.data(), escape.size(), "\\u%04x", byte);
            out += escape.data();
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A single number or string returns at once; only the two list types reach the brackets.
std::string json_value(const KindField::Value& value) {
    if (const auto* number = std::get_if<Integer>(&value)) return to_decimal(*number);
    if (const auto* text = std::get_if<std::string>(&value)) return json_string(*text);
    std::string out = "[";
    if (const auto* numbers = std::get_if<std::vector<Integer>>(&value)) {
        // The text starts as one bracket, so a size above 1 means an element is already there and
        // a comma is due: 2 and 3 give [2, 3], and an empty list gives [].
        for (const Integer& n : *numbers) out += (out.size() > 1 ? ", " : "") + to_decimal(n);
    } else {
        for (const std::string& t : std::get<std::vector<std::string>>(value)) {
            out += (out.size() > 1 ? ", " : "") + json_string(t);
        }
    }
    return out + "]";
}

// One question: the five entries of a plain one, or the whole object of another kind.
std::string question_object(const Question& question) {
    const QuestionDict q = question.to_dict();
    // Without a kind the five fixed entries are written; with one, its own field list supplies
    // every key, in the order it holds them.
    if (!q.kind) {
        return "{\"num1\": " + to_decimal(q.num1) + ", \"num2\": " + to_decimal(q.num2) +
               ", \"operator\": " + json_string(q.operator_) +
               ", \"answer\": " + to_decimal(q.answer) + ", \"text\": " + json_string(q.text) + "}";
    }
    std::string out = "{";
    for (const KindField& field : q.kind->fields) {
        if (out.size() > 1) out += ", ";
        out += json_string(field.key) + ": " + json_value(field.value);
    }
    return out + "}";
}

// The questions as an array, each object on a line of its own after `indent`.
std::string question_array(const std::vector<Question>& questions, std::string_view indent) {
    std::string out = "[";
    for (std::size_t i = 0; i < questions.size(); ++i) {
        out += i == 0 ? "\n" : ",\n";
        out += indent;
        out += question_object(questions[i]);
    }
    if (!questions.empty()) {
        out += '\n';
        // The closing bracket sits two spaces left of the objects, so the indent must have at
        // least two characters: four spaces give two, and two give none. An empty list skips this
        // and stays [] on one line.
        out += indent.substr(0, indent.size() - 2);
    }
    return out + "]";
}

}  // namespace

std::string json_text(std::string_view text) { return json_string(text); }

std::string questions_json(const std::vector<Question>& questions) {
    return question_array(questions, "  ") + "\n";
}

std::string sheet_json(const Sheet& sheet) {
    return "  {\"name\": " + json_string(sheet.student_name) +
           ", \"class\": " + json_string(sheet.student_class) +
           ", \"questions\": " + question_array(sheet.questions, "    ") + "}";
}

std::string sectioned_sheet_json(const SectionedSheet& sheet) {
    std::string out = "  {\"title\": " + json_string(sheet.title) +
                      ", \"name\": " + json_string(sheet.student_name) +
                      ", \"class\": " + json_string(sheet.student_class) + ", \"sections\": [";
    for (std::size_t i = 0; i < sheet.sections.size(); ++i) {
        const SheetSectionContent& section = sheet.sections[i];
        out += i == 0 ? "\n" : ",\n";
        out += "    {\"heading\": " + json_string(section.heading) +
               ", \"questions\": " + question_array(section.questions, "      ") + "}";
    }
    // Closes the sections array at the sheet object's own indent, then the object, leaving commas
    // and line ends to the caller.
    out += "\n  ]}";
    return out;
}

}  // namespace mathpractice::cli
