#include "cli/mark_run.hpp"

#include "cli/terminal_text.hpp"

#ifdef MP_HAS_SCAN
#include "cli/question_json.hpp"
#include "commands/document_types.hpp"
#include "commands/executable_path.hpp"
#include "commands/file_paths.hpp"
#include "commands/scan_marking.hpp"
#include "scan/answer_reader_factory.hpp"
#include "scan/scan_error.hpp"

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#endif

#include <string>

namespace mathpractice::cli {
namespace {

constexpr int exit_success = 0;
constexpr int exit_failure = 1;

void show(std::ostream& err, const std::string& text) { err << terminal_text(text) << '\n'; }

#ifdef MP_HAS_SCAN
std::string confidence_text(double confidence) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f", confidence);
    return text.data();
}

std::string question_json(const MarkedPage& page, const MarkedQuestion& question) {
    const scan::AnswerReading& reading = question.reading;
    return "{\"page\": " + std::to_string(page.page) + ", \"code\": " + json_text(page.code) +
           ", \"number\": " + std::to_string(question.number) +
           ", \"question\": " + json_text(question.question) +
           ", \"read\": " + (reading.read ? json_text(*reading.read) : std::string("null")) +
           ", \"verdict\": " + json_text(scan::verdict_name(reading.verdict)) +
           ", \"confidence\": " + confidence_text(reading.confidence) + "}";
}

std::string summary(const MarkedPage& page) {
    const std::size_t right = page.count(scan::Verdict::right);
    const std::size_t unsure = page.count(scan::Verdict::unsure);
    std::string text = "第 " + std::to_string(page.page) + " 页：编号 " + page.code + "，" +
                       (page.pupil.empty() ? std::string("未记名") : page.pupil) + "，答对 " +
                       std::to_string(right) + " / " + std::to_string(page.questions.size()) +
                       " 题";
    if (unsure > 0) text += "，" + std::to_string(unsure) + " 题没有把握";
    text += page.recorded ? "，已记入成绩册"
                          : "，没有记入成绩册（确认没有把握的题后用 --accept-unsure right 或 "
                            "--accept-unsure wrong 再批改一次）";
    return text;
}
#endif

}  // namespace

#ifdef MP_HAS_SCAN
int run_mark(const CliOptions& options, Gradebook& gradebook, const scan::AnswerReader& reader,
             const std::string& when, std::ostream& out, std::ostream& err) {
    std::ostringstream font_lines;
    PDFGenerator generator(font_lines);
    generator.register_chinese_font();
    const UnsureAs unsure = !options.accept_unsure              ? UnsureAs::unconfirmed
                            : *options.accept_unsure == "wrong" ? UnsureAs::wrong
                                                                : UnsureAs::right;
    ScanMarker marker(gradebook, generator, reader, unsure, when);
    bool any_fault = false;
    bool first = true;
    if (options.json) out << "[\n";
    for (const std::string& file : options.mark_files) {
        for (const MarkedPage& page : marker.mark_file(path_from_utf8(file))) {
            if (!page.fault.empty()) {
                any_fault = true;
                if (page.page == 0) {
                    show(err, page.fault + "，没有记录这个文件");
                    continue;
                }
                show(err, "“" + file + "”第 " + std::to_string(page.page) + " 页" +
                              (page.code.empty() ? std::string() : "（编号 " + page.code + "）") +
                              "：" + page.fault + "，这一页没有记录");
                continue;
            }
            if (!options.json) {
                out << terminal_text(summary(page)) << '\n';
                continue;
            }
            for (const MarkedQuestion& question : page.questions) {
                out << (first ? "  " : ",\n  ") << question_json(page, question);
                first = false;
            }
        }
    }
    if (options.json) out << (first ? "]\n" : "\n]\n");
    return any_fault ? exit_failure : exit_success;
}

int run_mark(const CliOptions& options, Gradebook& gradebook, const std::string& when,
             std::ostream& out, std::ostream& err) {
    std::unique_ptr<scan::AnswerReader> reader;
    try {
        reader = scan::make_answer_reader(
            executable_directory().value_or(std::filesystem::current_path()));
    } catch (const scan::ScanError& error) {
        show(err, error.what());
        return exit_failure;
    }
    return run_mark(options, gradebook, *reader, when, out, err);
}
#else
int run_mark(const CliOptions&, Gradebook&, const std::string&, std::ostream&, std::ostream& err) {
    show(err, "这个版本没有扫描批改功能");
    return exit_failure;
}
#endif

}  // namespace mathpractice::cli
