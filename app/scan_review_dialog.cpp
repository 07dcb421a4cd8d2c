/*
 * Presents the result of marking scanned pages and lets the user settle the answers the program
 * was unsure of. The constructor lists the pages with a fault, then builds a box for each of the
 * others, with a cropped picture and a ✓/✗ pair per unsure answer. A click writes straight into
 * the ScanReview, which the dialog refers to but does not own, and update_states() then refreshes
 * the summary and the buttons from it. save() has the review record the pages, and the dialog
 * closes when that succeeds.
 */
#include "app/scan_review_dialog.hpp"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace mathpractice {

namespace {

// The crop is shown at least this high on screen, so that a small box stays readable.
constexpr int least_crop_height = 48;

QString qt_text(const std::string& text) { return QString::fromStdString(text); }

// Turns the grey pixels of an answer box into a pixmap, enlarged if it is low: 100 by 24 becomes
// 200 by 48. An empty box gives a null pixmap, which a label shows as nothing.
QPixmap crop_pixmap(const GreyImage& box) {
    if (box.width <= 0 || box.height <= 0) return {};
    // The QImage borrows the pixels without copying. The row length is passed because the rows are
    // packed, while QImage would otherwise assume rows padded to four bytes.
    const QImage image(box.pixels.data(), box.width, box.height, box.width,
                       QImage::Format_Grayscale8);
    // copy() gives the image its own memory, so nothing refers to `box` afterwards.
    QPixmap pixmap = QPixmap::fromImage(image.copy());
    if (pixmap.height() < least_crop_height) {
        pixmap = pixmap.scaledToHeight(least_crop_height, Qt::SmoothTransformation);
    }
    return pixmap;
}

std::string page_heading(const ReviewedPage& page) {
    return "第 " + std::to_string(page.page) + " 页：编号 " + page.code + "，" +
           (page.pupil.empty() ? std::string("未记名") : page.pupil);
}

// A ✓ or ✗ that stays down once clicked, in green or red, so that the decision is seen.
QAbstractButton* decision(const QString& text, const QString& tip, const QString& colour,
                          QWidget& parent) {
    auto* button = new QPushButton(text, &parent);
    // Checkable, so that the :checked style below can show the decision; arg() fills both places
    // of %1 with the colour.
    button->setCheckable(true);
    button->setToolTip(tip);
    button->setFixedWidth(44);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: #ffffff; color: #333333; border: 1px solid "
                       "#999999; padding: 4px; } QPushButton:checked { background: %1; color: "
                       "#ffffff; border-color: %1; font-weight: bold; }")
            .arg(colour));
    return button;
}

}  // namespace

ScanReviewDialog::ScanReviewDialog(ScanReview& review, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), review_(review), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("扫描批改"));
    auto* layout = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setWordWrap(true);
    layout->addWidget(summary_);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    // The pages that could not be marked first, where they are seen at once.
    for (const ReviewedPage& page : review_.pages()) {
        // A page's `fault` decides where it goes: non-empty means a line of text here, empty means
        // a box in the next loop.
        if (page.fault.empty()) continue;
        auto* fault = new QLabel(qt_text("❌ " + page.fault_text()), content);
        fault->setWordWrap(true);
        fault->setStyleSheet(QStringLiteral("color: #b00020;"));
        column->addWidget(fault);
        fault_labels_.push_back(fault);
    }
    // Runs over indices because page_box() needs the position in pages(), which differs from the
    // position among the boxes as soon as a page with a fault precedes it.
    for (std::size_t i = 0; i < review_.pages().size(); ++i) {
        if (!review_.pages()[i].fault.empty()) continue;
        QGroupBox* box = page_box(i, *content);
        column->addWidget(box);
        page_boxes_.push_back(box);
    }
    column->addStretch(1);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save_button =
        buttons->addButton(QStringLiteral("保存"), QDialogButtonBox::AcceptRole);
    save_button->setObjectName(QStringLiteral("scan_save"));
    // With no page marked there is nothing to record.
    save_button->setEnabled(!page_boxes_.empty());
    buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(save_button, &QPushButton::clicked, this, [this] {
        // A failed save leaves the dialog open, with the decisions still in place.
        if (save()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(640, 720);
    // Must come last: it reads the boxes, fault labels and decisions collected above to write the
    // first summary.
    update_states();
}

// Builds the box of one page: the score across all four columns of row 0, then a row per unsure
// answer with crop, text, ✓ and ✗. It also adds each button pair to `decisions_`.
QGroupBox* ScanReviewDialog::page_box(std::size_t index, QWidget& parent) {
    const ReviewedPage& page = review_.pages()[index];
    auto* box = new QGroupBox(qt_text(page_heading(page)), &parent);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(qt_text(page.score_text()), box), 0, 0, 1, 4);
    int row = 1;
    for (std::size_t a = 0; a < page.unsure.size(); ++a) {
        const UnsureAnswer& answer = page.unsure[a];
        auto* crop = new QLabel(box);
        crop->setPixmap(crop_pixmap(answer.box));
        crop->setFrameShape(QFrame::Box);
        // Shows the value read if there is one, else the reason it was not read, else a general
        // text saying that no answer was found.
        auto* text = new QLabel(
            qt_text("第 " + std::to_string(answer.number) + " 题　" + answer.question + "　" +
                    (answer.read               ? "读作 " + *answer.read
                     : answer.not_read.empty() ? std::string("没有读出答案")
                                               : answer.not_read)),
            box);
        text->setWordWrap(true);
        QAbstractButton* right =
            decision(QStringLiteral("✓"), QStringLiteral("算对"), QStringLiteral("#2e7d32"), *box);
        QAbstractButton* wrong =
            decision(QStringLiteral("✗"), QStringLiteral("算错"), QStringLiteral("#c62828"), *box);
        // A button group is exclusive by default, so pressing ✓ releases ✗ and the other way
        // round.
        auto* group = new QButtonGroup(box);
        group->addButton(right);
        group->addButton(wrong);
        grid->addWidget(crop, row, 0);
        grid->addWidget(text, row, 1);
        grid->addWidget(right, row, 2);
        grid->addWidget(wrong, row, 3);
        ++row;
        decisions_.push_back({index, a, right, wrong});
        // The handlers keep indices and look the answer up again at each click. They rely on the
        // pages and their unsure answers keeping their order and number while the dialog is open.
        connect(right, &QAbstractButton::clicked, this, [this, index, a] {
            review_.pages()[index].unsure[a].right = true;
            update_states();
        });
        connect(wrong, &QAbstractButton::clicked, this, [this, index, a] {
            review_.pages()[index].unsure[a].right = false;
            update_states();
        });
    }
    grid->setColumnStretch(1, 1);
    return box;
}

// Finds the ✓ or ✗ button by position in pages() and in that page's unsure answers. Gives null
// when there is no such pair, as for a page with a fault.
QAbstractButton* ScanReviewDialog::decision_button(std::size_t page, std::size_t answer,
                                                   bool right) const {
    for (const Decision& made : decisions_) {
        if (made.page == page && made.answer == answer) return right ? made.right : made.wrong;
    }
    return nullptr;
}

// Derives the summary and the buttons' state afresh from the review, so it can be called after any
// change, in any order.
void ScanReviewDialog::update_states() {
    std::size_t open = 0;
    std::size_t recorded = 0;
    for (const ReviewedPage& page : review_.pages()) {
        if (!page.fault.empty()) continue;
        if (page.recorded) ++recorded;
        for (const UnsureAnswer& answer : page.unsure) open += answer.right ? 0 : 1;
    }
    for (const Decision& made : decisions_) {
        // Once a page is recorded its decisions are locked, since a later click would no longer
        // match what was saved.
        const bool done = review_.pages()[made.page].recorded;
        made.right->setEnabled(!done);
        made.wrong->setEnabled(!done);
    }
    // Parts with a count of zero are left out. Five boxes, one fault, nothing recorded and two
    // open answers give "批改了 5 页，1 页不能批改。还有 2 题没有把握：…".
    QString text = QStringLiteral("批改了 %1 页").arg(page_boxes_.size());
    if (!fault_labels_.empty()) text += QStringLiteral("，%1 页不能批改").arg(fault_labels_.size());
    if (recorded > 0) text += QStringLiteral("，%1 页已记入成绩册").arg(recorded);
    text += open > 0 ? QStringLiteral("。还有 %1 题没有把握：看过答题框后点 ✓ 或 ✗。").arg(open)
                     : QStringLiteral("。");
    summary_->setText(text);
}

bool ScanReviewDialog::save() {
    const Message result = review_.save();
    dialogs_.show_message(result);
    // Runs whatever the result, so that the summary and the locked buttons follow the pages'
    // `recorded` flags even when the dialog stays open.
    update_states();
    return result.kind == MessageKind::information;
}

}  // namespace mathpractice
