// SPDX-License-Identifier: MIT
#pragma once

#include "bitmap/DownloadMachine.h"
#include "link/ExchangeHold.h"
#include "protocol/Script.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <vector>

namespace velix::link {
class SerialLink;
}

namespace velix::bitmap {

class DirectLoadRun;
class DownloadRun;

// Runs a checked script on the link, one item after the other, as one exchange: input that
// could send is held until its end. A query waits for its answer as the panel's buttons do;
// the rate command moves the port with the module; a pause counts from the write before it; a
// download converts its folder and downloads it as the BMP tab does; a load sends one BMP file
// directly. The run ends at the first item that fails. It starts once the link is no longer held
// for the module to give up what an earlier exchange left unfinished.
class ScriptRun : public QObject
{
    Q_OBJECT
public:
    enum class End {
        Done,
        Stopped,        // stop() was asked for
        NoPort,         // nothing could be written: no port is open
        PortLost,       // the port went away on the way
        NoAnswer,       // a query was not answered in time
        RateRefused,    // the port would not take the new rate
        DownloadFailed, // the conversion, the image file or the module's download failed
        LoadRefused,    // the file of a load is not one the module can take
    };
    Q_ENUM(End)

    ScriptRun(link::SerialLink& link, std::vector<protocol::ScriptItem> items,
              QObject* parent = nullptr);
    ~ScriptRun() override;

    void start();
    // Ends the run after the item under way; a download stops after its block under way, a
    // pause at once.
    void stop();
    // Ends the run as soon as can be: a load stops where it is, a download after its block
    // under way, anything else still queued for the line is dropped; the link is then held
    // until the module has given up what was left unfinished.
    void stopNow();
    const std::vector<protocol::ScriptItem>& items() const { return m_items; }

signals:
    void itemStarted(int index);
    // A query's answer, in one line: "RF 4096", "ID V 2.1".
    void answered(const QString& line);
    // The status label's text of a download's conversion.
    void converted(const QString& status);
    void downloadProgress(int blocksDone, int blockCount, qint64 msLeft);
    void loadProgress(qsizetype sent, qsizetype total);
    // The run is over; message says why when it did not end Done (in the panel's words).
    void finished(velix::bitmap::ScriptRun::End how, const QString& message);

private:
    void next();
    void runBytes(const protocol::ScriptItem& item);
    void runQuery(const protocol::ScriptItem& item);
    void runRate(const protocol::ScriptItem& item);
    void runWait(const protocol::ScriptItem& item);
    void runDownload(const protocol::ScriptItem& item);
    void runLoad(const protocol::ScriptItem& item);
    void end(End how, const QString& message = QString());

    link::SerialLink& m_link;
    link::ExchangeHold m_hold;
    std::vector<protocol::ScriptItem> m_items;
    size_t m_next = 0;
    bool m_stopAsked = false;
    bool m_ended = false;
    QTimer m_pause;
    QPointer<DownloadRun> m_download;
    QPointer<DirectLoadRun> m_load;
    QList<QMetaObject::Connection> m_itemConnections;
};

} // namespace velix::bitmap
