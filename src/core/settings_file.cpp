/*
 * Turns a text of bracketed sections and key=value lines into a flat list of entries, and such a
 * list back into text. Reading loads the file once and then looks up each key with its own
 * fallback, so one bad value does not spoil the others. Writing starts from an empty list, adds
 * the ten keys in a fixed order and hands the whole text to SaveWholeFile, so comments and other
 * keys of the old file are not carried over.
 */
#include "settings_file.h"

#include "number_text.h"

#include <QFile>
#include <QFileInfo>

namespace tramoline {

IniFile IniFile::Load(const QString& path)
{
    IniFile ini;
    // A folder, a pipe or a device is not a settings file (a pipe would block the start).
    if (!QFileInfo(path).isFile()) return ini;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return ini;
    // Set as soon as the file opens: an empty file still counts as existing, and
    // ReadProgramSettings then takes the fallback of each key instead of resetting the language.
    ini.exists_ = true;
    // The one byte beyond the limit tells a longer file from one of exactly 65536 bytes, which
    // keeps its last line.
    QByteArray bytes = f.read(SettingsReadLimit + 1);
    if (bytes.size() > SettingsReadLimit) {
        // The limit cuts a line: "PosLeft=1234" must not be read as "PosLeft=12".
        bytes.truncate(SettingsReadLimit);
        // Without any line break both searches give -1, the sum is 0 and nothing is kept.
        bytes.truncate(qMax(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r')) + 1);
    }
    // Left in place, the mark would precede the first "[", so that line would not be taken as a
    // section and its keys would be filed under an empty one.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);  // saved by an editor as UTF-8
    // A CR LF pair becomes two breaks; the empty line between them is skipped below.
    bytes.replace('\r', '\n');
    QString section;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.isEmpty() || line.startsWith(';')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        // The first "=" splits the line: "a=b=c" gives key "a" and value "b=c". A line without one
        // (-1) or starting with one (0) has no key and is dropped.
        const int eq = int(line.indexOf('='));
        if (eq <= 0) continue;
        ini.entries_.append({section, line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return ini;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    // With duplicate keys the first in the file wins.
    for (const Entry& e : entries_)
        if (e.section.compare(section, Qt::CaseInsensitive) == 0 &&
            e.key.compare(key, Qt::CaseInsensitive) == 0)
            return e.value;
    return std::nullopt;
}

int IniFile::readInt(const QString& section, const QString& key, int fallback) const
{
    const std::optional<QString> v = value(section, key);
    if (!v) return fallback;
    return ParseIntText(*v).value_or(fallback);
}

bool IniFile::readBool(const QString& section, const QString& key, bool fallback) const
{
    // The fallback travels as 1 or 0, so a text that is not an integer gives it back unchanged,
    // while "2" reads as true.
    return readInt(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::writeInt(const QString& section, const QString& key, int value)
{
    for (Entry& e : entries_)
        if (e.section == section && e.key == key) {
            // Replacing the value in place keeps the key's position in the saved file.
            e.value = QString::number(value);
            return;
        }
    entries_.append({section, key, QString::number(value)});
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeInt(section, key, value ? 1 : 0);
}

FileSaveResult IniFile::save(const QString& path) const
{
    QByteArray out;
    QString section;
    bool first = true;
    for (const Entry& e : entries_) {
        // A header is written whenever the section differs from the previous entry's, so keys of
        // one section must stand together or its header is repeated. `first` is needed because an
        // entry with an empty section would otherwise equal the initial value and get no header.
        if (first || e.section != section) {
            if (!first) out += "\r\n";
            out += "[" + e.section.toLatin1() + "]\r\n";
            section = e.section;
            first = false;
        }
        out += e.key.toLatin1() + "=" + e.value.toLatin1() + "\r\n";
    }
    return SaveWholeFile(path, out);
}

ProgramSettings ReadProgramSettings(const QString& path, const ProgramSettings& current)
{
    ProgramSettings s = current;
    const IniFile ini = IniFile::Load(path);
    if (ini.exists()) {
        s.language = ini.readInt("parametres", "Langue", current.language);
        s.parasOnMainWindow = ini.readBool("parametres", "PnlVarSurF1", current.parasOnMainWindow);
        s.secondWindowLeft = ini.readInt("positionF2", "PosLeft", SecondWindowDesignLeft);
        s.secondWindowTop = ini.readInt("positionF2", "PosTop", SecondWindowDesignTop);
        s.workOnMainWindowOnly =
            ini.readBool("F1seule", "TravauxSurF1", current.workOnMainWindowOnly);
        s.mainWindowState = ini.readInt("EtatF1", "Wst", current.mainWindowState);
        s.mainLeft = ini.readInt("EtatF1", "PosF1Left", current.mainLeft);
        s.mainTop = ini.readInt("EtatF1", "PosF1Top", current.mainTop);
        s.mainWidth = ini.readInt("EtatF1", "PosF1Width", current.mainWidth);
        s.mainHeight = ini.readInt("EtatF1", "PosF1Height", current.mainHeight);
    } else {
        s.language = 0;
    }
    // The language indexes the message table.
    if (s.language != 0 && s.language != 1) s.language = 0;
    return s;
}

FileSaveResult WriteProgramSettingsFile(const QString& path, const ProgramSettings& s)
{
    // The order of these calls is the order of the lines in the file.
    IniFile ini;
    ini.writeInt("parametres", "Langue", s.language);
    ini.writeBool("parametres", "PnlVarSurF1", s.parasOnMainWindow);
    ini.writeInt("positionF2", "PosLeft", s.secondWindowLeft);
    ini.writeInt("positionF2", "PosTop", s.secondWindowTop);
    ini.writeBool("F1seule", "TravauxSurF1", s.workOnMainWindowOnly);
    ini.writeInt("EtatF1", "Wst", s.mainWindowState);
    ini.writeInt("EtatF1", "PosF1Left", s.mainLeft);
    ini.writeInt("EtatF1", "PosF1Top", s.mainTop);
    ini.writeInt("EtatF1", "PosF1Width", s.mainWidth);
    ini.writeInt("EtatF1", "PosF1Height", s.mainHeight);
    return ini.save(path);
}

QString WriteProgramSettings(const QString& path, const ProgramSettings& s, int language)
{
    return SaveFailureText(WriteProgramSettingsFile(path, s), language);
}

}  // namespace tramoline
