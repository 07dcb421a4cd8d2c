#pragma once
// "使用说明": the user guide, a page shipped inside the program, shown in a dialog of its own.

class QWidget;

namespace mathpractice {

// Opens the guide modally over `parent` and returns when the user closes it.
void show_user_guide(QWidget* parent);

}  // namespace mathpractice
