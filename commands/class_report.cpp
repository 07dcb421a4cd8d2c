/*
 * Computes what a class report shows from the marks in the gradebook and writes the finished
 * figures as a PDF. class_reports decides which classes are wanted and has class_report work them
 * out one at a time; write_class_report needs only the resulting list, not the gradebook. Wrong
 * answers are grouped under a readable label built from the settings text their sheet was made
 * from, and a cache spares parsing that text again for the next group. The computing half throws
 * on failure, while the writing half turns an exception into the message it returns.
 */
#include "commands/class_report.hpp"

#include "commands/atomic_file.hpp"
#include "commands/failure_text.hpp"
#include "commands/sheet_file.hpp"
#include "documents/utf8_path.hpp"
#include "gradebook/class_marks.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>

namespace mathpractice {
namespace {

// A kind that the table lacks comes back as it is, so a label can still be made for it.
std::string kind_name(const std::string& kind) {
    static const std::map<std::string, std::string, std::less<>> names{
        {"+", "加法"},
        {"-", "减法"},
        {"×", "乘法"},
        {"÷", "除法"},
        {"remainder", "有余数的除法"},
        {"blank", "填空题"},
        {"two_step", "两步计算"},
        {"three_step", "三步计算"},
        {"compare", "比大小"},
        {"decimal", "小数计算"},
        {"fraction", "分数计算"},
        {"chain", "连加连减"},
        {"estimate", "估算"}};
    const auto found = names.find(kind);
    return found == names.end() ? kind : found->second;
}

// "2位数" as the report says it: "两位数".
std::string digits_name(const std::string& choice) {
    static const char* const numerals[] = {"一", "两", "三", "四", "五", "六", "七", "八", "九"};
    // Exactly one digit may stand before 位数: "2位数" takes numerals[1], "两", while "10位数" has "0位数"
    // after its first character and is returned unchanged.
    if (choice.size() > 1 && choice[0] >= '1' && choice[0] <= '9' && choice.substr(1) == "位数") {
        return std::string(numerals[choice[0] - '1']) + "位数";
    }
    return choice;
}

// The first of these that applies names the section: its own heading, its digits choice unless
// that is "不限制", else its upper limit, as in "100 以内".
std::string section_name(const SheetSectionSettings& section) {
    if (!section.heading.empty()) return section.heading + "：";
    if (section.settings.digits_choice != "不限制") {
        return digits_name(section.settings.digits_choice);
    }
    return section.settings.max_text + " 以内";
}

// The names of the sections of one settings text, parsed once however many sheets share it.
class SectionNames {
  public:
    // `section` counts from 0 but the fallback label from 1: section 1 of a text that does not
    // parse is shown as "第 2 部分：" and the kind.
    std::string label(const std::string& settings, int section, const std::string& kind) {
        auto found = parsed_.find(settings);
        if (found == parsed_.end()) {
            std::unique_ptr<SheetDescription> description;
            try {
                description = std::make_unique<SheetDescription>(parse_sheet(settings, "成绩册"));
            } catch (const SheetFileError&) {
            }
            // A failed parse is stored too, as a null pointer, so a text that is no sheet is tried
            // only once.
            found = parsed_.emplace(settings, std::move(description)).first;
        }
        const SheetDescription* description = found->second.get();
        if (description == nullptr || section < 0 ||
            static_cast<std::size_t>(section) >= description->sections.size()) {
            return "第 " + std::to_string(section + 1) + " 部分：" + kind_name(kind);
        }
        return section_name(description->sections[static_cast<std::size_t>(section)]) +
               kind_name(kind);
    }

  private:
    std::unordered_map<std::string, std::unique_ptr<SheetDescription>> parsed_;
};

std::vector<std::pair<std::int64_t, std::string>> all_classes(const Gradebook& gradebook) {
    sqlite::Statement found(gradebook.handle(), "SELECT id, name FROM classes ORDER BY id");
    std::vector<std::pair<std::int64_t, std::string>> list;
    while (found.step()) list.emplace_back(found.integer(0), found.text(1));
    return list;
}

}  // namespace

std::string section_kind_label(const std::string& settings, int section, const std::string& kind) {
    return SectionNames().label(settings, section, kind);
}

ClassReport class_report(const Gradebook& gradebook, std::int64_t class_id,
                         const std::string& class_name) {
    const ClassMarks marks = class_marks(gradebook, class_id);
    ClassReport report;
    report.class_name = class_name;
    const std::vector<PupilRecord> pupils = gradebook.pupils(class_id);
    report.pupil_count = pupils.size();
    report.sheets_marked = marks.sheets.size();
    std::unordered_map<std::int64_t, std::size_t> pupil_index;
    for (const PupilRecord& pupil : pupils) {
        // The index is the row about to be added, so it has to be taken before the push_back. A
        // pupil without a marked sheet keeps a row with no points.
        pupil_index.emplace(pupil.id, report.scores.size());
        report.scores.push_back({pupil.name, {}});
    }
    double sum = 0;
    for (const MarkedSheet& sheet : marks.sheets) {
        // A sheet with nothing marked counts as 0 percent, which also avoids dividing by zero.
        const double percent =
            sheet.marked == 0 ? 0.0 : 100.0 * double(sheet.right) / double(sheet.marked);
        // Added before the pupil is looked up: a sheet whose pupil is not in the list gets no
        // point but still counts in the mean, as it does in sheets_marked.
        sum += percent;
        const auto pupil = pupil_index.find(sheet.pupil_id);
        if (pupil == pupil_index.end()) continue;
        report.scores[pupil->second].points.push_back({sheet.made.substr(0, 10), percent});
    }
    // Sheets weigh the same however many questions they had: 1 right of 2 and 8 of 8 give 75, not
    // the 90 of 9 out of 10.
    if (!marks.sheets.empty()) report.mean_percent = sum / double(marks.sheets.size());

    SectionNames names;
    std::map<std::string, std::size_t> share_index;
    for (const KindMarks& kind : marks.kinds) {
        const std::string label =
            names.label(marks.settings[kind.settings], kind.section, kind.kind);
        // Kinds whose labels come out alike share one row, even from different settings texts. The
        // size passed here is the index the new row gets from the push_back below.
        const auto [found, added] = share_index.try_emplace(label, report.wrong_shares.size());
        if (added) report.wrong_shares.push_back({label, 0, 0});
        report.wrong_shares[found->second].wrong += kind.wrong;
        report.wrong_shares[found->second].marked += kind.marked;
    }
    // Highest share first; the stable sort leaves equal shares in the order in which their labels
    // were first met.
    std::stable_sort(report.wrong_shares.begin(), report.wrong_shares.end(),
                     [](const WrongShare& a, const WrongShare& b) {
                         // The shares compared exactly: 4/14 and 2/7 are alike.
                         return a.wrong * b.marked > b.wrong * a.marked;
                     });
    for (std::size_t i = 0; i < marks.texts.size() && i < most_wrong_rows; ++i) {
        report.most_wrong.push_back({marks.texts[i].text, marks.texts[i].pupils});
    }
    return report;
}

std::vector<ClassReport> class_reports(const Gradebook& gradebook,
                                       const std::optional<std::string>& class_name) {
    std::vector<ClassReport> reports;
    if (class_name) {
        const std::optional<std::int64_t> class_id = gradebook.find_class(*class_name);
        if (!class_id) throw GradebookError("成绩册里没有班级“" + *class_name + "”");
        reports.push_back(class_report(gradebook, *class_id, *class_name));
        return reports;
    }
    const auto classes = all_classes(gradebook);
    if (classes.empty()) throw GradebookError("成绩册里还没有班级");
    for (const auto& [class_id, name] : classes) {
        reports.push_back(class_report(gradebook, class_id, name));
    }
    return reports;
}

Message write_class_report(const std::vector<ClassReport>& reports,
                           const std::filesystem::path& target, const PDFGenerator& generator) {
    try {
        // The PDF is complete in memory before the target is involved, so a failure while
        // generating it happens before any AtomicFile exists.
        const PdfBytes bytes = generator.generate_report(reports);
        AtomicFile file(target, ExistingFile::replace);
        file.write(bytes);
        const std::filesystem::path written = file.commit();
        return {MessageKind::information, "成功",
                "班级报告PDF已保存到：\n" + path_to_utf8(written)};
    } catch (...) {
        return {MessageKind::error, "错误", "保存班级报告失败：" + current_failure_description()};
    }
}

}  // namespace mathpractice
