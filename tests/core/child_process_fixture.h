#pragma once
// Runs a piece of a test in a forked child under limits the parent must not feel: a file-size
// limit of a few bytes (with SIGXFSZ ignored, so writes fail with EFBIG instead of killing
// the child), or without root's privileges (root writes into read-only folders).

#include <QtGlobal>

#ifdef Q_OS_UNIX

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tramoline::test {

enum class ChildLimit { FileSize, Unprivileged };

// The user id the unprivileged child takes when the tests run as root ("nobody").
constexpr uid_t kUnprivilegedId = 65534;

// The text `work` returns in the child, or nothing when the child could not run it.
inline std::optional<QString> RunInChild(ChildLimit limit, const std::function<QString()>& work)
{
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        close(fds[0]);
        if (limit == ChildLimit::FileSize) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit small{16, 16};
            if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(2);
        } else if (geteuid() == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedId) != 0 ||
                setuid(kUnprivilegedId) != 0)
                _exit(3);
        }
        const QByteArray out = work().toUtf8();
        qsizetype done = 0;
        while (done < out.size()) {
            const ssize_t n = write(fds[1], out.constData() + done, size_t(out.size() - done));
            if (n <= 0) _exit(4);
            done += n;
        }
        _exit(0);  // no destructors, no flush of the parent's buffers
    }
    close(fds[1]);
    QByteArray got;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) got.append(buffer, n);
    close(fds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return QString::fromUtf8(got);
}

}  // namespace tramoline::test

#endif
