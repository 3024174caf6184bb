// SPDX-License-Identifier: MIT
#include "PtyPair.h"

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    char name[256] = {};
    // If openpty fails, both descriptors become -1 and the path stays empty, so send writes
    // nothing and received returns an empty array.
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    termios raw{};
    tcgetattr(m_slave, &raw);
    // Raw mode on the slave passes bytes through unchanged, with no echo, line buffering or
    // character translation.
    cfmakeraw(&raw);
    tcsetattr(m_slave, TCSANOW, &raw);
    // The master is made non-blocking so that received stops when nothing is waiting instead of
    // hanging.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_path = QString::fromLocal8Bit(name);
}

PtyPair::~PtyPair()
{
    closeMaster();
    if (m_slave >= 0)
        ::close(m_slave);
}

void PtyPair::send(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (m_master >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        // EINTR and EAGAIN are retried at once; any other error drops the rest of the bytes.
        if (n < 0 && errno != EINTR && errno != EAGAIN)
            return;
        if (n > 0)
            done += n;
    }
}

QByteArray PtyPair::received()
{
    char buf[4096];
    while (m_master >= 0) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0)
            break;
        m_received.append(buf, n);
    }
    // Returns everything received since construction, not only the bytes read by this call.
    return m_received;
}

void PtyPair::closeMaster()
{
    if (m_master >= 0)
        ::close(m_master);
    // Reset to -1 so that the destructor, after an explicit closeMaster, does not close the
    // descriptor a second time.
    m_master = -1;
}
