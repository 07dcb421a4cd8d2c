// Marking from a scan end to end: a coded sheet's worksheet rendered at 200 dpi (its own QR code
// in its corner), the answers written into its boxes, the page distorted as a scanner or a phone
// would, then --mark with a reader that compares the boxes with the expected
// answers. Faulty input is named page by page and records nothing.
#include "cli/cli_in_process.hpp"
#include "cli/mark_run.hpp"
#include "commands/recorded_sheet.hpp"
#include "commands/review_sheet.hpp"
#include "documents/pdf_generator.hpp"
#include "documents/scan_layout.hpp"
#include "documents/sheet_content.hpp"
#include "documents/utf8_path.hpp"
#include "gradebook/gradebook.hpp"
#include "gradebook/sheet_code.hpp"
#include "scan/page_registration.hpp"
#include "scan/scan_error.hpp"
#include "scan/scan_input.hpp"
#include "support/temp_folder.hpp"
#include "test_answers.hpp"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <cmath>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

namespace mathpractice {
namespace {

namespace fs = std::filesystem;
using cli::CliResult;
using testing::TempFolder;

constexpr double pixels_per_mm = scan::scan_dpi / 25.4;

// How a page comes back from the scanner or the phone.
struct Distortion {
    const char* name;
    double degrees = 0;
    double scale = 1;
    cv::Point2d shift{0, 0};  // pixels
    bool blur = false;
    double noise = 0;      // standard deviation of grey levels
    int jpeg_quality = 0;  // 0: kept as PNG
    bool upside_down = false;
};

struct Answers {
    std::set<int> wrong;  // written as "77777"
    std::set<int> empty;  // left blank
};

class ScanMarking : public ::testing::Test {
  protected:
    void SetUp() override {
        write_text(sheet_file,
                   "title = \"口算\"\n\n[[section]]\nheading = \"一、口算\"\nmax = 20\n"
                   "count = 24\n");
        const CliResult made =
            cli::run({"--sheet", sheet_file.string(), "--name", "张三", "--seed", "5", "--json",
                      "--worksheet", worksheet.string(), "--gradebook", gradebook.string()});
        ASSERT_EQ(made.status, 0) << made.err;
        std::smatch found;
        ASSERT_TRUE(
            std::regex_search(made.out, found, std::regex(R"re("code": "([2-9A-Z]{9})")re")));
        code = found[1];
        Gradebook book = Gradebook::open(gradebook);
        const std::optional<StoredSheet> stored = book.find_sheet(code);
        ASSERT_TRUE(stored);
        const RedrawnSheet redrawn = redraw_record(stored->record, "张三");
        questions = all_questions(redrawn.sheet);
        SectionedSheet coded = std::get<SectionedSheet>(redrawn.sheet);
        coded.page.code = code;
        std::ostringstream console;
        PDFGenerator generator(console);
        generator.register_chinese_font();
        layout = scan_layout(generator, coded);
        ASSERT_EQ(layout.pages.size(), 1U);
        ASSERT_EQ(layout.pages[0].boxes.size(), questions.size());
    }

    static void write_text(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    // What stands in the page's QR corner.
    enum class Corner { printed, blank, other_code };

    // The worksheet's page as a perfect scan with the answers written in; its corner as printed,
    // blanked out, or holding the code of `other` instead.
    cv::Mat filled_page(const Answers& answers, Corner corner = Corner::printed,
                        const std::string& other = "") const {
        cv::Mat page = scan::read_scan_pages(worksheet).at(0);
        if (corner != Corner::printed) {
            const int room = static_cast<int>(20 * pixels_per_mm);
            page(cv::Rect(page.cols - room, page.rows - room, room, room)).setTo(cv::Scalar(255));
        }
        if (corner == Corner::other_code) stamp_qr(page, other);
        for (const layout::AnswerBox& box : layout.pages[0].boxes) {
            const int number = static_cast<int>(box.number);
            if (answers.empty.count(number) > 0) continue;
            const cv::Rect area(static_cast<int>(scan::to_pixels(box.x)),
                                static_cast<int>(scan::to_pixels(box.y)),
                                static_cast<int>(scan::to_pixels(box.width)),
                                static_cast<int>(scan::to_pixels(box.height)));
            testing::write_answer(page(area), answers.wrong.count(number) > 0
                                                  ? std::string("77777")
                                                  : answer_text(questions.at(box.number - 1)));
        }
        return page;
    }

    // A QR code of `text` in the corner the page keeps for it: 15 mm square, 3 mm in from the
    // edges.
    static void stamp_qr(cv::Mat& page, const std::string& text) {
        cv::Mat modules;
        cv::QRCodeEncoder::create()->encode(text, modules);
        const int side = static_cast<int>(15 * pixels_per_mm);
        cv::Mat code;
        cv::resize(modules, code, cv::Size(side, side), 0, 0, cv::INTER_NEAREST);
        const int edge = static_cast<int>(3 * pixels_per_mm);
        code.copyTo(page(cv::Rect(page.cols - edge - side, page.rows - edge - side, side, side)));
    }

    // The page laid on a scanner bed 6 mm larger on each side and moved as `how` says.
    static cv::Mat distorted(const cv::Mat& page, const Distortion& how) {
        const int bed = static_cast<int>(6 * pixels_per_mm);
        cv::Mat laid;
        cv::copyMakeBorder(page, laid, bed, bed, bed, bed, cv::BORDER_CONSTANT, cv::Scalar(255));
        const cv::Point2f centre(static_cast<float>(laid.cols) / 2,
                                 static_cast<float>(laid.rows) / 2);
        cv::Mat move = cv::getRotationMatrix2D(centre, how.degrees, how.scale);
        move.at<double>(0, 2) += how.shift.x;
        move.at<double>(1, 2) += how.shift.y;
        cv::Mat scanned;
        cv::warpAffine(laid, scanned, move, laid.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                       cv::Scalar(255));
        if (how.blur) cv::GaussianBlur(scanned, scanned, cv::Size(3, 3), 0);
        if (how.noise > 0) {
            cv::Mat noise(scanned.size(), CV_16SC1);
            cv::randn(noise, 0, how.noise);
            cv::Mat grey;
            scanned.convertTo(grey, CV_16SC1);
            grey += noise;
            grey.convertTo(scanned, CV_8UC1);
        }
        if (how.upside_down) cv::rotate(scanned, scanned, cv::ROTATE_180);
        return scanned;
    }

    fs::path saved(const cv::Mat& image, const std::string& name, int jpeg_quality = 0) const {
        const fs::path path = folder.path() / (name + (jpeg_quality > 0 ? ".jpg" : ".png"));
        std::vector<int> settings;
        if (jpeg_quality > 0) settings = {cv::IMWRITE_JPEG_QUALITY, jpeg_quality};
        EXPECT_TRUE(cv::imwrite(path.string(), image, settings));
        return path;
    }

    CliResult mark(const std::vector<fs::path>& files, bool json,
                   std::optional<std::string> unsure = std::nullopt,
                   const fs::path* book_path = nullptr,
                   std::optional<std::string> out_folder = std::nullopt) const {
        cli::CliOptions options;
        options.out_folder = std::move(out_folder);
        for (const fs::path& file : files) options.mark_files.push_back(file.string());
        options.json = json;
        options.accept_unsure = std::move(unsure);
        Gradebook book = Gradebook::open(book_path ? *book_path : gradebook);
        std::ostringstream out;
        std::ostringstream err;
        const int status = cli::run_mark(options, book, reader, "2026-01-05 08:00:00", out, err);
        return {status, out.str(), err.str()};
    }

    // number -> verdict of --mark --json's objects, each of the scan's `page` and `code`.
    std::map<int, std::string> verdicts(const std::string& json, int page = 1) const {
        std::map<int, std::string> found;
        const std::regex object(
            R"re(\{"page": (\d+), "code": "([^"]*)", "number": (\d+), "question": "[^"]*", "read": [^,]*, "verdict": "(\w+)", "confidence": [0-9.]+\})re");
        for (std::sregex_iterator it(json.begin(), json.end(), object), end; it != end; ++it) {
            EXPECT_EQ(std::stoi((*it)[1]), page);
            EXPECT_EQ((*it)[2], code);
            found[std::stoi((*it)[3])] = (*it)[4];
        }
        return found;
    }

    // The marks of the gradebook at `path`: sheet, number, right.
    static std::vector<std::tuple<std::int64_t, int, int>> marks_of(const fs::path& path) {
        Gradebook book = Gradebook::open(path);
        sqlite3_stmt* raw = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(book.handle(),
                                     "SELECT sheet_id, number, right FROM marks ORDER BY 1, 2", -1,
                                     &raw, nullptr),
                  SQLITE_OK);
        std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, sqlite3_finalize);
        std::vector<std::tuple<std::int64_t, int, int>> rows;
        while (sqlite3_step(raw) == SQLITE_ROW) {
            rows.emplace_back(sqlite3_column_int64(raw, 0), sqlite3_column_int(raw, 1),
                              sqlite3_column_int(raw, 2));
        }
        return rows;
    }

    TempFolder folder;
    fs::path gradebook = folder.path() / "gradebook.sqlite";
    fs::path sheet_file = folder.path() / "sheet.toml";
    fs::path worksheet = folder.path() / "worksheet.pdf";
    std::string code;
    std::vector<Question> questions;
    ScanLayout layout;
    testing::RenderingReader reader;
};

// However the page comes back (turned a few degrees, shifted, scaled, blurred, noisy, a JPEG,
// upside down), every box is found: right answers right, wrong ones wrong, the empty box unsure.
TEST_F(ScanMarking, EveryBoxIsReadThroughTheScannersDistortions) {
    const Answers answers{{3, 7}, {12}};
    const std::vector<Distortion> distortions{
        {"as printed"},
        {"turned 3°", 3},
        {"turned -3° and shifted", -3, 1, {25, -18}},
        {"3 % larger", 0, 1.03},
        {"3 % smaller and blurred", 1, 0.97, {}, true},
        {"noisy JPEG 60", -2, 1.02, {-10, 12}, true, 12, 60},
        {"upside down", 2, 1, {}, false, 0, 0, true},
    };
    const cv::Mat page = filled_page(answers);
    for (const Distortion& how : distortions) {
        SCOPED_TRACE(how.name);
        const fs::path scan = saved(distorted(page, how), "scan", how.jpeg_quality);
        const CliResult result = mark({scan}, true);
        EXPECT_EQ(result.status, 0) << result.err;
        const std::map<int, std::string> found = verdicts(result.out);
        ASSERT_EQ(found.size(), questions.size()) << result.out;
        for (const auto& [number, verdict] : found) {
            const char* wanted = answers.wrong.count(number) > 0   ? "wrong"
                                 : answers.empty.count(number) > 0 ? "unsure"
                                                                   : "right";
            EXPECT_EQ(verdict, wanted) << number;
        }
    }
}

// With the unsure answers confirmed wrong, the gradebook holds what a marks file naming the
// same numbers gives it; without confirmation the page is summarised and nothing recorded.
TEST_F(ScanMarking, RecordsWhatTheMarksFileRecords) {
    const fs::path scan = saved(filled_page({{3, 7}, {12}}), "scan");
    const fs::path copy = folder.path() / "copy.sqlite";
    fs::copy_file(gradebook, copy);

    const CliResult unconfirmed = mark({scan}, false);
    EXPECT_EQ(unconfirmed.status, 0) << unconfirmed.err;
    EXPECT_NE(unconfirmed.out.find("编号 " + code + "，张三，答对 21 / 24 题，1 题没有把握"),
              std::string::npos)
        << unconfirmed.out;
    EXPECT_NE(unconfirmed.out.find("没有记入成绩册"), std::string::npos);
    EXPECT_TRUE(marks_of(gradebook).empty());

    const CliResult confirmed = mark({scan}, false, "wrong");
    EXPECT_EQ(confirmed.status, 0) << confirmed.err;
    EXPECT_NE(confirmed.out.find("已记入成绩册"), std::string::npos) << confirmed.out;

    const fs::path csv = folder.path() / "marks.csv";
    write_text(csv, "编号,错题\n" + code + ",3 7 12\n");
    const CliResult by_file = cli::run({"--marks", csv.string(), "--gradebook", copy.string()});
    ASSERT_EQ(by_file.status, 0) << by_file.err;
    EXPECT_EQ(marks_of(gradebook), marks_of(copy));
    EXPECT_EQ(marks_of(gradebook).size(), questions.size());
}

// Each faulty page is named in Chinese and records nothing; the good page beside them is
// marked and recorded.
TEST_F(ScanMarking, FaultyPagesAreNamedAndTheRestMarked) {
    const cv::Mat good = filled_page({});
    const fs::path not_a_scan = folder.path() / "notes.txt";
    write_text(not_a_scan, "不是扫描件\n");
    cv::Mat small;
    cv::resize(good, small, cv::Size(), 72.0 / scan::scan_dpi, 72.0 / scan::scan_dpi,
               cv::INTER_AREA);
    // A code of the right form that this gradebook has never seen.
    RandomSource random(11);
    const std::string unknown = random_sheet_code(random);
    struct Case {
        const char* name;
        fs::path file;
        const char* says;
    };
    const std::vector<Case> cases{
        {"not a PDF or image", not_a_scan, "不是 PDF 文件，也不是 JPEG 或 PNG 图片"},
        {"blank", saved(cv::Mat(good.size(), CV_8UC1, cv::Scalar(255)), "blank"), "空白页"},
        {"72 dpi photo", saved(small, "small"), "分辨率太低（约 72 dpi）"},
        {"no QR code", saved(filled_page({}, Corner::blank), "no-qr"), "找不到页面右下角的二维码"},
        {"not in the gradebook", saved(filled_page({}, Corner::other_code, unknown), "unknown"),
         "成绩册里没有编号"},
    };
    const fs::path good_file = saved(good, "good");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult result = mark({c.file, good_file}, true, "wrong");
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("没有记录"), std::string::npos) << result.err;
        // The good page is marked all the same, as the scan's page after the faulty one.
        const std::map<int, std::string> found = verdicts(result.out, c.file == not_a_scan ? 1 : 2);
        EXPECT_EQ(found.size(), questions.size());
    }
}

// The sheet's record keeps the family its worksheet was laid out in. A sheet laid out in another
// family than this machine's is refused, both fonts named, and records nothing; one of the same
// family, or recorded before the font was kept, is marked as before.
TEST_F(ScanMarking, ASheetLaidOutInAnotherFontIsRefused) {
    std::ostringstream console;
    const std::string here = PDFGenerator(console).layout_font();
    ASSERT_FALSE(here.empty());
    ASSERT_EQ(Gradebook::open(gradebook).find_sheet(code)->record.font, here);
    const std::string other = here == "Microsoft YaHei" ? "WenQuanYi Zen Hei" : "Microsoft YaHei";

    const fs::path scan = saved(filled_page({{3}, {}}), "scan");
    struct Case {
        const char* name;
        std::optional<std::string> recorded;
        bool refused;
    };
    const std::vector<Case> cases{
        {"another font", other, true},
        {"the same font", here, false},
        {"no font recorded", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path book = folder.path() / (std::string(c.name) + ".sqlite");
        fs::copy_file(gradebook, book);
        {
            Gradebook changed = Gradebook::open(book);
            sqlite::Statement update(changed.handle(), "UPDATE sheets SET font = ?1");
            if (c.recorded) update.bind(1, *c.recorded);
            update.run();
        }
        const CliResult result = mark({scan}, true, "wrong", &book);
        if (c.refused) {
            EXPECT_EQ(result.status, 1);
            EXPECT_NE(result.err.find("第 1 页（编号 " + code + "）：这份练习题是用字体“" + other +
                                      "”排版的，本机用的是“" + here +
                                      "”，答案框对不上，请在打印它的电脑上批改，这一页没有记录"),
                      std::string::npos)
                << result.err;
            EXPECT_TRUE(verdicts(result.out).empty()) << result.out;
            EXPECT_TRUE(marks_of(book).empty());
        } else {
            EXPECT_EQ(result.status, 0) << result.err;
            const std::map<int, std::string> found = verdicts(result.out);
            ASSERT_EQ(found.size(), questions.size()) << result.out;
            EXPECT_EQ(found.at(3), "wrong");
            EXPECT_EQ(found.at(1), "right");
            EXPECT_EQ(marks_of(book).size(), questions.size());
        }
    }
}

// With --out, each pupil's marked scan: the straightened page in red marks, a tick or a cross at
// the end of each answer box, nothing left beside the file.
TEST_F(ScanMarking, OutHandsBackEachPupilsMarkedScan) {
    const Answers answers{{3, 7}, {}};
    const fs::path scan = saved(filled_page(answers), "scan");
    const fs::path out = folder.path() / "marked";
    const CliResult result = mark({scan}, false, std::nullopt, nullptr, out.string());
    ASSERT_EQ(result.status, 0) << result.err;
    const fs::path marked = out / path_from_utf8("批改_" + code + "_张三.pdf");
    ASSERT_TRUE(fs::exists(marked));
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
    const std::vector<cv::Mat> pages = scan::read_scan_pages(marked);
    ASSERT_EQ(pages.size(), 1U);
    const cv::Mat printed = scan::read_scan_pages(worksheet).at(0);
    ASSERT_EQ(pages[0].size(), printed.size());
    // The marks stand in the right end of every box, where the printed page is blank.
    for (const layout::AnswerBox& box : layout.pages[0].boxes) {
        SCOPED_TRACE(box.number);
        const int height = static_cast<int>(scan::to_pixels(box.height));
        const cv::Rect end(static_cast<int>(scan::to_pixels(box.x + box.width)) - height + 4,
                           static_cast<int>(scan::to_pixels(box.y)) + 4, height - 8, height - 8);
        cv::Mat ink;
        cv::threshold(pages[0](end), ink, 200, 255, cv::THRESH_BINARY_INV);
        cv::Mat blank;
        cv::threshold(printed(end), blank, 200, 255, cv::THRESH_BINARY_INV);
        EXPECT_GT(cv::countNonZero(ink), cv::countNonZero(blank) + 20);
    }
}

// A file above the limit is refused before it is read, the limit named.
TEST_F(ScanMarking, RefusesAHugeFileBeforeReadingIt) {
    const fs::path big = folder.path() / "big.pdf";
    write_text(big, std::string(3 * 1024 * 1024, 'x'));
    try {
        scan::read_scan_pages(big, 2 * 1024 * 1024);
        FAIL() << "read";
    } catch (const scan::ScanError& error) {
        EXPECT_NE(std::string(error.what()).find("太大（超过 2 MB）"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace mathpractice
