#include "app_fixture.h"
#include "captions.h"
#include "example_object.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>

using namespace tramoline;
using namespace tramoline::test;

namespace {

// The caption target of the main window itself (not of another window), or null.
QObject* mainWindowTarget(TForm1* form, const QString& name)
{
    if (form->objectName() == name) return form;
    QObject* t = form->findChild<QObject*>(name);
    if (auto* w = qobject_cast<QWidget*>(t); w && !qobject_cast<QMenu*>(w) && w->window() != form)
        return nullptr;
    return t;
}

bool TextFits(const QLabel* l)
{
    const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(),
                                                  -l->margin());
    const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    return room.contains(QFontMetrics(l->font()).boundingRect(room, flags, l->text()));
}

const QByteArray kEnglish("[parametres]\r\nLangue=1\r\n");

void addDirections()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("language");
    QTest::newRow("French to English") << QByteArray() << 1;
    QTest::newRow("English to French") << kEnglish << 0;
}

void switchTo(AppFixture& f, int language)
{
    (language == 1 ? f.form->English : f.form->French)->trigger();
    QCOMPARE(f.state.Language, language);
}

}  // namespace

class TestTexts : public QObject {
    Q_OBJECT
private slots:
    void captionsFitTheirControls_data() { addDirections(); }

    // At the smallest window, every caption shows whole in its control.
    void captionsFitTheirControls()
    {
        QFETCH(QByteArray, settings);
        QFETCH(int, language);
        AppFixture f(QSize(1280, 870), settings);
        switchTo(f, language);
        for (const CaptionEntry& e : AllCaptions()) {
            QObject* t = mainWindowTarget(f.form.get(), e.target);
            const QString what = e.target + " " + QString::number(e.item);
            if (auto* l = qobject_cast<QLabel*>(t))
                QVERIFY2(TextFits(l), qPrintable(what + ": \"" + l->text() + "\""));
            QAbstractButton* b = qobject_cast<QCheckBox*>(t);
            if (auto* rg = qobject_cast<RadioGroup*>(t); rg && e.item >= 0) {
                rg->layout()->activate();  // hidden groups are laid out too
                b = rg->button(e.item);
            }
            if (b)
                QVERIFY2(b->sizeHint().width() <= b->width(),
                         qPrintable(what + QString(": %1 < %2").arg(b->width()).arg(
                                               b->sizeHint().width())));
        }
        // The information line at the narrowest work area (4/3).
        f.acquire(ExampleObject());
        f.form->RdgChoixEcran->setItemIndex(3);
        f.click("LbSpCreation");
        for (int n = 1; n <= 8; ++n) {
            f.form->setInfoMessage(n);
            QVERIFY2(TextFits(f.form->LbInfos), qPrintable(f.form->LbInfos->text()));
        }
    }

    void qtDialogsSpeakTheLanguage()
    {
        AppFixture f;
        auto yesNoCancel = [] {
            QMessageBox box(QMessageBox::Question, QString(), QString(),
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            return QStringList{box.button(QMessageBox::Yes)->text(),
                               box.button(QMessageBox::No)->text(),
                               box.button(QMessageBox::Cancel)->text()};
        };
        const QStringList english{"&Yes", "&No", "Cancel"};
        const QStringList french{"&Oui", "&Non", "Annuler"};
        QCOMPARE(yesNoCancel(), french);
        switchTo(f, 1);
        QCOMPARE(yesNoCancel(), english);
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
        switchTo(f, 0);
        QCOMPARE(yesNoCancel(), french);
        QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != "Look in:");
    }
};

QTEST_MAIN(TestTexts)
#include "test_texts.moc"
