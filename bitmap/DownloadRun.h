// SPDX-License-Identifier: MIT
#pragma once

#include "bitmap/DownloadMachine.h"

#include "link/ExchangeHold.h"

#include <QObject>

namespace velix::link {
class SerialLink;
}

namespace velix::bitmap {

// Runs one download over the link: the machine decides, the link writes and waits. The
// window takes no input that could send bytes until it has finished, but keeps painting. A
// download that did not complete leaves the module inside it: the link is then held until the
// module has given it up, and a download started meanwhile waits for that before its request.
class DownloadRun : public QObject
{
    Q_OBJECT
public:
    DownloadRun(link::SerialLink& link, QByteArray imageFile, qint32 total,
                QObject* parent = nullptr);

    void start();
    // Ends the download once the block under way has been answered.
    void cancel() { m_machine.requestCancel(); }
    const DownloadMachine& machine() const { return m_machine; }

signals:
    void progress(int value, int maximum);
    void finished(velix::bitmap::DownloadEnd how);

private:
    void perform(const DownloadStep& step);

    link::SerialLink& m_link;
    link::ExchangeHold m_hold;
    DownloadMachine m_machine;
    bool m_soonAfterHold = false;
};

} // namespace velix::bitmap
