#pragma once
// The small settings file "Tramoline.ini": sections of key = value lines.

#include <QHash>
#include <QString>

#include "dock_state.h"
#include "file_save.h"

#include <optional>

namespace tramoline {

// No real settings file comes near this; reading stops here so that a huge file costs nothing.
constexpr qint64 SettingsReadLimit = 64 * 1024;

class IniFile {
public:
    // Reads `path`; a missing or unreadable file, or anything but a plain file, gives an empty
    // one (exists() false). Only the first SettingsReadLimit bytes are read, without the line
    // the limit cuts.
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

// What the program keeps between runs: the ten keys, in the order they are written.
struct ProgramSettings {
    int language = 0;                               // [parametres] Langue
    bool parasOnMainWindow = true;                  // [parametres] PnlVarSurF1
    int secondWindowLeft = SecondWindowDesignLeft;  // [positionF2] PosLeft
    int secondWindowTop = SecondWindowDesignTop;    // [positionF2] PosTop
    bool workOnMainWindowOnly = true;               // [F1seule] TravauxSurF1
    int mainWindowState = 2;  // [EtatF1] Wst: 0 normal, 1 minimised, 2 maximised
    int mainLeft = 0, mainTop = 0, mainWidth = 0, mainHeight = 0;  // [EtatF1] PosF1...
};

inline const QString SettingsFileName = QStringLiteral("Tramoline.ini");

// Reads the ten keys. A key that is missing or not an integer keeps its value in `current`,
// except the second window's position, which falls back to its design place. A language other
// than 0 or 1 is taken as French. Without a readable file: `current` in French.
// The program uses Langue, PosLeft, PosTop and TravauxSurF1 only; the others are kept for
// whoever wants them.
ProgramSettings ReadProgramSettings(const QString& path, const ProgramSettings& current);
// Writes the ten keys in their order, truths as 1 and 0.
FileSaveResult WriteProgramSettingsFile(const QString& path, const ProgramSettings& settings);
// The same, returning why it failed in `language`, empty on success.
QString WriteProgramSettings(const QString& path, const ProgramSettings& settings,
                             int language = 0);

}  // namespace tramoline
