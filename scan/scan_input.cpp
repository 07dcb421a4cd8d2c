/*
 * Turns a scan file into grey page images. read_scan_pages checks the size, loads the whole file
 * into memory and chooses the decoder by the opening bytes; a PDF goes through pdf_pages page by
 * page, an image is decoded as a single page. A failure found on the way becomes a ScanError that
 * names the file, and no partial list of pages is returned.
 */
#include "scan/scan_input.hpp"

#include "scan/scan_error.hpp"

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace mathpractice::scan {
namespace {

// The path's UTF-8 bytes are copied one by one, so a Chinese file name fits into the UTF-8 message
// around it.
std::string shown(const std::filesystem::path& file) {
    const std::u8string name = file.u8string();
    return "“" + std::string(name.begin(), name.end()) + "”";
}

std::vector<char> read_all(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScanError("无法读取扫描文件" + shown(file));
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ScanError("无法读取扫描文件" + shown(file));
    return bytes;
}

bool starts_with(const std::vector<char>& bytes, std::string_view magic) {
    // The length is compared first, so an empty or very short file simply does not match.
    return bytes.size() >= magic.size() && std::string_view(bytes.data(), magic.size()) == magic;
}

std::vector<cv::Mat> pdf_pages(const std::vector<char>& bytes, const std::filesystem::path& file) {
    // The document reads from `bytes` without copying them, so they must outlive it; here the
    // caller holds them until the pages are returned.
    std::unique_ptr<poppler::document> document(
        poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
    // A PDF that needs a password does load, but stays locked and cannot be rendered.
    if (!document || document->is_locked()) throw ScanError("无法打开 PDF 文件" + shown(file));
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    renderer.set_image_format(poppler::image::format_gray8);
    std::vector<cv::Mat> pages;
    for (int i = 0; i < document->pages(); ++i) {
        const std::unique_ptr<poppler::page> page(document->create_page(i));
        if (!page)
            throw ScanError("PDF 文件" + shown(file) + "的第 " + std::to_string(i + 1) +
                            " 页无法读取");
        const poppler::image image = renderer.render_page(page.get(), scan_dpi, scan_dpi);
        if (!image.is_valid()) {
            throw ScanError("PDF 文件" + shown(file) + "的第 " + std::to_string(i + 1) +
                            " 页无法读取");
        }
        // Only a view of the renderer's memory, with its own row length since rows may be padded.
        // The clone below is needed because `image` ends with each turn of the loop.
        const cv::Mat view(image.height(), image.width(), CV_8UC1,
                           const_cast<char*>(image.const_data()),
                           static_cast<std::size_t>(image.bytes_per_row()));
        pages.push_back(view.clone());
    }
    return pages;
}

}  // namespace

std::vector<cv::Mat> read_scan_pages(const std::filesystem::path& file, std::uintmax_t limit) {
    std::error_code error;
    // The overload with an error code does not throw, so a missing file is reported as a ScanError
    // like the others.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) throw ScanError("无法读取扫描文件" + shown(file));
    if (size > limit) {
        throw ScanError("扫描文件" + shown(file) + "太大（超过 " +
                        std::to_string(limit / (1024 * 1024)) + " MB），没有读取");
    }
    const std::vector<char> bytes = read_all(file);
    if (starts_with(bytes, "%PDF-")) return pdf_pages(bytes, file);
    if (starts_with(bytes, "\x89PNG") || starts_with(bytes, "\xFF\xD8\xFF")) {
        const cv::Mat encoded(1, static_cast<int>(bytes.size()), CV_8UC1,
                              const_cast<char*>(bytes.data()));
        // A matching start does not prove the rest is intact; a damaged image comes back empty.
        // Images keep their own pixel size and are not brought to scan_dpi.
        cv::Mat page = cv::imdecode(encoded, cv::IMREAD_GRAYSCALE);
        if (page.empty()) throw ScanError("图片" + shown(file) + "无法读取");
        return {page};
    }
    throw ScanError("扫描文件" + shown(file) + "不是 PDF 文件，也不是 JPEG 或 PNG 图片");
}

}  // namespace mathpractice::scan
