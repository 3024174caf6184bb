#include "PtyHost.h"

#include "ModuleCore.h"

#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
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

QString linkTarget(const QByteArray& link)
{
    char target[4096];
    const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
    return n < 0 ? QString() : QFile::decodeName(QByteArray(target, n));
}

} // namespace

PtyHost::PtyHost(ModuleCore& core, QObject* parent) : QObject(parent), m_core(core)
{
    m_clock.start();
    m_expiryTimer.setSingleShot(true);
    m_expiryTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_expiryTimer, &QTimer::timeout, this, &PtyHost::expireUnfinished);
}

PtyHost::~PtyHost()
{
    stop();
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
    // stop() may run inside a notifier's own signal, so the notifiers go later; disabling
    // them first keeps them from watching a closed (and perhaps reused) descriptor.
    for (QSocketNotifier** notifier : {&m_readNotifier, &m_writeNotifier}) {
        if (*notifier) {
            (*notifier)->setEnabled(false);
            (*notifier)->deleteLater();
            *notifier = nullptr;
        }
    }
    m_expiryTimer.stop();
    closeFd(m_master);
    closeFd(m_slave);
    m_decoder = Decoder();
    m_outgoing.clear();
}

bool PtyHost::makeLink(const QString& linkPath, QString* error)
{
    if (!isRunning()) {
        *error = QStringLiteral("가상 단자가 열려 있지 않아 링크를 만들 수 없습니다.");
        return false;
    }
    const QByteArray link = QFile::encodeName(linkPath);
    struct stat status = {};
    if (::lstat(link.constData(), &status) == 0) {
        if (!S_ISLNK(status.st_mode)) {
            *error = QStringLiteral("%1 은(는) 심볼릭 링크가 아닌 파일이어서 바꾸지 않았습니다.")
                         .arg(linkPath);
            return false;
        }
        if (::unlink(link.constData()) != 0 && errno != ENOENT) {
            *error = systemError(QStringLiteral("%1 을(를) 지울 수 없습니다").arg(linkPath), errno);
            return false;
        }
    } else if (errno != ENOENT) {
        *error = systemError(QStringLiteral("%1 을(를) 확인할 수 없습니다").arg(linkPath), errno);
        return false;
    }
    if (::symlink(QFile::encodeName(m_slavePath).constData(), link.constData()) != 0) {
        *error = systemError(QStringLiteral("%1 링크를 만들 수 없습니다").arg(linkPath), errno);
        return false;
    }
    if (linkPath != m_linkPath)
        removeLink();
    m_linkPath = linkPath;
    return true;
}

void PtyHost::removeLink()
{
    if (m_linkPath.isEmpty())
        return;
    const QByteArray link = QFile::encodeName(m_linkPath);
    // Another emulator may have taken the name over since; its link is not ours to remove.
    if (linkTarget(link) == m_slavePath)
        ::unlink(link.constData());
    m_linkPath.clear();
}

void PtyHost::readMaster()
{
    char buffer[4096];
    for (int round = 0; round < kReadsPerWakeUp && isRunning(); ++round) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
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
        const auto items = m_decoder.feed(QByteArrayView(buffer, n), m_clock.elapsed());
        for (const DecodedItem& item : items) {
            handle(item);
            if (!isRunning()) // a receiver of itemDecoded may have pulled the cable
                return;
        }
    }
    scheduleExpiry();
}

void PtyHost::handle(const DecodedItem& item)
{
    const QByteArray answer = m_core.answer(item, m_decoder.pendingBytes());
    if (!answer.isEmpty())
        queueAnswer(answer);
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
    if (const auto item = m_decoder.expire(m_clock.elapsed()))
        handle(*item);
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
