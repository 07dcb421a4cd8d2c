/*
 * Reads the gradebook back as classes, sets and sheets. recorded_sets groups sheets under a key,
 * and set_sheets finds the members of such a set by computing the same key again, so the two
 * queries must change together. fill_marks completes the sheets of both set_sheets and set_sheet.
 */
#include "gradebook/recorded_sets.hpp"

#include "gradebook/sqlite_handle.hpp"

namespace mathpractice {

namespace {

// The form of review sheets, whose sheets of one run each have a seed of their own.
constexpr std::string_view review_form = "review";

// Expects sheet_id to be set and the mark fields at their defaults. One row in marks is enough to
// set marked, so an empty wrong means no mistakes only when marked is true.
void fill_marks(const Gradebook& gradebook, SetSheet& sheet) {
    sqlite::Statement marks(gradebook.handle(),
                            "SELECT number, right FROM marks WHERE sheet_id = ?1 ORDER BY number");
    marks.bind(1, sheet.sheet_id);
    while (marks.step()) {
        sheet.marked = true;
        if (marks.integer(1) == 0) sheet.wrong.push_back(static_cast<int>(marks.integer(0)));
    }
    sheet.questions = gradebook.question_count(sheet.sheet_id);
}

}  // namespace

std::vector<RecordedClass> recorded_classes(const Gradebook& gradebook) {
    sqlite::Statement classes(gradebook.handle(), "SELECT id, name FROM classes ORDER BY name");
    std::vector<RecordedClass> list;
    while (classes.step()) {
        RecordedClass found{classes.integer(0), classes.text(1), {}};
        for (const PupilRecord& pupil : gradebook.pupils(found.id)) {
            found.pupils.push_back(pupil.name);
        }
        list.push_back(std::move(found));
    }
    return list;
}

// Two review sheets made "2024-09-01 08:30" from seeds 5 and 9 share that time as key and form one
// set; ordinary sheets with those seeds form two. The inner join leaves out sheets of no class.
std::vector<RecordedSet> recorded_sets(const Gradebook& gradebook) {
    sqlite::Statement sets(gradebook.handle(),
                           "SELECT s.class_id, c.name, min(s.made), s.form = ?1 AS review, "
                           "CASE WHEN s.form = ?1 THEN s.made ELSE s.seed END AS run, count(*) "
                           "FROM sheets s JOIN classes c ON c.id = s.class_id "
                           "GROUP BY s.class_id, review, run ORDER BY max(s.id) DESC");
    sets.bind(1, review_form);
    std::vector<RecordedSet> list;
    while (sets.step()) {
        list.push_back({sets.integer(0), sets.text(1), sets.text(2), sets.integer(3) != 0,
                        sets.text(4), static_cast<std::size_t>(sets.integer(5))});
    }
    return list;
}

std::vector<SetSheet> set_sheets(const Gradebook& gradebook, const RecordedSet& set) {
    // The left join keeps sheets of no pupil; their place counts as 0, ahead of pupils placed from
    // 1.
    sqlite::Statement sheets(
        gradebook.handle(),
        "SELECT s.id, s.code, coalesce(p.name, '') FROM sheets s "
        "LEFT JOIN pupils p ON p.id = s.pupil_id WHERE s.class_id = ?1 AND (s.form = ?2) = ?3 "
        "AND (CASE WHEN s.form = ?2 THEN s.made ELSE s.seed END) = ?4 "
        "ORDER BY coalesce(p.place, 0), s.place, s.id");
    // SQLite gives a comparison as 1 or 0, so the review flag is bound as that number.
    sheets.bind(1, set.class_id).bind(2, review_form).bind(3, std::int64_t{set.review ? 1 : 0});
    sheets.bind(4, set.key);
    std::vector<SetSheet> list;
    while (sheets.step()) {
        SetSheet sheet;
        sheet.sheet_id = sheets.integer(0);
        sheet.code = sheets.text(1);
        sheet.pupil = sheets.text(2);
        fill_marks(gradebook, sheet);
        list.push_back(std::move(sheet));
    }
    return list;
}

// An id not found is no error here: code and pupil stay empty.
SetSheet set_sheet(const Gradebook& gradebook, std::int64_t sheet_id) {
    SetSheet sheet;
    sheet.sheet_id = sheet_id;
    if (const std::optional<StoredSheet> stored = gradebook.sheet(sheet_id)) {
        sheet.code = stored->record.code;
        sheet.pupil = stored->pupil_name;
    }
    fill_marks(gradebook, sheet);
    return sheet;
}

}  // namespace mathpractice
