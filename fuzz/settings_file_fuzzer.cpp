// The settings file read at start. Whatever the file holds, the language is French or English,
// a key the file does not name keeps its value, and what was read is written and read back
// unchanged.
//
// Input: the file's bytes.

#include "fuzz_check.h"

#include "settings_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <unistd.h>

using namespace tramoline;

namespace {

// In memory where there is such a folder: the settings are saved through QSaveFile, which
// syncs to disk on every commit.
QString TempPath(const char* what)
{
    const QString dir = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                   : QDir::tempPath();
    return dir + QStringLiteral("/tramoline-fuzz-%1-%2.ini")
                                  .arg(QLatin1String(what))
                                  .arg(qint64(::getpid()));
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(f.write(bytes) == bytes.size());
}

bool Same(const ProgramSettings& a, const ProgramSettings& b)
{
    return a.language == b.language && a.parasOnMainWindow == b.parasOnMainWindow &&
           a.secondWindowLeft == b.secondWindowLeft && a.secondWindowTop == b.secondWindowTop &&
           a.workOnMainWindowOnly == b.workOnMainWindowOnly &&
           a.mainWindowState == b.mainWindowState && a.mainLeft == b.mainLeft &&
           a.mainTop == b.mainTop && a.mainWidth == b.mainWidth && a.mainHeight == b.mainHeight;
}

// Every field unlike the defaults and unlike `s`.
ProgramSettings Other(const ProgramSettings& s)
{
    ProgramSettings o;
    o.language = 1 - s.language;
    o.parasOnMainWindow = !s.parasOnMainWindow;
    o.secondWindowLeft = s.secondWindowLeft ^ 1;
    o.secondWindowTop = s.secondWindowTop ^ 1;
    o.workOnMainWindowOnly = !s.workOnMainWindowOnly;
    o.mainWindowState = s.mainWindowState ^ 1;
    o.mainLeft = s.mainLeft ^ 1;
    o.mainTop = s.mainTop ^ 1;
    o.mainWidth = s.mainWidth ^ 1;
    o.mainHeight = s.mainHeight ^ 1;
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString input = TempPath("in");
    static const QString output = TempPath("out");
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    WriteFile(input, bytes);

    ProgramSettings current;
    current.language = 1;
    current.parasOnMainWindow = false;
    current.secondWindowLeft = -7;
    current.secondWindowTop = 12345;
    current.workOnMainWindowOnly = false;
    current.mainWindowState = 0;
    current.mainLeft = 11;
    current.mainTop = 22;
    current.mainWidth = 1300;
    current.mainHeight = 950;
    const ProgramSettings s = ReadProgramSettings(input, current);
    FUZZ_CHECK(s.language == 0 || s.language == 1);

    // A key is found by its name whatever the case. One the file never names keeps the current
    // value; the second window's position falls back to its design place.
    const QByteArray lower = bytes.toLower();
    auto absent = [&](const char* key) { return !lower.contains(key); };
    if (absent("langue")) FUZZ_CHECK(s.language == current.language);
    if (absent("pnlvarsurf1")) FUZZ_CHECK(s.parasOnMainWindow == current.parasOnMainWindow);
    if (absent("posleft")) FUZZ_CHECK(s.secondWindowLeft == SecondWindowDesignLeft);
    if (absent("postop")) FUZZ_CHECK(s.secondWindowTop == SecondWindowDesignTop);
    if (absent("travauxsurf1")) FUZZ_CHECK(s.workOnMainWindowOnly == current.workOnMainWindowOnly);
    if (absent("wst")) FUZZ_CHECK(s.mainWindowState == current.mainWindowState);
    if (absent("posf1left")) FUZZ_CHECK(s.mainLeft == current.mainLeft);
    if (absent("posf1top")) FUZZ_CHECK(s.mainTop == current.mainTop);
    if (absent("posf1width")) FUZZ_CHECK(s.mainWidth == current.mainWidth);
    if (absent("posf1height")) FUZZ_CHECK(s.mainHeight == current.mainHeight);

    // Written at exit, read at the next start: the same settings.
    FUZZ_CHECK(WriteProgramSettings(output, s).isEmpty());
    FUZZ_CHECK(Same(ReadProgramSettings(output, Other(s)), s));
    return 0;
}
