#pragma once
// The default file names of the two documents and the save dialog's request.

#include "commands/save_dialog.hpp"

#include <ctime>
#include <string>

namespace mathpractice {

enum class DocumentKind { worksheet, answer_sheet };

// "%Y%m%d_%H%M%S", e.g. "20250101_093005".
std::string time_stamp(const std::tm& local_time);
// "数学练习题_{stamp}.pdf" or "数学答案卡_{stamp}.pdf".
std::string default_file_name(DocumentKind kind, const std::tm& local_time);
// A class set's file of one pupil: "数学练习题_{stamp}_{part}.pdf" or
// "数学答案卡_{stamp}_{part}.pdf", with `part` from file_name_part (file_name_part.hpp).
std::string pupil_file_name(DocumentKind kind, const std::tm& local_time, const std::string& part);
// The dialog request of one kind, with its default name.
SaveRequest save_request(DocumentKind kind, const std::tm& local_time);

// "练习题PDF已保存到：\n" or "答案卡PDF已保存到：\n", followed by the path in a message.
std::string saved_prefix(DocumentKind kind);
// "下载练习题失败：" or "下载答案卡失败：", followed by the failure's description.
std::string failure_prefix(DocumentKind kind);

}  // namespace mathpractice
