#include "windows/windows.h"

#include "widgets/store_model.h"
#include "widgets/widgets.h"
#include "working_state.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QListView>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace tramoline {

namespace {
// The viewer lists the stores in this order.
const QStringList kViewerOrder = {"LbxCollecter",       "LbxColTemps",       "LbxColParametres",
                                  "LbxObjetOrgCaillou", "LbxParametres",     "LbxListeKPpartielle",
                                  "LbxListeKP",         "LbxAcquiClipboard", "LbxTempsKP",
                                  "LbxFichier",         "LbxPoucet",         "LbxKPinverse",
                                  "LbxCaillou"};
}  // namespace

WindowPlace SecondWindowCentre()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) return {SecondWindowDesignLeft, SecondWindowDesignTop};
    const QRect g = screens.first()->geometry();
    return CentredSecondWindow(g.left(), g.width(), g.height(), SecondWindowWidth);
}

TFparametres::TFparametres(WorkingState& state, Stores& stores, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      state_(state),
      stores_(stores)
{
    setObjectName("Fparametres");
    setWindowTitle(QStringLiteral("Paramètres"));
    resize(SecondWindowWidth, SecondWindowHeight);
    PnlDockParasDest = MakePanel(this, "PnlDockParasDest", QRect(-8, 0, 625, 410));
    PnlDockTemps = MakePanel(PnlDockParasDest, "PnlDockTemps", QRect(12, 0, 611, 200));
    PnlDockLePoint = MakePanel(PnlDockParasDest, "PnlDockLePoint", QRect(47, 201, 525, 207));
    PnlDockDestEtapes = MakePanel(this, "PnlDockDestEtapes", QRect(0, 410, 225, 160));
    PnlDockFondDest = MakePanel(this, "PnlDockFondDest", QRect(225, 409, 223, 190));
    PnlDockOKtoutDest = MakePanel(this, "PnlDockOKtoutDest", QRect(0, 572, 225, 207));
    PnlDockAffichageDest = MakePanel(this, "PnlDockAffichageDest", QRect(448, 450, 221, 328));
    PnlDockPointsSurCourbeDest =
        MakePanel(this, "PnlDockPointsSurCourbeDest", QRect(224, 599, 223, 179));
    PnlDockAideDest = MakePanel(this, "PnlDockAideDest", QRect(446, 409, 111, 42));
    PnlDockDestExtras = MakePanel(this, "PnlDockDestExtras", QRect(558, 409, 111, 42));
    for (QFrame* host :
         {PnlDockParasDest, PnlDockDestEtapes, PnlDockFondDest, PnlDockOKtoutDest,
          PnlDockAffichageDest, PnlDockPointsSurCourbeDest, PnlDockAideDest, PnlDockDestExtras})
        host->hide();
    PnlLbxSauve = MakePanel(this, "PnlLbxSauve", QRect(808, 0, 501, 872));
    auto* layout = new QVBoxLayout(PnlLbxSauve);
    layout->setContentsMargins(0, 0, 0, 0);
    // The views are made when first asked for: most sessions look at one or two of them.
    for (const QString& name : kViewerOrder)
        models_.insert(name, new StoreModel(*stores_.byName(name), this));
    RdgVoir = new RadioGroup("RdgVoir", QString(), kViewerOrder, 1, this);
    RdgVoir->hide();
    connect(RdgVoir, &RadioGroup::clicked, this, [this] {
        const QString name = RdgVoir->itemText(RdgVoir->itemIndex());
        const bool made = lists_.contains(name);
        list(name);  // a view made now starts from its store's lines
        for (auto it = lists_.begin(); it != lists_.end(); ++it)
            it.value()->setVisible(it.key() == name);
        if (made) refreshStore(name);
    });
    PnlLbxSauve->hide();
}

void TFparametres::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A place kept from other screens, or written into the settings by hand, may lie off every
    // screen there is now: the window then comes to the middle of the first one, where
    // "Seconde fenêtre au milieu de l'écran" puts it. A place on any screen is kept as it is.
    const QRect grip(state_.Dock.SecondWindowLeft, state_.Dock.SecondWindowTop, 120, 40);
    const QList<QScreen*> screens = QGuiApplication::screens();
    const bool onAScreen = std::any_of(screens.begin(), screens.end(), [&](const QScreen* s) {
        return s->availableGeometry().intersects(grip);
    });
    if (!onAScreen && !screens.isEmpty()) {
        const WindowPlace centre = SecondWindowCentre();
        state_.Dock.SecondWindowLeft = centre.left;
        state_.Dock.SecondWindowTop = centre.top;
    }
    move(state_.Dock.SecondWindowLeft, state_.Dock.SecondWindowTop);
    state_.Dock.SecondWindowActive = 1;
    PnlDockParasDest->setVisible(state_.CurrentStep == 4 || state_.CurrentStep == 5);
}

void TFparametres::leave()
{
    state_.Dock.SecondWindowLeft = x();
    state_.Dock.SecondWindowTop = y();
    state_.Dock.SecondWindowActive = 0;
}

void TFparametres::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    // A minimised window is hidden too, but stays where it was.
    if (!e->spontaneous()) leave();
}

void TFparametres::closeEvent(QCloseEvent* e)
{
    // Closing only hides the window; the program goes on.
    leave();
    QWidget::closeEvent(e);
}

void TFparametres::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) leave();
}

void TFparametres::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The stores panel keeps its distance to the right and bottom edges.
    PnlLbxSauve->setGeometry(width() - (SecondWindowWidth - 808), 0, 501,
                             height() - (SecondWindowHeight - 872));
}

QListView* TFparametres::list(const QString& name)
{
    if (QListView* made = lists_.value(name)) return made;
    StoreModel* model = models_.value(name);
    if (!model) return nullptr;
    auto* l = new QListView(PnlLbxSauve);
    l->setObjectName(name);
    l->setUniformItemSizes(true);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The model kept no count while no view showed it.
    model->reload();
    l->setModel(model);
    l->hide();
    PnlLbxSauve->layout()->addWidget(l);
    lists_.insert(name, l);
    emit listMade(name, l);
    return l;
}

void TFparametres::refreshStore(const QString& name)
{
    const QListView* l = lists_.value(name);
    if (l && !l->isHidden()) models_.value(name)->reload();
}

void TFparametres::refreshLines(const QString& name, int first, int last)
{
    const QListView* l = lists_.value(name);
    if (l && !l->isHidden()) models_.value(name)->linesChanged(first, last);
}

void TFparametres::refreshAppended(const QString& name)
{
    const QListView* l = lists_.value(name);
    if (l && !l->isHidden()) models_.value(name)->linesAppended();
}

void TFparametres::selectStore(const QString& name)
{
    RdgVoir->setItemIndex(int(kViewerOrder.indexOf(name)));
}

}  // namespace tramoline
