#pragma once
// Writing a whole file in place: either every byte of the new file lands, or the old file stays
// as it was and the caller learns why.

#include <QByteArray>
#include <QString>

namespace tramoline {

struct FileSaveResult {
    enum class Failure { None, DiskFull, NoPermission, FolderMissing };
    Failure failure = Failure::None;
    QString path;
    bool ok() const { return failure == Failure::None; }
};

// QSaveFile buffers small writes, so a full disk or a size limit shows only at flush(): every
// write and the flush are checked before commit(), otherwise the old file would be replaced by
// an empty one.
FileSaveResult SaveWholeFile(const QString& path, const QByteArray& bytes);

// The message (with the path) in `language`; empty when the save went through.
QString SaveFailureText(const FileSaveResult& result, int language);

}  // namespace tramoline
