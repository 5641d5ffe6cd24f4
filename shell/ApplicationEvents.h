// ApplicationEvents: the application-wide message hook.
//
// Installed on the application, it sees every event before it is delivered
// to its receiver and hands it to OnMessage with an in-out `handled` flag
// (false on entry); an event marked handled is dropped. Without a handler
// every event passes.
//
// A QObject of the user-interface thread; its parent owns it. It removes
// itself from the application when destroyed.
#pragma once

#include <QObject>

#include <functional>

class QEvent;

namespace mz {

class TApplicationEvents : public QObject {
    Q_OBJECT

public:
    explicit TApplicationEvents(QObject* parent = nullptr);
    ~TApplicationEvents() override;

    std::function<void(QObject* target, QEvent* event, bool& handled)> OnMessage;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace mz
