#include "app_fixture.h"
#include "example_object.h"

#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QRegularExpression>

using namespace tramoline;
using namespace tramoline::test;

class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void startScreenPlaces()
    {
        AppFixture f;
        TForm1* w = f.form.get();
        QCOMPARE(w->RdgChoixEcran->y() - w->PnMessages->y(), 40);
        QCOMPARE(w->LbSpCreation->y() - w->RdgChoixEcran->y(), 70);
        QCOMPARE(w->LblTravauxEnCours->y() -
                     (w->LbSpChargerObjetPte->y() + w->LbSpChargerObjetPte->height()),
                 80);
        QCOMPARE(w->LblTravauxEnCours->x(), w->LbSpChargerObjetPte->x());
        f.acquire(ExampleObject());
        QCOMPARE(f.state.CurrentStep, 1);
        // The format choice stands clear of the message line above it.
        QVERIFY(!w->PnMessages->geometry().intersects(w->RdgChoixEcran->geometry()));
    }
};

QTEST_MAIN(TestLayout)
#include "test_layout.moc"
