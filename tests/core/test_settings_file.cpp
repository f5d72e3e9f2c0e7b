/*
 * Checks how program settings are written to an INI-like file, read back with a default for each
 * absent or bad value, and placed either in the program folder or in the user's configuration
 * folder. Settings are flattened to ten integers and joined into one text, because work done in a
 * restricted child process hands back only a string. For the location tests a TestHome must exist
 * before a Places is built, files are put in the program folder before it is locked, and only then
 * does the tested work run. Failure tests also compare the old files and folder entries
 * afterwards.
 */
#include <QtTest>

#include "child_process_fixture.h"
#include "messages.h"
#include "settings_file.h"
#include "settings_location.h"

#include <QStandardPaths>

using namespace tramoline;
#ifdef Q_OS_UNIX
using namespace tramoline::test;
#endif

namespace {

// The ten values in the order of the file.
QList<int> Values(const ProgramSettings& s)
{
    // The truths become 0 or 1 so that all ten fit one list. Tests rely on this order: index 0 is
    // the language and index 1 the first truth.
    return {s.language,
            int(s.parasOnMainWindow),
            s.secondWindowLeft,
            s.secondWindowTop,
            int(s.workOnMainWindowOnly),
            s.mainWindowState,
            s.mainLeft,
            s.mainTop,
            s.mainWidth,
            s.mainHeight};
}

// One text per settings value: it can come back from a child process, and a failed comparison
// shows all ten numbers at once.
QString Joined(const QList<int>& values)
{
    QStringList out;
    for (int v : values) out << QString::number(v);
    return out.join(',');
}

// Stands for the settings in force before a read. The numbers differ from the file defaults of 216
// and 158, so a result tells its source: 900 means no file was read, 216 that one was read without
// a usable PosLeft. `truths` sets both booleans together.
ProgramSettings Current(bool language, bool truths)
{
    ProgramSettings s;
    s.language = language ? 1 : 0;
    s.parasOnMainWindow = s.workOnMainWindowOnly = truths;
    s.secondWindowLeft = 900;  // the centred place computed before the file is read
    s.secondWindowTop = 180;
    s.mainWindowState = 1;
    s.mainLeft = s.mainTop = s.mainWidth = s.mainHeight = 7;
    return s;
}

// Replaces any content already there. The folder must exist, and the file is closed on return, so
// a reader that follows finds the bytes.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Opens a folder to the unprivileged child ("nobody"); QTemporaryDir makes it the owner's only.
void OpenToAll(const QString& folder)
{
    // The flags replace the whole mode, so the owner's rights are repeated beside those given to
    // others. The execute right is what lets another user pass through the folder.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
}

#ifdef Q_OS_UNIX
// A home of its own for the user's configuration folder, in Qt's test mode, so nothing of the
// real user is read or written.
struct TestHome {
    QTemporaryDir dir;
    // Taken while the members are initialised, before the constructor's body changes HOME; the
    // destructor puts it back before `dir` is removed.
    QByteArray old = qgetenv("HOME");
    TestHome()
    {
        // Without this the child could not reach the configuration folder below the home, and
        // would fail there for the wrong reason.
        OpenToAll(dir.path());
        qputenv("HOME", dir.path().toLocal8Bit());
    }
    ~TestHome() { qputenv("HOME", old); }
    QString root() const { return dir.path(); }
};
// Where the configuration folder's file must be.
QString ExpectedConfigFile()
{
    // Worked out at each call from the home of the moment, so call it while a TestHome is alive.
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/" +
           SettingsFileName;
}
#elif defined(Q_OS_WIN)
// Windows keeps the file in the user's roaming AppData folder, which no variable moves: Qt's test
// mode gives it a folder of its own there, emptied before and after.
struct TestHome {
    TestHome() { clear(); }
    ~TestHome() { clear(); }
    // Run on both sides of a test because the folder is the same one every time: a file left by
    // one test would be read by the next.
    static void clear()
    {
        const QString folder = QFileInfo(ExpectedConfigFile()).absolutePath();
        QFile::remove(folder);  // a test may have put a file in its place
        QDir(folder).removeRecursively();
    }
    // Forward slashes, as QStandardPaths gives them, so that the configuration path can be
    // compared with this prefix.
    QString root() const { return QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA")); }
    static QString ExpectedConfigFile()
    {
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/" +
               SettingsFileName;
    }
};
QString ExpectedConfigFile() { return TestHome::ExpectedConfigFile(); }
#endif

#if defined(Q_OS_UNIX) || defined(Q_OS_WIN)

// A program folder for the location tests: "open" (root writes there), "locked" (read-only,
// tried by an unprivileged child) or "file" (the path of a plain file, which no one can use
// as a folder); and the configuration file of the test home.
struct Places {
    // Declared first, since the constructor derives the program paths from it.
    QTemporaryDir dir;
    QString kind, folder, programFile, config;
#ifdef Q_OS_UNIX
    // Empty means the work runs in this process; a value sends it to a child under that
    // restriction.
    std::optional<ChildLimit> limit;
#endif
    // Leaves even a "locked" folder writable, so that a test can still put files in it; lock()
    // takes the right away later. The configuration path is fixed here, which is why the TestHome
    // must come first.
    explicit Places(const QString& k) : kind(k)
    {
        OpenToAll(dir.path());
        folder = dir.filePath("program");
        if (kind == "file") {
            // `folder` has no trailing slash yet, so it can name a plain file here; the slash is
            // added once the file or folder exists.
            WriteBytes(folder, "tramoline");
        } else {
            QDir(dir.path()).mkdir("program");
            OpenToAll(folder);
        }
        folder += "/";  // as ProgramFolder is given
        programFile = QDir(folder).filePath(SettingsFileName);
        config = ExpectedConfigFile();
#ifdef Q_OS_UNIX
        if (kind == "locked") limit = ChildLimit::Unprivileged;
#endif
    }
    // Call it after the program folder has been filled and its entries listed. It does nothing for
    // the other kinds, so tests call it without asking which kind they have.
    void lock() const
    {
#ifdef Q_OS_UNIX
        if (kind == "locked")
            QFile::setPermissions(dir.filePath("program"), QFile::ReadOwner | QFile::ExeOwner |
                                                               QFile::ReadOther | QFile::ExeOther);
#endif
    }
    // Hidden entries are included so that a probe or temporary file with a dot name is noticed.
    // For the "file" kind the path is no folder and the list is empty both before and after.
    QStringList programEntries() const
    {
        return QDir(dir.filePath("program"))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // The work must put everything the test wants to know in the text it returns. Callers check
    // that there is a result before they look at it.
    std::optional<QString> run(const std::function<QString()>& work) const
    {
#ifdef Q_OS_UNIX
        if (limit) return RunInChild(*limit, work);
#endif
        return work();
    }
};
#endif

}  // namespace

// Tests share no temporary folder: each makes its own, so they can run alone or in another order.
// A slot ending in _data supplies the rows for the slot named without that ending.
class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this slot before the others, so test mode is on before a configuration path is
    // asked for.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void writesTheTableExactly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(SettingsFileName);
        // The values follow the field order, the same as in Values(). A negative position and both
        // truth values are included to fix how each is spelled.
        const ProgramSettings s{1, false, -40, 0, true, 0, 12, 34, 1280, 900};
        // A successful write returns an empty text; a failed one returns the message to show.
        QCOMPARE(WriteProgramSettings(path, s), QString());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file is opened without text mode, so the CR LF pairs are compared as they stand. A
        // blank line separates sections, and none follows the last.
        QCOMPARE(f.readAll(), QByteArray("[parametres]\r\nLangue=1\r\nPnlVarSurF1=0\r\n\r\n"
                                         "[positionF2]\r\nPosLeft=-40\r\nPosTop=0\r\n\r\n"
                                         "[F1seule]\r\nTravauxSurF1=1\r\n\r\n"
                                         "[EtatF1]\r\nWst=0\r\nPosF1Left=12\r\nPosF1Top=34\r\n"
                                         "PosF1Width=1280\r\nPosF1Height=900\r\n"));
    }

    void writeThenReadGivesTheSameValues_data()
    {
        QTest::addColumn<QList<int>>("values");
        QTest::newRow("French, in the second window")
            << QList<int>{0, 0, 298, 152, 0, 2, 0, 0, 1920, 1050};
        QTest::newRow("English, all in the main window, off the left screen")
            << QList<int>{1, 1, -1325, -20, 1, 1, -8, -8, 1296, 916};
    }
    void writeThenReadGivesTheSameValues()
    {
        QFETCH(QList<int>, values);
        // The list is unpacked in the order of Values(), so a new setting has to be added in both
        // places.
        const ProgramSettings s{values[0], bool(values[1]), values[2], values[3], bool(values[4]),
                                values[5], values[6],       values[7], values[8], values[9]};
        QTemporaryDir dir;
        const QString path = dir.filePath(SettingsFileName);
        QCOMPARE(WriteProgramSettings(path, s), QString());
        // What is read must come from the file, not from the values of the moment.
        const ProgramSettings current = Current(!values[0], !values[1]);
        // One flag, the opposite of values[1], fills both truths of `current`. That works because
        // each row gives its two truths the same value; a row where they differ would leave one
        // equal to the current value and prove nothing for it.
        QCOMPARE(Joined(Values(ReadProgramSettings(path, current))), Joined(values));
    }

    // In a file that can be read, an absent or unusable language becomes 0, PosLeft 216 and PosTop
    // 158, whatever the current values are. The other seven keep the current value. So a row with
    // only PosTop=40 expects 216 and 40, not 900 and 40, and still has the 7s.
    void readsEachKeyOrItsDefault_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("currentTruths");
        QTest::addColumn<QList<int>>("expected");
        // With the current values of Current(): truths as given, 900/180 centred, state 1, 7s.
        QTest::newRow("only the language") << QByteArray("[parametres]\r\nLangue=1\r\n") << false
                                           << QList<int>{1, 0, 216, 158, 0, 1, 7, 7, 7, 7};
        QTest::newRow("only the place") << QByteArray("[positionF2]\nPosTop=40\n") << true
                                        << QList<int>{0, 1, 216, 40, 1, 1, 7, 7, 7, 7};
        // The current truths are false here, so both 1s in the result must come from the file; the
        // next row does the reverse with a 0.
        QTest::newRow("any non-zero integer is true")
            << QByteArray("[F1seule]\nTravauxSurF1=5\n[parametres]\nPnlVarSurF1=-1\n") << false
            << QList<int>{0, 1, 216, 158, 1, 1, 7, 7, 7, 7};
        QTest::newRow("zero is false") << QByteArray("[F1seule]\nTravauxSurF1=0\n") << true
                                       << QList<int>{0, 1, 216, 158, 0, 1, 7, 7, 7, 7};
        // Truths fall back to the current value, not to a fixed one: "oui" leaves the false that
        // was there.
        QTest::newRow("a truth that is no integer keeps the current one")
            << QByteArray("[F1seule]\nTravauxSurF1=oui\n") << false
            << QList<int>{0, 0, 216, 158, 0, 1, 7, 7, 7, 7};
        // Only 0 and 1 are languages. Another number gives 0 and is not clamped to 1, as 7 would
        // be.
        QTest::newRow("Langue=7") << QByteArray("[parametres]\nLangue=7\n") << true
                                  << QList<int>{0, 1, 216, 158, 1, 1, 7, 7, 7, 7};
        QTest::newRow("Langue=-1") << QByteArray("[parametres]\nLangue=-1\n") << true
                                   << QList<int>{0, 1, 216, 158, 1, 1, 7, 7, 7, 7};
        // The header without its bracket opens no section, and the Langue under "[]" belongs to
        // none that is known, so the language comes from the later, well-formed section. In
        // "PosLeft==3" the value is "=3", no integer, hence 216.
        QTest::newRow("malformed lines are skipped")
            << QByteArray(
                   "garbage\n=5\n[parametres\nLangue 1\n[]\nLangue=1\n[parametres]\n"
                   "Langue=1\n[positionF2]\nPosLeft==3\nPosTop=40\n\x01\xff[[=\n")
            << true << QList<int>{1, 1, 216, 40, 1, 1, 7, 7, 7, 7};
        QTest::newRow("keys outside their section are not theirs")
            << QByteArray("Langue=1\n[positionF2]\nLangue=1\n[EtatF1]\nPosLeft=3\n") << true
            << QList<int>{0, 1, 216, 158, 1, 1, 7, 7, 7, 7};
        // PosLeft does not fit an int and falls back to 216, with no clamping or wrapping, while
        // PosTop is the smallest int and is accepted. The expected value is written as a
        // subtraction because the literal 2147483648 is itself too large for an int.
        QTest::newRow("an integer beyond 32 bits")
            << QByteArray("[positionF2]\nPosLeft=99999999999\nPosTop=-2147483648\n") << true
            << QList<int>{0, 1, 216, -2147483647 - 1, 1, 1, 7, 7, 7, 7};
        QTest::newRow("the first of two equal keys")
            << QByteArray("[positionF2]\nPosLeft=5\nPosLeft=6\n") << true
            << QList<int>{0, 1, 5, 158, 1, 1, 7, 7, 7, 7};
        QTest::newRow("case and spaces as an editor leaves them")
            << QByteArray("[ PARAMETRES ]\n  langue = 1 \n") << true
            << QList<int>{1, 1, 216, 158, 1, 1, 7, 7, 7, 7};
        // The mark must not become part of the first header, or Langue would lose its section.
        // With lone CRs taken as line ends, each key is read; otherwise the whole file would be
        // one line.
        QTest::newRow("UTF-8 mark and lone CR line ends")
            << QByteArray("\xEF\xBB\xBF[parametres]\rLangue=1\r[EtatF1]\rWst=2\rPosF1Height=1\r")
            << true << QList<int>{1, 1, 216, 158, 1, 2, 7, 7, 7, 1};
        // An empty file still counts as read, so the place is 216 and 158; a missing file leaves
        // it at 900 and 180.
        QTest::newRow("empty file")
            << QByteArray() << true << QList<int>{0, 1, 216, 158, 1, 1, 7, 7, 7, 7};
    }
    void readsEachKeyOrItsDefault()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, currentTruths);
        QFETCH(QList<int>, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(SettingsFileName);
        QVERIFY(WriteBytes(path, text));
        QCOMPARE(Joined(Values(ReadProgramSettings(path, Current(false, currentTruths)))),
                 Joined(expected));
    }

    // Without a file to read, the start is a first run: French, the rest as it stands.
    void missingOrUnreadableFileIsAFirstRun_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("a folder of that name") << "folder";
        QTest::newRow("empty path") << "empty";
#ifdef Q_OS_UNIX
        QTest::newRow("unreadable") << "unreadable";
#endif
    }
    void missingOrUnreadableFileIsAFirstRun()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        // The child has to get through the folder, so that the file's own mode is what refuses it.
        OpenToAll(dir.path());
        QString path = dir.filePath(SettingsFileName);
        if (kind == "folder") QVERIFY(QDir(dir.path()).mkdir(SettingsFileName));
        if (kind == "empty") path.clear();
        // The current language is 1, so the expected 0 shows that a first run sets it and does not
        // keep it.
        const ProgramSettings current = Current(true, false);
        QList<int> expected = Values(current);
        expected[0] = 0;
        auto work = [&] { return Joined(Values(ReadProgramSettings(path, current))); };
#ifdef Q_OS_UNIX
        if (kind == "unreadable") {
            // Both values differ from the expected ones, so a read that succeeded after all would
            // show.
            QVERIFY(WriteBytes(path, "[parametres]\nLangue=1\n[F1seule]\nTravauxSurF1=1\n"));
            // No one is left the right to read. Root would read the file all the same, which is
            // why the work goes to the unprivileged child.
            QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
            const std::optional<QString> got = RunInChild(ChildLimit::Unprivileged, work);
            QVERIFY(got);
            QCOMPARE(*got, Joined(expected));
            return;
        }
#endif
        QCOMPARE(work(), Joined(expected));
    }

    // A file of any size costs at most SettingsReadLimit bytes; a line cut by the limit is
    // dropped, not read short.
    void readsNoMoreThanTheLimit_data()
    {
        QTest::addColumn<bool>("gigabyte");    // the file is then made 1 GB long, sparse
        QTest::addColumn<QByteArray>("tail");  // written at the end of that gigabyte
        QTest::addColumn<QByteArray>("last");  // the line that ends `offset` bytes past the limit
        QTest::addColumn<int>("offset");
        QTest::addColumn<QList<int>>("expected");
        // PosLeft is the telling value: had the tail been read it would be 5, not 216. PosTop
        // would stay 44 in either case, since the first of two equal keys wins.
        QTest::newRow("1 GB, keys at its end unread")
            << true << QByteArray("\n[positionF2]\nPosLeft=5\nPosTop=6\n")
            << QByteArray("PosTop=44\n") << 0 << QList<int>{1, 1, 216, 44, 1, 1, 7, 7, 7, 7};
        QTest::newRow("a line ending at the limit is read")
            << false << QByteArray() << QByteArray("PosTop=1234\n") << 0
            << QList<int>{1, 1, 216, 1234, 1, 1, 7, 7, 7, 7};
        // The last two bytes, "4" and the line end, lie past the limit. What remains is
        // "PosTop=123", a valid line with a wrong value, so the expected 158 shows that it was
        // dropped.
        QTest::newRow("a line across the limit is dropped")
            << false << QByteArray() << QByteArray("PosTop=1234\n") << 2
            << QList<int>{1, 1, 216, 158, 1, 1, 7, 7, 7, 7};
    }
    void readsNoMoreThanTheLimit()
    {
        QFETCH(bool, gigabyte);
        QFETCH(QByteArray, tail);
        QFETCH(QByteArray, last);
        QFETCH(int, offset);
        QFETCH(QList<int>, expected);
        // Ends by opening [positionF2], so that `last` is read as a key of that section. The
        // language at the top shows that the start of the file was used.
        const QByteArray head = "[parametres]\r\nLangue=1\r\n[positionF2]\r\n";
        // A comment line fills the file up to `last`, which ends `offset` bytes past the limit.
        const qint64 fill = SettingsReadLimit + offset - head.size() - last.size() - 1;
        // The semicolon and fill - 1 letters make `fill` bytes, and the line end is the 1 taken
        // off above. Head, filler and `last` thus add up to the limit plus `offset`, which the
        // next check confirms.
        const QByteArray text = head + ";" + QByteArray(fill - 1, 'x') + "\n" + last;
        QCOMPARE(qint64(text.size()), SettingsReadLimit + offset);
        QTemporaryDir dir;
        QFile f(dir.filePath(SettingsFileName));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(text), text.size());
        if (gigabyte) {
            const qint64 size = qint64(1) << 30;
            QVERIFY(f.resize(size));  // a hole, not a real gigabyte on the disk
            // The tail ends exactly at the gigabyte, so writing it must not make the file longer.
            QVERIFY(f.seek(size - tail.size()));
            QCOMPARE(f.write(tail), tail.size());
            QCOMPARE(f.size(), size);
        }
        // Closed before the read, so that buffered bytes are in the file.
        f.close();
        QCOMPARE(Joined(Values(ReadProgramSettings(f.fileName(), Current(false, true)))),
                 Joined(expected));
    }
    void missingFileIsFrench()
    {
        QTemporaryDir dir;
        ProgramSettings defaults;
        // Set to 1 so that the 0 found below cannot be a value merely passed through;
        // workOnMainWindowOnly, by contrast, is passed through.
        defaults.language = 1;
        const ProgramSettings s = ReadProgramSettings(dir.filePath("none.ini"), defaults);
        QCOMPARE(s.language, 0);
        QVERIFY(s.workOnMainWindowOnly);
    }

    void readsKeysWithDefaults_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("left");
        QTest::newRow("english") << QByteArray("[parametres]\r\nLangue=1\r\n") << 1 << 216;
        QTest::newRow("unknown language") << QByteArray("[parametres]\nLangue=7\n") << 0 << 216;
        // "3z" is refused as a whole and gives 216; its leading 3 is not used.
        QTest::newRow("not a number")
            << QByteArray("[parametres]\nLangue=x\n[positionF2]\nPosLeft=3z\n") << 0 << 216;
        QTest::newRow("position") << QByteArray("[positionF2]\nPosLeft=-40\n") << 0 << -40;
        // The length is given because the text holds NUL bytes and would otherwise stop at the
        // first, after nine bytes. Twelve takes in the two written NULs and the literal's own
        // terminator.
        QTest::newRow("binary noise") << QByteArray("\x01\xff[[=\n==\n\0\0", 12) << 0 << 216;
    }

    void readsKeysWithDefaults()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, language);
        QFETCH(int, left);
        QTemporaryDir dir;
        QFile f(dir.filePath(SettingsFileName));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        const ProgramSettings s = ReadProgramSettings(f.fileName(), ProgramSettings{});
        QCOMPARE(s.language, language);
        QCOMPARE(s.secondWindowLeft, left);
    }

    void writesTheTenKeysInOrderAndReadsThemBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(SettingsFileName);
        ProgramSettings s;
        s.language = 1;
        s.secondWindowLeft = 298;
        // Differs from the value a new ProgramSettings has, so reading it back as false shows that
        // the 0 in the file was used.
        s.workOnMainWindowOnly = false;
        QCOMPARE(WriteProgramSettings(path, s), QString());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(f.readAll());
        const QStringList keys = {"Langue", "PnlVarSurF1", "PosLeft",  "PosTop",     "TravauxSurF1",
                                  "Wst",    "PosF1Left",   "PosF1Top", "PosF1Width", "PosF1Height"};
        qsizetype at = 0;
        // Each search starts where the previous key was found, so a key out of order is not found
        // and gives -1, which is below `at`. The "=" makes the whole end of the name match.
        for (const QString& k : keys) {
            const qsizetype next = text.indexOf(k + "=", at);
            QVERIFY2(next >= at, qPrintable(k));
            at = next;
        }
        const ProgramSettings back = ReadProgramSettings(path, ProgramSettings{});
        QCOMPARE(back.language, 1);
        QCOMPARE(back.secondWindowLeft, 298);
        QVERIFY(!back.workOnMainWindowOnly);
    }

#ifdef Q_OS_UNIX
    void failedWriteKeepsTheOldFileAndSaysWhy_data()
    {
        // Holds a ChildLimit as an int, so that -1 can mean that the write runs in this process.
        QTest::addColumn<int>("limit");  // -1: none
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("message");
        QTest::newRow("size limit, French")
            << int(ChildLimit::FileSize) << "open" << 0 << msg::SaveDiskFull;
        QTest::newRow("read-only folder, English")
            << int(ChildLimit::Unprivileged) << "locked" << 1 << msg::SaveNoPermission;
        QTest::newRow("missing folder, French") << -1 << "missing" << 0 << msg::SaveFolderMissing;
    }
    void failedWriteKeepsTheOldFileAndSaysWhy()
    {
        QFETCH(int, limit);
        QFETCH(QString, folder);
        QFETCH(int, language);
        QFETCH(int, message);
        QTemporaryDir dir;
        // The unprivileged child must reach the folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::ExeOther);
        const QString path = dir.filePath(folder + "/" + SettingsFileName);
        const QByteArray old = "[parametres]\r\nLangue=1\r\n";
        // The old file is written while the folder is still writable; the "locked" mode is set
        // only afterwards.
        if (folder != "missing") {
            QVERIFY(QDir(dir.path()).mkdir(folder));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(old), old.size());
        }
        if (folder == "locked")
            QFile::setPermissions(dir.filePath(folder), QFile::ReadOwner | QFile::ExeOwner |
                                                            QFile::ReadOther | QFile::ExeOther);
        ProgramSettings s;
        // A value absent from the old file, so a write that got through would change its bytes.
        s.secondWindowLeft = 1234;
        auto work = [&] { return WriteProgramSettings(path, s, language); };
        const std::optional<QString> text =
            limit < 0 ? std::optional<QString>(work()) : RunInChild(ChildLimit(limit), work);
        // Gives the owner full rights again before the checks, so that the folder can be listed
        // and then removed with the temporary directory. For the missing folder there is nothing
        // to change.
        QFile::setPermissions(dir.filePath(folder),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(text);
        const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        QCOMPARE(*text, Message(message, language).arg(shown));
        // Needed beside the comparison above: if the message had no place for the path, both sides
        // there would lack it and still be equal.
        QVERIFY(text->contains(shown));
        if (folder == "missing") {
            // A failed write must not create the folder it did not find.
            QVERIFY(!QFileInfo::exists(dir.filePath(folder)));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), old);
            // Hidden files are listed too, so a half-written temporary file left beside the old
            // one would fail here.
            QCOMPARE(QDir(dir.filePath(folder)).entryList(QDir::Files | QDir::Hidden),
                     QStringList{SettingsFileName});
        }
    }

#endif

#if defined(Q_OS_UNIX) || defined(Q_OS_WIN)
    // Where the file goes and where it is read, for a program folder that takes files, one that
    // does not (a read-only install; the child runs without root's privileges, which would
    // write anyway; Unix only, as Wine gives no folder that refuses files) and a path that
    // cannot be a folder.
    void choosesWhereTheFileGoes_data()
    {
        QTest::addColumn<QString>("program");  // open, locked, not a folder
        QTest::addColumn<bool>("shipped");     // the program folder has a file (PosLeft=1)
        QTest::addColumn<bool>("configured");  // the configuration folder has one (PosLeft=2)
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::addColumn<int>("left");  // 900: nothing read
        QTest::newRow("open") << "open" << false << false << "program"
                              << "program" << 900;
        // With both files present the program folder's wins, so 1 is read and not 2.
        QTest::newRow("open, both files") << "open" << true << true << "program"
                                          << "program" << 1;
        // Another install's settings are not taken for ours.
        QTest::newRow("open, a configuration file only") << "open" << false << true << "program"
                                                         << "program" << 900;
#ifdef Q_OS_UNIX
        QTest::newRow("locked, first run") << "locked" << false << false << "config"
                                           << "config" << 900;
        // Reading and writing part here: the shipped file gives the first values, but a save goes
        // to the configuration folder. Once a file exists there it is preferred, as the next row
        // expects.
        QTest::newRow("locked, a shipped file only") << "locked" << true << false << "config"
                                                     << "program" << 1;
        QTest::newRow("locked, both files") << "locked" << true << true << "config"
                                            << "config" << 2;
#endif
        QTest::newRow("not a folder") << "file" << false << false << "config"
                                      << "config" << 900;
        QTest::newRow("not a folder, a configuration file") << "file" << false << true << "config"
                                                            << "config" << 2;
    }
    void choosesWhereTheFileGoes()
    {
        QFETCH(QString, program);
        QFETCH(bool, shipped);
        QFETCH(bool, configured);
        QFETCH(QString, written);
        QFETCH(QString, read);
        QFETCH(int, left);
        // Must come before `places`, which takes its configuration path from this home.
        TestHome home;
        const Places places(program);
        // With an empty root the prefix checked next would be just "/", which any absolute Unix
        // path has.
        QVERIFY(!home.root().isEmpty());
        // Stops the test before it writes anything if the configuration path is outside the test's
        // own root.
        QVERIFY2(places.config.startsWith(home.root() + "/"), qPrintable(places.config));
        QCOMPARE(ConfigFolderSettingsPath(), places.config);
        if (shipped) QVERIFY(WriteBytes(places.programFile, "[positionF2]\nPosLeft=1\n"));
        if (configured) {
            // The folder is made only for rows that need it, because its absence is checked at the
            // end.
            QVERIFY(QDir().mkpath(QFileInfo(places.config).absolutePath()));
            QVERIFY(WriteBytes(places.config, "[positionF2]\nPosLeft=2\n"));
        }
        const QStringList before = places.programEntries();
        places.lock();
        // Three answers are joined into one text because a child returns just one. The current
        // PosLeft is 900, so the last part shows which file was loaded: 1, 2, or 900 for none.
        auto work = [&] {
            return QStringList{
                SettingsWritePath(places.folder), SettingsReadPath(places.folder),
                QString::number(
                    LoadProgramSettings(places.folder, Current(false, true)).secondWindowLeft)}
                .join('|');
        };
        const std::optional<QString> got = places.run(work);
        QVERIFY(got);
        auto where = [&](const QString& w) {
            return w == "program" ? places.programFile : places.config;
        };
        QCOMPARE(*got, QStringList({where(written), where(read), QString::number(left)}).join('|'));
        // Choosing leaves no trace: no probe file, no configuration folder.
        QCOMPARE(places.programEntries(), before);
        // The folder exists only if the test made it, so merely asking for the paths must not
        // create it.
        QCOMPARE(QFileInfo::exists(QFileInfo(places.config).absolutePath()), configured);
    }

    void savesWhereTheFileGoesAndReadsItBack_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("written");
        QTest::newRow("open") << "open"
                              << "program";
#ifdef Q_OS_UNIX
        QTest::newRow("locked") << "locked"
                                << "config";
#endif
        QTest::newRow("not a folder") << "file"
                                      << "config";
    }
    void savesWhereTheFileGoesAndReadsItBack()
    {
        QFETCH(QString, program);
        QFETCH(QString, written);
        TestHome home;
        const Places places(program);
        // An older file with language 0. In the open folder it is replaced; in the locked one it
        // stays, and the load that follows must prefer the new file in the configuration folder.
        if (program != "file") QVERIFY(WriteBytes(places.programFile, "[parametres]\nLangue=0\n"));
        const QStringList before = places.programEntries();
        places.lock();
        const ProgramSettings s{1, false, 298, 152, false, 0, 3, 4, 1280, 900};
        // Saving and loading run in the same process under the same rights. The error comes first,
        // so a text that begins with "|" means the save succeeded.
        auto work = [&] {
            const QString error = SaveProgramSettings(places.folder, s, 0);
            return error + "|" +
                   Joined(Values(LoadProgramSettings(places.folder, Current(false, true))));
        };
        const std::optional<QString> got = places.run(work);
        QVERIFY(got);
        QCOMPARE(*got, "|" + Joined(Values(s)));
        const QString target = written == "program" ? places.programFile : places.config;
        // Read again from the expected path itself, since the load above chose its own path and
        // would not show where the file went.
        QCOMPARE(Joined(Values(ReadProgramSettings(target, ProgramSettings{}))), Joined(Values(s)));
        // Only one of the two places may be touched: either the program folder has the entries it
        // had, or no configuration folder was made.
        if (written == "config")
            QCOMPARE(places.programEntries(), before);
        else
            QVERIFY(!QFileInfo::exists(QFileInfo(places.config).absolutePath()));
    }

    // One message in the language of the moment, each path tried on its line with its reason;
    // every file that was there stays as it was.
    void failedSaveNamesEveryPathTried_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("config");  // free, blocked (a file in its place), read-only
        QTest::addColumn<bool>("fileSizeLimit");
        QTest::addColumn<int>("language");
        QTest::addColumn<QList<int>>("messages");  // the header, then the program's, the config's
#ifdef Q_OS_UNIX
        // One message and no header: when the program folder takes files but the write fails, the
        // configuration folder is not tried, though nothing blocks it.
        QTest::newRow("program folder full, French")
            << "open"
            << "free" << true << 0 << QList<int>{msg::SaveDiskFull};
        QTest::newRow("locked, configuration folder blocked, English")
            << "locked"
            << "blocked" << false << 1
            << QList<int>{msg::SettingsNotSaved, msg::SaveNoPermission, msg::SaveFolderMissing};
        QTest::newRow("locked, configuration folder read-only, French")
            << "locked"
            << "read-only" << false << 0
            << QList<int>{msg::SettingsNotSaved, msg::SaveNoPermission, msg::SaveNoPermission};
#endif
        // The one row that needs no restricted child, so it runs on Windows too.
        QTest::newRow("not a folder, configuration folder blocked, French")
            << "file"
            << "blocked" << false << 0
            << QList<int>{msg::SettingsNotSaved, msg::SaveFolderMissing, msg::SaveFolderMissing};
    }
    void failedSaveNamesEveryPathTried()
    {
        QFETCH(QString, program);
        QFETCH(QString, config);
        QFETCH(bool, fileSizeLimit);
        QFETCH(int, language);
        QFETCH(QList<int>, messages);
        TestHome home;
        // Not const, because the limit may be replaced below.
        Places places(program);
        const QByteArray old = "[parametres]\r\nLangue=1\r\n";
        if (program != "file") QVERIFY(WriteBytes(places.programFile, old));
        const QString configFolder = QFileInfo(places.config).absolutePath();
        if (config == "blocked") {
            // Makes only the parent, then puts a plain file where the configuration folder should
            // be, so that the folder can be neither opened nor created.
            QVERIFY(QDir().mkpath(QFileInfo(configFolder).absolutePath()));
            QVERIFY(WriteBytes(configFolder, "not a folder"));
        } else if (config == "read-only") {
            // The old file goes in before the folder's write right is taken away, in the same
            // order as for the program folder.
            QVERIFY(QDir().mkpath(configFolder));
            QVERIFY(WriteBytes(places.config, old));
            QVERIFY(QFile::setPermissions(configFolder, QFile::ReadOwner | QFile::ExeOwner |
                                                            QFile::ReadOther | QFile::ExeOther));
        }
        const QStringList before = places.programEntries();
        places.lock();
#ifdef Q_OS_UNIX
        // The "open" kind has no limit of its own; this one makes the write itself fail although
        // the folder accepts files.
        if (fileSizeLimit) places.limit = ChildLimit::FileSize;
#else
        QVERIFY(!fileSizeLimit);
#endif
        const ProgramSettings s{0, true, 5, 6, false, 0, 1, 2, 3, 4};
        const std::optional<QString> got =
            places.run([&] { return SaveProgramSettings(places.folder, s, language); });
        QVERIFY(got);
        const QStringList paths = {QDir::toNativeSeparators(places.programFile),
                                   QDir::toNativeSeparators(places.config)};
        // Path lines follow the header in the order tried: the program's, then the config's.
        QStringList expected;
        // Moves on only for messages that name a path. With the header first, the second message
        // takes paths[0], the program's, and the third paths[1], the configuration's.
        qsizetype path = 0;
        for (int number : messages)
            expected << (number == msg::SettingsNotSaved
                             ? Message(number, language)
                             : Message(number, language).arg(paths[path++]));
        // Splitting at line ends also fixes the number of lines: an extra path or a trailing line
        // end would make the lists differ.
        QCOMPARE(got->split('\n'), expected);
        QCOMPARE(places.programEntries(), before);
        if (program != "file") {
            QFile f(places.programFile);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), old);
        }
        if (config == "read-only") {
            QFile f(places.config);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), old);
        }
        // A full disk in the program folder must not leave an empty configuration folder behind.
        if (config == "free" && program == "open") QVERIFY(!QFileInfo::exists(configFolder));
    }
#endif
};

// Gives the tests a core application object without a window system; nothing here draws.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
