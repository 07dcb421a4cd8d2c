#pragma once
// A machine without any font file: the font search finds no candidate and the documents fall
// back to the built-in face, whatever fonts are installed.

#include "documents/font_environment.hpp"

#include <optional>
#include <string>

namespace mathpractice::testing {

class NoFonts : public FontEnvironment {
  public:
    OperatingSystem operating_system() const override { return OperatingSystem::linux; }
    std::optional<std::string> environment_variable(const std::string&) const override {
        return std::nullopt;
    }
    bool path_exists(const std::string&) const override { return false; }
    void register_font(const FontCandidate&) override {}
    void test_paragraph(const std::string&, const std::string&, double) override {}
};

}  // namespace mathpractice::testing
