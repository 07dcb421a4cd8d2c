#pragma once
// The real machine as the font search sees it, and the fonts documents are drawn with.

#include "documents/font_environment.hpp"

#include <memory>

namespace mathpractice {

class FontRegistry;

// A registry of the installed fonts, to which the search adds the faces it registers.
std::shared_ptr<FontRegistry> make_font_registry();

// std::filesystem, the process environment, and `fonts` for registering and testing faces.
std::shared_ptr<FontEnvironment> system_font_environment(std::shared_ptr<FontRegistry> fonts);

}  // namespace mathpractice
