#pragma once
// "使用说明": the user guide, shown in a dialog of its own. The full guide (docs/使用说明.md with
// its pictures) is installed with the program in a folder guide/ of the resource directory and
// copied next to the programs of a build; without it the dialog shows the short page built into
// the program.

#include <filesystem>
#include <optional>
#include <vector>

class QImage;
class QString;
class QTextBrowser;
class QTextDocument;
class QWidget;

namespace mathpractice {

// The folders whose guide/ may hold the full guide, in the order they are tried: the resource
// directory (app/resource_directory.hpp), then the folder of the program.
std::vector<std::filesystem::path> user_guide_folders();

// The first `<folder>/guide/使用说明.md` of `folders` that is a file, or nothing.
std::optional<std::filesystem::path> find_user_guide(
    const std::vector<std::filesystem::path>& folders);

// Shows in `page` the Markdown guide `guide`, its pictures found beside it, or the built-in page
// when there is none.
void load_user_guide(QTextBrowser& page, const std::optional<std::filesystem::path>& guide);

// The names of the pictures `document` shows, in their order.
std::vector<QString> guide_pictures(const QTextDocument& document);

// The picture `name` of `document` as its page draws it, or a null image when it is not found.
QImage guide_picture(QTextDocument& document, const QString& name);

// Opens the guide modally over `parent` and returns when the user closes it.
void show_user_guide(QWidget* parent);

}  // namespace mathpractice
