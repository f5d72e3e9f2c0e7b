#pragma once
// The windows besides the main one. Each exists for the whole run.

#include <QHash>
#include <QWidget>

#include "dock_state.h"
#include "windows/about_window.h"
#include "windows/extras_window.h"
#include "windows/help_window.h"
#include "windows/photo_window.h"

class QListView;
class QFrame;

namespace tramoline {

class RadioGroup;
class StoreModel;
struct Stores;
struct WorkingState;

// The second window `Fparametres`: the store lists' viewer (`PnlLbxSauve`) and the hosts that
// take the eight groups of controls when they leave the main window.
class TFparametres : public QWidget {
    Q_OBJECT
public:
    TFparametres(WorkingState& state, Stores& stores, QWidget* parent = nullptr);
    QFrame* PnlLbxSauve;
    RadioGroup* RdgVoir;
    // The hosts, named as the main window's with "Dest".
    QFrame* PnlDockParasDest;
    QFrame* PnlDockTemps;    // inside PnlDockParasDest: the time and parameter panels
    QFrame* PnlDockLePoint;  // inside PnlDockParasDest: the key point chooser
    QFrame* PnlDockDestEtapes;
    QFrame* PnlDockFondDest;
    QFrame* PnlDockOKtoutDest;
    QFrame* PnlDockAffichageDest;
    QFrame* PnlDockPointsSurCourbeDest;
    QFrame* PnlDockAideDest;
    QFrame* PnlDockDestExtras;
    // One list box per store list, by name, made when first asked for; only the selected one
    // is visible. Each shows its store through a model that reads the lines where they are.
    QListView* list(const QString& name);
    StoreModel* model(const QString& name) const { return models_.value(name); }
    // Shows the store `name` again whole, when it is the one shown; the others are shown again
    // when they are chosen, so that a replay does not reload thousands of lines per operation.
    void refreshStore(const QString& name);
    // Only the lines first..last of `name` changed, or lines were added at its end.
    void refreshLines(const QString& name, int first, int last);
    void refreshAppended(const QString& name);
    void selectStore(const QString& name);

signals:
    // The view of the store `name` was just made.
    void listMade(const QString& name, QListView* view);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Where the window is now, remembered for its next showing; it is no longer active.
    void leave();

    WorkingState& state_;
    Stores& stores_;
    QHash<QString, QListView*> lists_;
    QHash<QString, StoreModel*> models_;
};

// Where "Seconde fenêtre au milieu de l'écran" puts the second window: centred on the first
// screen's width, at a sixth of its height (the design place without a screen).
WindowPlace SecondWindowCentre();

}  // namespace tramoline
