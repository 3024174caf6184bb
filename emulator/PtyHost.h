#pragma once

#include "DecodedItem.h"
#include "Decoder.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class QSocketNotifier;

namespace velix::emulator {

class ModuleCore;

// The module's end of a pseudo-terminal. The panel opens slavePath() like any serial
// port; every byte it writes is decoded, handed to the ModuleCore, and the core's answers
// go back the same way. Everything runs on the caller's thread from its event loop.
class PtyHost : public QObject
{
    Q_OBJECT

public:
    explicit PtyHost(ModuleCore& core, QObject* parent = nullptr);
    ~PtyHost() override;

    // Opens a new pseudo-terminal in raw mode. On failure says why in error (Korean) and
    // holds nothing open.
    bool start(QString* error);
    bool isRunning() const { return m_master >= 0; }
    // The device the panel opens, e.g. /dev/pts/3; empty before start().
    QString slavePath() const { return m_slavePath; }
    // Makes linkPath a symbolic link to slavePath(), replacing an older symbolic link there
    // but never any other kind of file. The destructor removes it again.
    bool makeLink(const QString& linkPath, QString* error);
    // Closes both ends: for the panel this is the cable pulled out.
    void stop();

signals:
    void itemDecoded(const velix::emulator::DecodedItem& item);
    // Something went wrong with the pseudo-terminal itself (Korean, one line).
    void problem(const QString& message);

private:
    void readMaster();
    void writePending();
    void expireUnfinished();
    void scheduleExpiry();
    void handle(const DecodedItem& item);
    void queueAnswer(const QByteArray& bytes);
    void removeLink();

    ModuleCore& m_core;
    Decoder m_decoder;
    QElapsedTimer m_clock;
    QTimer m_expiryTimer;
    int m_master = -1;
    // Held open by the emulator itself, so the master never reports a hang-up while the
    // panel has the port closed (between two runs of the panel, for instance).
    int m_slave = -1;
    QString m_slavePath;
    QString m_linkPath;
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
    QByteArray m_outgoing; // answers the pseudo-terminal could not take yet
};

} // namespace velix::emulator
