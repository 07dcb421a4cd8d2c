#pragma once
// The recording of marks, shared by --marks and the window's 批改: the sheets named by a marks
// file's lines (编号 or a pupil of a class) or picked in the window, their numbers checked
// against each sheet's questions, then all recorded in one transaction or none.

#include "commands/marks_file.hpp"
#include "gradebook/gradebook.hpp"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace mathpractice {

// Marks that are not recorded; the text says which sheet and why, ending as the caller chose.
class MarksRefusedError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One sheet's marks, with how a refusal names it.
struct SheetMarks {
    std::int64_t sheet_id = 0;
    std::string at;  // where it was given: "成绩文件“m.csv”第 3 行：", or "" in the window
    std::string named;  // "“张三”" or "编号 K7M2Q9XA4 "
    std::vector<int> wrong;
};

// The sheets of a marks file's lines: by 编号, or (by_name) the latest sheet of each pupil of
// `class_id`. `source` names the file in refusals, each ending with `ending`.
std::vector<SheetMarks> marks_of_file(const Gradebook& gradebook, const MarksFile& file,
                                      std::optional<std::int64_t> class_id,
                                      const std::string& source, const std::string& ending);

// Records every sheet's marks in one transaction, replacing earlier ones; the same sheet given
// twice counts once when alike. Throws MarksRefusedError (and records nothing) for a number
// beyond a sheet's questions or one sheet given twice with other numbers. The number of sheets
// recorded.
std::size_t record_sheet_marks(Gradebook& gradebook, const std::vector<SheetMarks>& marks,
                               const std::string& when, const std::string& ending);

}  // namespace mathpractice
