/*
 * Builds the texts of an export that depend on the document kind. File names share one stem, the
 * kind's title plus the time stamp, so a single file, a pupil's file and the dialog's suggestion
 * agree for the same moment. The time comes from the caller; no clock is read here.
 */
#include "commands/export_naming.hpp"

#include <array>
#include <ctime>

namespace mathpractice {

std::string time_stamp(const std::tm& local_time) {
    std::array<char, 32> buffer{};
    // The stamp takes 15 characters for a four-digit year, well within the buffer; strftime
    // returns the length without the ending NUL.
    const std::size_t length =
        std::strftime(buffer.data(), buffer.size(), "%Y%m%d_%H%M%S", &local_time);
    return std::string(buffer.data(), length);
}

namespace {

std::string stamped_stem(DocumentKind kind, const std::tm& local_time) {
    return (kind == DocumentKind::worksheet ? "数学练习题_" : "数学答案卡_") +
           time_stamp(local_time);
}

}  // namespace

std::string default_file_name(DocumentKind kind, const std::tm& local_time) {
    return stamped_stem(kind, local_time) + ".pdf";
}

std::string pupil_file_name(DocumentKind kind, const std::tm& local_time, const std::string& part) {
    return stamped_stem(kind, local_time) + "_" + part + ".pdf";
}

SaveRequest save_request(DocumentKind kind, const std::tm& local_time) {
    return SaveRequest{
        kind == DocumentKind::worksheet ? "保存练习题PDF" : "保存答案卡PDF",
        default_file_name(kind, local_time),
        ".pdf",
        {{"PDF文件", "*.pdf"}, {"所有文件", "*.*"}},
    };
}

std::string saved_prefix(DocumentKind kind) {
    return kind == DocumentKind::worksheet ? "练习题PDF已保存到：\n" : "答案卡PDF已保存到：\n";
}

std::string failure_prefix(DocumentKind kind) {
    return kind == DocumentKind::worksheet ? "下载练习题失败：" : "下载答案卡失败：";
}

}  // namespace mathpractice
