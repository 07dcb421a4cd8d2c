/*
 * Answers the font search's questions about the running machine and passes the registering and
 * testing of faces on to a FontRegistry. The operating system and the way to read environment
 * variables are chosen at compile time. The registry is held by shared pointer, so the faces the
 * search adds are there for whoever else holds it.
 */
#include "documents/system_font_environment.hpp"

#include "documents/font_registry.hpp"
#include "documents/utf8_path.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#if defined(_WIN32)
#ifndef NOMINMAX  // MinGW's C++ library may have defined it already
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace mathpractice {
namespace {

class SystemFontEnvironment final : public FontEnvironment {
  public:
    explicit SystemFontEnvironment(std::shared_ptr<FontRegistry> fonts)
        : fonts_(std::move(fonts)) {}

    OperatingSystem operating_system() const override {
#if defined(_WIN32)
        return OperatingSystem::windows;
#elif defined(__linux__)
        return OperatingSystem::linux;
#else
        return OperatingSystem::other;
#endif
    }

    std::optional<std::string> environment_variable(const std::string& name) const override {
#if defined(_WIN32)
        // The wide call gives the value whatever the code page; an unset variable fails with
        // ERROR_ENVVAR_NOT_FOUND, a set but empty one returns 0 with no error.
        const std::wstring wide_name = path_from_utf8(name).wstring();
        // Cleared first, since an empty variable sets no error and a leftover
        // ERROR_ENVVAR_NOT_FOUND would make it look unset.
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
        if (length == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::string();
        }
        std::wstring value(length, L'\0');
        const DWORD written = GetEnvironmentVariableW(wide_name.c_str(), value.data(), length);
        // The first call counts the closing NUL and the second does not: for a value of eight
        // characters they return 9 and 8, and the resize drops the NUL.
        value.resize(written);
        return path_to_utf8(std::filesystem::path(value));
#else
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
#endif
    }

    bool path_exists(const std::string& path) const override {
        // With an error code the check does not throw for a path that cannot be examined; it gives
        // false.
        std::error_code error;
        return std::filesystem::exists(path_from_utf8(path), error);
    }

    void register_font(const FontCandidate& candidate) override {
        fonts_->register_face(candidate);
    }

    void test_paragraph(const std::string& font_name, const std::string& text,
                        double size) override {
        fonts_->test_paragraph(font_name, text, size);
    }

  private:
    std::shared_ptr<FontRegistry> fonts_;
};

}  // namespace

std::shared_ptr<FontRegistry> make_font_registry() {
    // Set only by the start-up benchmark, to time the slower way beside the usual one.
    const char* through_installed_fonts = std::getenv("MATH_PRACTICE_DRAW_WITH_FONTCONFIG");
    // Null is tested first because a std::string cannot be made from it; a value other than "1"
    // counts like an unset one.
    return std::make_shared<FontRegistry>(through_installed_fonts != nullptr &&
                                          std::string(through_installed_fonts) == "1");
}

std::shared_ptr<FontEnvironment> system_font_environment(std::shared_ptr<FontRegistry> fonts) {
    return std::make_shared<SystemFontEnvironment>(std::move(fonts));
}

}  // namespace mathpractice
