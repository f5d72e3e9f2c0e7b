/*
 * Writes the bytes through QSaveFile and turns a failed open, write, flush or commit into one of
 * three causes. The steps run in that order and the first to fail decides the cause.
 * SaveFailureText later puts that cause and the absolute path into a message.
 */
#include "file_save.h"

#include "messages.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace tramoline {

namespace {
using Failure = FileSaveResult::Failure;

// The reason of a failed write or commit: the C library's code when it says one, else a full
// disk (the bytes did not reach the file).
Failure WriteFailure(int code)
{
    switch (code) {
        case EACCES:
        case EPERM:
#ifdef EROFS
        case EROFS:
#endif
            return Failure::NoPermission;
        case ENOENT:
            return Failure::FolderMissing;
        default:
            return Failure::DiskFull;
    }
}
}  // namespace

FileSaveResult SaveWholeFile(const QString& path, const QByteArray& bytes)
{
    FileSaveResult r;
    r.path = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // The cause of a failed open is judged by the parent folder alone: if it exists, whatever
        // stopped the open is reported as NoPermission.
        r.failure = QFileInfo(QFileInfo(path).absolutePath()).isDir() ? Failure::NoPermission
                                                                      : Failure::FolderMissing;
        return r;
    }
    // Successful calls do not clear errno, so a code left by earlier work would be taken for the
    // cause of this write.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        r.failure = WriteFailure(errno);
        file.cancelWriting();
        return r;
    }
    errno = 0;
    if (!file.commit()) r.failure = WriteFailure(errno);
    return r;
}

QString SaveFailureText(const FileSaveResult& result, int language)
{
    int number = 0;
    switch (result.failure) {
        case Failure::None:
            return {};
        case Failure::DiskFull:
            number = msg::SaveDiskFull;
            break;
        case Failure::NoPermission:
            number = msg::SaveNoPermission;
            break;
        case Failure::FolderMissing:
            number = msg::SaveFolderMissing;
            break;
    }
    return Message(number, language).arg(result.path);
}

}  // namespace tramoline
