#include <QtTest>

#include "child_process_fixture.h"
#include "messages.h"
#include "settings_file.h"

using namespace tramoline;
#ifdef Q_OS_UNIX
using namespace tramoline::test;
#endif

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void missingFileIsFrench()
    {
        QTemporaryDir dir;
        ProgramSettings defaults;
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
        QTest::newRow("not a number")
            << QByteArray("[parametres]\nLangue=x\n[positionF2]\nPosLeft=3z\n") << 0 << 216;
        QTest::newRow("position") << QByteArray("[positionF2]\nPosLeft=-40\n") << 0 << -40;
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
        s.workOnMainWindowOnly = false;
        QCOMPARE(WriteProgramSettings(path, s), QString());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(f.readAll());
        const QStringList keys = {"Langue", "PnlVarSurF1", "PosLeft",  "PosTop",     "TravauxSurF1",
                                  "Wst",    "PosF1Left",   "PosF1Top", "PosF1Width", "PosF1Height"};
        qsizetype at = 0;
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
        s.secondWindowLeft = 1234;
        auto work = [&] { return WriteProgramSettings(path, s, language); };
        const std::optional<QString> text =
            limit < 0 ? std::optional<QString>(work()) : RunInChild(ChildLimit(limit), work);
        QFile::setPermissions(dir.filePath(folder),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(text);
        const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        QCOMPARE(*text, Message(message, language).arg(shown));
        QVERIFY(text->contains(shown));
        if (folder == "missing") {
            QVERIFY(!QFileInfo::exists(dir.filePath(folder)));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), old);
            QCOMPARE(QDir(dir.filePath(folder)).entryList(QDir::Files | QDir::Hidden),
                     QStringList{SettingsFileName});
        }
    }
#endif
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
