#pragma once
// Routes the window manager's close request of a window to a handler of the application.

#include <QObject>

#include <functional>

class QWidget;

namespace mathpractice {

// Calls `handler` for each close request of `window` and accepts the request. The filter is
// owned by the window.
class CloseRequestFilter : public QObject {
    Q_OBJECT

  public:
    CloseRequestFilter(QWidget& window, std::function<void()> handler);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    std::function<void()> handler_;
};

}  // namespace mathpractice
