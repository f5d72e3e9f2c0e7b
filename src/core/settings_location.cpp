/*
 * Chooses between the program's folder and the user's configuration folder for the settings file,
 * then loads or saves it there. The choice is not remembered: each load and each save tries again
 * to create a file in the program's folder. A load may still read the program folder's file while
 * the chosen one does not exist.
 */
#include "settings_location.h"

#include "file_save.h"
#include "messages.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>

namespace tramoline {

QString ProgramFolderSettingsPath(const QString& programFolder)
{
    return QDir(programFolder).filePath(SettingsFileName);
}

QString ConfigFolderSettingsPath()
{
#ifdef Q_OS_WIN
    // %APPDATA%\Tramoline: the roaming AppData folder, where Windows programs keep settings
    // (Qt's AppConfigLocation there is the local one).
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
#endif
    // QDir takes an empty path as the current folder, so without this test the file would land
    // wherever the program was started.
    return folder.isEmpty() ? QString() : QDir(folder).filePath(SettingsFileName);
}

bool FolderTakesFiles(const QString& folder)
{
    if (!QFileInfo(folder).isDir()) return false;
    // QTemporaryFile replaces the X's to form an unused name, so the probe does not overwrite a
    // file already there.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".Tramoline-XXXXXX")));
    return probe.open();  // removed again when `probe` goes
}

QString SettingsWritePath(const QString& programFolder)
{
    const QString config = ConfigFolderSettingsPath();
    // Without a configuration folder there is no alternative, so the program folder is returned
    // untested and a refusal shows only when saving.
    if (config.isEmpty() || FolderTakesFiles(programFolder))
        return ProgramFolderSettingsPath(programFolder);
    return config;
}

QString SettingsReadPath(const QString& programFolder)
{
    const QString target = SettingsWritePath(programFolder);
    const QString shipped = ProgramFolderSettingsPath(programFolder);
    // Holds until the first save creates the target, which is read from then on.
    if (!QFileInfo::exists(target) && QFileInfo::exists(shipped)) return shipped;
    return target;
}

ProgramSettings LoadProgramSettings(const QString& programFolder, const ProgramSettings& current)
{
    return ReadProgramSettings(SettingsReadPath(programFolder), current);
}

QString SaveProgramSettings(const QString& programFolder, const ProgramSettings& settings,
                            int language)
{
    const QString programFile = ProgramFolderSettingsPath(programFolder);
    const QString target = SettingsWritePath(programFolder);
    // Both paths come from ProgramFolderSettingsPath when the program folder is chosen, so
    // comparing the strings is enough.
    if (target == programFile) return WriteProgramSettings(programFile, settings, language);

    // The program folder refused a file: say so beside what happens in the configuration folder.
    FileSaveResult refused;
    // The probe answers only yes or no, so the reason is worked out here.
    refused.failure = QFileInfo(programFolder).isDir() ? FileSaveResult::Failure::NoPermission
                                                       : FileSaveResult::Failure::FolderMissing;
    refused.path = QDir::toNativeSeparators(QFileInfo(programFile).absoluteFilePath());
    QDir().mkpath(QFileInfo(target).absolutePath());  // a failure shows as a missing folder
    const FileSaveResult written = WriteProgramSettingsFile(target, settings);
    if (written.ok()) return {};
    return QStringList{Message(msg::SettingsNotSaved, language), SaveFailureText(refused, language),
                       SaveFailureText(written, language)}
        .join(QLatin1Char('\n'));
}

}  // namespace tramoline
