// SPDX-License-Identifier: MIT
#include "emulator/PtyHost.h"

#include "base/UiText.h"
#include "emulator/LineRate.h"
#include "emulator/NotifierRelease.h"
#include "emulator/SystemError.h"
#include "module/ModuleCore.h"

#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace velix::emulator {

using namespace velix::protocol;
using namespace velix::module;

namespace {

// Bytes taken from the pseudo-terminal per wake-up before the event loop gets its turn.
constexpr int kReadsPerWakeUp = 16;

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

// What the fault plan did to an item, after what the module made of it.
void addNote(QString& note, const QString& more)
{
    note = note.isEmpty() ? more : note + QStringLiteral(", ") + more;
}

// The bytes the panel has written that wait unread in the terminal; 0 when unknown.
qsizetype bytesWaiting(int master)
{
    int n = 0;
    return ::ioctl(master, FIONREAD, &n) == 0 ? qsizetype(std::max(n, 0)) : 0;
}

} // namespace

PtyHost::PtyHost(ModuleCore& core, QObject* parent) : QObject(parent), m_core(core)
{
    m_clock.start();
    m_expiryTimer.setSingleShot(true);
    m_expiryTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_expiryTimer, &QTimer::timeout, this, &PtyHost::expireUnfinished);
    connect(&m_paceTimer, &PreciseTimer::timeout, this, &PtyHost::resumeReading);
    connect(&m_answers, &AnswerLine::written, this, &PtyHost::answerSent);
    connect(&m_answers, &AnswerLine::problem, this, &PtyHost::problem);
}

PtyHost::~PtyHost()
{
    // Nobody is left to tell; the core may be gone already.
    closeLine(false);
    removeLink();
}

base::Result<void> PtyHost::start()
{
    if (isRunning()) {
        return base::fail(base::ui("가상 단자가 이미 열려 있습니다: %1").arg(m_slavePath));
    }
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        return base::fail(systemError(base::ui("가상 단자를 열 수 없습니다"), errno));
    }
    m_master = master;
    m_slave = slave;

    char name[256];
    int failure = ::ptsname_r(m_master, name, sizeof name);
    if (failure == 0 && !configure(m_master, m_slave))
        failure = errno;
    if (failure != 0) {
        closeFd(m_master);
        closeFd(m_slave);
        return base::fail(systemError(base::ui("가상 단자를 설정할 수 없습니다"), failure));
    }
    m_slavePath = QFile::decodeName(name);
    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &PtyHost::readMaster);
    m_answers.attach(m_master);
    return {};
}

void PtyHost::stop()
{
    closeLine(true);
    // The freed /dev/pts number soon goes to another program's terminal; a link left
    // pointing there would lead the panel into a stranger's line.
    removeLink();
}

void PtyHost::closeLine(bool report)
{
    releaseNotifier(m_readNotifier);
    m_expiryTimer.stop();
    m_paceTimer.stop();
    m_answers.detach();
    closeFd(m_master);
    closeFd(m_slave);
    std::optional<DecodedItem> cut = m_decoder.giveUp(DropReason::Closed);
    m_decoder = Decoder();
    m_pacer = LinePacer();
    m_warnedRates.reset();
    if (report && cut)
        handle(std::move(*cut));
}

void PtyHost::setPacing(bool on)
{
    m_pacing = on;
    if (on || !isRunning())
        return;
    // Bytes that were waiting for the line are taken now, and the terminal is watched
    // again: only pacing ever stops watching it.
    m_paceTimer.stop();
    m_pacer = LinePacer();
    m_readNotifier->setEnabled(true);
    readMaster();
}

void PtyHost::readMaster()
{
    char buffer[4096];
    int rate = m_core.baudRate();
    for (int round = 0; round < kReadsPerWakeUp && isRunning(); ++round) {
        const std::optional<int> lineRate = terminalRate(m_slave);
        rate = effectiveRate(lineRate);
        const qsizetype room = lineRoom(rate, sizeof buffer);
        if (room == 0)
            break;
        const ssize_t n = ::read(m_master, buffer, size_t(room));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (n <= 0) {
            // Not expected while the slave is held open here; stop rather than spin on it.
            emit problem(
                systemError(base::ui("가상 단자를 읽을 수 없어 닫았습니다"), n < 0 ? errno : EIO));
            stop();
            return;
        }
        m_pacer.take(n);
        m_bytesTaken += n;
        checkRates(lineRate);
        const auto items = m_decoder.feed(QByteArrayView(buffer, n), m_clock.elapsed());
        for (const DecodedItem& item : items) {
            handle(item);
            if (!isRunning()) // a receiver of itemDecoded may have pulled the cable
                return;
        }
    }
    if (!isRunning())
        return;
    if (m_pacing)
        waitForLine(rate);
    scheduleExpiry();
}

// Without a rate of its own (the settings unreadable, or B0) the line is taken to run at the
// module's rate, the only other rate there is.
int PtyHost::effectiveRate(const std::optional<int>& terminal) const
{
    return terminal.value_or(m_core.baudRate());
}

// How many bytes to read now: with pacing, those that have crossed the line by now.
qsizetype PtyHost::lineRoom(int rate, qsizetype wanted)
{
    if (!m_pacing)
        return wanted;
    const qsizetype waiting = bytesWaiting(m_master);
    const qsizetype crossed = m_pacer.look(m_clock.nsecsElapsed(), waiting, rate);
    // Nothing waiting: a read of one byte still tells an end of the terminal (or a byte
    // that came just now) from a spurious wake-up.
    return waiting == 0 ? 1 : std::min(wanted, crossed);
}

// While bytes are crossing, the terminal is not watched (it would report them again at
// once) and the timer brings the host back when the next ones are in.
void PtyHost::waitForLine(int rate)
{
    const std::optional<qint64> next = m_pacer.nextLookIn(m_clock.nsecsElapsed(), rate);
    m_readNotifier->setEnabled(!next);
    if (next)
        m_paceTimer.startIn(*next);
    else
        m_paceTimer.stop();
}

void PtyHost::resumeReading()
{
    if (isRunning())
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
    emit warning(base::ui("통신 속도가 다릅니다: 패널 %1, 모듈 %2. 실제 선이라면 "
                          "바이트가 깨져 들어옵니다 (보낸 그대로 해독합니다).")
                     .arg(rates.first)
                     .arg(rates.second));
}

void PtyHost::handle(DecodedItem item)
{
    Reaction reaction = m_core.react(item, m_decoder.pendingBytes());
    item.note = std::move(reaction.note);
    if (m_faults.hangsUpAt(item)) {
        hangUp(std::move(item));
        return;
    }
    if (!reaction.answer.isEmpty() && isRunning())
        queueAnswer(reaction.answer, &item.note);
    emit itemDecoded(item);
}

void PtyHost::queueAnswer(const QByteArray& bytes, QString* note)
{
    QString fault;
    const std::optional<QByteArray> sent = m_faults.answer(bytes, &fault);
    if (!fault.isEmpty())
        addNote(*note, fault);
    if (!sent)
        return;
    // The answer crosses the line at the rate the panel listens at.
    const qint64 lineNs =
        m_pacing
            ? qint64(double(sent->size()) * LinePacer::byteNs(effectiveRate(terminalRate(m_slave))))
            : 0;
    if (!m_answers.send(*sent, lineNs, qint64(m_faults.plan().delayMs) * 1'000'000))
        emit problem(
            base::ui("패널이 답을 읽지 않아 %1바이트의 답을 버렸습니다.").arg(sent->size()));
}

// The line dies where a real module's cable would be pulled: the block came, no answer goes.
void PtyHost::hangUp(DecodedItem item)
{
    addNote(item.note, base::ui("고장 흉내: 선을 끊음"));
    emit itemDecoded(item);
    stop();
    emit hungUp();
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
