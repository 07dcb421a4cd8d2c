/*
 * Runs one export without a user and inspects what it leaves on disk. export_to sends a fixed
 * question list through run_export with a recording dialog and a fixed clock, and describe
 * flattens the resulting message into one comparable line. The remaining helpers read folders and
 * files back, ending in pdf_fault, which returns an empty string when it finds nothing wrong. The
 * generator, the questions and the qpdf probe are made once, on first use, and shared by later
 * calls.
 */
#include "tests/reliability/export_support.hpp"

#include "questions/math_question.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <sstream>
#include <system_error>

namespace mathpractice::testing {

const PDFGenerator& shared_pdf_generator() {
    // Declared before the generator, so it is destroyed after it.
    static std::ostringstream console;  // the font search's progress lines are not checked here
    static const PDFGenerator generator(console);
    return generator;
}

const std::vector<Question>& sample_questions() {
    static const std::vector<Question> questions = [] {
        std::vector<Question> list;
        // Odd numbers multiply and even ones add: 10 × 1, 20 + 2, up to 90 × 9.
        for (int i = 1; i <= 9; ++i) {
            const char* symbol = i % 2 == 0 ? "+" : "\u00D7";
            list.emplace_back(MathQuestion(Integer(10 * i), Integer(i), symbol));
        }
        return list;
    }();
    return questions;
}

std::optional<Message> export_to(const fs::path& path, DocumentKind kind,
                                 std::function<void()> before_answer, int columns) {
    RecordingSaveDialog dialog(path_to_utf8(path), std::move(before_answer));
    const FixedClock clock;
    return run_export(kind, sample_questions(), " 测试学生 ", "三年级（2）班",
                      shared_pdf_generator(), clock, dialog, columns);
}

std::string describe(const std::optional<Message>& message) {
    if (!message) {
        return "no message";
    }
    const char* kind = message->kind == MessageKind::information ? "information"
                       : message->kind == MessageKind::warning   ? "warning"
                                                                 : "error";
    return std::string(kind) + "|" + message->title + "|" + message->text;
}

std::vector<std::string> folder_entries(const fs::path& folder) {
    std::error_code error;
    // symlink_status does not follow links, so a link to a folder also counts as missing; an empty
    // folder gives an empty list instead.
    if (!fs::is_directory(fs::symlink_status(folder, error))) {
        return {"<missing>"};
    }
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(path_to_utf8(entry.path().filename()));
    }
    // Directory iteration has no fixed order; sorting makes lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string read_bytes(const fs::path& path) {
    // A file that cannot be opened reads as empty, which pdf_fault reports as "no PDF header".
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

namespace {

std::string shell_quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        // A quote closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

bool qpdf_installed() {
    static const bool installed = std::system("qpdf --version >/dev/null 2>&1") == 0;
    return installed;
}

}  // namespace

std::string pdf_fault(const fs::path& path) {
    const std::string bytes = read_bytes(path);
    if (bytes.rfind("%PDF-", 0) != 0) {
        return "no PDF header";
    }
    const std::size_t end = bytes.find_last_not_of("\r\n");
    // With end at 98, the marker must fill 94 to 98; the end < 4 test keeps the unsigned
    // subtraction from wrapping.
    if (end == std::string::npos || end < 4 || bytes.compare(end - 4, 5, "%%EOF") != 0) {
        return "no end marker";
    }
    if (qpdf_installed() &&
        std::system(
            ("qpdf --check " + shell_quoted(path_to_utf8(path)) + " >/dev/null 2>&1").c_str()) !=
            0) {
        return "qpdf --check rejects it";
    }
    return "";
}

}  // namespace mathpractice::testing
