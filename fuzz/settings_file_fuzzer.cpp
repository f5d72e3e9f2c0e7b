// The settings file read at start. Whatever the file holds, the language is French or English,
// a key the file does not name keeps its default, and what was read is written and read back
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

bool SameRead(const ProgramSettings& a, const ProgramSettings& b)
{
    return a.language == b.language && a.workOnMainWindowOnly == b.workOnMainWindowOnly &&
           a.secondWindowLeft == b.secondWindowLeft && a.secondWindowTop == b.secondWindowTop;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString input = TempPath("in");
    static const QString output = TempPath("out");
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    WriteFile(input, bytes);

    ProgramSettings defaults;
    defaults.language = 1;
    defaults.workOnMainWindowOnly = false;
    defaults.secondWindowLeft = -7;
    defaults.secondWindowTop = 12345;
    const ProgramSettings s = ReadProgramSettings(input, defaults);
    FUZZ_CHECK(s.language == 0 || s.language == 1);

    // A key is found by its name whatever the case; one the file never names keeps its default.
    const QByteArray lower = bytes.toLower();
    if (!lower.contains("langue")) FUZZ_CHECK(s.language == defaults.language);
    if (!lower.contains("posleft")) FUZZ_CHECK(s.secondWindowLeft == defaults.secondWindowLeft);
    if (!lower.contains("postop")) FUZZ_CHECK(s.secondWindowTop == defaults.secondWindowTop);
    if (!lower.contains("travauxsurf1"))
        FUZZ_CHECK(s.workOnMainWindowOnly == defaults.workOnMainWindowOnly);

    // Written at exit, read at the next start: the same settings.
    FUZZ_CHECK(WriteProgramSettings(output, s).isEmpty());
    ProgramSettings other;
    other.language = 1 - s.language;
    other.workOnMainWindowOnly = !s.workOnMainWindowOnly;
    other.secondWindowLeft = s.secondWindowLeft + 1;
    other.secondWindowTop = s.secondWindowTop - 1;
    FUZZ_CHECK(SameRead(ReadProgramSettings(output, other), s));
    return 0;
}
