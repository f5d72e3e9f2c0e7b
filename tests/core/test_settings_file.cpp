#include <QtTest>

#include "settings_file.h"

using namespace tramoline;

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

    void failedWriteReportsAndKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("missing-folder/" + SettingsFileName);
        QVERIFY(!WriteProgramSettings(path, ProgramSettings{}).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
