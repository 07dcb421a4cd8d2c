#pragma once
// Stacking widgets in a box layout with an outer margin on each side of each widget.

#include <Qt>

class QBoxLayout;
class QLineEdit;
class QWidget;

namespace mathpractice {

// Margins of one stacked widget, in pixels. `before` and `after` run along the stack (top and
// bottom in a column, left and right in a row); margins of neighbours add up.
struct StackMargins {
    int before = 0;
    int after = 0;
};

class BoxStack {
  public:
    // The layout gets no spacing of its own: every gap comes from the widgets' margins.
    explicit BoxStack(QBoxLayout& layout);

    // Adds `widget` after the previous one. With no alignment the widget fills the cross
    // direction (stretches); otherwise it keeps its natural size there.
    void add(QWidget& widget, StackMargins margins = {}, Qt::Alignment alignment = {});
    // Adds the last widget's trailing margin and leaves the rest of the space empty.
    void finish();

  private:
    QBoxLayout& layout_;
    int pending_ = 0;
};

// A fixed width of `characters` average digits, the way an entry is sized in characters.
void set_width_in_characters(QLineEdit& entry, int characters);

}  // namespace mathpractice
