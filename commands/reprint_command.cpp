/*
 * Makes a coded sheet again and writes its worksheet and answer card. reprint_sheet either yields
 * the drawn sheet or throws, and a GradebookError ends the run before any document is started.
 * Both documents then go through StreamedExport in turn, and their results are gathered into one
 * message.
 */
#include "commands/reprint_command.hpp"

#include "commands/export_naming.hpp"
#include "commands/free_names.hpp"
#include "commands/sheet_reprint.hpp"
#include "commands/streamed_export.hpp"
#include "documents/utf8_path.hpp"
#include "gradebook/gradebook_error.hpp"
#include "gradebook/gradebook_path.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice {

std::filesystem::path user_gradebook_file() {
    return default_gradebook_path().value_or(std::filesystem::path());
}

Message reprint_into_folder(std::string_view typed, const std::filesystem::path& gradebook,
                            const std::filesystem::path& folder, const std::tm& now,
                            const PDFGenerator& pdf_generator) {
    std::optional<ReprintedSheet> reprinted;
    try {
        std::error_code ignored;
        std::optional<Gradebook> book;
        // An empty path, as user_gradebook_file may return, or a failed check leaves the book
        // unset, and reprint_sheet then gets a null pointer.
        if (!gradebook.empty() && std::filesystem::exists(gradebook, ignored)) {
            book.emplace(Gradebook::open(gradebook));
        }
        reprinted = reprint_sheet(typed, book ? &*book : nullptr, "");
    } catch (const GradebookError& error) {
        return {MessageKind::error, "错误", error.what()};
    }
    const int columns = reprinted->redrawn.description.sections.at(0).columns.value_or(4);
    const DocumentKind kinds[] = {DocumentKind::worksheet, DocumentKind::answer_sheet};
    std::vector<std::filesystem::path> paths;
    for (const DocumentKind kind : kinds) {
        paths.push_back(folder / path_from_utf8(default_file_name(kind, now)));
    }
    // Both callbacks share ownership of one claim on the pair of names; index 0 is the worksheet
    // and 1 the card, in the order of kinds.
    const auto names = std::make_shared<SharedNameClaim>(std::filesystem::path(), paths);
    Message shown{
        MessageKind::information, "成功",
        "已按编号 " + reprinted->code + " 重做 " + std::to_string(reprinted->count) + " 道练习题"};
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        StreamedExport document(
            kinds[i], [names, i] { return names->take(i); }, pdf_generator, columns);
        std::visit([&](const auto& sheet) { document.add(sheet, reprinted->name_on_card); },
                   reprinted->redrawn.sheet);
        const Message result = document.finish(true);
        shown.text += "\n\n" + result.text;
        // The card is still tried when the worksheet fails. Each text is appended, but one result
        // other than information is enough to replace the success kind and title.
        if (result.kind != MessageKind::information) {
            shown.kind = result.kind;
            shown.title = result.title;
        }
    }
    return shown;
}

}  // namespace mathpractice
