// The search for the document font: the first candidate file that exists, registers and shows
// "测试中文" in its own face becomes the font of every document; otherwise "Helvetica".
#include "documents/pdf_generator.hpp"
#include "documents/utf8_path.hpp"

#include <exception>
#include <iostream>
#include <string>
#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#endif

namespace mathpractice {
namespace {

constexpr const char* fallback_font = "Helvetica";

// A readable name for the dynamic type of an error, e.g. "std::runtime_error".
std::string type_name(const std::type_info& type) {
#if defined(__GNUG__)
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    if (status == 0 && demangled) return demangled.get();
    return type.name();
#else
    return type.name();  // MSVC's names are readable already ("class std::runtime_error")
#endif
}

struct ErrorDescription {
    std::string kind;
    std::string message;
};

// Describes the error being handled; call only inside a catch block.
ErrorDescription describe_current_error() {
    try {
        throw;
    } catch (const std::exception& error) {
        return {type_name(typeid(error)), error.what()};
    } catch (...) {
        return {"unknown", "unknown error"};
    }
}

// The trace of a failed search: the error and every error nested inside it, outermost first.
void write_trace(std::ostream& out, const std::exception_ptr& error, int depth = 0) {
    if (depth == 0) out << "Traceback (font search, most recent error first):\n";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        out << "  " << type_name(typeid(caught)) << ": " << caught.what() << '\n';
        try {
            std::rethrow_if_nested(caught);
        } catch (...) {
            out << "  caused by:\n";
            write_trace(out, std::current_exception(), depth + 1);
        }
    } catch (...) {
        out << "  unknown error\n";
    }
}

const char* install_hint(OperatingSystem system) {
    switch (system) {
        case OperatingSystem::windows:
            return "   - 确认 Windows 系统已安装微软雅黑或其他中文字体";
        case OperatingSystem::linux:
            return "   - 安装中文字体: sudo apt-get install fonts-wqy-microhei";
        case OperatingSystem::other:
            break;
    }
    return "   - 安装系统支持的中文字体";
}

}  // namespace

std::vector<FontCandidate> font_candidates(const FontEnvironment& environment) {
    const std::string windows_dir =
        environment.environment_variable("WINDIR").value_or("C:/Windows");
    const std::string env_font = path_to_utf8(path_from_utf8(windows_dir) / "Fonts/msyh.ttc");
    return {
        {"C:/Windows/Fonts/msyh.ttc", "Microsoft YaHei", 0},
        {"C:/Windows/Fonts/msyhbd.ttc", "Microsoft YaHei Bold", 0},
        {"C:/Windows/Fonts/msyhl.ttc", "Microsoft YaHei Light", 0},
        {"C:\\Windows\\Fonts\\msyh.ttc", "Microsoft YaHei", 0},
        {"C:/Windows/Fonts/simsun.ttc", "SimSun", 0},
        {"C:/Windows/Fonts/simhei.ttf", "SimHei", std::nullopt},
        {"C:/Windows/Fonts/simkai.ttf", "KaiTi", std::nullopt},
        {env_font, "Microsoft YaHei Env", 0},
        {"/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc", "WQY Zenhei", 0},
        {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "WQY Microhei", 0},
        {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", "Droid Sans Fallback",
         std::nullopt},
        {"/System/Library/Fonts/PingFang.ttc", "PingFang SC", 1},
        {"/Library/Fonts/Arial Unicode.ttf", "Arial Unicode", std::nullopt},
    };
}

void PDFGenerator::register_chinese_font() {
    if (font_registered_) return;
    std::ostream& console = *console_;
    try {
        const std::vector<FontCandidate> candidates = font_candidates(*environment_);
        console << "🔍 开始搜索中文字体...\n";
        bool accepted = false;
        for (const FontCandidate& candidate : candidates) {
            if (!environment_->path_exists(candidate.path)) {
                console << "  - 未找到: " << candidate.path << '\n';
                continue;
            }
            try {
                console << "  ✓ 找到字体文件: " << candidate.path << '\n';
                environment_->register_font(candidate);
            } catch (...) {
                console << "  ✗ 注册失败: " << candidate.name << " - "
                        << describe_current_error().message << '\n';
                continue;
            }
            try {
                environment_->test_paragraph(candidate.name, "测试中文", 12);
            } catch (...) {
                console << "  ✗ 字体测试失败: " << candidate.name << " - "
                        << describe_current_error().message << '\n';
                continue;
            }
            font_registered_ = true;
            chinese_font_ = candidate.name;
            console << "✅ 成功注册中文字体: " << candidate.name << '\n';
            accepted = true;
            break;
        }
        if (accepted) {
            console << "🎉 中文字体配置完成: " << chinese_font_ << '\n';
        } else {
            console << "⚠️  未找到可用的中文字体\n"
                    << "   将使用默认字体，中文可能无法正常显示\n"
                    << "   建议：\n"
                    << install_hint(environment_->operating_system()) << '\n';
            chinese_font_ = fallback_font;
            font_registered_ = true;
            console << "   已回退到默认字体: " << chinese_font_ << '\n';
        }
    } catch (...) {
        // The fall-back is settled first, so that even a console that throws leaves the
        // builder usable.
        chinese_font_ = fallback_font;
        font_registered_ = true;
        const ErrorDescription error = describe_current_error();
        try {
            console << "❌ 中文字体注册过程出错: " << error.message << '\n'
                    << "   错误类型: " << error.kind << '\n';
            write_trace(std::cerr, std::current_exception());
            std::cerr.flush();
            console << "   已回退到默认字体: " << chinese_font_ << '\n';
        } catch (...) {
            // Nothing is left to report to: the search has still ended with the fall-back.
        }
    }
    try {
        console.flush();
    } catch (...) {
    }
}

}  // namespace mathpractice
