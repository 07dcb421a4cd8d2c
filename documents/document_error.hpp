#pragma once
// The error of the documents: a layout that cannot be made or a PDF that cannot be written.

#include <stdexcept>
#include <string>

namespace mathpractice {

// A whole PDF file.
using PdfBytes = std::string;

// Raised for a layout that cannot be made (e.g. fewer than one column) or a failed write.
class DocumentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The description of the DocumentError of a document that no font can draw: neither the
// document font nor any installed font has the Chinese of its fixed texts.
inline constexpr const char* no_chinese_font_message =
    "没有能显示中文的字体，文档无法写出：请安装中文字体（如微软雅黑或文泉驿微米黑）后再试";

}  // namespace mathpractice
