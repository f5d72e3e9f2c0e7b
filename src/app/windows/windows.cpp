#include "windows/windows.h"

#include "widgets/widgets.h"
#include "working_state.h"

#include <QFrame>
#include <QListWidget>
#include <QVBoxLayout>

#include <utility>

namespace tramoline {

namespace {
// The viewer lists the stores in this order.
const QStringList kViewerOrder = {"LbxCollecter",       "LbxColTemps",       "LbxColParametres",
                                  "LbxObjetOrgCaillou", "LbxParametres",     "LbxListeKPpartielle",
                                  "LbxListeKP",         "LbxAcquiClipboard", "LbxTempsKP",
                                  "LbxFichier",         "LbxPoucet",         "LbxKPinverse",
                                  "LbxCaillou"};
}  // namespace

TFparametres::TFparametres(Stores& stores, QWidget* parent)
    : QWidget(parent, Qt::Window), stores_(stores)
{
    setObjectName("Fparametres");
    setWindowTitle(QStringLiteral("Paramètres"));
    resize(1325, 912);
    PnlLbxSauve = MakePanel(this, "PnlLbxSauve", QRect(808, 0, 501, 872));
    auto* layout = new QVBoxLayout(PnlLbxSauve);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const QString& name : kViewerOrder) {
        auto* l = new QListWidget(PnlLbxSauve);
        l->setObjectName(name);
        l->setUniformItemSizes(true);
        l->hide();
        layout->addWidget(l);
        lists_.insert(name, l);
    }
    RdgVoir = new RadioGroup("RdgVoir", QString(), kViewerOrder, 1, this);
    RdgVoir->hide();
    connect(RdgVoir, &RadioGroup::clicked, this, [this] {
        const QString name = RdgVoir->itemText(RdgVoir->itemIndex());
        for (auto it = lists_.begin(); it != lists_.end(); ++it)
            it.value()->setVisible(it.key() == name);
        refreshStore(name);
    });
    PnlLbxSauve->hide();
}

void TFparametres::refreshStore(const QString& name)
{
    QListWidget* l = lists_.value(name);
    const QStringList* lines = stores_.byName(name);
    // Only the selected list is shown; the others are reloaded when they are chosen, so that a
    // replay does not refill thousands of lines on every operation.
    if (!l || !lines || l->isHidden()) return;
    if (batchDepth_ > 0) {
        if (!pending_.contains(name)) pending_ << name;
        return;
    }
    l->setUpdatesEnabled(false);
    l->clear();
    l->addItems(*lines);
    l->setUpdatesEnabled(true);
}

void TFparametres::endRefreshBatch()
{
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    const QStringList names = std::exchange(pending_, {});
    for (const QString& name : names) refreshStore(name);
}

void TFparametres::selectStore(const QString& name)
{
    RdgVoir->setItemIndex(int(kViewerOrder.indexOf(name)));
}

}  // namespace tramoline
