#pragma once
// Marking from a scan in the window: the pages marked one at a time as --mark marks them but
// none recorded yet, the answers the reader was unsure of handed out with the crop of their box
// for the teacher to decide, then every decided page recorded in a transaction of its own.
// Free of OpenCV, so that the window needs none of the scan layer's headers.

#include "commands/message.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice {

class PDFGenerator;
namespace scan {
class AnswerReader;
}

// What a build without the scan layer says when asked to mark a scan.
inline constexpr const char* no_scan_marking_text = "这个版本没有扫描批改功能";

// Whether this build marks scans.
bool scan_marking_built();

// The reader the program marks with (its digit model beside the executable); throws
// std::runtime_error in Chinese when there is none, or in a build without the scan layer.
std::shared_ptr<const scan::AnswerReader> program_answer_reader();

// An 8-bit grey image, row after row without gaps: 0 black, 255 white.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

struct UnsureAnswer {
    int number = 0;                   // through the sheet, from 1
    std::string question;             // its text as the sheet shows it
    std::optional<std::string> read;  // what the reader read, none for an empty box
    GreyImage box;                    // the crop of its answer box
    std::optional<bool> right;        // the teacher's decision, none until made
    std::string not_read;  // why the reader left it unread (a comparison's sign), "" if it read
};

struct ReviewedPage {
    std::string file;       // the scan's name as shown, UTF-8
    std::size_t page = 0;   // of the scan, from 1; 0 for a file that could not be read
    std::string code;       // "" when none was read
    std::string pupil;      // "" for a sheet of no recorded pupil
    std::string fault;      // why the page was not marked, "" when it was
    std::size_t right = 0;  // answers read right
    std::size_t questions = 0;
    std::vector<UnsureAnswer> unsure;
    bool recorded = false;

    // "“scan.pdf”第 2 页（编号 …）：找不到…，这一页没有记录", as --mark names a faulty page.
    std::string fault_text() const;
    // "答对 21 / 24 题，1 题没有把握".
    std::string score_text() const;
    bool decided() const;
};

class ScanReview {
  public:
    // Throws GradebookError "成绩册里还没有班级" when the gradebook file is not there.
    ScanReview(const std::filesystem::path& gradebook, const PDFGenerator& generator,
               std::shared_ptr<const scan::AnswerReader> reader, std::string when);
    ~ScanReview();
    ScanReview(const ScanReview&) = delete;
    ScanReview& operator=(const ScanReview&) = delete;

    // Reads the pages of a scanned file and returns how many are to be marked; a file that
    // cannot be read gives none and a page 0 naming why.
    std::size_t open_file(const std::filesystem::path& file);
    // Marks the next page of the file opened; false when none is left.
    bool mark_next_page();

    std::vector<ReviewedPage>& pages();
    // Records every marked page whose unsure answers are all decided, in the order of the scan;
    // says how many were recorded and which were left.
    Message save();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace mathpractice
