#include "settings_file.h"

#include "number_text.h"

#include <QFile>

namespace tramoline {

IniFile IniFile::Load(const QString& path)
{
    IniFile ini;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return ini;
    ini.exists_ = true;
    // A settings file is a few hundred bytes; anything far larger is not ours.
    const QByteArray bytes = f.read(1 << 20);
    QString section;
    for (QByteArray raw : bytes.split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.isEmpty() || line.startsWith(';')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const int eq = int(line.indexOf('='));
        if (eq <= 0) continue;
        ini.entries_.append({section, line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return ini;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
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
    return readInt(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::writeInt(const QString& section, const QString& key, int value)
{
    for (Entry& e : entries_)
        if (e.section == section && e.key == key) {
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

ProgramSettings ReadProgramSettings(const QString& path, const ProgramSettings& defaults)
{
    ProgramSettings s = defaults;
    const IniFile ini = IniFile::Load(path);
    if (!ini.exists()) {
        s.language = 0;
        return s;
    }
    s.secondWindowLeft = ini.readInt("positionF2", "PosLeft", defaults.secondWindowLeft);
    s.secondWindowTop = ini.readInt("positionF2", "PosTop", defaults.secondWindowTop);
    s.language = ini.readInt("parametres", "Langue", defaults.language);
    if (s.language != 0 && s.language != 1) s.language = 0;
    s.workOnMainWindowOnly = ini.readBool("F1seule", "TravauxSurF1", defaults.workOnMainWindowOnly);
    return s;
}

QString WriteProgramSettings(const QString& path, const ProgramSettings& s, int language)
{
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
    return SaveFailureText(ini.save(path), language);
}

}  // namespace tramoline
