/*
 * Closes the main window through RunInChild under ChildLimit::FileSize, with one queued answer for
 * the quit question. The run hands back the dialog texts as one string. Outside it, the test
 * compares these with the question and the disk-full message, then checks that the settings file
 * still holds its starting bytes.
 */
#include "../core/child_process_fixture.h"
#include "app_fixture.h"
#include "messages.h"

using namespace tramoline;
using namespace tramoline::test;

// Closing the program writes the settings file; a write that fails keeps the old file and says
// why in the language of the moment.
class TestSettingsSave : public QObject {
    Q_OBJECT
private slots:
#ifdef Q_OS_UNIX
    void failedWriteAtCloseKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("French") << 0;
        QTest::newRow("English") << 1;
    }
    void failedWriteAtCloseKeepsTheOldFile()
    {
        QFETCH(int, language);
        const QByteArray old = "[parametres]\r\nLangue=1\r\n";
        AppFixture f(QSize(1550, 990), old);
        // Set after the file was read: in the French row the file says Langue=1, so a message in
        // the stored language would fail.
        f.state.Language = language;
        f.dialogs.answers = {true};
        const std::optional<QString> shown = RunInChild(ChildLimit::FileSize, [&] {
            f.form->close();
            return f.dialogs.texts().join('\n');
        });
        QVERIFY(shown);
        const QString path =
            QDir::toNativeSeparators(QFileInfo(f.form->settingsPath()).absoluteFilePath());
        QCOMPARE(shown->split('\n'), (QStringList{Message(msg::QuitQuestion, language),
                                                  Message(msg::SaveDiskFull, language).arg(path)}));
        QFile ini(f.form->settingsPath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QCOMPARE(ini.readAll(), old);
    }
#endif
};

QTEST_MAIN(TestSettingsSave)
#include "test_settings_save.moc"
