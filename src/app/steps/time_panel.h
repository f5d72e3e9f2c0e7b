#pragma once
// Step 4: the times of the key points (GbxTemps, the options panel, the slow-down) and the
// step-4 meaning of the point chooser's buttons.
//
// Every operation below is a public method that needs no mouse event and no dialog beyond
// ctx.dialogs, so the curve-file replay can drive it:
//   personal range   TbMontrePoint->setPosition(s); DebutClick(); setPosition(e); FinClick();
//                    EdtTempsDeb / EdtTempsFin / ChBxSpeedUp set; SaveTimes();
//   first time only  EdtTemps1st->setText(t); SaveTimes();
//   constant time    StartConstantTime(); TbrVitGros / TbrVitFin set; SaveTimes();
//   constant speed   state.CurveFromFile = 1; state.Times.SpeedCoefficient = c;
//                    StartConstantSpeed(); SaveTimes();
//   proportional     StartProportional(); then the working delays (or the trackbars); SaveTimes();
//   slow-down        ApplySlowDownAtStart(E, S) and / or ApplySlowDownAtEnd(E, S); SaveTimes();
// A tool opens the options panel itself when it is not open (measuring the distances), and
// drops the unsaved work of another tool that is open; a slow-down opens the slow-down tool.

#include <QColor>

#include "workflow/controller.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace tramoline {

class ClickLabel;
class RadioGroup;
class TrackBar;

class TimePanel : public Controller {
    Q_OBJECT
public:
    explicit TimePanel(AppContext& ctx);
    // Creates GbxTemps and the time tools inside GbxParaSurQuoi.
    void build();
    void EnterTimeStep();
    // "Etape précédente" from step 4: drops the unsaved times, the range and a tool's lines.
    void LeaveTimeStep();
    // "Enregistrer" and "Annuler" in step 4, by TimeToolMode.
    void SaveTimes();
    void CancelTimes();
    // "Début", "Fin" and "Terminé" in step 4.
    void DebutClick();
    void FinClick();
    void FinishClick();
    // LblTempsPointActuel for key point `index` (steps 4 and 5).
    void ShowPointTime(int index);
    // LblTempsTotalVue and, when a key point is shown, LblTempsPointActuel.
    void RefreshTotal();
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

    QColor ShpTemoinColour() const { return temoinColour_; }
    // ShpTemoin as it stands before any time setting is saved (new times).
    void ResetTemoin();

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
    QFrame* ShpTemoin = nullptr;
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

private:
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
    void showChooser(bool on);
    void showKeyPoint(int index);  // TbMontrePoint to `index` and its change handler, once
    void afterCommit();            // LbxTempsKP, the key points' delays, the blocks
    void refillTimeList();
    void refreshStoreViews();
    void redrawMarks();
    void setTemoin(const QColor& colour);
    void resyncFirstTime();
    int keyPointRows() const;

    QColor temoinColour_ = Qt::white;
};

}  // namespace tramoline
