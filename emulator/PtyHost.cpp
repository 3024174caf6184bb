#include "PtyHost.h"

#include "LineRate.h"
#include "ModuleCore.h"

#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace velix::emulator {

namespace {

// Answers are a few bytes each; more than this waiting means the panel stopped reading,
// and holding more would only grow without end.
constexpr qsizetype kMaxOutgoingBytes = 4096;
// Bytes taken from the pseudo-terminal per wake-up before the event loop gets its turn.
constexpr int kReadsPerWakeUp = 16;

QString systemError(const QString& what, int error)
{
    return QStringLiteral("%1: %2").arg(what, qt_error_string(error));
}

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

bool setCloseOnExec(int fd)
{
    const int flags = ::fcntl(fd, F_GETFD);
    return flags >= 0 && ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC) == 0;
}

// Raw bytes both ways (no echo, no line editing, no CR/LF translation), a master that
// never blocks the event loop, and no descriptor leaking into child processes.
bool configure(int master, int slave)
{
    termios settings{};
    if (::tcgetattr(slave, &settings) != 0)
        return false;
    ::cfmakeraw(&settings);
    const int flags = ::fcntl(master, F_GETFL);
    return ::tcsetattr(slave, TCSANOW, &settings) == 0 && flags >= 0 &&
           ::fcntl(master, F_SETFL, flags | O_NONBLOCK) == 0 && setCloseOnExec(master) &&
           setCloseOnExec(slave);
}

} // namespace

PtyHost::PtyHost(ModuleCore& core, QObject* parent) : QObject(parent), m_core(core)
{
    m_clock.start();
    m_expiryTimer.setSingleShot(true);
    m_expiryTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_expiryTimer, &QTimer::timeout, this, &PtyHost::expireUnfinished);
    m_paceTimer.setSingleShot(true);
    m_paceTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_paceTimer, &QTimer::timeout, this, &PtyHost::resumeReading);
}

PtyHost::~PtyHost()
{
    // Nobody is left to tell; the core may be gone already.
    closeLine(false);
    removeLink();
}

bool PtyHost::start(QString* error)
{
    if (isRunning()) {
        *error = QStringLiteral("가상 단자가 이미 열려 있습니다: %1").arg(m_slavePath);
        return false;
    }
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        *error = systemError(QStringLiteral("가상 단자를 열 수 없습니다"), errno);
        return false;
    }
    m_master = master;
    m_slave = slave;

    char name[256];
    int failure = ::ptsname_r(m_master, name, sizeof name);
    if (failure == 0 && !configure(m_master, m_slave))
        failure = errno;
    if (failure != 0) {
        *error = systemError(QStringLiteral("가상 단자를 설정할 수 없습니다"), failure);
        closeFd(m_master);
        closeFd(m_slave);
        return false;
    }
    m_slavePath = QFile::decodeName(name);
    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &PtyHost::readMaster);
    m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &PtyHost::writePending);
    return true;
}

void PtyHost::stop()
{
    closeLine(true);
}

void PtyHost::closeLine(bool report)
{
    // This may run inside a notifier's own signal, so the notifiers go later; disabling
    // them first keeps them from watching a closed (and perhaps reused) descriptor.
    for (QSocketNotifier** notifier : {&m_readNotifier, &m_writeNotifier}) {
        if (*notifier) {
            (*notifier)->setEnabled(false);
            (*notifier)->deleteLater();
            *notifier = nullptr;
        }
    }
    m_expiryTimer.stop();
    m_paceTimer.stop();
    closeFd(m_master);
    closeFd(m_slave);
    std::optional<DecodedItem> cut = m_decoder.giveUp(DropReason::Closed);
    m_decoder = Decoder();
    m_outgoing.clear();
    m_warnedRates.reset();
    if (report && cut)
        handle(std::move(*cut));
}

void PtyHost::setPacing(bool on)
{
    m_pacing = on;
    if (!on && m_paceTimer.isActive()) {
        m_paceTimer.stop();
        resumeReading();
    }
}

void PtyHost::readMaster()
{
    char buffer[4096];
    for (int round = 0; round < kReadsPerWakeUp && isRunning(); ++round) {
        const std::optional<int> lineRate = terminalRate(m_slave);
        const qsizetype room = lineRoom(lineRate, sizeof buffer);
        if (room == 0)
            break;
        const ssize_t n = ::read(m_master, buffer, size_t(room));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (n <= 0) {
            // Not expected while the slave is held open here; stop rather than spin on it.
            emit problem(systemError(QStringLiteral("가상 단자를 읽을 수 없어 닫았습니다"),
                                     n < 0 ? errno : EIO));
            stop();
            return;
        }
        m_pacer.spend(n);
        m_bytesTaken += n;
        checkRates(lineRate);
        const auto items = m_decoder.feed(QByteArrayView(buffer, n), m_clock.elapsed());
        for (const DecodedItem& item : items) {
            handle(item);
            if (!isRunning()) // a receiver of itemDecoded may have pulled the cable
                return;
        }
    }
    if (isRunning())
        scheduleExpiry();
}

// How many bytes to read now. With pacing, no more than the line has carried since the
// last read; when that is none, reading stops until the next byte is due.
qsizetype PtyHost::lineRoom(const std::optional<int>& lineRate, qsizetype wanted)
{
    if (!m_pacing)
        return wanted;
    // Without a rate of its own (the settings unreadable, or B0) the line is taken to run
    // at the module's rate, the only other rate there is.
    const int rate = lineRate.value_or(m_core.baudRate());
    const qsizetype room = std::min(wanted, m_pacer.allowance(m_clock.nsecsElapsed(), rate));
    if (room == 0) {
        m_readNotifier->setEnabled(false); // it would fire again at once: data is waiting
        m_paceTimer.start(m_pacer.msUntilNextByte(rate));
    }
    return room;
}

void PtyHost::resumeReading()
{
    if (!isRunning())
        return;
    m_readNotifier->setEnabled(true);
    readMaster();
}

// Bytes sent at one rate and received at another arrive garbled on a real line; the
// emulator still decodes them as sent, but says so, once for each pair of rates.
void PtyHost::checkRates(const std::optional<int>& lineRate)
{
    if (!lineRate || *lineRate == m_core.baudRate()) {
        m_warnedRates.reset();
        return;
    }
    const std::pair<int, int> rates{*lineRate, m_core.baudRate()};
    if (m_warnedRates == rates)
        return;
    m_warnedRates = rates;
    emit warning(QStringLiteral("통신 속도가 다릅니다: 패널 %1, 모듈 %2. 실제 선이라면 "
                                "바이트가 깨져 들어옵니다 (보낸 그대로 해독합니다).")
                     .arg(rates.first)
                     .arg(rates.second));
}

void PtyHost::handle(DecodedItem item)
{
    Reaction reaction = m_core.react(item, m_decoder.pendingBytes());
    if (!reaction.answer.isEmpty() && isRunning())
        queueAnswer(reaction.answer);
    item.note = std::move(reaction.note);
    emit itemDecoded(item);
}

void PtyHost::queueAnswer(const QByteArray& bytes)
{
    if (m_outgoing.size() + bytes.size() > kMaxOutgoingBytes) {
        emit problem(
            QStringLiteral("패널이 답을 읽지 않아 %1바이트의 답을 버렸습니다.").arg(bytes.size()));
        return;
    }
    m_outgoing += bytes;
    writePending();
}

void PtyHost::writePending()
{
    while (!m_outgoing.isEmpty() && isRunning()) {
        const ssize_t n = ::write(m_master, m_outgoing.constData(), size_t(m_outgoing.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (n < 0) {
            emit problem(systemError(QStringLiteral("답을 보낼 수 없습니다"), errno));
            m_outgoing.clear();
            break;
        }
        m_outgoing.remove(0, n);
    }
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(!m_outgoing.isEmpty());
}

void PtyHost::expireUnfinished()
{
    if (!isRunning())
        return;
    if (auto item = m_decoder.expire(m_clock.elapsed()))
        handle(std::move(*item));
    if (isRunning())
        scheduleExpiry();
}

void PtyHost::scheduleExpiry()
{
    const auto deadline = m_decoder.deadline();
    if (!deadline) {
        m_expiryTimer.stop();
        return;
    }
    m_expiryTimer.start(int(std::max<qint64>(0, *deadline - m_clock.elapsed())));
}

} // namespace velix::emulator
