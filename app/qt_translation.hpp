#pragma once
// Qt's own texts in Simplified Chinese: the standard buttons of message boxes ("确定", "取消"),
// the file dialog and the print dialog.

class QCoreApplication;

namespace mathpractice {

// Loads Qt's Simplified Chinese catalogue into `application` from the first folder that holds
// it: Qt's translations folder (the system's Qt, e.g. Debian's qt6-translations-l10n), then
// "translations" beside the executable (a deployed Windows build), then the installed
// share/qt6/translations. Returns false, leaving Qt's English texts, when none has it.
bool install_qt_chinese_translation(QCoreApplication& application);

}  // namespace mathpractice
