#include "app/scroll/scroll_canvas.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace mathpractice {

namespace {

// Requested size of a canvas that sets none: 10 cm by 7 cm at 96 dots per inch.
constexpr QSize default_canvas_size{378, 265};

}  // namespace

ScrollCanvas::ScrollCanvas(QWidget* parent) : QWidget(parent), item_(new QWidget(this)) {
    setObjectName(QStringLiteral("left_canvas"));
    item_->setObjectName(QStringLiteral("left_scrollable_frame"));
    auto* layout = new QVBoxLayout(item_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    place_item();
}

QSize ScrollCanvas::sizeHint() const { return default_canvas_size; }

int ScrollCanvas::max_view_offset() const {
    if (!region_) {
        return 0;
    }
    return std::max(0, region_->height() - height());
}

ViewFractions ScrollCanvas::vertical_view() const {
    if (!region_ || region_->height() <= 0) {
        return {};
    }
    const double total = region_->height();
    return {std::clamp(offset_ / total, 0.0, 1.0),
            std::clamp((offset_ + height()) / total, 0.0, 1.0)};
}

void ScrollCanvas::scroll_units(int units) {
    const int unit = std::max(1, height() / 10);
    const long long target = static_cast<long long>(offset_) + static_cast<long long>(units) * unit;
    set_view_offset(static_cast<int>(std::clamp<long long>(target, 0, max_view_offset())));
}

void ScrollCanvas::set_view_offset(int offset) {
    const int clamped = std::clamp(offset, 0, max_view_offset());
    if (clamped != offset_) {
        offset_ = clamped;
        item_->move(0, -offset_);
    }
    emit view_changed();
}

std::optional<QRect> ScrollCanvas::items_bounding_box() const {
    // The item is at (0, 0) of the canvas whatever the view shows.
    const QRect box(QPoint(0, 0), item_->size());
    if (box.isEmpty()) {
        return std::nullopt;
    }
    return box;
}

void ScrollCanvas::set_item_width(int width) {
    item_width_ = width;
    place_item();
}

void ScrollCanvas::set_scroll_region(int right, int bottom) {
    region_ = QSize(std::max(0, right), std::max(0, bottom));
    set_view_offset(offset_);
}

void ScrollCanvas::process_pending_layout() {
    // The content's layouts post their requests upwards one level at a time; two rounds reach the
    // canvas from the deepest content widget's parent, and place_item settles the rest.
    for (int round = 0; round < 2; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    if (QLayout* layout = item_->layout()) {
        layout->activate();
    }
    place_item();
}

bool ScrollCanvas::event(QEvent* event) {
    // The item has no parent layout, so a change of its size hint arrives here as a request.
    if (event->type() == QEvent::LayoutRequest) {
        place_item();
    }
    return QWidget::event(event);
}

void ScrollCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    set_view_offset(offset_);
}

void ScrollCanvas::place_item() {
    const QSize hint = item_->sizeHint().expandedTo(item_->minimumSizeHint());
    // A width of zero or less leaves the item at its own requested width.
    const int width = item_width_ && *item_width_ > 0 ? *item_width_ : std::max(0, hint.width());
    const int height = item_->hasHeightForWidth() ? item_->heightForWidth(width) : hint.height();
    item_->setGeometry(0, -offset_, width, std::max(0, height));
}

}  // namespace mathpractice
