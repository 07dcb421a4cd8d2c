#pragma once
// A class's year in the gradebook, made as the command line makes it: the class set recorded in
// one transaction (the class, then every pupil's sheet of 100 two-digit questions), and each
// round's marks in one transaction, about one wrong answer in eight.

#include "gradebook/gradebook.hpp"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace mathpractice::bench {

// The settings text of a sheet of the usual grid, as a class set records it.
inline const std::string sheet_settings =
    "title = \"数学练习题\"\nclass = \"三年级二班\"\n\n[[section]]\nops = \"+-\"\n"
    "digits = \"2位数\"\nmin = \"1\"\nmax = \"100\"\ncount = \"100\"\ncolumns = 4\n";

inline std::vector<std::string> pupil_names(int pupils) {
    std::vector<std::string> names;
    for (int i = 1; i <= pupils; ++i) names.push_back("学生" + std::to_string(i));
    return names;
}

class SchoolYear {
  public:
    SchoolYear(Gradebook& gradebook, std::string class_name, int pupils, int questions)
        : gradebook_(gradebook),
          class_name_(std::move(class_name)),
          names_(pupil_names(pupils)),
          questions_(questions) {}

    // One class set: every pupil's sheet, in one transaction. The sheets' ids.
    std::vector<std::int64_t> record_round(int round) {
        sqlite::Transaction transaction = gradebook_.transaction();
        std::vector<std::int64_t> pupil_ids;
        const std::int64_t class_id = gradebook_.record_class(class_name_, names_, &pupil_ids);
        std::vector<std::int64_t> sheets;
        for (std::size_t pupil = 0; pupil < pupil_ids.size(); ++pupil) {
            SheetRecord record;
            record.code = class_name_ + "-" + std::to_string(round) + "-" + std::to_string(pupil);
            record.class_id = class_id;
            record.pupil_id = pupil_ids[pupil];
            // A sheet a day from September, 28 days a month.
            const int month = 8 + round / 28;
            record.made = std::to_string(2024 + month / 12) + "-" + two(month % 12 + 1) + "-" +
                          two(1 + round % 28) + " 08:00:00";
            record.program_version = "1.0.0";
            record.form = "class-grid";
            record.settings = sheet_settings;
            record.seed = std::to_string(random_());
            record.place = static_cast<std::int64_t>(pupil);
            for (int q = 1; q <= questions_; ++q) {
                const int a = digits_(random_);
                const int b = digits_(random_);
                const bool add = q % 2 == 1;
                record.questions.push_back(
                    {q, 0, add ? "+" : "-",
                     std::to_string(std::max(a, b)) + (add ? " + " : " - ") +
                         std::to_string(std::min(a, b)) + " =",
                     std::to_string(add ? a + b : std::max(a, b) - std::min(a, b))});
            }
            sheets.push_back(gradebook_.record_coded_sheet(record));
        }
        transaction.commit();
        return sheets;
    }

    // The marks of one class set, in one transaction.
    void mark_round(const std::vector<std::int64_t>& sheets) {
        sqlite::Transaction transaction = gradebook_.transaction();
        for (const std::int64_t sheet : sheets) {
            std::vector<int> wrong;
            for (int q = 1; q <= questions_; ++q) {
                if (random_() % 8 == 0) wrong.push_back(q);
            }
            gradebook_.record_marks(sheet, wrong, "2025-06-30 18:00:00");
        }
        transaction.commit();
    }

  private:
    static std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

    Gradebook& gradebook_;
    std::string class_name_;
    std::vector<std::string> names_;
    int questions_;
    std::mt19937_64 random_{2024};
    std::uniform_int_distribution<int> digits_{10, 99};
};

}  // namespace mathpractice::bench
