#pragma once
// Sheet files dropped on the window: a drag of one local file ending in .mpsheet or .toml is
// taken, and its path handed on when it is dropped. Other drags are left to the widgets.

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;

namespace mathpractice {

// The sheet file a drag carries: one local file of a sheet file's extension, or empty text.
QString dropped_sheet_file(const QMimeData& data);

// Whether `path` ends in one of the extensions of sheet files, in any case.
bool is_sheet_file_name(const QString& path);

class SheetDropFilter : public QObject {
  public:
    // Installs itself on `target` (whose drops it enables), owned by it.
    SheetDropFilter(QWidget& target, std::function<void(const QString&)> open);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void(const QString&)> open_;
};

}  // namespace mathpractice
