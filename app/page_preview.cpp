/*
 * Shows one page at a time of a worksheet or its answer card as an image fitted to the pane's
 * width. A new sheet, document or page clears painted_ and calls refresh(), which leaves an unseen
 * pane alone and otherwise hands over to refit() for layout, labels and painting. Pages come from
 * laid_out(), which runs a new layout when the wanted page is not in pages_. That map is keyed by
 * page number alone, so it has to be emptied whenever the document or the sheet changes.
 */
#include "app/page_preview.hpp"

#include "app/print/document_font.hpp"
#include "app/print/qt_page_painter.hpp"
#include "commands/document_types.hpp"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace mathpractice {

namespace {

// How many pages after the ones kept a layout goes on counting, so that a sheet of a few pages
// tells its number at once while a long one shows its page without laying out the rest.
constexpr std::size_t pages_counted_after = 30;

// Thrown by the sink to end a layout that has gone as far as it needs.
struct LaidOutEnough {};

// Keeps pages first..last of a layout, counts the ones after them for a while, then stops it.
class PageKeeper final : public layout::PageSink {
  public:
    PageKeeper(std::size_t first, std::size_t last, std::map<std::size_t, layout::Page>& pages,
               std::size_t& handed)
        : first_(first), last_(last), pages_(pages), handed_(handed) {}

    void add_page(const layout::Page& page) override {
        ++handed_;
        if (index_ >= first_ && index_ <= last_) pages_[index_] = page;
        ++index_;
        // add_page returns nothing, so an exception is what stops the layout. For page 0 the
        // keeper holds pages 0 and 1 and throws on the 32nd page, so a document of up to 31 pages
        // still runs to its end.
        if (index_ > last_ + pages_counted_after) throw LaidOutEnough{};
    }

    std::size_t pages() const { return index_; }

  private:
    std::size_t first_, last_;
    std::map<std::size_t, layout::Page>& pages_;
    std::size_t& handed_;
    std::size_t index_ = 0;
};

// Re-fits the page to the pane's width whenever the pane changes size.
class ResizeWatch final : public QObject {
  public:
    ResizeWatch(PagePreview& preview, QObject& parent) : QObject(&parent), preview_(preview) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt sends this event once the viewport has its new size, so refit() already reads the new
        // width.
        if (event->type() == QEvent::Resize) preview_.refit();
        return QObject::eventFilter(watched, event);
    }

  private:
    PagePreview& preview_;
};

}  // namespace

PagePreview::PagePreview(QWidget& parent, const PDFGenerator& generator) : generator_(generator) {
    widget = new QWidget(&parent);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout();
    worksheet_btn = new QRadioButton(QStringLiteral("练习题"), widget);
    card_btn = new QRadioButton(QStringLiteral("答案卡"), widget);
    worksheet_btn->setChecked(true);
    auto* kinds = new QButtonGroup(widget);
    // The ids double as indexes into jobs_ and totals_.
    kinds->addButton(worksheet_btn, 0);
    kinds->addButton(card_btn, 1);
    previous_btn = new QPushButton(QStringLiteral("◀ 上一页"), widget);
    next_btn = new QPushButton(QStringLiteral("下一页 ▶"), widget);
    page_label = new QLabel(widget);
    bar->addWidget(worksheet_btn);
    bar->addWidget(card_btn);
    bar->addStretch(1);
    bar->addWidget(previous_btn);
    bar->addWidget(page_label);
    bar->addWidget(next_btn);
    layout->addLayout(bar);

    scroll = new QScrollArea(widget);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there keeps the viewport's width independent of the page's height, so
    // showing a page does not itself cause another resize and refit.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    canvas = new QLabel();
    canvas->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setWidget(canvas);
    scroll->setWidgetResizable(false);
    layout->addWidget(scroll, 1);
    resize_watch_ = new ResizeWatch(*this, *widget);
    scroll->viewport()->installEventFilter(resize_watch_);

    QObject::connect(kinds, &QButtonGroup::idClicked, widget, [this](int id) {
        const auto chosen = static_cast<std::size_t>(id);
        // A click on the button already chosen also arrives here and must not send the reader back
        // to the first page.
        if (chosen == document_) return;
        document_ = chosen;
        pages_.clear();
        page_ = 0;
        painted_ = false;
        refresh();
    });
    QObject::connect(previous_btn, &QPushButton::clicked, widget, [this] {
        if (page_ > 0) go_to(page_ - 1);
    });
    QObject::connect(next_btn, &QPushButton::clicked, widget, [this] { go_to(page_ + 1); });
    show_labels();
}

// resize_watch_ turns null when the pane is destroyed, which also guards scroll, a plain pointer
// into the same pane.
PagePreview::~PagePreview() {
    // The pane outlives the preview when Qt has not ended it yet.
    if (resize_watch_) scroll->viewport()->removeEventFilter(resize_watch_);
}

// document_ is left alone, so a reader looking at the answer card gets the new sheet's card.
void PagePreview::show_sheet(PrintJob worksheet, PrintJob card) {
    jobs_[0] = std::move(worksheet);
    jobs_[1] = std::move(card);
    totals_[0].reset();
    totals_[1].reset();
    pages_.clear();
    page_ = 0;
    painted_ = false;
    refresh();
}

std::optional<std::size_t> PagePreview::total() const { return totals_[document_]; }

const PrintJob* PagePreview::job() const { return jobs_[document_] ? &*jobs_[document_] : nullptr; }

// The pointer leads into pages_ and holds only until that map is next cleared.
const layout::Page* PagePreview::laid_out(std::size_t index) {
    if (const auto kept = pages_.find(index); kept != pages_.end()) return &kept->second;
    const PrintJob* shown = job();
    if (shown == nullptr) return nullptr;
    // The page with its neighbours, for paging back and on without a new layout.
    pages_.clear();
    // For index 5 this keeps pages 4 to 6. Stepping to 6 is then served from the map, while 7
    // needs a new layout from the start of the document.
    PageKeeper keeper(index == 0 ? 0 : index - 1, index + 1, pages_, pages_laid_out_);
    try {
        lay_out_job(generator_, *shown, keeper);
        // Reached only when the layout ends by itself. If LaidOutEnough cuts it short, a total
        // learnt earlier stays and an unknown one stays unknown.
        totals_[document_] = keeper.pages();
    } catch (const LaidOutEnough&) {
    } catch (const std::exception&) {
        // A layout that cannot be made shows no page; saving or printing it tells why.
        pages_.clear();
        // Zero, unlike an empty total, makes show_labels() blank the label and disable both
        // buttons.
        totals_[document_] = 0;
    }
    const auto kept = pages_.find(index);
    return kept == pages_.end() ? nullptr : &kept->second;
}

void PagePreview::go_to(std::size_t index) {
    if (const auto pages = total(); pages && index >= *pages) return;
    // Laid out before page_ moves, so that a page that does not exist leaves the current one in
    // place.
    if (laid_out(index) == nullptr) return;
    page_ = index;
    painted_ = false;
    refresh();
}

void PagePreview::refresh() {
    if (painted_ || !widget->isVisible()) {
        show_labels();
        return;
    }
    // Set first, because refit() returns at once while this is false.
    painted_ = true;
    refit();
}

void PagePreview::refit() {
    if (!painted_) return;
    const layout::Page* page = job() == nullptr ? nullptr : laid_out(page_);
    // Comes after laid_out(), which may just have learnt the total.
    show_labels();
    if (page == nullptr) {
        image_ = QImage();
        canvas->clear();
        canvas->resize(0, 0);
        return;
    }
    const PageSize& size = generator_.page_size();
    const int width = std::max(
        100, scroll->viewport()->width() - scroll->verticalScrollBar()->sizeHint().width());
    const double ratio = widget->devicePixelRatioF();
    // Image pixels, not screen units: a page 600 points wide shown 600 units wide at ratio 2 gives
    // 2 pixels per point and an image 1200 pixels wide.
    const double pixels_per_point = width * ratio / size.width;
    image_ = QImage(static_cast<int>(std::lround(size.width * pixels_per_point)),
                    static_cast<int>(std::lround(size.height * pixels_per_point)),
                    QImage::Format_ARGB32_Premultiplied);
    // Dots per metre such that a page-model point is pixels_per_point pixels.
    const int dots_per_metre = static_cast<int>(std::lround(pixels_per_point * 72 / 0.0254));
    // Has to precede QtPagePainter, whose constructor takes its scale from the image's resolution.
    image_.setDotsPerMeterX(dots_per_metre);
    image_.setDotsPerMeterY(dots_per_metre);
    image_.fill(Qt::white);
    {
        QPainter painter(&image_);
        QtPagePainter painted(painter, static_cast<QPaintDevice&>(image_),
                              qt_document_font(generator_));
        painted.add_page(*page);
    }
    // Set only after painting; a painter begun on an image with this ratio would scale the drawing
    // by it a second time.
    image_.setDevicePixelRatio(ratio);
    canvas->setPixmap(QPixmap::fromImage(image_));
    canvas->resize(canvas->sizeHint());
}

void PagePreview::paint_page(QPaintDevice& device) {
    const layout::Page* page = laid_out(page_);
    if (page == nullptr) return;
    QPainter painter(&device);
    QtPagePainter painted(painter, device, qt_document_font(generator_));
    painted.add_page(*page);
}

void PagePreview::show_labels() {
    const auto pages = total();
    // An empty total compares unequal to zero, so a document whose length is still unknown counts
    // as having pages.
    const bool any = job() != nullptr && pages != std::size_t{0};
    const QString of = pages ? QString::number(*pages) : QStringLiteral("?");
    page_label->setText(any ? QStringLiteral("第 %1 页 / 共 %2 页").arg(page_ + 1).arg(of)
                            : QString());
    previous_btn->setEnabled(any && page_ > 0);
    next_btn->setEnabled(any && (!pages || page_ + 1 < *pages));
}

}  // namespace mathpractice
