#pragma once
// What the window's 批改 and 删除记录 pick from: the classes, the sheets recorded together for a
// class (a class set's run, or the review sheets made at once), and the sheets of one such set
// with their marks.

#include "gradebook/gradebook.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mathpractice {

struct RecordedClass {
    std::int64_t id = 0;
    std::string name;
    std::vector<std::string> pupils;  // in the order of the class list
};

// The sheets of a class recorded by one run: of one seed, or review sheets made at one time.
struct RecordedSet {
    std::int64_t class_id = 0;
    std::string class_name;
    std::string made;  // of its first sheet
    bool review = false;
    std::string key;  // the seed, or the time of review sheets
    std::size_t sheets = 0;
};

struct SetSheet {
    std::int64_t sheet_id = 0;
    std::string code;
    std::string pupil;  // "" for a sheet of no pupil
    std::size_t questions = 0;
    bool marked = false;
    std::vector<int> wrong;  // the recorded marks' wrong numbers
};

// The classes by name.
std::vector<RecordedClass> recorded_classes(const Gradebook& gradebook);
// The class sets of every class, newest first.
std::vector<RecordedSet> recorded_sets(const Gradebook& gradebook);
// The sheets of a set in the order of the class list.
std::vector<SetSheet> set_sheets(const Gradebook& gradebook, const RecordedSet& set);
// One sheet as a set of its own, by its id.
SetSheet set_sheet(const Gradebook& gradebook, std::int64_t sheet_id);

}  // namespace mathpractice
