// SPDX-License-Identifier: MIT
#include "line/PortRun.h"

#include "base/UiText.h"
#include "bitmap/ScriptRun.h"
#include "link/PortProblem.h"
#include "link/QtSerialDevice.h"
#include "link/SerialLink.h"

#include <algorithm>
#include <chrono>

namespace velix::line {

using std::chrono::milliseconds;

PortRun::PortRun(QStringList candidates, qint32 baudRate, std::vector<protocol::ScriptItem> items,
                 QObject* parent)
    : QObject(parent), m_candidates(std::move(candidates)), m_items(std::move(items)),
      m_link(std::make_unique<link::SerialLink>(new link::QtSerialDevice, baudRate))
{
    m_result.port = m_candidates.value(0);
    m_settle.setTimerType(Qt::PreciseTimer);
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &PortRun::settle);
    connect(m_link.get(), &link::SerialLink::openFailed, this,
            [this](const QString& name, const link::PortError& error) {
                m_result.port = name;
                m_result.failure = link::describe(error, name);
                emit openFailed(name, m_result.failure);
            });
    connect(m_link.get(), &link::SerialLink::traffic, this,
            [this](link::Direction direction, const QByteArray& bytes) {
                if (direction == link::Direction::Out)
                    m_result.bytesSent += bytes.size();
            });
    // Lost after the script ended, while its last bytes were leaving: the script could not say
    // so itself.
    connect(m_link.get(), &link::SerialLink::lost, this,
            [this](const QString& name, const link::PortError& error) {
                if (m_settle.isActive())
                    fail(base::ui("포트 %1: %2. 진행 중이던 통신은 멈췄습니다.")
                             .arg(name, link::describe(error, name)));
            });
    const link::QuietHold& quiet = m_link->quietHold();
    connect(&quiet, &link::QuietHold::changed, this,
            [this, &quiet] { emit quietChanged(quiet.text()); });
    connect(&quiet, &link::QuietHold::ended, this, &PortRun::quietEnded);
}

PortRun::~PortRun()
{
    // The run goes before the link it runs on.
    m_run.reset();
}

const link::QuietHold& PortRun::quietHold() const
{
    return m_link->quietHold();
}

void PortRun::start()
{
    if (std::exchange(m_started, true))
        return;
    m_result.start = QDateTime::currentDateTime();
    if (!m_link->openFirst(m_candidates)) {
        m_result.ok = false;
        if (m_result.failure.isEmpty())
            m_result.failure = base::ui("열 수 있는 포트가 없습니다.");
        // From the event loop, so that whoever started a run sees its end after start().
        QTimer::singleShot(0, this, &PortRun::finish);
        return;
    }
    m_result.port = m_link->portName();
    m_result.failure.clear();
    runScript();
}

void PortRun::runScript()
{
    m_run = std::make_unique<bitmap::ScriptRun>(*m_link, m_items);
    connect(m_run.get(), &bitmap::ScriptRun::itemStarted, this, &PortRun::itemStarted);
    connect(m_run.get(), &bitmap::ScriptRun::answered, this, [this](const QString& line) {
        m_result.answers << line;
        emit answered(line);
    });
    connect(m_run.get(), &bitmap::ScriptRun::downloadProgress, this, &PortRun::downloadProgress);
    connect(m_run.get(), &bitmap::ScriptRun::finished, this,
            [this](bitmap::ScriptRun::End how, const QString& message) {
                m_result.ok = how == bitmap::ScriptRun::End::Done;
                if (!m_result.ok)
                    fail(message);
                m_settle.start(0);
            });
    QTimer::singleShot(0, m_run.get(), &bitmap::ScriptRun::start);
}

void PortRun::stop()
{
    if (m_run)
        m_run->stop();
}

void PortRun::stopNow()
{
    if (m_run)
        m_run->stopNow();
}

void PortRun::fail(const QString& message)
{
    m_result.ok = false;
    if (m_result.failure.isEmpty())
        m_result.failure = message;
    emit failed(message);
}

// write() only queues: the last bytes leave while the event loop runs. So the run lasts until
// the port has handed them all to the system and the line has had time to carry them, and
// the module has given up what a stop left unfinished; then the system finishes: closing the
// port before would drop what it holds, and could cut a command in two.
void PortRun::settle()
{
    const link::QuietHold& quiet = m_link->quietHold();
    const milliseconds left = std::max(m_link->lineTimeLeft(), quiet.timeLeft());
    if (m_link->isOpen() &&
        (m_link->bytesToWrite() > 0 || left > milliseconds(0) || quiet.isActive()))
        return m_settle.start(std::max(milliseconds(1), left));
    m_link->drain();
    finish();
}

void PortRun::finish()
{
    if (std::exchange(m_finished, true))
        return;
    m_link->close();
    m_result.end = QDateTime::currentDateTime();
    emit finished();
}

} // namespace velix::line
