// SPDX-License-Identifier: MIT
#include "base/ProcessSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace velix::base {

namespace {

sigset_t setOf(std::initializer_list<int> numbers)
{
    sigset_t set;
    // A sigset_t holds no defined contents until sigemptyset clears it; only the listed signals
    // are added.
    sigemptyset(&set);
    for (int number : numbers)
        sigaddset(&set, number);
    return set;
}

} // namespace

void ProcessSignals::block(std::initializer_list<int> numbers)
{
    const sigset_t set = setOf(numbers);
    // Blocked signals stay pending instead of taking their default action, which is what lets the
    // signalfd read them.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

ProcessSignals::ProcessSignals(std::initializer_list<int> numbers, QObject* parent)
    : QObject(parent)
{
    const sigset_t set = setOf(numbers);
    // Non-blocking, so the read loop stops once the queue is empty; on failure m_fd stays negative
    // and no notifier is made.
    m_fd = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_fd < 0)
        return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ProcessSignals::readSignal);
}

ProcessSignals::~ProcessSignals()
{
    // The notifier goes first, so it never watches a closed descriptor.
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

void ProcessSignals::readSignal()
{
    signalfd_siginfo info{};
    // Each activation drains every pending signal, one fixed-size record at a time.
    while (::read(m_fd, &info, sizeof info) == ssize_t(sizeof info))
        emit received(int(info.ssi_signo));
}

} // namespace velix::base
