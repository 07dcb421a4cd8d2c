// The font search's view of the real machine: the process environment, the file system and a
// font registry of its own that the documents are later drawn with.
#include "documents/font_registry.hpp"
#include "documents/pdf_generator.hpp"
#include "documents/utf8_path.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#define NOMINMAX
#include <windows.h>
#endif

namespace mathpractice {
namespace {

class SystemFontEnvironment final : public FontEnvironment {
  public:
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
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
        if (length == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::string();
        }
        std::wstring value(length, L'\0');
        const DWORD written = GetEnvironmentVariableW(wide_name.c_str(), value.data(), length);
        value.resize(written);
        return path_to_utf8(std::filesystem::path(value));
#else
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
#endif
    }

    bool path_exists(const std::string& path) const override {
        std::error_code error;
        return std::filesystem::exists(path_from_utf8(path), error);
    }

    void register_font(const FontCandidate& candidate) override {
        registry().register_face(candidate);
    }

    void test_paragraph(const std::string& font_name, const std::string& text,
                        double size) override {
        registry().test_paragraph(font_name, text, size);
    }

    std::shared_ptr<FontRegistry> font_registry() override {
        registry();
        return registry_;
    }

  private:
    // Made on first need, so a search that finds no file costs no font loading.
    FontRegistry& registry() {
        if (!registry_) registry_ = std::make_shared<FontRegistry>();
        return *registry_;
    }

    std::shared_ptr<FontRegistry> registry_;
};

}  // namespace

std::shared_ptr<FontEnvironment> system_font_environment() {
    return std::make_shared<SystemFontEnvironment>();
}

}  // namespace mathpractice
