#include "commands/class_set.hpp"

#include "commands/entry_text.hpp"
#include "commands/utf8_text.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

namespace mathpractice {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

std::string quoted(const std::filesystem::path& path) { return "“" + path_to_utf8(path) + "”"; }

}  // namespace

std::vector<std::string> parse_names(std::string_view text) {
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    std::vector<std::string> names;
    std::size_t line_number = 0;
    while (!text.empty()) {
        ++line_number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!is_valid_utf8(line)) {
            throw NamesFileError("第 " + std::to_string(line_number) + " 行不是有效的 UTF-8 文本");
        }
        std::string name = trim_entry(line);  // also drops the "\r" of Windows line ends
        if (!name.empty()) names.push_back(std::move(name));
    }
    if (names.empty()) throw NamesFileError("没有任何名字");
    return names;
}

std::vector<std::string> read_names_file(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) throw NamesFileError("找不到名单文件" + quoted(path));
    if (!std::filesystem::is_regular_file(status)) {
        throw NamesFileError("名单" + quoted(path) + "不是文件");
    }
    std::ifstream file(path, std::ios::binary);
    std::string text;
    if (file) text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (!file && !file.eof()) throw NamesFileError("无法读取名单文件" + quoted(path));
    try {
        return parse_names(text);
    } catch (const NamesFileError& refusal) {
        throw NamesFileError("名单文件" + quoted(path) + refusal.what());
    }
}

std::vector<Sheet> make_class_sheets(const std::vector<std::string>& names,
                                     const std::string& student_class, const QuestionPlan& plan,
                                     const Integer& count, RandomSource& random) {
    std::vector<Sheet> sheets;
    sheets.reserve(names.size());
    for (const auto& name : names) {
        std::vector<QuestionDict> questions;
        for (const auto& question : plan.draw(count, random)) {
            questions.push_back(question.to_dict());
        }
        sheets.push_back(Sheet{std::move(questions), name, student_class});
    }
    return sheets;
}

ClassSetOutcome run_generate_class_set(const GenerateSettings& settings,
                                       const GenerationOptions& options,
                                       const std::vector<std::string>& names,
                                       std::string_view class_entry, RandomSource& random) {
    auto checked = check_generate_settings(settings);
    if (auto* refusal = std::get_if<Message>(&checked)) {
        return ClassSetOutcome{std::nullopt, std::move(*refusal)};
    }
    const CheckedSettings& s = std::get<CheckedSettings>(checked);
    try {
        const QuestionPlan plan(options, s.operators, s.min_val, s.max_val, s.digits);
        std::vector<Sheet> sheets =
            make_class_sheets(names, trim_entry(class_entry), plan, s.count, random);
        Message success{MessageKind::information, "成功",
                        "成功为 " + std::to_string(names.size()) + " 名学生各生成 " +
                            to_decimal(s.count) + " 道练习题！"};
        return ClassSetOutcome{std::move(sheets), std::move(success)};
    } catch (const std::exception& error) {
        return ClassSetOutcome{std::nullopt, Message{MessageKind::error, "错误",
                                                     std::string("生成题目失败：") + error.what()}};
    } catch (...) {
        return ClassSetOutcome{std::nullopt,
                               Message{MessageKind::error, "错误", "生成题目失败：未知错误"}};
    }
}

std::optional<Message> run_class_export(DocumentKind kind, const std::vector<Sheet>& sheets,
                                        const PDFGenerator& pdf_generator, const Clock& clock,
                                        SaveDialog& dialog, int columns) {
    return export_document(
        kind, !sheets.empty(),
        [&] {
            return kind == DocumentKind::worksheet
                       ? pdf_generator.generate_worksheets(sheets, columns)
                       : pdf_generator.generate_answer_sheets(sheets, columns);
        },
        clock, dialog);
}

}  // namespace mathpractice
