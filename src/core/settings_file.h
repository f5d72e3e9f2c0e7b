#pragma once
// The small settings file "Tramoline.ini" beside the program: sections of key = value lines.

#include <QHash>
#include <QString>

#include "file_save.h"

#include <optional>

namespace tramoline {

class IniFile {
public:
    // Reads `path`; a missing or unreadable file gives an empty one (exists() false).
    static IniFile Load(const QString& path);
    bool exists() const { return exists_; }
    // The integer of section/key; `fallback` when missing or not an integer.
    int readInt(const QString& section, const QString& key, int fallback) const;
    // Any non-zero integer is true.
    bool readBool(const QString& section, const QString& key, bool fallback) const;
    void writeInt(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    // Writes every key in the order it was first written. A failed write leaves the old file
    // whole.
    FileSaveResult save(const QString& path) const;

private:
    struct Entry {
        QString section, key, value;
    };
    std::optional<QString> value(const QString& section, const QString& key) const;
    QList<Entry> entries_;
    bool exists_ = false;
};

// What the program keeps between runs.
struct ProgramSettings {
    int language = 0;
    bool workOnMainWindowOnly = true;
    bool parasOnMainWindow = true;
    int secondWindowLeft = 216;
    int secondWindowTop = 158;
    int mainWindowState = 2;  // 0 normal, 1 minimised, 2 maximised
    int mainLeft = 0, mainTop = 0, mainWidth = 0, mainHeight = 0;
};

inline const QString SettingsFileName = QStringLiteral("Tramoline.ini");

// Reads the keys read at start; a language other than 0 or 1 is taken as French.
ProgramSettings ReadProgramSettings(const QString& path, const ProgramSettings& defaults);
// Writes the ten keys in their order. Returns why it failed in `language`, empty on success.
QString WriteProgramSettings(const QString& path, const ProgramSettings& settings,
                             int language = 0);

}  // namespace tramoline
