/*
 * Draws the marks onto the straightened scans and packs the pages into a PDF file assembled by
 * hand. marked_scan_pdf has marked_jpeg render each page, wraps the bytes in an image object and
 * notes where each object starts, for the cross-reference table at the end. Object numbers are
 * worked out before the objects exist, so the order in which they are appended must match that
 * arithmetic. The file is built whole in memory before write_marked_scan hands it to
 * write_file_atomically.
 */
#include "commands/marked_scan.hpp"

#include "commands/atomic_file.hpp"
#include "commands/file_name_part.hpp"

#include <cstdio>
#include <string_view>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace mathpractice {
namespace {

const cv::Scalar red(30, 30, 220);  // blue, green, red
constexpr int jpeg_quality = 80;

// The tick fills a square as high as the box, at its right end. A box at (100, 0) of 90 × 30 gets
// the points (160, 15), (170, 25) and (190, 0).
void draw_tick(cv::Mat& page, const cv::Rect& box, int thickness) {
    const int h = box.height;
    const cv::Point a(box.x + box.width - h, box.y + h / 2);
    const cv::Point b(box.x + box.width - h * 2 / 3, box.y + h * 5 / 6);
    const cv::Point c(box.x + box.width, box.y);
    cv::line(page, a, b, red, thickness, cv::LINE_AA);
    cv::line(page, b, c, red, thickness, cv::LINE_AA);
}

// Both diagonals of the same right-hand square that the tick uses.
void draw_cross(cv::Mat& page, const cv::Rect& box, int thickness) {
    const int h = box.height;
    const int left = box.x + box.width - h;
    cv::line(page, {left, box.y}, {left + h, box.y + h}, red, thickness, cv::LINE_AA);
    cv::line(page, {left + h, box.y}, {left, box.y + h}, red, thickness, cv::LINE_AA);
}

// putText takes the lower left corner of the text, which is why y lies at five sixths of the
// height. A box 30 pixels high gives scale 1.
void draw_query(cv::Mat& page, const cv::Rect& box, int thickness) {
    const double scale = box.height / 30.0;
    cv::putText(page, "?", {box.x + box.width - box.height * 2 / 3, box.y + box.height * 5 / 6},
                cv::FONT_HERSHEY_SIMPLEX, scale, red, thickness, cv::LINE_AA);
}

// The page in colour, its marks and score drawn, as JPEG bytes.
std::vector<unsigned char> marked_jpeg(const MarkedPage& page) {
    cv::Mat colour;
    // The scan has a single grey channel, on which red could not be drawn.
    cv::cvtColor(page.straightened, colour, cv::COLOR_GRAY2BGR);
    // Lines grow with the scan: 1654 pixels across give 4, and anything narrower than 1200 stays
    // at 2.
    const int thickness = std::max(2, colour.cols / 400);
    for (const MarkedQuestion& question : page.questions) {
        // A question with an empty box has no place for a mark; the score below comes from the
        // page's own figures and is not changed by this.
        if (question.box.area() == 0) continue;
        switch (question.reading.verdict) {
            case scan::Verdict::right:
                draw_tick(colour, question.box, thickness);
                break;
            case scan::Verdict::wrong:
                draw_cross(colour, question.box, thickness);
                break;
            case scan::Verdict::unsure:
                draw_query(colour, question.box, thickness);
                break;
        }
    }
    const std::string score =
        std::to_string(page.right_in_sheet) + " / " + std::to_string(page.questions_in_sheet);
    // At the top right, inside the page's margin.
    const double scale = colour.cols / 600.0;
    int baseline = 0;
    // Measured with the same font, scale and thickness as the drawing below, so that the text ends
    // a twelfth of the width from the right edge: on 1200 pixels, at 1100. getTextSize demands the
    // baseline, which is not used further.
    const cv::Size room =
        cv::getTextSize(score, cv::FONT_HERSHEY_SIMPLEX, scale, thickness + 1, &baseline);
    cv::putText(colour, score, {colour.cols - colour.cols / 12 - room.width, colour.rows / 28},
                cv::FONT_HERSHEY_SIMPLEX, scale, red, thickness + 1, cv::LINE_AA);
    std::vector<unsigned char> bytes;
    cv::imencode(".jpg", colour, bytes, {cv::IMWRITE_JPEG_QUALITY, jpeg_quality});
    return bytes;
}

// Fixed notation, because PDF numbers may not have an exponent: 595.276 becomes "595.28".
std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

std::string marked_scan_pdf(const std::vector<const MarkedPage*>& pages, double width,
                            double height) {
    // Objects: 1 the catalogue, 2 the page tree, then for each page its page, its content and
    // its image.
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    // The offset is noted before the object is appended, and the new length of the list is its
    // number, so numbering starts at 1 without gaps.
    const auto object = [&](const std::string& body) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    // Page i owns the objects 3 + 3i, 4 + 3i and 5 + 3i, so the second page has 6, 7 and 8.
    // Another object per page would change this step and the references below.
    for (std::size_t i = 0; i < pages.size(); ++i) kids += std::to_string(3 + 3 * i) + " 0 R ";
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
    const std::string size = number_text(width) + " " + number_text(height);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string content_ref = std::to_string(4 + 3 * i) + " 0 R";
        const std::string image_ref = std::to_string(5 + 3 * i) + " 0 R";
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + size + "] /Contents " +
               content_ref + " /Resources << /XObject << /Scan " + image_ref + " >> >> >>");
        // PDF draws an image into a square of one unit; the matrix stretches it to the full page.
        const std::string draw =
            "q " + number_text(width) + " 0 0 " + number_text(height) + " 0 0 cm /Scan Do Q";
        // Length counts the stream's bytes alone, without the line breaks around them.
        object("<< /Length " + std::to_string(draw.size()) + " >>\nstream\n" + draw +
               "\nendstream");
        const std::vector<unsigned char> jpeg = marked_jpeg(*pages[i]);
        object("<< /Type /XObject /Subtype /Image /Width " +
               std::to_string(pages[i]->straightened.cols) + " /Height " +
               std::to_string(pages[i]->straightened.rows) +
               " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length " +
               std::to_string(jpeg.size()) + " >>\nstream\n" +
               std::string(jpeg.begin(), jpeg.end()) + "\nendstream");
    }
    const std::size_t xref = pdf.size();
    // One entry more than there are objects, as entry 0 is the head of the free list.
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        // The format fixes each entry at 20 bytes, so the space before the line break has to stay.
        char line[24];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

std::string marked_scan_name(const MarkedPage& page) {
    std::string name = "批改_";
    name += page.code;
    if (!page.pupil.empty()) {
        name += '_';
        name += file_name_part(page.pupil);
    }
    name += ".pdf";
    return name;
}

void write_marked_scan(const std::filesystem::path& path,
                       const std::vector<const MarkedPage*>& pages, double width, double height) {
    write_file_atomically(path, marked_scan_pdf(pages, width, height));
}

}  // namespace mathpractice
