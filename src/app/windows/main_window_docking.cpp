// The main window's side of the second window: the settings read at start, the moves of the
// eight groups, the menu "Options" and Ctrl+W.

#include "windows/main_window.h"

#include "settings_location.h"
#include "steps/curve_editor.h"
#include "widgets/panel_docking.h"
#include "widgets/point_chooser.h"
#include "windows/windows.h"
#include "workflow/step_workflow.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QScreen>

namespace tramoline {

// Pairs each movable group with its host in either window, then switches all the groups between
// the two. buildDocking needs the panels from buildControls and an existing second window, and it
// also loads the saved settings. WorkOnMainWindowOnly records which window the groups work in:
// ParametresClick changes it, and the menu, the preview and the second window's key follow it. An
// event filter on the whole application serves the keys of both windows.
void TForm1::buildDocking()
{
    TFparametres* f = Fparametres;
    using G = PanelGroup;
    // The parameters group has a structure of its own because it has two parts and several hosts;
    // the other seven fill the array, hence PanelGroupCount - 1.
    docking_ = std::make_unique<PanelDocking>(
        ctx_.state.Dock,
        PanelDocking::ParametersGroup{GbxParaSurQuoi, PnlLePoint, PnlDockParasOrg,
                                      PnlPourDockGbxPara, PnlPourDockLePoint, f->PnlDockParasDest,
                                      f->PnlDockTemps, f->PnlDockLePoint},
        std::array<PanelDocking::Group, PanelGroupCount - 1>{{
            {G::Steps, PnRefaire, PnlDockOrgEtapes, f->PnlDockDestEtapes},
            {G::Background, PnlFondEtCourbe, PnlDockFondOrg, f->PnlDockFondDest},
            {G::Actions, PnlOKtout, PnlDockOKtoutOrg, f->PnlDockOKtoutDest},
            {G::Display, GbxAffichage, PnlDockAffichageOrg, f->PnlDockAffichageDest},
            {G::Parts, PnlPointsSurCourbe, PnlDockPointsSurCourbeOrg,
             f->PnlDockPointsSurCourbeDest},
            {G::Help, PnlAide, PnlDockAideOrg, f->PnlDockAideDest},
            {G::Extras, PnlExtras, PnlDockOrgExtras, f->PnlDockDestExtras},
        }});
    workflow->setHostResolver([this](QWidget* w) { return designatedHost(w); });

    // The second window's place: the middle of the first screen, unless the file keeps one.
    WorkingState& s = ctx_.state;
    const WindowPlace centre = SecondWindowCentre();
    ProgramSettings current;
    current.language = s.Language;
    current.secondWindowLeft = centre.left;
    current.secondWindowTop = centre.top;
    current.workOnMainWindowOnly = s.WorkOnMainWindowOnly;
    // The present values go in as defaults, so current has to be complete before this call.
    const ProgramSettings read = LoadProgramSettings(s.ProgramFolder, current);
    s.Dock.SecondWindowLeft = read.secondWindowLeft;
    s.Dock.SecondWindowTop = read.secondWindowTop;
    s.Language = std::uint8_t(read.language);
    // Sets only the flag: the groups still stand in the main window, and showEvent moves them at
    // the first show.
    s.WorkOnMainWindowOnly = read.workOnMainWindowOnly ? 1 : 0;
    VoirF2->setEnabled(!s.WorkOnMainWindowOnly);
    qApp->installEventFilter(this);
}

QWidget* TForm1::designatedHost(QWidget* mainHost) const
{
    return docking_ ? docking_->designated(mainHost) : mainHost;
}

// Hides the hosts in both windows, so the group disappears wherever it currently stands.
void TForm1::hideHosts(QWidget* mainHost)
{
    mainHost->hide();
    if (docking_)
        if (QWidget* second = docking_->hostsOf(mainHost)[1]) second->hide();
}

void TForm1::ParametresClick()
{
    WorkingState& s = ctx_.state;
    // The move comes first because ParasOnMainWindow, read next, then tells which way the groups
    // went: 0 means that they are now in the second window.
    docking_->moveAll(s.CurrentStep);
    if (!s.Dock.ParasOnMainWindow) {
        s.WorkOnMainWindowOnly = 0;
        Fparametres->show();
        s.Dock.SecondWindowActive = 1;
    } else {
        s.Dock.SecondWindowActive = 0;
        Fparametres->hide();
        s.WorkOnMainWindowOnly = 1;
    }
    VoirF2->setEnabled(!s.WorkOnMainWindowOnly);
    // Overrides the tick that Qt flipped on the click, and sets it when showEvent calls this
    // without one.
    Parametres->setChecked(!s.WorkOnMainWindowOnly);
    placePreview();
    if (history_) history_->workChanged();  // a pending wipe's screen has the groups elsewhere
}

void TForm1::VoirF2Click()
{
    Fparametres->setWindowState(Fparametres->windowState() & ~Qt::WindowMinimized &
                                ~Qt::WindowMaximized);
    toggleSecondWindow();
}

void TForm1::toggleSecondWindow()
{
    if (ctx_.state.Dock.SecondWindowActive) {
        Fparametres->hide();
        return;
    }
    Fparametres->show();
    Fparametres->raise();
    Fparametres->activateWindow();
}

void TForm1::F2MilieuEcran1Click()
{
    const WindowPlace centre = SecondWindowCentre();
    DockState& d = ctx_.state.Dock;
    d.SecondWindowLeft = centre.left;
    d.SecondWindowTop = centre.top;
    Fparametres->move(centre.left, centre.top);
    // Makes the next toggle show and raise the window instead of hiding it.
    d.SecondWindowActive = 0;
}

bool TForm1::eventFilter(QObject* watched, QEvent* e)
{
    // Runs before the tests below, which would drop the mouse releases and wheel turns it needs.
    followInputForUndo(e);
    // The widget test makes the cast below valid and skips the same key press on its way through
    // the QWindow.
    if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    if (window != this && window != Fparametres) return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    // Escape leaves the frame mode or stops a marking, as their buttons do.
    if (k->key() == Qt::Key_Escape && !(k->modifiers() & ~Qt::KeypadModifier))
        return editor->escape();
    if (!IsSecondWindowKey(k->key(), k->modifiers(), QGuiApplication::mouseButtons(),
                           k->nativeVirtualKey()))
        return false;
    if (!ctx_.state.WorkOnMainWindowOnly) toggleSecondWindow();
    // The key is consumed even when the groups are in the main window and nothing toggles.
    return true;
}

}  // namespace tramoline
