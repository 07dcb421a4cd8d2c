#pragma once
// The figures of a class at a glance, as the report draws them: the summary, each pupil's
// scores over time, the share of wrong answers per section and kind, and the questions most
// often wrong. Computed from the gradebook by the commands (commands/class_report.hpp).

#include <cstddef>
#include <string>
#include <vector>

namespace mathpractice {

// One marked sheet of a pupil: its date and the share of its questions answered right.
struct ScorePoint {
    std::string date;  // "2024-09-01"
    double percent = 0;
};

struct PupilScores {
    std::string name;
    std::vector<ScorePoint> points;  // oldest first
};

// The wrong answers of one section and kind ("两位数加法") over every marked sheet.
struct WrongShare {
    std::string label;
    std::size_t wrong = 0;
    std::size_t marked = 0;

    double percent() const { return marked == 0 ? 0.0 : 100.0 * double(wrong) / double(marked); }
    bool operator==(const WrongShare&) const = default;
};

// A question text and how many pupils of the class got it wrong.
struct OftenWrong {
    std::string text;
    std::size_t pupils = 0;
    bool operator==(const OftenWrong&) const = default;
};

struct ClassReport {
    std::string class_name;
    std::size_t pupil_count = 0;
    std::size_t sheets_marked = 0;
    double mean_percent = 0;               // the mean of the marked sheets' scores
    std::vector<PupilScores> scores;       // every pupil, in the order of the class list
    std::vector<WrongShare> wrong_shares;  // most wrong first
    std::vector<OftenWrong> most_wrong;    // most pupils first, at most most_wrong_rows
};

inline constexpr std::size_t most_wrong_rows = 10;

}  // namespace mathpractice
