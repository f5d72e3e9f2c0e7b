#pragma once
// Step 4: the times of the key points (GbxTemps, the options panel, the slow-down) and the
// step-4 meaning of the point chooser's buttons. What a click does to the times is a core
// operation (time_operations.h); the panel calls it and shows what it leaves.
//
// The panel is handed its host group (GbxParaSurQuoi, shared with step 5), the point chooser and
// the work area. What it needs of the window goes through ctx.program; the step-4 hosts of the
// window follow timeStepShown, the final-time label finalTimeTextChanged.
//
// Files: time_panel.cpp (the step, the range, "Enregistrer", "Annuler", "Terminé"),
// time_panel_tools.cpp (the options panel, its tools, the slow-down, the language),
// time_panel_build.cpp (the controls as a table).

#include <QColor>

#include <vector>

#include "widgets/control_table.h"
#include "workflow/controller.h"
#include "workflow/times_link.h"
#include "widgets/range_client.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace tramoline {

class ClickLabel;
class ColourMark;
class PointChooser;
class RadioGroup;
class TrackBar;
class WorkArea;
struct TimeSaveResult;

class TimePanel : public Controller, public RangeClient, public TimesLink {
    Q_OBJECT
public:
    explicit TimePanel(AppContext& ctx);
    // Creates GbxTemps and the time tools inside `host` (GbxParaSurQuoi); the chooser's buttons
    // and trackbar and the work area's range marks are the panel's to drive in step 4.
    void build(QGroupBox* host, PointChooser* chooser, WorkArea* area);
    void EnterTimeStep() override;
    // "Etape précédente" from step 4: drops the unsaved times, the range and a tool's lines.
    void LeaveTimeStep() override;
    // "Enregistrer" and "Annuler" in step 4, by TimeToolMode.
    void SaveTimes();
    void CancelTimes();
    // "Début", "Fin" and "Terminé" in step 4.
    void DebutClick();
    void FinClick();
    void FinishClick() override;
    // The first key point's time in its field (its handler runs).
    void showFirstTime(const QString& text) override;
    // LblTempsTotalVue's text.
    QString totalText() const override;
    // After operations applied to the state without the panel (a replay): shows it once.
    void showTimeState() override;
    QWidget* timeGroup() const;
    // LblTempsPointActuel for key point `index` (steps 4 and 5).
    void ShowPointTime(int index) override;
    // LblTempsTotalVue and, when a key point is shown, LblTempsPointActuel.
    void RefreshTotal() override;
    void ApplyLanguage();

    // Fills the chosen range from the start and end edits, and the absolute times.
    void RefreshRangeTimes();

    // The options panel and its tools.
    void OpenTimeOptions();      // LblChoixTemps
    void BackToPersonalTimes();  // LblTempsPerso
    void StartConstantTime();    // LblTempsConstant
    void StartConstantSpeed();   // LblVitConstante
    void StartProportional();    // LblChoixProportionnel
    void StartSlowDown();        // LblAllerAAuRalenti
    void ToolTrackbarChanged();  // TbrVitGros / TbrVitFin
    // The slow-down panel.
    void SlowDownChoiceClick();    // RdgChoixRalenti
    void SlowDownStrengthClick();  // RdgbxRalForce
    void SlowDownExtentChanged();  // TbEtendueRalenti
    void ApplySlowDownClick();     // LblAppliquer
    bool ApplySlowDownAtStart(int E, int S);
    bool ApplySlowDownAtEnd(int E, int S);

    QColor ShpTemoinColour() const;
    // ShpTemoin as it stands before any time setting is saved (new times).
    void ResetTemoin() override;

    // --- Widgets ---------------------------------------------------------------------------
    QGroupBox* GbxTemps = nullptr;
    QLabel* LblTemps1stKp = nullptr;
    QLineEdit* EdtTemps1st = nullptr;
    QFrame* PnlTempsDebFin = nullptr;
    QLabel* LbliAutresKP = nullptr;
    QLabel* LbliDebTemps = nullptr;
    QLabel* LbliFinTemps = nullptr;
    QLineEdit* EdtTempsDeb = nullptr;
    QLineEdit* EdtTempsFin = nullptr;
    QCheckBox* ChBxSpeedUp = nullptr;
    QLabel* LbliEnAbsolu = nullptr;
    QLabel* LbliDebAbsolu = nullptr;
    QLabel* LbliFinAbsolu = nullptr;
    QLabel* LbliDureeMiniVue = nullptr;
    QLabel* LblTempsTotalVue = nullptr;
    ColourMark* ShpTemoin = nullptr;
    QFrame* PnlChoixTemps = nullptr;
    ClickLabel* LblChoixTemps = nullptr;

    QFrame* PnlOptionsTemps = nullptr;
    QFrame* PnlVitConstante = nullptr;
    ClickLabel* LblVitConstante = nullptr;
    QFrame* PnlTempsConstant = nullptr;
    ClickLabel* LblTempsConstant = nullptr;
    QFrame* PnlRalenti = nullptr;
    ClickLabel* LblAllerAAuRalenti = nullptr;
    QFrame* PnlChoixProportionnel = nullptr;
    ClickLabel* LblChoixProportionnel = nullptr;
    QFrame* PnlTempsPerso = nullptr;
    ClickLabel* LblTempsPerso = nullptr;

    QFrame* PnlVitConst = nullptr;
    QLabel* LblindicReglage = nullptr;
    QLabel* LbliVitGros = nullptr;
    TrackBar* TbrVitGros = nullptr;
    QLabel* LbliVitFin = nullptr;
    TrackBar* TbrVitFin = nullptr;
    QLabel* LbliEnregistrer = nullptr;

    QFrame* PnlFaireRalenti = nullptr;
    QLabel* LbliTitreRalenti = nullptr;
    RadioGroup* RdgChoixRalenti = nullptr;
    RadioGroup* RdgbxRalForce = nullptr;
    QFrame* PnlEtendueRalenti = nullptr;
    QLabel* LbliRalDebOuFin = nullptr;
    QLabel* LbliChoixDebutOuFin = nullptr;
    TrackBar* TbEtendueRalenti = nullptr;
    QFrame* PnlAppliquer = nullptr;
    ClickLabel* LblAppliquer = nullptr;

signals:
    // Step 4 is entered: the curve editor keeps its display mode and background, the window
    // shows the step-4 hosts and hides those of step 3.
    void timeStepShown();
    void personalRangeCancelled();
    // The text of the window's final-time label LblTempsMiniVueFinal.
    void finalTimeTextChanged(const QString& text);
    // A time typed in a field: the state's times may have changed without a save.
    void timesTyped();

private:
    // The chooser's buttons in step 4.
    void rangeStartClicked() override { DebutClick(); }
    void rangeEndClicked() override { FinClick(); }
    void rangeSaveClicked() override { SaveTimes(); }
    void rangeCancelClicked() override { CancelTimes(); }
    void rangeFinishClicked() override { FinishClick(); }

    void firstTimeEdited();
    void rangeEditEdited(bool start);
    void savePersonalTimes();
    void cancelPersonalTimes();
    void closeTool();
    void toolButtons();  // "Début", "Terminé", "Etape suivante" on; "Enregistrer", "Annuler" off
    void prepareTool();  // opens the panel or drops another tool first
    void showToolPanel();  // the trackbar sub-panel for tools 1, 2 and 4
    void setStepButtons(bool save, bool finish);
    // "Enregistrer" on and "Terminé" off while a range or a first time waits to be saved.
    void updateSaveButtons();
    void enableChooser(bool on);
    void showKeyPoint(int index);  // TbMontrePoint to `index` and its change handler, once
    // The parts of entering step 4 around its state: the hosts, the chooser on key point 1
    // (before the state, as the step's views expect), then the panel's controls.
    void showStepHosts();
    void resetChooser();
    void showStepControls();
    void showCommitted(const TimeSaveResult& result);  // LbxTempsKP, blocks, LbxColTemps
    void showRangeTimes();  // LbliDebAbsolu, LbliFinAbsolu and the total, for the range
    void showRangeEdit(bool start, bool refused);  // the edit as the state holds it
    void showTemoin();
    void showSlowDownTexts(int choice);
    void refreshStoreViews();
    void resyncFirstTime();
    int keyPointRows() const;

    QGroupBox* host_ = nullptr;
    PointChooser* chooser_ = nullptr;
    WorkArea* area_ = nullptr;
    std::vector<ControlSpec> textRows_;  // the table, for the texts of its messages
    BuiltControls built_;
};

}  // namespace tramoline
