#pragma once
// The window's marking: the gradebook file's class sets and classes to pick from, a sheet by
// its 编号, the marks of a grid saved and records forgotten, each through the same commands as
// --marks and --forget. A gradebook file that does not exist is read as an empty one and never
// made here: only recording makes it.

#include "commands/marks_record.hpp"
#include "commands/message.hpp"
#include "gradebook/recorded_sets.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice {

// The text of a set in the picker: "三年级二班 · 2024-09-01 08:30:00 · 32 份".
std::string set_label(const RecordedSet& set);

// What the file holds, newest set first; nothing for a missing file. Throw GradebookError.
std::vector<RecordedSet> gradebook_sets(const std::filesystem::path& gradebook);
std::vector<SetSheet> gradebook_set_sheets(const std::filesystem::path& gradebook,
                                           const RecordedSet& set);
std::vector<RecordedClass> gradebook_classes(const std::filesystem::path& gradebook);

// The sheet of a typed 编号; throws MarksRefusedError saying why there is none.
SetSheet gradebook_sheet_of_code(const std::filesystem::path& gradebook, const std::string& typed);

// The wrong numbers a pupil's row holds, "3 7 12"; throws MarksRefusedError naming `pupil` for
// a word that is no number from 1 or a number beyond the sheet's `questions`.
std::vector<int> row_wrong_numbers(const std::string& text, const std::string& pupil,
                                   std::size_t questions);

// Records the marks of every sheet in one transaction, as --marks does: "已记录 3 份练习题的批改
// 结果", or the error saying what was refused (nothing recorded then).
Message save_gradebook_marks(const std::filesystem::path& gradebook,
                             const std::vector<SheetMarks>& marks, const std::string& when);

// Forgets the class `name`, or the pupil `name` of the class `class_name` when one is given.
Message forget_in_gradebook(const std::filesystem::path& gradebook, const std::string& name,
                            const std::optional<std::string>& class_name);

}  // namespace mathpractice
