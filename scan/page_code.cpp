#include "scan/page_code.hpp"

#include "scan/scan_error.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include <zbar.h>
#include <opencv2/imgproc.hpp>

namespace mathpractice::scan {
namespace {

// A page with less ink than this share of its pixels holds nothing printed.
constexpr double least_ink_share = 0.001;
constexpr int ink_threshold = 128;

struct ScannerDeleter {
    void operator()(zbar::zbar_image_scanner_t* scanner) const {
        zbar::zbar_image_scanner_destroy(scanner);
    }
};
struct ImageDeleter {
    void operator()(zbar::zbar_image_t* image) const { zbar::zbar_image_destroy(image); }
};

// The text of the first QR code zbar finds in `area`. (Debian's OpenCV finds QR codes but is
// built without a decoder for them.)
std::optional<std::string> decode(const cv::Mat& area) {
    const cv::Mat grey = area.isContinuous() ? area : area.clone();
    const std::unique_ptr<zbar::zbar_image_scanner_t, ScannerDeleter> scanner(
        zbar::zbar_image_scanner_create());
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    const std::unique_ptr<zbar::zbar_image_t, ImageDeleter> image(zbar::zbar_image_create());
    zbar::zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image.get(), static_cast<unsigned>(grey.cols),
                              static_cast<unsigned>(grey.rows));
    zbar::zbar_image_set_data(image.get(), grey.data, grey.total(), nullptr);
    if (zbar::zbar_scan_image(scanner.get(), image.get()) <= 0) return std::nullopt;
    const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image.get());
    if (symbol == nullptr) return std::nullopt;
    const char* data = zbar::zbar_symbol_get_data(symbol);
    return std::string(data, zbar::zbar_symbol_get_data_length(symbol));
}

// The code in the page's bottom-right quarter: found there, it also tells that the page is the
// right way up (upside down, it would stand at the top left).
std::optional<std::string> read_code(const cv::Mat& grey) {
    const cv::Rect corner(grey.cols / 2, grey.rows * 3 / 4, grey.cols - grey.cols / 2,
                          grey.rows - grey.rows * 3 / 4);
    std::optional<std::string> text = decode(grey(corner));
    if (!text) {
        // A blurred or slightly shrunk scan leaves the modules of a larger code under 3 pixels:
        // enlarged twice and made black and white, zbar finds their edges again.
        const cv::Rect nook(grey.cols * 3 / 4, grey.rows * 7 / 8, grey.cols - grey.cols * 3 / 4,
                            grey.rows - grey.rows * 7 / 8);
        cv::Mat larger;
        cv::resize(grey(nook), larger, cv::Size(), 2, 2, cv::INTER_CUBIC);
        cv::threshold(larger, larger, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
        text = decode(larger);
    }
    if (text) text->erase(std::min(text->find('\n'), text->size()));
    return text;
}

}  // namespace

FoundPage find_page_code(const cv::Mat& grey, double page_width_points) {
    const double dpi =
        static_cast<double>(std::min(grey.cols, grey.rows)) * 72.0 / page_width_points;
    if (dpi < least_scan_dpi) {
        throw ScanError("分辨率太低（约 " + std::to_string(static_cast<int>(std::lround(dpi))) +
                        " dpi），看不清答案：请用至少 " +
                        std::to_string(static_cast<int>(least_scan_dpi)) + " dpi 重新扫描");
    }
    cv::Mat ink;
    cv::threshold(grey, ink, ink_threshold, 255, cv::THRESH_BINARY_INV);
    if (static_cast<double>(cv::countNonZero(ink)) <
        least_ink_share * static_cast<double>(grey.total())) {
        throw ScanError("空白页");
    }
    if (std::optional<std::string> code = read_code(grey)) return {std::move(*code), grey};
    cv::Mat turned;
    cv::rotate(grey, turned, cv::ROTATE_180);
    if (std::optional<std::string> code = read_code(turned)) return {std::move(*code), turned};
    throw ScanError("找不到页面右下角的二维码");
}

}  // namespace mathpractice::scan
