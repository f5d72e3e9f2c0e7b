// Where the main window's panels stand: the start screen, step 1, and around the work area.

#include "windows/main_window.h"

#include "steps/curve_editor.h"
#include "widgets/panel_docking.h"
#include "widgets/point_chooser.h"
#include "widgets/widgets.h"
#include "widgets/work_area.h"
#include "work_area_size.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

namespace tramoline {

void TForm1::fitDisplayPanel(bool whole)
{
    // Beside the time and parameter panels the display group shows its first check box only:
    // its host ends there, which leaves the right column free below it for the info group.
    int height = PnlDockAffichageOrg->property("wholeHeight").toInt();
    if (!height) {
        height = PnlDockAffichageOrg->height();
        PnlDockAffichageOrg->setProperty("wholeHeight", height);
    }
    if (!whole) height = editor->firstDisplayRowBottom() + 1 + 4;
    PnlDockAffichageOrg->resize(PnlDockAffichageOrg->width(), height);
    GbxAffichage->resize(GbxAffichage->width(), height);
}

void TForm1::placeStartControls()
{
    const QSize c = clientSize();
    PnMessages->setGeometry(c.width() / 2 - PnMessages->width() / 2, c.height() / 6,
                            PnMessages->width(), PnMessages->height());
    RdgChoixEcran->move(c.width() / 2 - RdgChoixEcran->width() / 2, PnMessages->y() + 40);
    LbSpCreation->move(c.width() / 2 - LbSpCreation->width() / 2, RdgChoixEcran->y() + 70);
    LbSpChargerCourbe->move(LbSpCreation->x(), LbSpCreation->y() + 3 * LbSpCreation->height());
    messagesGeometry_ = PnMessages->geometry();
}

void TForm1::FormActivate()
{
    const QSize c = clientSize();
    LbSpChargerObjetPte->move(c.width() / 2 - LbSpChargerObjetPte->width() / 2, c.height() / 3);
    LblTravauxEnCours->move(LbSpChargerObjetPte->x(),
                            LbSpChargerObjetPte->y() + LbSpChargerObjetPte->height() + 80);
}

void TForm1::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!activated_) {
        activated_ = true;
        placeStartControls();
        FormActivate();
        if (docking_ && !ctx_.state.WorkOnMainWindowOnly) {
            // The groups were in the second window when the program last closed: they go
            // there again once the main window shows.
            ctx_.state.WorkOnMainWindowOnly = 1;
            ParametresClick();
        }
    }
}

void TForm1::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // The start screen follows the window (un-maximizing, for one); from step 2 on the work
    // area keeps the size it was built with.
    if (!activated_ || ctx_.state.CurrentStep > 1) return;
    placeStartControls();
    FormActivate();
    if (ctx_.state.CurrentStep == 1) placeStep1Controls();
}

void TForm1::placeFormatStep()
{
    placeStep1Controls();
    SetTextColour(LbInfos, QColor(0x00, 0xA8, 0x00));
}

void TForm1::placeMessagesUnderWorkArea()
{
    PnMessages->setGeometry(0, ctx_.state.WorkAreaHeight, ctx_.state.WorkAreaWidth, 30);
}

void TForm1::placeInfoLine()
{
    LbInfos->setGeometry(8, (PnMessages->height() - LbInfos->height()) / 2,
                         PnMessages->width() - 16, LbInfos->height());
}

void TForm1::placeStep1Controls()
{
    PnMessages->setGeometry(messagesGeometry_);
    placeInfoLine();
    PnlDockAideOrg->move(
        LbSpCreation->x() + LbSpCreation->width() / 2 - PnlDockAideOrg->width() / 2,
        LbSpCreation->y() + LbSpCreation->height() + 20);
}

void TForm1::buildWorkArea()
{
    WorkingState& s = ctx_.state;
    s.ScreenRatio = ScreenFormatAt(s.ScreenFormatIndex).ratio;
    const QSize c = clientSize();
    const QSize size =
        ComputeWorkAreaSize(c.width(), c.height(), s.ScreenRatio, s.WorkOnMainWindowOnly != 0);
    const int w = size.width();
    const int h = size.height();
    s.WorkAreaWidth = w;
    s.WorkAreaHeight = h;
    s.WorkAreaCentreX = w / 2;
    s.WorkAreaCentreY = h / 2;
    ImgDessin->setGeometry(0, 0, w, h);
    editor->PrepareBackgrounds();
    s.RefWidth = w;
    s.RefHeight = h;
    s.RefCentreX = w / 2;
    s.RefCentreY = h / 2;

    PnMessages->setGeometry(0, h, w, 30);
    PnlDockParasOrg->move(0, h + PnMessages->height());
    PnlDockOrgEtapes->move(w, 0);
    PnlDockFondOrg->move(w, PnlDockOrgEtapes->height() + 2);
    PnlDockAffichageOrg->move(w, PnlDockFondOrg->geometry().bottom() + 1 + 2);
    PnlDockOKtoutOrg->move(w, PnlDockAffichageOrg->geometry().bottom() + 1 + 2);
    // Beside the help button's step-4 place and the tangent check box under it, level with the
    // panels, so that it fits within the height that the panels get below the work area. A
    // narrower window has no room there: the group goes in the right column, under the display
    // panel's first check box, the only part of it that step 5 shows (fitDisplayPanel).
    const int besideHelp = PnlDockParasOrg->width() + ChBxTangenteAuPoint->width() + 2;
    if (besideHelp + GbxInfoParaPoint->width() <= c.width())
        GbxInfoParaPoint->move(besideHelp, PnlDockParasOrg->y());
    else
        GbxInfoParaPoint->move(w, PnlDockAffichageOrg->y() + 32);
    PnlDockPointsSurCourbeOrg->move(w - PnlDockPointsSurCourbeOrg->width(),
                                    PnMessages->geometry().bottom() + 1 + 1);
    placeHelpPanel(HelpPlace::Curve);
    const int tw = LbSpTransfertSeul->width();
    const int tx = tw > w ? 0 : (w - tw) / 2;
    // Below the work area, the buttons leave room for the duration line above them, so that it
    // does not cover the message line.
    const int belowArea = PnlDockParasOrg->y() + 10 + LblTempsMiniVueFinal->height() + 10;
    LbSpTransfertSeul->move(tx, s.WorkOnMainWindowOnly ? belowArea : (h / 3) * 2);
    LbSpNvlObjet->move(tx, LbSpTransfertSeul->geometry().bottom() + 1);
    LblTempsMiniVueFinal->move(LbSpTransfertSeul->x() + (tw - LblTempsMiniVueFinal->width()) / 2,
                               LbSpTransfertSeul->y() - 10 - LblTempsMiniVueFinal->height());
    placePreview();
}

void TForm1::placeHelpPanel(HelpPlace place)
{
    const WorkingState& s = ctx_.state;
    if (place == HelpPlace::Curve) {
        PnlDockAideOrg->move(PnlDockPointsSurCourbeOrg->x() - PnlAide->width(),
                             PnlDockPointsSurCourbeOrg->y());
    } else if (place == HelpPlace::Panels) {
        // Below the whole message line, not just its text, so that the button does not cover it.
        PnlDockAideOrg->move(PnlDockParasOrg->width(), PnMessages->height() + s.WorkAreaHeight);
    } else {
        // The extras button comes right of the help button; both end at the work area's right
        // edge, so that neither covers the action panel beside it.
        PnlDockAideOrg->move(s.WorkAreaWidth - PnlDockAideOrg->width() - PnlDockOrgExtras->width(),
                             PnMessages->height() + s.WorkAreaHeight);
    }
    if (place != HelpPlace::Output) {
        hideHosts(PnlDockOrgExtras);
        if (place == HelpPlace::Panels) placeTangentDisplay();
        return;
    }
    PnlDockOrgExtras->move(PnlDockAideOrg->x() + PnlDockAideOrg->width(), PnlDockAideOrg->y());
    placeTangentDisplay();
    designatedHost(PnlDockOrgExtras)->show();
}

void TForm1::placeTangentDisplay()
{
    // Under the help button, in steps 4 to 6 alike.
    const int left = PnlDockAideOrg->x();
    const int top = PnlDockAideOrg->geometry().bottom() + 1 + 4;
    ChBxTangenteAuPoint->move(left, top);
    LblAngletangente->move(left, top + ChBxTangenteAuPoint->height());
}

QSize TForm1::clientSize() const
{
    if (clientOverride_.isValid()) return clientOverride_;
    return Client->size();
}

void TForm1::showParasPanel(bool on)
{
    designatedHost(PnlDockParasOrg)->setVisible(on);
    fitDisplayPanel(!on);
}

}  // namespace tramoline
