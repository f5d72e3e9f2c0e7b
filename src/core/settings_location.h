#pragma once
// Where "Tramoline.ini" lives: beside the program when its folder takes files, otherwise in the
// user's configuration folder, so a program installed for all users still keeps its settings.

#include "settings_file.h"

#include <QString>

namespace tramoline {

// "Tramoline.ini" in the program's folder (`ProgramFolder`).
QString ProgramFolderSettingsPath(const QString& programFolder);
// "Tramoline.ini" in the user's configuration folder (QStandardPaths::AppConfigLocation; on
// Windows the user's AppData folder, %APPDATA%\Tramoline); empty when the platform has none.
QString ConfigFolderSettingsPath();
// Whether a file can be made in `folder`. Tried for real: permission bits say nothing of a
// read-only disk, of ACLs or of Windows' protected folders.
bool FolderTakesFiles(const QString& folder);

// Where the settings are written: the program folder's file when that folder takes files (or
// there is no configuration folder), otherwise the configuration folder's file.
QString SettingsWritePath(const QString& programFolder);
// The file read at start: where the settings would be written, unless only the program
// folder's file exists (a read-only install that ships one).
QString SettingsReadPath(const QString& programFolder);

// ReadProgramSettings of SettingsReadPath.
ProgramSettings LoadProgramSettings(const QString& programFolder, const ProgramSettings& current);
// Writes the settings at SettingsWritePath, creating the configuration folder when needed.
// Empty on success; otherwise one message in `language` that names every path tried with the
// reason it failed there.
QString SaveProgramSettings(const QString& programFolder, const ProgramSettings& settings,
                            int language);

}  // namespace tramoline
