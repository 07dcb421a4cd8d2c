#pragma once
// What the font search sees of the machine; tests hand in a fake so nothing depends on the
// fonts installed.

#include "documents/font_candidate.hpp"
#include "documents/operating_system.hpp"

#include <optional>
#include <string>

namespace mathpractice {

class FontEnvironment {
  public:
    virtual ~FontEnvironment() = default;
    virtual OperatingSystem operating_system() const = 0;
    virtual std::optional<std::string> environment_variable(const std::string& name) const = 0;
    // True when anything (file or folder) exists at the path.
    virtual bool path_exists(const std::string& path) const = 0;
    // Opens the face and makes it usable under candidate.name; throws std::runtime_error
    // carrying the font library's own message when the file is not a usable font.
    virtual void register_font(const FontCandidate& candidate) = 0;
    // Lays out `text` at `size` points in the font registered as `font_name`; throws
    // std::runtime_error when that font itself cannot show every character.
    virtual void test_paragraph(const std::string& font_name, const std::string& text,
                                double size) = 0;
};

}  // namespace mathpractice
