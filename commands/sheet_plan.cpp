/*
 * Turns a sheet description into one question plan per section and draws pupils' sheets from those
 * plans. The constructor is private, so outside code gets a plan from make(), after its checks
 * have passed. plans_[i] belongs to description_.sections[i], and draw() relies on that pairing.
 * columns_refusal() is a separate step that make() does not run, as it needs a PDF generator; a
 * caller that wants it asks between make() and draw().
 */
#include "commands/sheet_plan.hpp"

#include "commands/columns_check.hpp"
#include "commands/entry_text.hpp"
#include "commands/generate_command.hpp"
#include "commands/heading_length.hpp"
#include "commands/page_style.hpp"
#include "commands/per_page_check.hpp"
#include "questions/question_space.hpp"

#include <utility>

namespace mathpractice {
namespace {

// The index counts from 0 and the label from 1: index 1 with the heading 二、口算 gives 第 2 节“二、口算”,
// and without a heading just 第 2 节.
std::string section_label(const SheetSectionSettings& section, std::size_t index) {
    std::string label = "第 " + std::to_string(index + 1) + " 节";
    if (!section.heading.empty()) label += "“" + section.heading + "”";
    return label;
}

// Changes the text alone; the message's kind and its other fields stay as the failed check set
// them.
Message refusal_of(const SheetSectionSettings& section, std::size_t index, Message refusal) {
    refusal.text = section_label(section, index) + "：" + refusal.text;
    return refusal;
}

}  // namespace

SheetPlan::SheetPlan(SheetDescription description, std::vector<ClassSetPlan> plans, Integer count)
    : description_(std::move(description)), plans_(std::move(plans)), count_(std::move(count)) {}

std::variant<SheetPlan, Message> SheetPlan::make(const SheetDescription& description,
                                                 std::size_t pupils) {
    // Heading lengths come first, so a heading that is too long is reported before a fault in the
    // settings of an earlier section.
    if (auto refusal = heading_length_refusal(description)) return std::move(*refusal);
    std::vector<ClassSetPlan> plans;
    Integer count = 0;
    for (std::size_t i = 0; i < description.sections.size(); ++i) {
        const SheetSectionSettings& section = description.sections[i];
        auto made = ClassSetPlan::make(section.settings, section.options, pupils,
                                       description.student_class);
        if (auto* refusal = std::get_if<Message>(&made)) {
            return refusal_of(section, i, std::move(*refusal));
        }
        ClassSetPlan& plan = std::get<ClassSetPlan>(made);
        const QuestionPlan& questions = plan.question_plan();
        // Only plain questions have their exact count in the plan; the kinds, decimals and
        // fractions count or search their own distinct questions when drawn.
        if (questions.plain_only() && questions.options().unique &&
            questions.distinct_count() < plan.count()) {
            // Built for its wording and not thrown: make() reports refusals as messages, and this
            // one reads like the error of a draw that runs out of distinct questions, for example
            // 30 wanted where 20 exist.
            const TooFewQuestionsError too_few(questions.distinct_count(), plan.count());
            return refusal_of(section, i,
                              Message{MessageKind::error, "错误",
                                      std::string("生成题目失败：") + too_few.what()});
        }
        // The count must be added before the next line moves the plan away.
        count += plan.count();
        plans.push_back(std::move(plan));
    }
    // Sections that each pass alone can exceed the limits together, so the sums are checked after
    // the loop. Three sections of 40 questions for 30 pupils give 120 for one sheet and 3600 for
    // the set, and either number can refuse. The pupils' part of the message appears from two
    // pupils on.
    if (count > max_question_count || count * pupils > max_class_set_questions) {
        return Message{MessageKind::error, "错误",
                       "生成题目失败：各节共 " + to_decimal(count) + " 道题，" +
                           (pupils > 1 ? std::to_string(pupils) + " 名学生共 " +
                                             to_decimal(count * pupils) + " 道，"
                                       : std::string()) +
                           "超过了上限（一份最多 " + std::to_string(max_question_count) +
                           " 道，一次最多 " + std::to_string(max_class_set_questions) + " 道）"};
    }
    return SheetPlan(description, std::move(plans), std::move(count));
}

// Runs two passes, columns for all sections and then counts per page, so a columns refusal in
// section 3 is reported ahead of a per-page refusal in section 1.
std::optional<std::string> SheetPlan::columns_refusal(const PDFGenerator& pdf_generator) const {
    for (std::size_t i = 0; i < description_.sections.size(); ++i) {
        const SheetSectionSettings& section = description_.sections[i];
        if (!section.columns || section.vertical) continue;
        // The plans do not hand out the checked settings that the columns check takes, so they are
        // worked out again here.
        const auto checked = check_generate_settings(section.settings);
        if (!std::holds_alternative<CheckedSettings>(checked)) continue;  // refused by make()
        const int columns = *section.columns;
        // The namespace is needed: inside the class the plain name finds this member function and
        // hides the free one.
        if (auto refusal = mathpractice::columns_refusal(
                pdf_generator, std::get<CheckedSettings>(checked), section.options, columns,
                "columns = " + std::to_string(columns))) {
            return section_label(section, i) + "：" + *refusal;
        }
    }
    // A sheet with title, class and page style but no sections, as the surroundings in which the
    // per-page check judges each section. Its page style is made as in draw(), so keep the two
    // calls alike or the check judges another page than the one printed.
    SectionedSheet frame;
    frame.title = description_.title;
    frame.student_class = description_.student_class;
    frame.page = page_style(description_.page, true);
    for (std::size_t i = 0; i < description_.sections.size(); ++i) {
        const SheetSectionSettings& section = description_.sections[i];
        if (!section.per_page) continue;
        if (auto refusal = per_page_refusal(pdf_generator, section, frame, i == 0,
                                            "per_page = " + std::to_string(*section.per_page))) {
            return section_label(section, i) + "：" + *refusal;
        }
    }
    return std::nullopt;
}

// All sections draw from the one random source in turn, so a section's questions depend on what
// the earlier sections took from it. Reordering the sections or adding a draw changes the sheet
// that a given seed makes. The plans stay unchanged, so one SheetPlan serves many pupils.
SectionedSheet SheetPlan::draw(const std::string& name, RandomSource& random) const {
    SectionedSheet sheet;
    sheet.title = description_.title;
    sheet.student_name = name;
    sheet.student_class = trim_entry(description_.student_class);
    for (std::size_t i = 0; i < plans_.size(); ++i) {
        const SheetSectionSettings& section = description_.sections[i];
        SheetSectionContent content;
        content.heading = section.heading;
        try {
            content.questions = plans_[i].draw(name, random).questions;
        } catch (const QuestionSettingsError& error) {
            // A refusal found only while drawing (too few distinct questions of a kind) still
            // names its section.
            throw QuestionSettingsError(section_label(section, i) + "：" + error.what());
        }
        content.columns = section.columns;
        content.vertical = section.vertical;
        content.per_page = section.per_page;
        content.working = shows_working(section);
        sheet.sections.push_back(std::move(content));
    }
    sheet.page = page_style(description_.page, true);
    return sheet;
}

}  // namespace mathpractice
