/*
 * Adds up the marks of a class from two queries. The first reads the stored counts, and each row
 * goes both to the score of its sheet and to the total of its settings text, section and kind. The
 * second finds the question texts answered wrong and how many pupils did so. Both leave out sheets
 * without a pupil. The counts are the ones that Gradebook::record_marks rebuilds at each marking,
 * so a sheet that was never marked has no row and does not appear.
 */
#include "gradebook/class_marks.hpp"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

namespace mathpractice {

ClassMarks class_marks(const Gradebook& gradebook, std::int64_t class_id) {
    sqlite3* db = gradebook.handle();
    // The counts kept per sheet, section and kind (a few rows a sheet, not one a question).
    sqlite::Statement counts(db,
                             "SELECT s.id, s.pupil_id, s.made, s.settings, c.section, c.kind, "
                             "c.wrong, c.marked FROM sheets s JOIN mark_counts c ON c.sheet_id "
                             "= s.id WHERE s.class_id = ?1 AND s.pupil_id IS NOT NULL ORDER BY "
                             "s.id, c.section, c.kind");
    counts.bind(1, class_id);
    ClassMarks result;
    std::unordered_map<std::string, std::size_t> settings_index;
    std::map<std::tuple<std::size_t, int, std::string>, std::size_t> kind_index;
    std::size_t settings = 0;
    while (counts.step()) {
        const std::int64_t sheet_id = counts.integer(0);
        // Comparing with the last sheet is enough because the query orders by sheet id, which
        // keeps the rows of one sheet together.
        if (result.sheets.empty() || result.sheets.back().sheet_id != sheet_id) {
            MarkedSheet sheet;
            sheet.sheet_id = sheet_id;
            sheet.pupil_id = counts.integer(1);
            sheet.made = counts.text(2);
            result.sheets.push_back(std::move(sheet));
            // The list's size before the push is the index that a new text will get; a known text
            // keeps its old one. The index then holds for all further rows of this sheet.
            const auto [found, added] =
                settings_index.try_emplace(counts.text(3), result.settings.size());
            if (added) result.settings.push_back(found->first);
            settings = found->second;
        }
        const auto wrong = static_cast<std::size_t>(counts.integer(6));
        const auto marked = static_cast<std::size_t>(counts.integer(7));
        MarkedSheet& sheet = result.sheets.back();
        sheet.marked += marked;
        // The subtraction is unsigned, so wrong must not exceed marked: 10 marked with 2 wrong
        // adds 8.
        sheet.right += marked - wrong;
        const auto [kind, added] = kind_index.try_emplace(
            {settings, static_cast<int>(counts.integer(4)), counts.text(5)}, result.kinds.size());
        if (added) {
            result.kinds.push_back({settings, std::get<1>(kind->first), std::get<2>(kind->first)});
        }
        result.kinds[kind->second].wrong += wrong;
        result.kinds[kind->second].marked += marked;
    }
    // Must wait until the loop is done, which needs the order by id. The recorded times sort
    // correctly as text, and equal ones stay in id order.
    std::stable_sort(result.sheets.begin(), result.sheets.end(),
                     [](const MarkedSheet& a, const MarkedSheet& b) {
                         return std::tie(a.pupil_id, a.made) < std::tie(b.pupil_id, b.made);
                     });
    // The wrong answers alone, through their own index.
    sqlite::Statement texts(db,
                            "SELECT q.text, count(DISTINCT s.pupil_id) AS pupils FROM sheets s "
                            "JOIN marks m ON m.sheet_id = s.id AND m.right = 0 JOIN questions q "
                            "ON q.sheet_id = m.sheet_id AND q.number = m.number WHERE s.class_id "
                            "= ?1 AND s.pupil_id IS NOT NULL GROUP BY q.text ORDER BY pupils "
                            "DESC, q.text");
    texts.bind(1, class_id);
    while (texts.step()) {
        result.texts.push_back({texts.text(0), static_cast<std::size_t>(texts.integer(1))});
    }
    return result;
}

}  // namespace mathpractice
