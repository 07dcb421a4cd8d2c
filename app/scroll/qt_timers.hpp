#pragma once

#include "app/scroll/scroll_view.hpp"

#include <QPointer>
#include <QTimer>

#include <map>

class QObject;

namespace mathpractice {

// Timers as QTimer single-shots owned by `owner`. Destroying this object stops every timer that
// has not fired yet, so none of their callbacks runs afterwards.
class QtTimers final : public Timers {
  public:
    explicit QtTimers(QObject* owner);
    ~QtTimers() override;

    QtTimers(const QtTimers&) = delete;
    QtTimers& operator=(const QtTimers&) = delete;

    Handle start_single_shot(std::chrono::milliseconds delay,
                             std::function<void()> callback) override;
    void cancel(Handle handle) override;

  private:
    QObject* owner_;
    Handle next_handle_ = 1;
    std::map<Handle, QPointer<QTimer>> pending_;
};

}  // namespace mathpractice
