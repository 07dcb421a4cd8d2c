#pragma once
// A count of questions per page (--per-page, per_page, 每页题数) is refused when that many of
// the widest questions the settings can give would not fit one page at 10 pt with room for the
// answers. Decided from the settings alone, before anything is drawn.

#include "commands/section_settings.hpp"
#include "documents/pdf_generator.hpp"
#include "documents/sectioned_sheet.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace mathpractice {

// The refusal of the section's count per page, named `asked` ("--per-page 150"):
// "{asked} 太多：一页排 {n} 道题时字会小于 10 磅；每页最多 {most} 道". `frame` gives the sheet's
// title, name, class and page style; `starts_sheet` says whether the section stands first, below
// the sheet's title and information row. Nothing for a column-form section, a section without a
// count per page or settings the generate command refuses anyway.
std::optional<std::string> per_page_refusal(const PDFGenerator& pdf_generator,
                                            const SheetSectionSettings& section,
                                            const SectionedSheet& frame, bool starts_sheet,
                                            std::string_view asked);

// The same for the one section of the command line's or the window's settings, first on its
// sheet, named "{label} {per_page}" ("--per-page 150", "每页题数 150").
std::optional<std::string> section_per_page_refusal(const PDFGenerator& pdf_generator,
                                                    const SheetSectionSettings& section,
                                                    std::string_view label);

}  // namespace mathpractice
