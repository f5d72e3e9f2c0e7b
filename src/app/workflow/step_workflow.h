#pragma once
// The step workflow: entering and leaving each step in both directions. It shows and hides the
// window's host panels and step buttons from one table, moves the step flags through core, and
// tells each step controller that its step was entered or left; the controllers show their own
// widgets.

#include <QObject>

#include <array>
#include <functional>

#include "workflow/app_context.h"
#include "workflow/program_link.h"
#include "workflow/step_link.h"

class QWidget;

namespace tramoline {

class CurveLink;
class CurveStepView;
class TimesLink;
class ParametersLink;
class PointChooser;
class RadioGroup;

// The window's widgets that the steps show and hide, by name.
enum class StepWidget {
    ImgDessin,
    PnMessages,
    RdgChoixEcran,
    LbSpChargerObjetPte,
    LbSpCreation,
    LbSpChargerCourbe,
    LbSpTransfertSeul,
    LbSpNvlObjet,
    LblTempsMiniVueFinal,
    PnlDockOrgEtapes,
    PnRefaire,
    PnlCoordSouris,
    LblCoordPourCent,
    PnlEditionPC,
    PnlDockFondOrg,
    PnlFondEtCourbe,
    PnlDockAffichageOrg,
    GbxAffichage,
    PnlDockOKtoutOrg,
    PnlOKtout,
    PnlRefairePoints,
    PnlStopMarquage,
    PnlCadre,
    PnlEffacerCadre,
    RdgCadreOuPoints,
    PnlOKcourbe,
    LblOKcourbe,
    PnlEnregistrerCourbe,
    PnlDockPointsSurCourbeOrg,
    PnlDockParasOrg,
    GbxInfoParaPoint,
    ChBxTangenteAuPoint,
    LblAngletangente,
    PnlDockAideOrg,
    PnlAide,
    PnlDockOrgExtras,
    PnlEdition,  // undo and redo of the curve edits
    Count
};

using StepWidgets = std::array<QWidget*, std::size_t(StepWidget::Count)>;

// The moments of the workflow that change what the window shows.
enum class StepMoment {
    Start,           // the start screen (step 0)
    Format,          // step 1 entered
    Marking,         // step 2 entered, from step 1 or back from step 3
    CurveConfirmed,  // "OK, courbe terminée": on to step 4
    TimesShown,      // the time panel shown (step 4 entered, forward or back)
    BackToEditing,   // back from step 4 to step 3
    Output,          // step 6 entered
    BackFromOutput,  // back from step 6 to step 5
};

// The controllers the workflow tells of the steps.
struct StepControllers {
    CurveLink* curve = nullptr;
    CurveStepView* editor = nullptr;
    TimesLink* times = nullptr;
    ParametersLink* parameters = nullptr;
    PointChooser* chooser = nullptr;
    RadioGroup* formatChoice = nullptr;  // RdgChoixEcran
};

class StepWorkflow : public QObject, public StepLink {
    Q_OBJECT
public:
    StepWorkflow(AppContext& ctx, ProgramLink& window, const StepWidgets& widgets,
                 const StepControllers& controllers);

    // Which host stands for a main-window host while its group may be in the second window.
    void setHostResolver(std::function<QWidget*(QWidget*)> resolve)
    {
        resolve_ = std::move(resolve);
    }

    // The start screen as the program opens.
    void showStart();
    void EnterStep1();
    void EnterStep2();
    void LbSpCreationClick();  // "Créer une nouvelle courbe"
    void LblOKcourbeClick();   // "OK, courbe terminée"
    void LblEtapeAvantClick();
    void LblEtapeApresClick();
    void LblRefaireToutClick();
    void LblRefairePointsClick();
    void objectAcquired();
    void createCurve(int formatIndex) override;
    void confirmCurve() override { LblOKcourbeClick(); }
    void enterOutputStep() override;
    void outputReady() override;
    void showFinalDuration(const QString& text) override;
    // TbMontrePoint moved (steps 4 and 5).
    void keyPointShown();
    // The time panel came up: the curve's tools go, the display and background stay.
    void timeStepShown() { apply(StepMoment::TimesShown); }

signals:
    // Step 1 entered: the second window's store saving goes.
    void formatStepEntered();
    // A new curve's work area was entered: the second window shows the key point store.
    void curveStarted();
    // Leaving step 6 backwards: the extras offered there go.
    void outputLeft();
    // "Tout recommencer": the extras are reset.
    void restarted();
    // "OK, courbe terminée" went through: the edits of the curve can no longer be undone.
    void curveConfirmed();
    // The chooser moved in steps 4 or 5: no block stays selected in the key point list.
    void keyPointListUnselected();

private:
    void apply(StepMoment moment);
    QWidget* w(StepWidget which) const
    {
        QWidget* widget = widgets_[std::size_t(which)];
        return resolve_ ? resolve_(widget) : widget;
    }

    AppContext& ctx_;
    ProgramLink& window_;
    StepWidgets widgets_;
    StepControllers c_;
    std::function<QWidget*(QWidget*)> resolve_;
};

}  // namespace tramoline
