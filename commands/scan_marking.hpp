#pragma once
// Marking from a scan: each scanned page found in the gradebook by the 编号 of its QR code, its
// sheet drawn again to know where its answer boxes are, every box read, and the wrong answers
// recorded as a marks file records them, one page at a time. A page with a fault records
// nothing and the others go on.

#include "gradebook/gradebook.hpp"
#include "scan/answer_reader.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice {

class PDFGenerator;

// What an answer the reader is unsure of counts as: nothing until the teacher says (the page is
// then left unrecorded), or right or wrong as the teacher confirms them all. `deferred` records
// no page while marking: the caller records each one once the teacher has decided its answers.
enum class UnsureAs { unconfirmed, right, wrong, deferred };

struct MarkedQuestion {
    int number = 0;        // through the sheet, from 1
    std::string question;  // its text as the sheet shows it
    scan::AnswerReading reading;
    cv::Rect box;  // its answer box (around all its blanks) in the page's straightened scan, pixels
    cv::Mat crop;  // a copy of the box's crop, kept for unsure answers only
    // Why the reader left the answer to the teacher without reading it (a comparison's sign, a
    // fraction), "" for an answer it read.
    std::string not_read;
};

struct MarkedPage {
    std::size_t page = 0;       // of the scan, from 1; 0 for a file that could not be read
    std::string code;           // "" when none was read
    std::string pupil;          // "" for a sheet of no recorded pupil
    std::string fault;          // why the page was not marked, "" when it was
    std::int64_t sheet_id = 0;  // of the gradebook, once the code was found
    std::vector<MarkedQuestion> questions;
    bool recorded = false;
    cv::Mat straightened;  // the scan on the sheet's page at scan_dpi, when kept (keep_scans)
    std::size_t right_in_sheet = 0;  // right answers over the sheet's pages met so far
    std::size_t questions_in_sheet = 0;

    std::size_t count(scan::Verdict verdict) const;
};

class ScanMarker {
  public:
    ScanMarker(Gradebook& gradebook, const PDFGenerator& generator,
               const scan::AnswerReader& reader, UnsureAs unsure, std::string when);

    // The pages of one scanned file, numbered on from the pages of the files before. A file that
    // cannot be read at all gives one page 0 whose fault says why.
    std::vector<MarkedPage> mark_file(const std::filesystem::path& file);
    // One page of a scan read with scan::read_scan_pages, numbered on from the pages before.
    MarkedPage mark_next_page(const cv::Mat& grey) { return mark_page(grey, ++pages_seen_); }
    // Records a marked page with the unsure answers numbered in `unsure_wrong` counted wrong and
    // the other unsure ones right, in a transaction of its own (the wrong numbers over the pages
    // of its sheet recorded so far).
    void record_decided(MarkedPage& page, const std::vector<int>& unsure_wrong);

    // Whether the marked pages keep their straightened scans (for the marked copies handed
    // back); they do not unless asked, as a class's scans take much memory.
    void keep_scans(bool keep) { keep_scans_ = keep; }

  private:
    MarkedPage mark_page(const cv::Mat& grey, std::size_t number);
    void record(MarkedPage& page, std::int64_t sheet_id);
    void store(MarkedPage& page, const std::vector<int>& unsure_wrong, bool unsure_all_wrong);

    Gradebook& gradebook_;
    const PDFGenerator& generator_;
    const scan::AnswerReader& reader_;
    UnsureAs unsure_;
    std::string when_;
    bool keep_scans_ = false;
    std::size_t pages_seen_ = 0;
    std::map<std::string, std::size_t> pages_of_code_;       // pages of each sheet met so far
    std::map<std::int64_t, std::vector<int>> wrong_so_far_;  // over the pages of each sheet
    std::map<std::string, std::pair<std::size_t, std::size_t>> score_so_far_;  // right, questions
};

}  // namespace mathpractice
