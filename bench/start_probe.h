// Ends a start-up measurement: once the window is shown on screen and the event loop has run
// dry, prints the resident memory of the process ("rss_kb=N") and quits. Shared by the program
// and the minimal Qt window it is measured against, so both stop at the same point.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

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
            std::printf("rss_kb=%ld\n", residentKiB());
            std::fflush(stdout);
            // exit, not quit: quit asks the windows to close, and a close may ask the user.
            QCoreApplication::exit(0);
        });
    });
    poll->start();
}

}  // namespace tramoline::bench
