#include "app/help_dialog.hpp"

#include "app/resource_directory.hpp"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <system_error>

// Outside any namespace, as Qt's resource initialisation must be.
static void init_help_resource() { Q_INIT_RESOURCE(help); }

namespace mathpractice {

namespace fs = std::filesystem;

std::vector<fs::path> user_guide_folders() {
    std::vector<fs::path> folders;
    try {
        folders.push_back(resource_directory());
    } catch (const fs::filesystem_error&) {
        // No readable working directory: the program's own folder is still tried.
    }
    if (QCoreApplication::instance() != nullptr) {
        folders.push_back(path_from_qstring(QCoreApplication::applicationDirPath()));
    }
    return folders;
}

std::optional<fs::path> find_user_guide(const std::vector<fs::path>& folders) {
    for (const fs::path& folder : folders) {
        const fs::path guide = folder / "guide" / fs::path(u8"使用说明.md");
        std::error_code error;
        if (fs::is_regular_file(guide, error)) return guide;
    }
    return std::nullopt;
}

void load_user_guide(QTextBrowser& page, const std::optional<fs::path>& guide) {
    if (guide) {
        // A file address, so that the pictures' relative paths are read from beside the guide.
        page.setSource(QUrl::fromLocalFile(path_to_qstring(*guide)),
                       QTextDocument::MarkdownResource);
        return;
    }
    init_help_resource();
    page.setSource(QUrl(QStringLiteral("qrc:/help/guide.html")));
}

void show_user_guide(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("user_guide"));
    dialog.setWindowTitle(QStringLiteral("使用说明"));
    dialog.resize(760, 640);
    auto* layout = new QVBoxLayout(&dialog);
    auto* page = new QTextBrowser(&dialog);
    // The guide links to nothing outside the program.
    page->setOpenExternalLinks(false);
    load_user_guide(*page, find_user_guide(user_guide_folders()));
    layout->addWidget(page);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
}

}  // namespace mathpractice
