/*
 * Walks a fixed list of font files and returns the name of the first one that exists, registers
 * and passes a layout test, or the fall-back name. The font work goes through FontEnvironment.
 * try_candidate turns a failed registration or test into a CandidateOutcome, so the loop can print
 * it and go on to the next file. An error that escapes these steps ends the search instead: it is
 * reported, with its nested causes on standard error, and the fall-back is returned.
 */
#include "documents/font_search.hpp"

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

// Only a name: the search neither registers nor tests it.
constexpr const char* fallback_font = "Helvetica";

// A readable name for the dynamic type of an error, e.g. "std::runtime_error".
std::string type_name(const std::type_info& type) {
#if defined(__GNUG__)
    int status = 0;
    // __cxa_demangle allocates with malloc, so the result has to go to std::free, not delete. If
    // it fails, the raw type name is returned.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    if (status == 0 && demangled) return demangled.get();
    return type.name();
#else
    return type.name();  // MSVC's names are readable already ("class std::runtime_error")
#endif
}

// Holds copies, since the text from what() belongs to the exception and need not outlive the catch
// block.
struct ErrorDescription {
    std::string kind;
    std::string message;
};

// Describes the error being handled; call only inside a catch block.
ErrorDescription describe_current_error() {
    try {
        // Rethrows the current error so that the handlers below can sort it by type. With no error
        // being handled, a bare throw ends the program.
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
            // Does nothing when the error carries no nested one, which ends the recursion at the
            // innermost cause.
            std::rethrow_if_nested(caught);
        } catch (...) {
            out << "  caused by:\n";
            // A depth above 0 keeps the heading from being printed again.
            write_trace(out, std::current_exception(), depth + 1);
        }
    } catch (...) {
        out << "  unknown error\n";
    }
}

// The hints carry the indentation of the console list but no line break, which the caller adds. A
// system without a case of its own gets the general hint.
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
    // With WINDIR set to "D:/Win" this names msyh.ttc in D:/Win/Fonts. With it unset, the result
    // is the same file as the first candidate. Joining as paths puts in a separator only where one
    // is needed.
    const std::string env_font = path_to_utf8(path_from_utf8(windows_dir) / "Fonts/msyh.ttc");
    // The order is the order of preference. The last value picks a face inside a .ttc collection;
    // the .ttf files have none, and FontRegistry::add_face then opens face 0. "Microsoft YaHei"
    // appears twice for two spellings of one path, and the second is reached only if the first was
    // not accepted.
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

CandidateOutcome try_candidate(FontEnvironment& environment, const FontCandidate& candidate,
                               std::ostream& console) {
    using Result = CandidateOutcome::Result;
    if (!environment.path_exists(candidate.path)) return {Result::missing, {}};
    try {
        console << "  ✓ 找到字体文件: " << candidate.path << '\n';
        environment.register_font(candidate);
    } catch (...) {
        return {Result::registration_failed, describe_current_error().message};
    }
    // A try block of its own, so that the outcome tells a failed test from a failed registration.
    // The registration is not undone after a failed test; the name is just not chosen.
    try {
        environment.test_paragraph(candidate.name, "测试中文", 12);
    } catch (...) {
        return {Result::test_failed, describe_current_error().message};
    }
    return {Result::accepted, {}};
}

std::string search_document_font(FontEnvironment& environment, std::ostream& console) {
    using Result = CandidateOutcome::Result;
    // Stays empty until a candidate is accepted. No candidate has an empty name, so the check
    // after the loop can rely on it.
    std::string chosen;
    try {
        const std::vector<FontCandidate> candidates = font_candidates(environment);
        console << "🔍 开始搜索中文字体...\n";
        for (const FontCandidate& candidate : candidates) {
            const CandidateOutcome outcome = try_candidate(environment, candidate, console);
            if (outcome.result == Result::accepted) {
                chosen = candidate.name;
                console << "✅ 成功注册中文字体: " << candidate.name << '\n';
                // Later candidates are not even opened once one is accepted.
                break;
            }
            if (outcome.result == Result::missing) {
                console << "  - 未找到: " << candidate.path << '\n';
            } else {
                console << (outcome.result == Result::registration_failed ? "  ✗ 注册失败: "
                                                                          : "  ✗ 字体测试失败: ")
                        << candidate.name << " - " << outcome.error << '\n';
            }
        }
        if (!chosen.empty()) {
            console << "🎉 中文字体配置完成: " << chosen << '\n';
        } else {
            console << "⚠️  未找到可用的中文字体\n"
                    << "   将使用默认字体，中文可能无法正常显示\n"
                    << "   建议：\n"
                    << install_hint(environment.operating_system()) << '\n';
            chosen = fallback_font;
            console << "   已回退到默认字体: " << chosen << '\n';
        }
    } catch (...) {
        // The fall-back is settled first, so that even a console that throws leaves a usable
        // font.
        chosen = fallback_font;
        // Taken while the search's error is still the one being handled.
        const ErrorDescription error = describe_current_error();
        try {
            console << "❌ 中文字体注册过程出错: " << error.message << '\n'
                    << "   错误类型: " << error.kind << '\n';
            // The inner try does not change which error is current: current_exception still gives
            // the search's own. The trace goes to standard error, the short report to the console.
            write_trace(std::cerr, std::current_exception());
            std::cerr.flush();
            console << "   已回退到默认字体: " << chosen << '\n';
        } catch (...) {
            // Nothing is left to report to: the search has still ended with the fall-back.
        }
    }
    // A stream set to throw on failure may do so here; the font is already settled, so the error
    // is dropped and the name still returned.
    try {
        console.flush();
    } catch (...) {
    }
    return chosen;
}

}  // namespace mathpractice
