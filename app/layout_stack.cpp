/*
 * Stacks widgets along a box layout with explicit spacers, and sizes line edits by character
 * count. A trailing margin waits in pending_ until the next add, or until finish, which comes
 * last.
 */
#include "app/layout_stack.hpp"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLatin1Char>
#include <QLineEdit>
#include <QWidget>

namespace mathpractice {

BoxStack::BoxStack(QBoxLayout& layout) : layout_(layout) { layout_.setSpacing(0); }

void BoxStack::add(QWidget& widget, StackMargins margins, Qt::Alignment alignment) {
    // An after of 5 followed by a before of 3 becomes one spacer of 8.
    if (const int gap = pending_ + margins.before; gap > 0) {
        layout_.addSpacing(gap);
    }
    layout_.addWidget(&widget, 0, alignment);
    pending_ = margins.after;
}

void BoxStack::finish() {
    if (pending_ > 0) {
        layout_.addSpacing(pending_);
    }
    pending_ = 0;
    layout_.addStretch(1);
}

void set_width_in_characters(QLineEdit& entry, int characters) {
    // Polishing first applies the style's font, which the measurements below depend on.
    entry.ensurePolished();
    const QFontMetrics metrics(entry.font());
    // Qt's own size hint is 17 'x' wide plus frame and padding; keep those and change the text.
    constexpr int qt_hint_characters = 17;
    // With a hint of 130 and an 'x' of 7, extras is 130 - 119 = 11.
    const int extras =
        entry.sizeHint().width() - qt_hint_characters * metrics.horizontalAdvance(QLatin1Char('x'));
    entry.setFixedWidth(extras + characters * metrics.horizontalAdvance(QLatin1Char('0')));
}

}  // namespace mathpractice
