#include "gradebook/gradebook_schema.hpp"

namespace mathpractice {

const std::vector<MigrationStep>& gradebook_migrations() {
    static const std::vector<MigrationStep> steps{
        {1, R"(
CREATE TABLE classes (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE
);
CREATE TABLE pupils (
  id INTEGER PRIMARY KEY,
  class_id INTEGER NOT NULL REFERENCES classes(id) ON DELETE CASCADE,
  place INTEGER NOT NULL,
  name TEXT NOT NULL,
  UNIQUE (class_id, name)
);
CREATE TABLE sheets (
  id INTEGER PRIMARY KEY,
  code TEXT NOT NULL UNIQUE,
  class_id INTEGER REFERENCES classes(id) ON DELETE CASCADE,
  pupil_id INTEGER REFERENCES pupils(id) ON DELETE CASCADE,
  made TEXT NOT NULL,
  program_version TEXT NOT NULL,
  form TEXT NOT NULL,
  settings TEXT NOT NULL,
  seed TEXT NOT NULL,
  place INTEGER NOT NULL
);
CREATE TABLE questions (
  sheet_id INTEGER NOT NULL REFERENCES sheets(id) ON DELETE CASCADE,
  number INTEGER NOT NULL,
  section INTEGER NOT NULL,
  kind TEXT NOT NULL,
  text TEXT NOT NULL,
  answer TEXT NOT NULL,
  PRIMARY KEY (sheet_id, number)
) WITHOUT ROWID;
CREATE TABLE marks (
  sheet_id INTEGER NOT NULL REFERENCES sheets(id) ON DELETE CASCADE,
  number INTEGER NOT NULL,
  right INTEGER NOT NULL,
  marked TEXT NOT NULL,
  PRIMARY KEY (sheet_id, number)
) WITHOUT ROWID;
)"},
        // A pupil's sheets newest first, for review sheets and for forgetting a pupil.
        {2, R"(
CREATE INDEX sheets_of_pupil ON sheets (pupil_id, id);
CREATE INDEX sheets_of_class ON sheets (class_id);
)"},
        // What the class report reads: the marks counted per sheet, section and kind, kept as
        // marks are recorded, and the wrong answers alone through an index of their own, so that
        // a year of marks is not read mark by mark.
        {3, R"(
CREATE TABLE mark_counts (
  sheet_id INTEGER NOT NULL REFERENCES sheets(id) ON DELETE CASCADE,
  section INTEGER NOT NULL,
  kind TEXT NOT NULL,
  wrong INTEGER NOT NULL,
  marked INTEGER NOT NULL,
  PRIMARY KEY (sheet_id, section, kind)
) WITHOUT ROWID;
INSERT INTO mark_counts (sheet_id, section, kind, wrong, marked)
  SELECT m.sheet_id, q.section, q.kind, sum(m.right = 0), count(*) FROM marks m
  JOIN questions q ON q.sheet_id = m.sheet_id AND q.number = m.number
  GROUP BY m.sheet_id, q.section, q.kind;
CREATE INDEX wrong_marks ON marks (sheet_id, number) WHERE right = 0;
)"},
        // The font family a sheet's worksheet was laid out in: its answer boxes follow that
        // font's text widths. NULL for the sheets recorded before it was kept.
        {4, R"(
ALTER TABLE sheets ADD COLUMN font TEXT;
)"},
    };
    return steps;
}

}  // namespace mathpractice
