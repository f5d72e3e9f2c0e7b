#include "app_fixture.h"

using namespace tramoline;
using namespace tramoline::test;

class TestWorkflow : public QObject {
    Q_OBJECT
private slots:
    void startScreenShowsOnlyTheAcquisitionButton()
    {
        AppFixture f;
        QVERIFY(f.visible("LbSpChargerObjetPte"));
        for (const char* name : {"ImgDessin", "RdgChoixEcran", "LbSpCreation", "PnMessages",
                                 "PnRefaire", "PnlOKtout", "GbxParaSurQuoi", "LbSpNvlObjet"})
            QVERIFY2(!f.visible(name), name);
        QCOMPARE(f.form->windowTitle(), QString::fromUtf8(" Courbe de Bézier pour objet PTE"));
    }
};

QTEST_MAIN(TestWorkflow)
#include "test_workflow.moc"
