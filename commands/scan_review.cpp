/*
 * Turns scanned sheets into pages a teacher can finish deciding, then writes the finished ones to
 * the gradebook. A file's images wait in a queue; mark_next_page takes one from the front, marks
 * it through a ScanMarker that defers recording, and adds the result to two parallel lists, one
 * holding what recording needs and one for display and decisions. save pairs the two by index, so
 * neither list may be reordered or trimmed on its own. Without MP_HAS_SCAN the same interface is
 * there, but asking for a reader or constructing a review throws.
 */
#include "commands/scan_review.hpp"

#include "documents/utf8_path.hpp"
#include "gradebook/gradebook_error.hpp"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <utility>

#ifdef MP_HAS_SCAN
#include "commands/executable_path.hpp"
#include "commands/failure_text.hpp"
#include "commands/scan_marking.hpp"
#include "scan/answer_reader_factory.hpp"
#include "scan/scan_error.hpp"
#include "scan/scan_input.hpp"

#include <deque>
#endif

namespace mathpractice {

std::string ReviewedPage::fault_text() const {
    if (fault.empty()) return {};
    if (page == 0) return fault + "，没有记录这个文件";
    return "“" + file + "”第 " + std::to_string(page) + " 页" +
           (code.empty() ? std::string() : "（编号 " + code + "）") + "：" + fault +
           "，这一页没有记录";
}

std::string ReviewedPage::score_text() const {
    std::string text = "答对 " + std::to_string(right) + " / " + std::to_string(questions) + " 题";
    if (!unsure.empty()) text += "，" + std::to_string(unsure.size()) + " 题没有把握";
    return text;
}

// An empty list counts as decided, so a page with no unsure answers is ready for save at once.
bool ReviewedPage::decided() const {
    return std::all_of(unsure.begin(), unsure.end(),
                       [](const UnsureAnswer& answer) { return answer.right.has_value(); });
}

#ifdef MP_HAS_SCAN

bool scan_marking_built() { return true; }

// When the executable's directory cannot be found, the current directory is used in its place.
std::shared_ptr<const scan::AnswerReader> program_answer_reader() {
    return scan::make_answer_reader(
        executable_directory().value_or(std::filesystem::current_path()));
}

namespace {

GreyImage grey_image(const cv::Mat& box) {
    GreyImage image;
    // A crop that is empty or not single-channel 8-bit gives a 0 by 0 image without pixels instead
    // of an error.
    if (box.empty() || box.type() != CV_8UC1) return image;
    // The rows of a non-continuous matrix have gaps between them; clone packs them, as GreyImage
    // requires.
    const cv::Mat whole = box.isContinuous() ? box : box.clone();
    image.width = whole.cols;
    image.height = whole.rows;
    image.pixels.assign(whole.datastart, whole.datastart + whole.total());
    return image;
}

}  // namespace

struct ScanReview::State {
    State(Gradebook opened, const PDFGenerator& generator,
          std::shared_ptr<const scan::AnswerReader> chosen, std::string when)
        : gradebook(std::move(opened)),
          reader(std::move(chosen)),
          marker(gradebook, generator, *reader, UnsureAs::deferred, std::move(when)) {}

    // The marker keeps references to the gradebook and to the reader's object, so both must stay
    // declared before it: members are built in this order and destroyed in reverse. The reader
    // must not be null, as the constructor dereferences it.
    Gradebook gradebook;
    std::shared_ptr<const scan::AnswerReader> reader;
    ScanMarker marker;
    std::string file;             // the name of the file being marked
    std::deque<cv::Mat> waiting;  // its pages not yet marked
    std::vector<MarkedPage> marked;
    std::vector<ReviewedPage> pages;  // element for element with `marked`
};

ScanReview::ScanReview(const std::filesystem::path& gradebook, const PDFGenerator& generator,
                       std::shared_ptr<const scan::AnswerReader> reader, std::string when) {
    // With an error code exists() does not throw: a path that cannot be examined counts as a
    // missing gradebook.
    std::error_code ignored;
    if (gradebook.empty() || !std::filesystem::exists(gradebook, ignored)) {
        throw GradebookError("成绩册里还没有班级");
    }
    state_ = std::make_unique<State>(Gradebook::open(gradebook), generator, std::move(reader),
                                     std::move(when));
}

ScanReview::~ScanReview() = default;

std::size_t ScanReview::open_file(const std::filesystem::path& file) {
    state_->file = path_to_utf8(file.filename());
    // Pages of the previous file still waiting are dropped; those already marked stay in both
    // lists.
    state_->waiting.clear();
    // Only a ScanError becomes a page 0, entered in both lists to keep their indices in step;
    // other exceptions reach the caller.
    try {
        for (cv::Mat& page : scan::read_scan_pages(file))
            state_->waiting.push_back(std::move(page));
    } catch (const scan::ScanError& error) {
        MarkedPage failed;  // page 0: the file itself
        failed.fault = error.what();
        state_->marked.push_back(failed);
        ReviewedPage shown;
        shown.file = state_->file;
        shown.fault = failed.fault;
        state_->pages.push_back(std::move(shown));
    }
    return state_->waiting.size();
}

bool ScanReview::mark_next_page() {
    if (state_->waiting.empty()) return false;
    const cv::Mat grey = std::move(state_->waiting.front());
    // The page leaves the queue before it is marked, so one whose marking throws is not tried
    // again by the next call.
    state_->waiting.pop_front();
    MarkedPage marked = state_->marker.mark_next_page(grey);
    ReviewedPage shown;
    shown.file = state_->file;
    shown.page = marked.page;
    shown.code = marked.code;
    shown.pupil = marked.pupil;
    shown.fault = marked.fault;
    shown.questions = marked.questions.size();
    shown.right = marked.count(scan::Verdict::right);
    for (const MarkedQuestion& question : marked.questions) {
        if (question.reading.verdict != scan::Verdict::unsure) continue;
        shown.unsure.push_back({question.number, question.question, question.reading.read,
                                grey_image(question.crop), std::nullopt, question.not_read});
    }
    // The crops are handed out; the page keeps what recording needs.
    for (MarkedQuestion& question : marked.questions) question.crop.release();
    state_->marked.push_back(std::move(marked));
    state_->pages.push_back(std::move(shown));
    return true;
}

std::vector<ReviewedPage>& ScanReview::pages() { return state_->pages; }

Message ScanReview::save() {
    std::size_t recorded = 0;
    std::vector<std::string> left;
    try {
        for (std::size_t i = 0; i < state_->pages.size(); ++i) {
            ReviewedPage& shown = state_->pages[i];
            // Skipping recorded pages lets save run again after more decisions without entering a
            // page twice.
            if (!shown.fault.empty() || shown.recorded) continue;
            if (!shown.decided()) {
                left.push_back("第 " + std::to_string(shown.page) + " 页");
                continue;
            }
            std::vector<int> unsure_wrong;
            for (const UnsureAnswer& answer : shown.unsure) {
                // decided() has made sure that each optional holds a value. Answers judged right
                // are simply not listed: with 3 wrong and 7 right, the list is {3}.
                if (!*answer.right) unsure_wrong.push_back(answer.number);
            }
            state_->marker.record_decided(state_->marked[i], unsure_wrong);
            shown.recorded = state_->marked[i].recorded;
            if (shown.recorded) ++recorded;
        }
    } catch (...) {
        // Pages recorded before the failure keep their flag, so a later save goes on with the
        // remaining ones.
        return {MessageKind::error, "错误", "保存批改结果失败：" + current_failure_description()};
    }
    std::string text = "已把 " + std::to_string(recorded) + " 页的批改结果记入成绩册";
    if (left.empty()) return {MessageKind::information, "成功", text};
    std::string named;
    for (const std::string& page : left) named += (named.empty() ? "" : "、") + page;
    return {MessageKind::warning, "提示", text + "；" + named + "还有没有判定的题，没有记入成绩册"};
}

#else

bool scan_marking_built() { return false; }

std::shared_ptr<const scan::AnswerReader> program_answer_reader() {
    throw std::runtime_error(no_scan_marking_text);
}

// Empty, but it must be a complete type for the unique_ptr in ScanReview to destroy it.
struct ScanReview::State {};

ScanReview::ScanReview(const std::filesystem::path&, const PDFGenerator&,
                       std::shared_ptr<const scan::AnswerReader>, std::string) {
    throw std::runtime_error(no_scan_marking_text);
}

ScanReview::~ScanReview() = default;
std::size_t ScanReview::open_file(const std::filesystem::path&) { return 0; }
bool ScanReview::mark_next_page() { return false; }
std::vector<ReviewedPage>& ScanReview::pages() {
    static std::vector<ReviewedPage> none;
    return none;
}
Message ScanReview::save() { return {MessageKind::error, "错误", no_scan_marking_text}; }

#endif

}  // namespace mathpractice
