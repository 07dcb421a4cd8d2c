#include "app/scroll/qt_timers.hpp"

#include <utility>

namespace mathpractice {

QtTimers::QtTimers(QObject* owner) : owner_(owner) {}

QtTimers::~QtTimers() {
    for (auto& [handle, timer] : pending_) {
        if (timer) {
            timer->stop();
            timer->deleteLater();
        }
    }
}

Timers::Handle QtTimers::start_single_shot(std::chrono::milliseconds delay,
                                           std::function<void()> callback) {
    const Handle handle = next_handle_++;
    auto* timer = new QTimer(owner_);  // owned by `owner_` until it fires or is cancelled
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [this, handle, timer, callback = std::move(callback)] {
                         pending_.erase(handle);
                         // Deferred: the timer is still emitting, and the callback may start or
                         // cancel other timers meanwhile.
                         timer->deleteLater();
                         callback();
                     });
    pending_.emplace(handle, timer);
    timer->start(delay);
    return handle;
}

void QtTimers::cancel(Handle handle) {
    const auto found = pending_.find(handle);
    if (found == pending_.end()) {
        return;
    }
    if (QTimer* timer = found->second) {
        timer->stop();
        timer->deleteLater();
    }
    pending_.erase(found);
}

}  // namespace mathpractice
