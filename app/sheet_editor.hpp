#pragma once
// The sheet the window edits: its title, the pupil's fields and its list of sections, one of
// them selected. The settings widgets show the selected section; the section list changes the
// list itself. A fresh editor holds one section of the default settings and no title, which the
// window draws and saves exactly as the one-section window always has.

#include "commands/sheet_file.hpp"

#include <cstddef>
#include <string>

namespace mathpractice {

class SheetEditor {
  public:
    SheetEditor();

    const SheetDescription& sheet() const { return sheet_; }
    std::size_t selected() const { return selected_; }
    const SheetSectionSettings& selected_section() const { return sheet_.sections[selected_]; }

    // Replaces the whole sheet (a preset or an opened file); the first section is selected. A
    // sheet without sections gets one of the default settings.
    void replace(SheetDescription sheet);
    // Keeps `section` as the selected section's settings.
    void store(SheetSectionSettings section);
    void set_title(std::string title);
    void set_page(const PageSettings& page);

    // Selects section `index`; an index past the end selects nothing new.
    void select(std::size_t index);
    // A section of the default settings after the selected one, then selected; nothing when the
    // sheet holds its most sections already. Returns whether one was added.
    bool add();
    // A copy of the selected section after it, then selected.
    bool duplicate();
    // Removes the selected section, unless it is the only one; the one after it (or the new
    // last) is selected. Returns whether one was removed.
    bool remove();
    // Swaps the selected section with the one before or after it; it stays selected.
    bool move_up();
    bool move_down();

    // Whether the sheet is the window's usual one: a single section and no title.
    bool single_plain_section() const;

  private:
    bool insert_after_selected(SheetSectionSettings section);

    SheetDescription sheet_;
    std::size_t selected_ = 0;
};

// One line for the section list: "一、口算 · 16 题 · + − · 1 到 100 · 不重复"; a section
// without a heading is "（无标题）".
std::string section_summary(const SheetSectionSettings& section);

}  // namespace mathpractice
