/*
 * Marks scanned pages against the gradebook. mark_file splits a file into pages, and mark_page
 * finds each page's code, redraws the recorded sheet, computes where its answer boxes lie and
 * compares what is read there with the answers. Marks reach the gradebook through store, either at
 * once by way of record or later through record_decided when unsure answers have been settled. The
 * marker keeps page counts, scores and wrong numbers per sheet between calls, so the pages of one
 * sheet should go through the same marker in their order.
 */
#include "commands/scan_marking.hpp"

#include "commands/entry_text.hpp"
#include "commands/recorded_sheet.hpp"
#include "commands/review_sheet.hpp"
#include "documents/answer_blanks.hpp"
#include "documents/minus_sign.hpp"
#include "documents/pdf_generator.hpp"
#include "documents/scan_layout.hpp"
#include "documents/sheet_content.hpp"
#include "gradebook/gradebook_error.hpp"
#include "gradebook/sheet_code.hpp"
#include "scan/box_reading.hpp"
#include "scan/page_code.hpp"
#include "scan/page_registration.hpp"
#include "scan/scan_error.hpp"
#include "scan/scan_input.hpp"

#include <algorithm>
#include <map>
#include <utility>

namespace mathpractice {

namespace {

// The answer boxes follow the text widths of the font a sheet was laid out in: a sheet laid out
// in another family than this machine's has its boxes elsewhere on the paper, and its answers
// would be read from the wrong places. A sheet recorded without its font is taken as it is.
void check_layout_font(const StoredSheet& stored, const std::string& here) {
    if (!stored.record.font || *stored.record.font == here) return;
    throw scan::ScanError("这份练习题是用字体“" + *stored.record.font + "”排版的，本机用的是“" +
                          here + "”，答案框对不上，请在打印它的电脑上批改");
}

}  // namespace

std::size_t MarkedPage::count(scan::Verdict verdict) const {
    return static_cast<std::size_t>(
        std::count_if(questions.begin(), questions.end(),
                      [verdict](const MarkedQuestion& q) { return q.reading.verdict == verdict; }));
}

ScanMarker::ScanMarker(Gradebook& gradebook, const PDFGenerator& generator,
                       const scan::AnswerReader& reader, UnsureAs unsure, std::string when)
    : gradebook_(gradebook),
      generator_(generator),
      reader_(reader),
      unsure_(unsure),
      when_(std::move(when)) {}

// An unreadable file gives a single result for page 0 with the fault. Page numbers run on from one
// file to the next, so the same marker does not give two pages one number.
std::vector<MarkedPage> ScanMarker::mark_file(const std::filesystem::path& file) {
    std::vector<cv::Mat> pages;
    try {
        pages = scan::read_scan_pages(file);
    } catch (const scan::ScanError& error) {
        MarkedPage failed;  // page 0: the file itself
        failed.fault = error.what();
        return {std::move(failed)};
    }
    std::vector<MarkedPage> marked;
    for (const cv::Mat& page : pages) marked.push_back(mark_page(page, ++pages_seen_));
    return marked;
}

// A scan, gradebook or document error ends up in the page's fault instead of leaving the method,
// so the other pages are still marked. Fields filled before the error, such as the code and the
// pupil, stay and help to identify the page.
MarkedPage ScanMarker::mark_page(const cv::Mat& grey, std::size_t number) {
    MarkedPage marked;
    marked.page = number;
    try {
        const scan::FoundPage found = scan::find_page_code(grey, generator_.page_size().width);
        const std::optional<std::string> code = normalized_sheet_code(found.code);
        if (!code) throw scan::ScanError("二维码里的编号有误");
        marked.code = *code;
        const std::optional<StoredSheet> stored = gradebook_.find_sheet(*code);
        if (!stored) throw scan::ScanError("成绩册里没有编号 " + *code + " 的练习题");
        check_layout_font(*stored, generator_.layout_font());
        // The name the sheet was drawn with, as --from-code draws it again: the pupil's, or the
        // one its settings carry.
        const std::string name =
            stored->pupil_name.empty() && stored->record.form != form_review
                ? trim_entry(recipe_of_record(stored->record).description.student_name)
                : stored->pupil_name;
        marked.pupil = name;
        const RedrawnSheet redrawn = redraw_record(stored->record, name);
        const auto* sheet = std::get_if<SectionedSheet>(&redrawn.sheet);
        if (sheet == nullptr) throw scan::ScanError("编号 " + *code + " 的练习题没有答题框");
        SectionedSheet coded = *sheet;
        coded.page.code = *code;
        const ScanLayout layout = scan_layout(generator_, coded);
        // The pages of one sheet come in their order: its first page met is its first.
        const std::size_t sheet_page = pages_of_code_[*code]++;
        // The index starts at 0 and has already been advanced for the next page, even if this one
        // fails further on. With a layout of 2 pages, indexes 0 and 1 are accepted and a third
        // scan, at index 2, is refused.
        if (sheet_page >= layout.pages.size()) {
            throw scan::ScanError("编号 " + *code + " 的练习题只有 " +
                                  std::to_string(layout.pages.size()) + " 页，这一页多出来了");
        }
        const ScanPage& page = layout.pages[sheet_page];
        const cv::Mat registered = scan::register_page(found.upright, layout, page);
        const std::vector<Question> questions = all_questions(redrawn.sheet);
        const auto question = [&questions](std::size_t n) -> const Question& {
            return questions.at(n - 1);
        };
        // What each box holds: the blank's part of the answer; nothing the reader can read for
        // a comparison's sign or a fraction.
        std::map<std::size_t, AnswerBlanks> blanks_of;
        for (const layout::AnswerBox& placed : page.boxes) {
            // A question with several blanks has several boxes under one number; its blanks are
            // worked out once and shared by them.
            if (!blanks_of.count(placed.number)) {
                blanks_of.emplace(placed.number, answer_blanks(question(placed.number)));
            }
        }
        const std::vector<scan::BoxReading> readings = scan::read_boxes(
            registered, page,
            [&](const layout::AnswerBox& placed) -> std::optional<std::string> {
                // Gives the reader the expected part of the answer for this box, or nothing when
                // the question cannot be read or has no such blank.
                const AnswerBlanks& blanks = blanks_of.at(placed.number);
                if (!blanks.readable || placed.blank >= blanks.answers.size()) return std::nullopt;
                return blanks.answers[placed.blank];
            },
            reader_);
        marked.sheet_id = stored->id;
        for (const scan::BoxReading& first : readings) {
            // The box of blank 0 stands for its question, so a question with two blanks gives one
            // result and not two. The inner loop then gathers the readings of all its boxes on
            // this page and widens the area around them.
            if (first.blank != 0) continue;
            const std::size_t asked = first.number;
            const AnswerBlanks& blanks = blanks_of.at(asked);
            std::vector<scan::AnswerReading> parts;
            cv::Rect area = first.area;
            for (const scan::BoxReading& reading : readings) {
                if (reading.number != asked) continue;
                parts.push_back(reading.reading);
                area |= reading.area;
            }
            MarkedQuestion one{static_cast<int>(asked),
                               with_minus_signs(question(asked).text()),
                               scan::combined_reading(parts, blanks.joiner),
                               area,
                               {},
                               {}};
            if (!blanks.readable) {
                // Drops whatever was combined from the boxes, as the reader had no expected answer
                // to compare with; the text below tells the teacher why.
                one.reading = scan::AnswerReading{};
                one.not_read = question(asked).kind() == QuestionKind::compare
                                   ? "比较符号不识别，由老师核对"
                                   : "分数不识别，由老师核对";
            } else if (parts.size() != blanks.answers.size()) {
                // Fewer or more boxes read than the answer has parts, so the combined reading
                // cannot be relied on and a person has to decide.
                one.reading.verdict = scan::Verdict::unsure;
            }
            if (one.reading.verdict == scan::Verdict::unsure && !area.empty()) {
                // A region of a cv::Mat shares the pixels of the whole page. The clone gives the
                // crop its own, so keeping it does not keep the page in memory.
                one.crop = registered(area).clone();
            }
            marked.questions.push_back(std::move(one));
        }
        if (keep_scans_) marked.straightened = registered;
        // Both names refer to the stored totals, so they add up over the sheet's pages: 8 right of
        // 10, then 9 of 10, gives 17 of 20 on the second page.
        auto& [right, count] = score_so_far_[*code];
        right += marked.count(scan::Verdict::right);
        count += marked.questions.size();
        marked.right_in_sheet = right;
        marked.questions_in_sheet = count;
        record(marked, stored->id);
    } catch (const scan::ScanError& error) {
        marked.fault = error.what();
    } catch (const GradebookError& error) {
        marked.fault = error.what();
    } catch (const DocumentError& error) {
        marked.fault = error.what();
    }
    return marked;
}

// Decides whether a freshly marked page is stored now. Deferred pages never are, and unconfirmed
// ones only when no answer is unsure; pages left out here can be stored later with record_decided.
void ScanMarker::record(MarkedPage& page, std::int64_t sheet_id) {
    if (unsure_ == UnsureAs::deferred) return;
    if (unsure_ == UnsureAs::unconfirmed && page.count(scan::Verdict::unsure) > 0) return;
    page.sheet_id = sheet_id;
    store(page, {}, unsure_ == UnsureAs::wrong);
}

// Stores a page once its unsure answers are decided. Unsure questions missing from unsure_wrong
// are not counted as wrong. Pages with a fault or already recorded are left alone, so a second
// call changes nothing.
void ScanMarker::record_decided(MarkedPage& page, const std::vector<int>& unsure_wrong) {
    if (!page.fault.empty() || page.recorded) return;
    store(page, unsure_wrong, false);
}

void ScanMarker::store(MarkedPage& page, const std::vector<int>& unsure_wrong,
                       bool unsure_all_wrong) {
    const std::int64_t sheet_id = page.sheet_id;
    // The list is kept per sheet over its pages, because the marks are recorded for the sheet as a
    // whole. If page 1 has question 3 wrong and page 2 question 12, the second call records 3 and
    // 12 together.
    std::vector<int>& wrong = wrong_so_far_[sheet_id];
    for (const MarkedQuestion& question : page.questions) {
        const bool unsure = question.reading.verdict == scan::Verdict::unsure;
        const bool is_wrong =
            question.reading.verdict == scan::Verdict::wrong ||
            (unsure && (unsure_all_wrong || std::find(unsure_wrong.begin(), unsure_wrong.end(),
                                                      question.number) != unsure_wrong.end()));
        if (is_wrong) wrong.push_back(question.number);
    }
    // std::unique removes only neighbouring repeats, so the sort has to come first. A number added
    // twice is then recorded once.
    std::sort(wrong.begin(), wrong.end());
    wrong.erase(std::unique(wrong.begin(), wrong.end()), wrong.end());
    sqlite::Transaction transaction = gradebook_.transaction();
    gradebook_.record_marks(sheet_id, wrong, when_);
    transaction.commit();
    // Set after the commit, so a page whose marks failed to be stored does not count as recorded.
    page.recorded = true;
}

}  // namespace mathpractice
