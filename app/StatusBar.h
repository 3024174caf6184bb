#pragma once

#include "PortDevice.h"

#include <QStatusBar>

class QLabel;

namespace velix::link {
class SerialLink;
}

namespace velix::app {

// The line under the window: which port is open and at what settings (or that none is),
// and the last thing that went wrong, in words an engineer at the bench can act on.
class StatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit StatusBar(link::SerialLink& link, QWidget* parent = nullptr);

    QString portText() const;
    void say(const QString& message);

private:
    void refresh();
    void onOpenFailed(const QString& name, const link::PortError& error);
    void onLost(const QString& name, const link::PortError& error);
    void onBaudRefused(int index, const QString& reason);

    link::SerialLink& m_link;
    QLabel* m_port;
    QString m_whyClosed; // why no port is open, when we know
};

// What a port error means to the user.
QString describe(const link::PortError& error);

} // namespace velix::app
