// Ends a start-up measurement: once the window is shown on screen and the event loop has run
// dry, prints the resident memory of the process ("rss_kb=N") and the moment on the monotonic
// clock ("shown_ns=N", the end of the start-up; what follows is teardown) and quits. Shared by the program
// and the minimal Qt window it is measured against, so both stop at the same point.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>

namespace tramoline::bench {

inline long residentKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (QByteArray line = f.readLine(); !line.isEmpty(); line = f.readLine())
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

inline void QuitWhenShown(QWidget& window)
{
    auto* poll = new QTimer(&window);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, &window, [poll, &window] {
        if (!window.windowHandle() || !window.windowHandle()->isExposed()) return;
        poll->stop();
        // One more turn of the loop, so that the first paint has been handled too.
        QTimer::singleShot(0, &window, [] {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("rss_kb=%ld\nshown_ns=%lld\n", residentKiB(),
                        static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
            // exit, not quit: quit asks the windows to close, and a close may ask the user.
            QCoreApplication::exit(0);
        });
    });
    poll->start();
}

}  // namespace tramoline::bench
