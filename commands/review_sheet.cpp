/*
 * Makes review sheets, and makes any recorded sheet again from its record. draw_review picks the
 * wrong questions out of a redrawn sheet and adds new ones from the same sections' settings.
 * review_settings_text and parse_review_settings convert a review's origin to text and back, and
 * must agree on the keys and the separator. redraw_record ties these together: for a review it
 * reads the origin, redraws the marked sheet and calls draw_review with the stored seed, so the
 * order of random draws must stay the same for old records to come out alike.
 */
#include "commands/review_sheet.hpp"

#include "commands/page_style.hpp"
#include "commands/sheet_plan.hpp"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace mathpractice {
namespace {

// The header lines of the settings text, then this line, then the marked sheet's settings.
constexpr std::string_view review_separator = "---";

std::string numbers_text(const std::vector<int>& numbers) {
    std::string text;
    for (const int number : numbers) {
        if (!text.empty()) text += ' ';
        text += std::to_string(number);
    }
    return text;
}

// Accepts the text only if the whole of it is one number in range: "12" passes, while "12a", " 12"
// and an empty text fail.
template <class Number>
bool read_number(std::string_view text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Writes six header lines, the separator, then the marked sheet's settings unchanged. Those go
// last because they may have many lines, and separators of their own when the marked sheet was
// itself a review.
std::string review_settings_text(const ReviewSource& source) {
    std::string text;
    text += "source = " + source.marked.code + "\n";
    text += "wrong = " + numbers_text(source.wrong) + "\n";
    text += "extra = " + std::to_string(source.extra) + "\n";
    text += "form = " + source.marked.form + "\n";
    text += "seed = " + source.marked.seed + "\n";
    text += "place = " + std::to_string(source.marked.place) + "\n";
    text += std::string(review_separator) + "\n";
    return text + source.marked.settings;
}

// Reads the header up to the first separator and keeps the rest verbatim as the marked sheet's
// settings, so a nested review's header stays intact for the next round of parsing.
ReviewSource parse_review_settings(const std::string& text, const std::string& code) {
    const auto refused = [&code] {
        return GradebookError("编号 " + code + " 的错题重练记录不完整，无法重做");
    };
    ReviewSource source;
    std::size_t at = 0;
    bool separated = false;
    int keys = 0;
    while (at < text.size()) {
        // A last line without a newline ends at the end of the text. The next start is then one
        // past the size, which ends the loop and is why the substr after it is guarded.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = std::string_view(text).substr(at, end - at);
        at = end + 1;
        if (line == review_separator) {
            separated = true;
            break;
        }
        const std::size_t equals = line.find(" = ");
        if (equals == std::string_view::npos) throw refused();
        const std::string_view key = line.substr(0, equals);
        const std::string value(line.substr(equals + 3));
        ++keys;
        if (key == "source") {
            source.marked.code = value;
        } else if (key == "wrong") {
            std::istringstream numbers(value);
            for (int number = 0; numbers >> number;) source.wrong.push_back(number);
        } else if (key == "extra") {
            if (!read_number(value, source.extra)) throw refused();
        } else if (key == "form") {
            source.marked.form = value;
        } else if (key == "seed") {
            source.marked.seed = value;
        } else if (key == "place") {
            if (!read_number(value, source.marked.place)) throw refused();
        } else {
            // Unknown keys are passed over and do not count towards the six that are required.
            --keys;
        }
    }
    if (!separated || keys != 6 || source.wrong.empty()) throw refused();
    source.marked.settings = at < text.size() ? text.substr(at) : std::string();
    return source;
}

// Calls itself for a review, since the marked sheet may be a review too; each level unwraps one
// header until a record of another form ends the recursion. The result is an ordinary redraw from
// the recipe, seed and place.
RedrawnSheet redraw_record(const SheetRecord& record, const std::string& name) {
    if (record.form == form_review) {
        const ReviewSource source = parse_review_settings(record.settings, record.code);
        const RedrawnSheet marked = redraw_record(source.marked, name);
        std::uint64_t seed = 0;
        if (!read_number(record.seed, seed)) {
            throw GradebookError("编号 " + record.code + " 的种子无法读取，无法重做");
        }
        RandomSource random(seed);
        return draw_review(marked, source.wrong, source.extra, name, random);
    }
    const SheetRecipe recipe = recipe_of_record(record);
    std::uint64_t seed = 0;
    if (!read_number(record.seed, seed)) {
        throw GradebookError("编号 " + record.code + " 的种子无法读取，无法重做");
    }
    return {draw_recorded(recipe, seed, static_cast<std::size_t>(record.place), name),
            recipe.description};
}

RedrawnSheet draw_review(const RedrawnSheet& marked, const std::vector<int>& wrong, int extra,
                         const std::string& name, RandomSource& random) {
    const std::vector<QuestionRecord> records = question_records(marked.sheet);
    const std::vector<Question> questions = all_questions(marked.sheet);
    // The wrong questions of each section of the marked sheet, in their order.
    std::vector<std::vector<Question>> wrong_of(marked.description.sections.size());
    for (const int number : wrong) {
        // Question numbers start at 1 and the lists at 0, so 0 and numbers past the end are
        // refused before indexing.
        if (number < 1 || static_cast<std::size_t>(number) > records.size()) {
            throw GradebookError("批改记录里的第 " + std::to_string(number) +
                                 " 题不在这份练习题上");
        }
        const auto index = static_cast<std::size_t>(number - 1);
        const auto section = static_cast<std::size_t>(records[index].section);
        if (section >= wrong_of.size()) throw GradebookError("批改记录和练习题的各节不符");
        wrong_of[section].push_back(questions[index]);
    }
    SheetDescription kept = marked.description;
    kept.title = std::string(review_title);
    kept.student_name = name;
    kept.sections.clear();
    std::vector<std::vector<Question>> kept_wrong;
    for (std::size_t i = 0; i < wrong_of.size(); ++i) {
        if (wrong_of[i].empty()) continue;
        SheetSectionSettings section = marked.description.sections[i];
        // The new questions to draw for this section. With extra at 2, wrong numbers 2 and 5 in
        // one section and 7 in another ask for 4 and 2; sections without mistakes were skipped
        // above.
        section.settings.count_text = std::to_string(wrong_of[i].size() * extra);
        kept.sections.push_back(std::move(section));
        kept_wrong.push_back(std::move(wrong_of[i]));
    }

    SectionedSheet fresh;
    // With no extra questions nothing is drawn, and fresh stays without sections, so the loop
    // below must test extra before it reads them.
    if (extra > 0) {
        auto made = SheetPlan::make(kept, 1);
        if (const auto* refusal = std::get_if<Message>(&made)) {
            throw GradebookError(refusal->text);
        }
        fresh = std::get<SheetPlan>(made).draw(name, random);
    }

    SectionedSheet sheet;
    sheet.title = kept.title;
    sheet.student_name = name;
    sheet.page = page_style(kept.page, true);
    for (std::size_t i = 0; i < kept.sections.size(); ++i) {
        SheetSectionSettings& section = kept.sections[i];
        SheetSectionContent content;
        content.heading = section.heading;
        content.columns = section.columns;
        content.vertical = section.vertical;
        content.per_page = section.per_page;
        content.working = shows_working(section);
        content.questions = std::move(kept_wrong[i]);
        if (extra > 0) {
            // Index i means the same section in kept.sections, kept_wrong and fresh, because
            // sections without mistakes were dropped from all of them.
            std::vector<Question>& added = fresh.sections.at(i).questions;
            content.questions.insert(content.questions.end(), added.begin(), added.end());
        }
        // The description now gives the full count, wrong and new together. Changing it before the
        // draw above would ask for too many new questions.
        section.settings.count_text = std::to_string(content.questions.size());
        sheet.sections.push_back(std::move(content));
    }
    if (const auto* grid = std::get_if<Sheet>(&marked.sheet)) {
        sheet.student_class = grid->student_class;
    } else {
        sheet.student_class = std::get<SectionedSheet>(marked.sheet).student_class;
    }
    return {std::move(sheet), std::move(kept)};
}

}  // namespace mathpractice
