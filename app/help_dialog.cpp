#include "app/help_dialog.hpp"

#include <QDialog>
#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// Outside any namespace, as Qt's resource initialisation must be.
static void init_help_resource() { Q_INIT_RESOURCE(help); }

namespace mathpractice {

void show_user_guide(QWidget* parent) {
    init_help_resource();
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("user_guide"));
    dialog.setWindowTitle(QStringLiteral("使用说明"));
    dialog.resize(620, 560);
    auto* layout = new QVBoxLayout(&dialog);
    auto* page = new QTextBrowser(&dialog);
    // The guide links to nothing outside the program.
    page->setOpenExternalLinks(false);
    page->setSource(QUrl(QStringLiteral("qrc:/help/guide.html")));
    layout->addWidget(page);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
}

}  // namespace mathpractice
