/*
 * Marks scanned answer pages and reports the outcome page by page. With MP_HAS_SCAN, the outer
 * run_mark() makes the answer reader and the inner one passes each file to a ScanMarker, prints
 * summaries or one JSON array on `out`, and shows faults on `err`. With --out, the faultless pages
 * are kept until every file is marked and then written as one PDF per sheet. Without MP_HAS_SCAN,
 * run_mark() only says that the feature is absent and fails.
 */
#include "cli/mark_run.hpp"

#include "cli/terminal_text.hpp"

#ifdef MP_HAS_SCAN
#include "cli/question_json.hpp"
#include "commands/atomic_file.hpp"
#include "commands/document_types.hpp"
#include "commands/executable_path.hpp"
#include "commands/file_paths.hpp"
#include "commands/marked_scan.hpp"
#include "commands/scan_marking.hpp"
#include "scan/answer_reader_factory.hpp"
#include "scan/scan_error.hpp"

#include <array>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <system_error>
#endif

#include <string>

namespace mathpractice::cli {
namespace {

// These must equal the constants in cli_run.hpp, because the result of run_mark() becomes the
// program's exit status.
constexpr int exit_success = 0;
constexpr int exit_failure = 1;

void show(std::ostream& err, const std::string& text) { err << terminal_text(text) << '\n'; }

#ifdef MP_HAS_SCAN
// Two decimals, so 0.934 becomes "0.93"; the text goes into the JSON unquoted, as a number.
std::string confidence_text(double confidence) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f", confidence);
    return text.data();
}

// Page and code are repeated in each object, so a question can be understood without its
// neighbours. "read" is null when there is no reading, while "not_read" is left out when empty.
std::string question_json(const MarkedPage& page, const MarkedQuestion& question) {
    const scan::AnswerReading& reading = question.reading;
    return "{\"page\": " + std::to_string(page.page) + ", \"code\": " + json_text(page.code) +
           ", \"number\": " + std::to_string(question.number) +
           ", \"question\": " + json_text(question.question) +
           ", \"read\": " + (reading.read ? json_text(*reading.read) : std::string("null")) +
           ", \"verdict\": " + json_text(scan::verdict_name(reading.verdict)) +
           ", \"confidence\": " + confidence_text(reading.confidence) +
           (question.not_read.empty() ? std::string()
                                      : ", \"not_read\": " + json_text(question.not_read)) +
           "}";
}

// Unsure questions stay in the total: 17 right and 2 unsure of 20 shows 17 / 20, followed by the 2
// unsure ones.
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

// Each sheet's marked pages, as a PDF of its own in `folder` (made if missing); false, the
// fault shown, when one cannot be written.
bool write_marked_scans(const std::deque<MarkedPage>& pages, const std::string& folder_text,
                        const PDFGenerator& generator, std::ostream& err) {
    const std::filesystem::path folder = path_from_utf8(folder_text);
    std::error_code made;
    // The error_code overload does not throw when the folder cannot be made; reporting is left to
    // the writes below.
    std::filesystem::create_directories(folder, made);
    // The map sorts by code, so this list keeps the order in which the sheets first appeared.
    // Pages of A, B, A give the order A, B, with two pages under A.
    std::vector<std::string> order;
    std::map<std::string, std::vector<const MarkedPage*>> by_code;
    for (const MarkedPage& page : pages) {
        // A page with a fault or without a straightened image has nothing to put in the PDF.
        if (!page.fault.empty() || page.straightened.empty()) continue;
        if (by_code.find(page.code) == by_code.end()) order.push_back(page.code);
        by_code[page.code].push_back(&page);
    }
    bool written = true;
    for (const std::string& code : order) {
        const std::vector<const MarkedPage*>& sheet = by_code[code];
        // A code enters `order` only together with a page, so back() always has one to take the
        // name from.
        const std::filesystem::path path = folder / path_from_utf8(marked_scan_name(*sheet.back()));
        try {
            // A failed write is caught for its own sheet, so the remaining sheets are still saved.
            write_marked_scan(path, sheet, generator.page_size().width,
                              generator.page_size().height);
        } catch (const ExportError& error) {
            show(err, std::string("编号 ") + code + " 批改后的扫描件没有保存：" + error.what());
            written = false;
        }
    }
    return written;
}
#endif

}  // namespace

#ifdef MP_HAS_SCAN
// Takes the reader as a parameter, so the marking does not depend on how the reader is made. A
// fault on one page or file does not stop the others; it only turns the final status into a
// failure.
int run_mark(const CliOptions& options, Gradebook& gradebook, const scan::AnswerReader& reader,
             const std::string& when, std::ostream& out, std::ostream& err) {
    std::ostringstream font_lines;
    PDFGenerator generator(font_lines);
    generator.register_chinese_font();
    // Without --accept-unsure, doubtful answers stay unconfirmed; "wrong" counts them as wrong and
    // any other value as right.
    const UnsureAs unsure = !options.accept_unsure              ? UnsureAs::unconfirmed
                            : *options.accept_unsure == "wrong" ? UnsureAs::wrong
                                                                : UnsureAs::right;
    ScanMarker marker(gradebook, generator, reader, unsure, when);
    // Scans are kept only for --out, as nothing else here uses them.
    marker.keep_scans(options.out_folder.has_value());
    std::deque<MarkedPage> kept;  // for --out
    bool any_fault = false;
    // Lives across all files, because their questions share one array and need commas between
    // them.
    bool first = true;
    if (options.json) out << "[\n";
    for (const std::string& file : options.mark_files) {
        std::vector<MarkedPage> marked = marker.mark_file(path_from_utf8(file));
        for (const MarkedPage& page : marked) {
            if (!page.fault.empty()) {
                any_fault = true;
                // Page 0 marks a fault of the file as a whole, so the message names no page.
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
        // Runs after the printing loop, since moving the pages empties them. Collecting across
        // files lets a sheet scanned in two files end up in one PDF.
        if (options.out_folder) {
            for (MarkedPage& page : marked) {
                if (page.fault.empty()) kept.push_back(std::move(page));
            }
        }
    }
    // With no question printed the array closes at once; otherwise the last object's line is ended
    // first.
    if (options.json) out << (first ? "]\n" : "\n]\n");
    if (options.out_folder && !write_marked_scans(kept, *options.out_folder, generator, err)) {
        any_fault = true;
    }
    // Unsure answers alone do not fail the command; only faults do.
    return any_fault ? exit_failure : exit_success;
}

int run_mark(const CliOptions& options, Gradebook& gradebook, const std::string& when,
             std::ostream& out, std::ostream& err) {
    std::unique_ptr<scan::AnswerReader> reader;
    try {
        // The reader is looked for beside the program, or from the current folder when the
        // program's own folder is unknown. A failure here ends the command before a file is
        // opened.
        reader = scan::make_answer_reader(
            executable_directory().value_or(std::filesystem::current_path()));
    } catch (const scan::ScanError& error) {
        show(err, error.what());
        return exit_failure;
    }
    return run_mark(options, gradebook, *reader, when, out, err);
}
#else
// Has the same signature as the scanning build's entry point, so run_gradebook_command() calls it
// without a condition of its own.
int run_mark(const CliOptions&, Gradebook&, const std::string&, std::ostream&, std::ostream& err) {
    show(err, "这个版本没有扫描批改功能");
    return exit_failure;
}
#endif

}  // namespace mathpractice::cli
