#pragma once
// The text of the About box.

#include <string>
#include <string_view>

namespace mathpractice {

// The thirteen lines joined by single line feeds, no line feed after the last; `website_host`
// follows "官方网站：" directly.
std::string about_text(std::string_view website_host);

// The host set for this build (the CMake cache variable MP_WEBSITE_HOST).
std::string_view website_host();

}  // namespace mathpractice
