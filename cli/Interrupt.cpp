// SPDX-License-Identifier: MIT
#include "cli/Interrupt.h"

#include <QSocketNotifier>

#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

// SIGINT and SIGTERM: block() blocks this set, and the constructor reads the same set through
// signalfd.
sigset_t interrupts()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

} // namespace

void Interrupt::block()
{
    const sigset_t set = interrupts();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

Interrupt::Interrupt(QObject* parent) : QObject(parent)
{
    const sigset_t set = interrupts();
    // signalfd only receives signals that are blocked, so block() must already have run for them;
    // otherwise they keep their default action.
    m_fd = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    // Without a descriptor no notifier is made, and received() is never emitted.
    if (m_fd < 0)
        return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &Interrupt::read);
}

Interrupt::~Interrupt()
{
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

void Interrupt::read()
{
    signalfd_siginfo info{};
    // The descriptor is non-blocking, so the loop drains every pending signal, emitting once per
    // signal, and stops when nothing is left.
    while (::read(m_fd, &info, sizeof info) == ssize_t(sizeof info))
        emit received();
}
