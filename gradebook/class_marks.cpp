#include "gradebook/class_marks.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

namespace mathpractice {

ClassMarks class_marks(const Gradebook& gradebook, std::int64_t class_id) {
    sqlite3* db = gradebook.handle();
    // Every mark of the class's sheets in one scan, sheet by sheet: the sheets through their
    // class's index, each one's marks and questions through their keys.
    sqlite::Statement marks(db,
                            "SELECT s.id, s.pupil_id, s.made, s.settings, q.section, q.kind, "
                            "m.right, q.text FROM sheets s JOIN marks m ON m.sheet_id = s.id "
                            "JOIN questions q ON q.sheet_id = m.sheet_id AND q.number = m.number "
                            "WHERE s.class_id = ?1 AND s.pupil_id IS NOT NULL ORDER BY s.id, "
                            "m.number");
    marks.bind(1, class_id);
    ClassMarks result;
    std::unordered_map<std::string, std::size_t> settings_index;
    std::map<std::tuple<std::size_t, int, std::string>, std::size_t> kind_index;
    std::unordered_map<std::string, std::set<std::int64_t>> wrong_pupils;
    std::size_t settings = 0;
    while (marks.step()) {
        const std::int64_t sheet_id = marks.integer(0);
        if (result.sheets.empty() || result.sheets.back().sheet_id != sheet_id) {
            MarkedSheet sheet;
            sheet.sheet_id = sheet_id;
            sheet.pupil_id = marks.integer(1);
            sheet.made = marks.text(2);
            result.sheets.push_back(std::move(sheet));
            const auto [found, added] =
                settings_index.try_emplace(marks.text(3), result.settings.size());
            if (added) result.settings.push_back(found->first);
            settings = found->second;
        }
        MarkedSheet& sheet = result.sheets.back();
        const bool right = marks.integer(6) != 0;
        ++sheet.marked;
        if (right) ++sheet.right;
        const auto [kind, added] = kind_index.try_emplace(
            {settings, static_cast<int>(marks.integer(4)), marks.text(5)}, result.kinds.size());
        if (added) {
            result.kinds.push_back({settings, std::get<1>(kind->first), std::get<2>(kind->first)});
        }
        KindMarks& counts = result.kinds[kind->second];
        ++counts.marked;
        if (!right) {
            ++counts.wrong;
            wrong_pupils[marks.text(7)].insert(sheet.pupil_id);
        }
    }
    std::stable_sort(result.sheets.begin(), result.sheets.end(),
                     [](const MarkedSheet& a, const MarkedSheet& b) {
                         return std::tie(a.pupil_id, a.made) < std::tie(b.pupil_id, b.made);
                     });
    for (auto& [text, pupils] : wrong_pupils) result.texts.push_back({text, pupils.size()});
    std::sort(result.texts.begin(), result.texts.end(),
              [](const TextMistakes& a, const TextMistakes& b) {
                  return a.pupils != b.pupils ? a.pupils > b.pupils : a.text < b.text;
              });
    return result;
}

}  // namespace mathpractice
