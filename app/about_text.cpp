/*
 * Builds the About box text around whatever host the caller passes in, and separately hands out
 * the host fixed at compile time.
 */
#include "app/about_text.hpp"

#ifndef MP_WEBSITE_HOST
// Takes effect only when the build defines no host itself.
#define MP_WEBSITE_HOST "example.org"
#endif

namespace mathpractice {

std::string about_text(std::string_view website_host) {
    std::string text =
        "数学练习题生成工具 v1.0\n"
        "\n"
        "功能特点：\n"
        "• 支持加、减、乘、除四则运算\n"
        "• 可设置运算位数与数字范围\n"
        "• 一键生成规范排版的练习题\n"
        "• 自动包含姓名、班级、日期、得分栏\n"
        "• 支持PDF导出和打印\n"
        "\n"
        "开发团队：砚舟工作室\n"
        "官方网站：";
    text += website_host;
    text +=
        "\n"
        "\n"
        "感谢您的使用！";
    return text;
}

std::string_view website_host() { return MP_WEBSITE_HOST; }

}  // namespace mathpractice
