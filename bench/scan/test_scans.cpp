/*
 * Makes test scans whose right marking is known, has them marked, and counts how far the marks
 * agree. make_scans() runs the command line for each preset, redraws each recorded sheet to find
 * its answer boxes, writes answers into the rendered pages, spoils the pages as a copier would and
 * saves them with their truth. mark_scans() must then use the same gradebook, since the sheets are
 * recorded there. compare() joins marks and truth by page and question number, so the page numbers
 * given when the scans are saved have to match those the marker reports.
 */
#include "bench/scan/test_scans.hpp"

#include "cli/cli_run.hpp"
#include "commands/recorded_sheet.hpp"
#include "commands/review_sheet.hpp"
#include "documents/answer_blanks.hpp"
#include "documents/pdf_generator.hpp"
#include "documents/scan_layout.hpp"
#include "documents/sheet_content.hpp"
#include "gradebook/gradebook.hpp"
#include "scan/handwriting.hpp"
#include "scan/page_registration.hpp"
#include "scan/scan_input.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <stdexcept>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace mathpractice::test_scans {
namespace {

namespace fs = std::filesystem;

constexpr double empty_share = 0.06;
constexpr double wrong_share = 0.15;

// The upper end is excluded. Each call moves the shared generator on, so adding or removing a call
// changes everything drawn after it.
double uniform(std::mt19937& random, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

// A wrong answer near the right one: one of its digits changed.
std::string mistaken(const std::string& answer, std::mt19937& random) {
    // Only digits may change; signs, points and other characters stay as they are.
    std::vector<std::size_t> digits;
    for (std::size_t i = 0; i < answer.size(); ++i) {
        if (answer[i] >= '0' && answer[i] <= '9') digits.push_back(i);
    }
    // Without a digit there is nothing to change, so a fixed text stands in as the mistake.
    if (digits.empty()) return "7";
    std::string wrong = answer;
    const std::size_t at = digits[random() % digits.size()];
    // A shift of 1 to 9 modulo 10 can never give the same digit back: 4 shifted by 8 becomes 2.
    const int shift = 1 + static_cast<int>(random() % 9);
    wrong[at] = static_cast<char>('0' + (wrong[at] - '0' + shift) % 10);
    // Avoids a leading zero in a longer answer: "25" with its 2 shifted by 8 would be "05" and
    // becomes "15".
    if (wrong.size() > 1 && wrong[0] == '0' && digits[0] == 0) wrong[0] = '1';
    // The line above can restore the right answer: "10" with its 1 shifted by 9 is "00", then "10"
    // again. A digit is then appended, giving "101", so the result always differs from the answer.
    return wrong == answer ? answer + "1" : wrong;
}

// The page as a copier gives it back: laid on a bed 12 mm larger each side (turned 3° about its
// centre, a page's corners move 8 mm; the bed keeps its corner marks in the scan), turned,
// shifted, scaled, a shadow along one edge, blurred, noisy.
cv::Mat copied(const cv::Mat& page, std::mt19937& random) {
    // Millimetres to pixels: at 200 dpi, 12 mm are 94 pixels.
    const int bed = static_cast<int>(12 * scan::scan_dpi / 25.4);
    cv::Mat laid;
    cv::copyMakeBorder(page, laid, bed, bed, bed, bed, cv::BORDER_CONSTANT, cv::Scalar(255));
    const cv::Point2f centre(static_cast<float>(laid.cols) / 2, static_cast<float>(laid.rows) / 2);
    cv::Mat move =
        cv::getRotationMatrix2D(centre, uniform(random, -3, 3), uniform(random, 0.97, 1.03));
    // The third column of the matrix is the shift in pixels, added on top of the turn and scale
    // about the centre.
    move.at<double>(0, 2) += uniform(random, -25, 25);
    move.at<double>(1, 2) += uniform(random, -25, 25);
    cv::Mat scanned;
    // The result keeps the size of the bed; whatever the moved page does not cover is filled with
    // white.
    cv::warpAffine(laid, scanned, move, laid.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                   cv::Scalar(255));
    cv::Mat light(scanned.size(), CV_32FC1, cv::Scalar(1));
    // 0 is the left edge, 1 the right, 2 the top and 3 the bottom; the shadow reaches over an
    // eighth of the width or height.
    const int edge = static_cast<int>(random() % 4);
    const int reach = (edge < 2 ? scanned.cols : scanned.rows) / 8;
    const double darkest = uniform(random, 0.55, 0.8);
    for (int d = 0; d < reach; ++d) {
        const auto factor = static_cast<float>(darkest + (1 - darkest) * d / reach);
        const cv::Rect line = edge == 0   ? cv::Rect(d, 0, 1, scanned.rows)
                              : edge == 1 ? cv::Rect(scanned.cols - 1 - d, 0, 1, scanned.rows)
                              : edge == 2 ? cv::Rect(0, d, scanned.cols, 1)
                                          : cv::Rect(0, scanned.rows - 1 - d, scanned.cols, 1);
        light(line).setTo(factor);
    }
    // Shadow and noise are worked out in floating point, since noise can push a value below 0 or
    // above 255; the conversion back to 8 bits clips it to that range.
    cv::Mat grey;
    scanned.convertTo(grey, CV_32FC1);
    grey = grey.mul(light);
    if (random() % 2 == 0) cv::GaussianBlur(grey, grey, cv::Size(3, 3), 0);
    cv::Mat noise(grey.size(), CV_32FC1);
    // `random` sets only the spread of the noise, 3 to 9 grey levels; the values come from
    // OpenCV's own generator.
    cv::randn(noise, 0, uniform(random, 3, 9));
    grey += noise;
    grey.convertTo(scanned, CV_8UC1);
    return scanned;
}

// Keeps the codes in the order of the JSON text, which make_scans() relies on to pair sheets with
// printed pages.
std::vector<std::string> codes_in(const std::string& json) {
    std::vector<std::string> codes;
    const std::regex code(R"re("code": "([2-9A-Z]{9})")re");
    for (std::sregex_iterator it(json.begin(), json.end(), code), end; it != end; ++it) {
        codes.push_back((*it)[1]);
    }
    return codes;
}

}  // namespace

// A preset's place in this list also sets its seed and its pupils' names in make_scans(), so a
// change of order gives other scans for the same seed.
const std::vector<std::string>& test_presets() {
    static const std::vector<std::string> presets{
        "g1-up-2-add-carry-20",          // 口算 with blanks: □ + 5 = 12
        "g2-up-1-add-sub-100-vertical",  // 竖式
        "g2-down-2-remainder-division",  // 商……余数 on two lines
        "g3-down-3-decimals",            // decimals
        "g2-up-4-length",                // units: 3 米 = （ ）厘米
    };
    return presets;
}

Scans make_scans(const fs::path& folder, std::size_t pages, std::uint32_t seed) {
    return make_scans(folder, pages, seed, test_presets());
}

// Works in two stages: first all sheets of all presets are filled in and held in memory, then
// pages are picked in turn, spoiled and saved until `pages` is reached. `presets` must not be
// empty, as its size is a divisor.
Scans make_scans(const fs::path& folder, std::size_t pages, std::uint32_t seed,
                 const std::vector<std::string>& presets) {
    fs::create_directories(folder);
    Scans scans;
    scans.gradebook = folder / "gradebook.sqlite";
    std::mt19937 random(seed);
    std::ostringstream console;
    PDFGenerator generator(console);
    generator.register_chinese_font();
    // Rounded up, so that one page per sheet is already enough: 24 pages over 5 presets need (24 +
    // 4) / 5 = 5 pupils. At least one pupil is kept even for 0 pages.
    const std::size_t pupils =
        std::max<std::size_t>(1, (pages + presets.size() - 1) / presets.size());
    // The sheets of each preset, each sheet its pages in order.
    using Page = std::pair<cv::Mat, std::vector<Truth>>;
    // Indexed by preset, then sheet, then page of the sheet.
    std::vector<std::vector<std::vector<Page>>> made(presets.size());
    for (std::size_t p = 0; p < presets.size(); ++p) {
        const fs::path names = folder / "names.txt";
        {
            std::ofstream out(names, std::ios::binary);
            // The numbers run on across presets, so no name comes twice: with 5 pupils, the second
            // preset has numbers 6 to 10. The block closes the file before run_cli reads it.
            for (std::size_t i = 1; i <= pupils; ++i) out << "学生" << p * pupils + i << '\n';
        }
        const fs::path worksheet = folder / "worksheet.pdf";
        std::ostringstream out;
        std::ostringstream err;
        // A preset by its name, or a sheet of the caller's in a file of its own.
        const bool own_sheet = fs::path(presets[p]).extension() == ".toml";
        if (cli::run_cli({"--names", names.string(), "--class", "三年级二班",
                          own_sheet ? "--sheet" : "--preset", presets[p], "--seed",
                          std::to_string(seed + p), "--json", "--worksheet", worksheet.string(),
                          "--gradebook", scans.gradebook.string()},
                         out, err) != 0) {
            throw std::runtime_error("the class set of " + presets[p] + ": " + err.str());
        }
        const std::vector<cv::Mat> printed = scan::read_scan_pages(worksheet, 1u << 30);
        // Opened only after run_cli has recorded this preset's sheets, and closed at the end of
        // the pass, before the next run_cli writes to the same file.
        Gradebook book = Gradebook::open(scans.gradebook);
        std::size_t at = 0;
        for (const std::string& code : codes_in(out.str())) {
            const std::optional<StoredSheet> stored = book.find_sheet(code);
            if (!stored) throw std::runtime_error("no sheet " + code);
            // The sheet is rebuilt from its record, because the places of the boxes and the
            // expected answers are needed, not just the rendered picture.
            const RedrawnSheet redrawn = redraw_record(stored->record, stored->pupil_name);
            SectionedSheet coded = std::get<SectionedSheet>(redrawn.sheet);
            coded.page.code = code;
            const std::vector<Question> questions = all_questions(redrawn.sheet);
            std::vector<Page>& sheet = made[p].emplace_back();
            for (const ScanPage& layout_page : scan_layout(generator, coded).pages) {
                // `at` runs through the whole PDF across sheets, so codes, layout pages and
                // printed pages must come in the same order. If the layout has more pages than the
                // PDF, at() throws.
                cv::Mat page = printed.at(at++).clone();
                std::vector<Truth> truth;
                // What the pupil writes in each blank of each question, decided at its first box.
                std::map<std::size_t, std::vector<std::string>> written;
                for (const layout::AnswerBox& box : layout_page.boxes) {
                    // Question numbers start at 1, positions in the list at 0.
                    const Question& question = questions.at(box.number - 1);
                    const AnswerBlanks blanks = answer_blanks(question);
                    // Signs and fractions are not read: their boxes are left empty.
                    if (!blanks.readable || box.blank >= blanks.answers.size()) continue;
                    if (!written.count(box.number)) {
                        Truth t;
                        t.code = code;
                        t.number = static_cast<int>(box.number);
                        t.preset = presets[p];
                        t.expected = joined_answers(blanks, blanks.answers);
                        // Drawn once per question, so all its blanks are written in the same hand.
                        t.hand =
                            uniform(random, 0, 1) < 0.5 ? scan::Hand::held_out : scan::Hand::pen;
                        std::vector<std::string> parts = blanks.answers;
                        const double draw = uniform(random, 0, 1);
                        if (draw < empty_share) {
                            for (std::string& part : parts) part.clear();
                        } else if (draw < empty_share + wrong_share) {
                            // Just one blank is made wrong; the question's other blanks keep their
                            // right answers.
                            std::string& part = parts[random() % parts.size()];
                            part = mistaken(part, random);
                        }
                        t.written =
                            draw < empty_share ? std::string() : joined_answers(blanks, parts);
                        // Has to follow the joining above, because it moves the parts away. The
                        // entry also marks the question as decided for its later boxes.
                        written.emplace(box.number, std::move(parts));
                        truth.push_back(std::move(t));
                    }
                    // Always found: the question's first box on this page added the entry.
                    const Truth& t = *std::find_if(truth.begin(), truth.end(), [&](const Truth& x) {
                        return x.number == static_cast<int>(box.number);
                    });
                    const cv::Rect area(static_cast<int>(scan::to_pixels(box.x)),
                                        static_cast<int>(scan::to_pixels(box.y)),
                                        static_cast<int>(scan::to_pixels(box.width)),
                                        static_cast<int>(scan::to_pixels(box.height)));
                    const cv::Mat hand =
                        scan::handwritten_box(written.at(box.number).at(box.blank), area.size(),
                                              static_cast<std::uint32_t>(random()), t.hand);
                    cv::Mat target = page(area);
                    // Keeps the darker of print and ink at each pixel, so the writing does not
                    // wipe out printed lines. `target` is a view into `page`, so the page itself
                    // changes.
                    cv::min(target, hand, target);
                }
                sheet.emplace_back(std::move(page), std::move(truth));
            }
        }
    }
    // The presets' sheets taken in turn, each sheet's pages kept in order, so that a few pages
    // hold every preset.
    std::vector<Page*> order;
    // Round 0 takes the first sheet of each preset, round 1 the second, and so on. Whole sheets
    // are added, so the list can overshoot: five presets of two-page sheets reach 30 for 24
    // wanted, and the saving loop stops at 24. The pointers need `made` to stay unchanged from
    // here on.
    for (std::size_t round = 0; order.size() < pages; ++round) {
        bool any = false;
        for (auto& sheets : made) {
            if (round >= sheets.size()) continue;
            any = true;
            for (Page& page : sheets[round]) order.push_back(&page);
        }
        // Every preset has run out of sheets, so fewer pages than asked for are saved.
        if (!any) break;
    }
    std::ofstream csv(folder / "truth.csv", std::ios::binary);
    csv << "page,code,number,written,expected,hand,preset\n";
    for (std::size_t i = 0; i < order.size() && scans.pages.size() < pages; ++i) {
        const std::size_t number = scans.pages.size() + 1;
        char name[32];
        std::snprintf(name, sizeof name, "page-%03zu.jpg", number);
        const fs::path path = folder / name;
        // JPEG quality from 50 to 80.
        const int quality = 50 + static_cast<int>(random() % 31);
        if (!cv::imwrite(path.string(), copied(order[i]->first, random),
                         {cv::IMWRITE_JPEG_QUALITY, quality})) {
            throw std::runtime_error("cannot write " + path.string());
        }
        scans.pages.push_back(path);
        // The page number is known only now that the order is settled. The entry is written to the
        // CSV before it is moved into the result.
        for (Truth& t : order[i]->second) {
            t.page = number;
            csv << t.page << ',' << t.code << ',' << t.number << ',' << t.written << ','
                << t.expected << ',' << (t.hand == scan::Hand::pen ? "pen" : "held-out") << ','
                << t.preset << '\n';
            scans.truth.push_back(std::move(t));
        }
    }
    return scans;
}

// Marks all scans with one marker, in the order they were numbered. `seconds` is set to the time
// of the marking alone, without the font, the gradebook or the marker's set-up.
std::vector<MarkedPage> mark_scans(const Scans& scans, const scan::AnswerReader& reader,
                                   UnsureAs unsure, double& seconds) {
    std::ostringstream console;
    PDFGenerator generator(console);
    generator.register_chinese_font();
    Gradebook gradebook = Gradebook::open(scans.gradebook);
    ScanMarker marker(gradebook, generator, reader, unsure, "2026-01-05 08:00:00");
    std::vector<MarkedPage> marked;
    const auto start = std::chrono::steady_clock::now();
    for (const fs::path& page : scans.pages) {
        for (MarkedPage& one : marker.mark_file(page)) marked.push_back(std::move(one));
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return marked;
}

// Indexes the marked questions by page and number, then walks through the truth and looks each
// answer up. An empty `counted` takes every answer; otherwise only those it accepts.
Accuracy compare(const std::vector<Truth>& truth, const std::vector<MarkedPage>& marked,
                 double seconds, const std::function<bool(const Truth&)>& counted) {
    std::map<std::pair<std::size_t, int>, const MarkedQuestion*> found;
    Accuracy accuracy;
    for (const MarkedPage& page : marked) {
        // Counted over all pages, whatever `counted` selects.
        if (!page.fault.empty()) ++accuracy.faulty_pages;
        for (const MarkedQuestion& question : page.questions) {
            found[{page.page, question.number}] = &question;
        }
    }
    for (const Truth& t : truth) {
        if (counted && !counted(t)) continue;
        ++accuracy.answers;
        const auto it = found.find({t.page, t.number});
        // The answer is already in the total, so right, unsure and wrong verdicts can add up to
        // less than `answers`.
        if (it == found.end()) continue;  // on a page not marked: no verdict
        const scan::AnswerReading& reading = it->second->reading;
        if (reading.verdict == scan::Verdict::unsure) {
            ++accuracy.unsure;
        } else if ((reading.verdict == scan::Verdict::right) == t.right()) {
            ++accuracy.right_verdicts;
        } else {
            ++accuracy.wrong_unflagged;
        }
        // Characters can be paired by position only when both texts are equally long: "12" read as
        // "17" counts 1 as 1 and 2 as 7, while "12" read as "2" is left out. Correct readings are
        // tallied too.
        if (reading.read && reading.read->size() == t.written.size()) {
            for (std::size_t i = 0; i < t.written.size(); ++i) {
                ++accuracy.confusion[t.written[i]][(*reading.read)[i]];
            }
        }
    }
    // Spread over all marked pages, faulty ones included, and not narrowed by `counted`.
    accuracy.seconds_per_page = marked.empty() ? 0 : seconds / static_cast<double>(marked.size());
    return accuracy;
}

}  // namespace mathpractice::test_scans
