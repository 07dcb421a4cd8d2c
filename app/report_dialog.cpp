/*
 * Shows a class report from the gradebook as a column of page images and saves the same report as
 * a PDF. The constructor reads the class names and shows the first class; picking another calls
 * show_class(), which loads the reports, lays them out into a PageList and puts one painted label
 * per page into the column. `reports_` links showing and saving: save_pdf() writes what
 * show_class() loaded last, without reading the gradebook again, and refuses when it is empty.
 * Gradebook and layout errors end up in a message box.
 */
#include "app/report_dialog.hpp"

#include "app/print/document_font.hpp"
#include "app/print/qt_page_painter.hpp"
#include "commands/class_report.hpp"
#include "commands/document_types.hpp"
#include "commands/file_paths.hpp"
#include "commands/gradebook_report.hpp"
#include "commands/marking.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <utility>

namespace mathpractice {

namespace {

constexpr const char* report_title = "班级情况";
// The width of a page on screen, in pixels before the screen's scaling.
constexpr int page_width = 620;

// Keeps the pages of a layout.
class PageList final : public layout::PageSink {
  public:
    // Copies each page, so the list stays usable after the layout has finished.
    void add_page(const layout::Page& page) override { pages.push_back(page); }
    std::vector<layout::Page> pages;
};

// Paints one page at the screen's real resolution. For a page 595 points wide at ratio 2,
// `pixels_per_point` is 620 * 2 / 595, about 2.08, and the image is 1240 pixels wide.
QImage painted_page(const layout::Page& page, const PDFGenerator& generator, double ratio) {
    const PageSize& size = generator.page_size();
    const double pixels_per_point = page_width * ratio / size.width;
    QImage image(static_cast<int>(std::lround(size.width * pixels_per_point)),
                 static_cast<int>(std::lround(size.height * pixels_per_point)),
                 QImage::Format_ARGB32_Premultiplied);
    // Dots per metre such that a page-model point is pixels_per_point pixels.
    const int dots_per_metre = static_cast<int>(std::lround(pixels_per_point * 72 / 0.0254));
    // QtPagePainter draws on the image as a paint device, whose resolution comes from these
    // values, so they must be set before painting starts. In the example above they amount to
    // about 150 dots per inch.
    image.setDotsPerMeterX(dots_per_metre);
    image.setDotsPerMeterY(dots_per_metre);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is changed further and returned.
        QPainter painter(&image);
        QtPagePainter painted(painter, static_cast<QPaintDevice&>(image),
                              qt_document_font(generator));
        painted.add_page(page);
    }
    // Set after painting, because a painter opened on an image with a ratio scales its coordinates
    // by it. The label then shows the 1240 pixels as 620 wide.
    image.setDevicePixelRatio(ratio);
    return image;
}

}  // namespace

ReportDialog::ReportDialog(std::filesystem::path gradebook, UserDialogs& dialogs,
                           const PDFGenerator& generator, QWidget* parent)
    : QDialog(parent), gradebook_(std::move(gradebook)), dialogs_(dialogs), generator_(generator) {
    setWindowTitle(QString::fromUtf8(report_title));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout();
    auto* class_label = new QLabel(QStringLiteral("班级："), this);
    class_picker_ = new QComboBox(this);
    class_picker_->setObjectName(QStringLiteral("report_classes"));
    count_label_ = new QLabel(this);
    bar->addWidget(class_label);
    bar->addWidget(class_picker_);
    bar->addStretch(1);
    bar->addWidget(count_label_);
    layout->addLayout(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Created without a parent, since setWidget() below hands it to the scroll area.
    page_column_ = new QWidget();
    page_column_->setStyleSheet(QStringLiteral("background: #d0d0d0;"));
    page_layout_ = new QVBoxLayout(page_column_);
    page_layout_->setSpacing(12);
    page_layout_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setWidget(page_column_);
    layout->addWidget(scroll, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save =
        buttons->addButton(QStringLiteral("保存为 PDF…"), QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("report_save"));
    buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(save, &QPushButton::clicked, this, [this] { save_pdf(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(page_width + 80, 820);

    try {
        // If the gradebook cannot be read, the error is shown and the dialog still opens, with no
        // class to pick and saving disabled.
        for (const RecordedClass& found : gradebook_classes(gradebook_)) {
            classes_.push_back(found.name);
        }
    } catch (const std::exception& error) {
        dialogs_.show_message({MessageKind::error, "错误", error.what()});
    }
    // The picker is filled before its signal is connected below. Adding the first item moves the
    // current index from -1 to 0, which would otherwise load the first report here and a second
    // time at the end of the constructor.
    for (const std::string& name : classes_) class_picker_->addItem(QString::fromStdString(name));
    // The list is shown only when there is a choice.
    class_label->setVisible(classes_.size() > 1);
    class_picker_->setVisible(classes_.size() > 1);
    save->setEnabled(!classes_.empty());
    connect(class_picker_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 when the picker has no current item, and must not be cast to an unsigned
        // one.
        if (index >= 0) show_class(static_cast<std::size_t>(index));
    });
    if (classes_.empty()) {
        count_label_->setText(QStringLiteral("成绩册里还没有班级"));
    } else {
        show_class(0);
    }
}

void ReportDialog::clear_pages() {
    // takeAt() hands over the layout item but not its widget, so both are deleted, the widget
    // first because it is reached through the item.
    while (QLayoutItem* item = page_layout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    pages_ = 0;
}

void ReportDialog::show_class(std::size_t index) {
    if (index >= classes_.size()) return;
    clear_pages();
    // Cleared before loading, so that a failure cannot leave the previous class's reports to be
    // saved.
    reports_.clear();
    try {
        reports_ = gradebook_class_report(gradebook_, classes_[index]);
        PageList laid_out;
        generator_.lay_out_report(reports_, laid_out);
        // Taken anew for each class, as the window may have moved to a screen with another
        // scaling.
        const double ratio = devicePixelRatioF();
        for (const layout::Page& page : laid_out.pages) {
            auto* shown = new QLabel(page_column_);
            shown->setPixmap(QPixmap::fromImage(painted_page(page, generator_, ratio)));
            page_layout_->addWidget(shown, 0, Qt::AlignHCenter);
            ++pages_;
        }
    } catch (const std::exception& error) {
        // The error may come from layout or painting, after the reports were loaded; emptying them
        // makes save_pdf() refuse.
        reports_.clear();
        dialogs_.show_message({MessageKind::error, "错误", error.what()});
    }
    count_label_->setText(QStringLiteral("共 %1 页").arg(pages_));
}

// Returns false for nothing to save, for a cancelled dialog and for a failed write; the last also
// shows its message.
bool ReportDialog::save_pdf() {
    if (reports_.empty()) return false;
    // Has to come before the question, since it decides the folder in which the dialog opens.
    dialogs_.use_folder(DialogPlace::output);
    const std::string path = dialogs_.ask_save_path({"保存班级报告",
                                                     reports_.front().class_name + "-报告.pdf",
                                                     ".pdf",
                                                     {{"PDF文件", "*.pdf"}}});
    if (path.empty()) return false;
    const Message result = write_class_report(reports_, path_from_utf8(path), generator_);
    dialogs_.show_message(result);
    return result.kind == MessageKind::information;
}

}  // namespace mathpractice
