// SPDX-License-Identifier: MIT
#include "emulator/ProcessSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

// The one set that both block() and the descriptor use, so the descriptor reads exactly the
// signals kept from ordinary delivery.
sigset_t watchedSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGUSR1);
    return set;
}

} // namespace

void ProcessSignals::block()
{
    const sigset_t set = watchedSet();
    // Changes only the calling thread's mask; threads made later inherit it.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

ProcessSignals::ProcessSignals(QObject* parent) : QObject(parent)
{
    const sigset_t set = watchedSet();
    m_fd = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_fd < 0)
        return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ProcessSignals::readSignal);
}

ProcessSignals::~ProcessSignals()
{
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

void ProcessSignals::readSignal()
{
    signalfd_siginfo info{};
    // Drains every queued signal in one wake-up; the non-blocking descriptor ends the loop once
    // none is left.
    while (::read(m_fd, &info, sizeof info) == ssize_t(sizeof info))
        emit received(int(info.ssi_signo));
}
