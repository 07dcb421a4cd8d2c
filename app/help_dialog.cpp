/*
 * Looks for the full guide on disk, loads it or the built-in page into a text browser, and shows
 * that in a modal dialog. show_user_guide() runs the whole chain: the candidate folders, the first
 * guide found in them, then the loading. Pictures are narrowed only after the page's source is
 * set, because that step works on the text fragments of the loaded document.
 */
#include "app/help_dialog.hpp"

#include "app/resource_directory.hpp"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariant>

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
    // applicationDirPath() needs an application object; without one the list may hold a single
    // folder or none, and the search then simply finds less.
    if (QCoreApplication::instance() != nullptr) {
        folders.push_back(path_from_qstring(QCoreApplication::applicationDirPath()));
    }
    return folders;
}

std::optional<fs::path> find_user_guide(const std::vector<fs::path>& folders) {
    for (const fs::path& folder : folders) {
        const fs::path guide = folder / "guide" / fs::path(u8"使用说明.md");
        // With an error code, a folder that is missing or cannot be read counts as having no
        // guide, and the search goes on to the next one instead of throwing.
        std::error_code error;
        if (fs::is_regular_file(guide, error)) return guide;
    }
    return std::nullopt;
}

std::vector<QString> guide_pictures(const QTextDocument& document) {
    std::vector<QString> names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            // A picture is a text fragment whose character format is an image format; for ordinary
            // text the conversion gives an invalid format, which is skipped.
            const QTextImageFormat image = part.fragment().charFormat().toImageFormat();
            if (image.isValid()) names.push_back(image.name());
        }
    }
    return names;
}

QImage guide_picture(QTextDocument& document, const QString& name) {
    const QVariant picture = document.resource(QTextDocument::ImageResource, QUrl(name));
    // A resource that is not found comes back as an invalid variant, which does not convert and so
    // ends as the null image below.
    if (picture.canConvert<QImage>()) return picture.value<QImage>();
    return {};
}

namespace {

// Pictures wider than `width` are drawn at that width, so that the guide reads without scrolling
// sideways in the dialog.
void fit_pictures(QTextDocument& document, int width) {
    struct Fit {
        int position;
        int length;
        QTextImageFormat format;
    };
    // The changes are gathered first and applied after the walk, since setting a format can split
    // or join the fragments being walked. Formats leave the text itself alone, so the stored
    // positions stay right.
    std::vector<Fit> fits;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextFragment fragment = part.fragment();
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            if (!image.isValid()) continue;
            const QImage picture = guide_picture(document, image.name());
            if (picture.isNull() || picture.width() <= width) continue;
            image.setWidth(width);
            // Keeps the proportions: a picture of 1360×900 at width 680 gets height 450. The test
            // above has already passed over null pictures, so the divisor is not zero.
            image.setHeight(static_cast<qreal>(picture.height()) * width / picture.width());
            fits.push_back({fragment.position(), fragment.length(), image});
        }
    }
    QTextCursor cursor(&document);
    for (const Fit& fit : fits) {
        cursor.setPosition(fit.position);
        // Moving with the anchor kept selects just this fragment, so that the format is set on the
        // picture and not on its neighbours.
        cursor.setPosition(fit.position + fit.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(fit.format);
    }
}

}  // namespace

void load_user_guide(QTextBrowser& page, const std::optional<fs::path>& guide) {
    if (guide) {
        // A file address, so that the pictures' relative paths are read from beside the guide.
        page.setSource(QUrl::fromLocalFile(path_to_qstring(*guide)),
                       QTextDocument::MarkdownResource);
        // Below the 760 pixels of the dialog's width, which also has to hold the margins and a
        // scroll bar.
        fit_pictures(*page.document(), 680);
        return;
    }
    // Has to run before the qrc address is read, since resources linked from a static library are
    // not registered by themselves.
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
