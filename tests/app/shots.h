#pragma once
// Screenshots for a person to look at, in every test the same way: written only when the
// environment variable TRAMOLINE_SHOTS names a folder, as <folder>/<name>.png. What a test
// checks on a picture it checks whether or not the picture is written.

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QString>

namespace tramoline::test {

inline bool SaveShot(const QPixmap& shot, const QString& name)
{
    const QString dir = qEnvironmentVariable("TRAMOLINE_SHOTS");
    if (dir.isEmpty()) return true;
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    QDir().mkpath(QFileInfo(path).path());
    return shot.save(path);
}

}  // namespace tramoline::test
