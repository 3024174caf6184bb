// SPDX-License-Identifier: MIT
// Linked into every test. LeakSanitizer looks for leaks at exit by stopping every thread of
// the process; a thread of Qt's pools (the one QImage scales pictures in, say) whose owner
// has already let it go, but which is still on its way out at that moment, can crash that
// look ("Tracer caught signal 11") and fail a test that leaked nothing. So the test waits at
// exit, before the look, until it is the process's only thread, for two seconds at most.
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <thread>

namespace {

int threadCount()
{
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks)
        return 1;
    int count = 0;
    while (const dirent* entry = ::readdir(tasks))
        count += entry->d_name[0] != '.';
    ::closedir(tasks);
    return count;
}

void waitForOtherThreads()
{
    using namespace std::chrono_literals;
    for (int i = 0; i < 200 && threadCount() > 1; ++i)
        std::this_thread::sleep_for(10ms);
}

// Registered before main(), so it runs after every exit handler registered later (Qt's
// global objects, whose destructors let their threads go) and before the sanitizer's own,
// which was registered before any of ours.
[[maybe_unused]] const int registered = std::atexit(waitForOtherThreads);

} // namespace
