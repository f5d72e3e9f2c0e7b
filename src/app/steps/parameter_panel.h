#pragma once
// Step 5: the parameter ranges. It builds and owns the check boxes and fields inside the
// host group GbxParaSurQuoi and the labels of the host group GbxInfoParaPoint, and gives the
// point chooser its step-5 meaning. What it needs of others goes through the links; what it
// does to the main window's widgets (the display group, the tangent box and label) is a signal.

#include <QList>

#include <functional>

#include "parameters.h"
#include "workflow/controller.h"
#include "workflow/parameters_link.h"
#include "widgets/range_client.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace tramoline {

class NumberFieldFilter;
class PointChooser;
class RadioGroup;
class RangePanelEdit;
class WorkArea;

class ParameterPanel : public Controller, public RangeClient, public ParametersLink {
    Q_OBJECT
public:
    explicit ParameterPanel(AppContext& ctx);
    // Takes `changes` (GbxParaSurQuoi) and `info` (GbxInfoParaPoint), and gives them their
    // titles; the chooser and the work area are shared with the other steps. The controls in
    // the two groups are made when the step first needs them (ensureBuilt).
    void build(QGroupBox* changes, QGroupBox* info, PointChooser* chooser, WorkArea* area);
    // Makes the step's controls if they are not made yet; every handler that needs them calls
    // it first.
    void ensureBuilt();
    // Enters step 5: from step 4 ("Terminé") or back from step 6 ("Etape précédente").
    void EnterParameterStep() override;
    void DebutClick();
    void FinClick();
    // "Enregistrer".
    void SaveRange();
    // Whether the last SaveRange recorded its range (a replayed record may be refused).
    bool LastSaveRecorded() const { return st.Parameters.LastSaveRecorded != 0; }
    void CancelRange() override;
    void CancelAllClick();
    void FinishClick() override;  // "Terminé" in step 5
    void ShowParameterState() override;
    // The values stored in key point `index`, in the info group.
    void ShowKeyPointValues(int index) override;
    void clearRelativeAngle() override;
    // A block of LbxListeKP clicked: key point `index`'s stored values, marked as such.
    void ShowClickedKeyPoint(int index);
    // GbxTemps, which shares GbxParaSurQuoi: the step-5 controls give way when it shows.
    void setTimeGroup(QWidget* group);
    // RdgDecalage on "from the object's angle".
    bool rotationFromObjectAngle() const override;
    // The start and end field panels hidden (the time step took the chooser).
    void hideRangeFields();
    void ApplyLanguage();

    void UpdateFieldVisibility();
    void ValidatePanel();
    void ChBxAngleRotationClick();
    void RdgDecalageClick();

signals:
    // Step 5 shows the display group beside its panels.
    void displayShown();
    // Entered from step 4: the tangent box is unticked (its segments are erased) ...
    void tangentDisplayReset();
    // ... and, once the blocks are ready, it shows with its label while the extras dock hides.
    void tangentToolsShown();
    // The tangent angle at the chosen end, for the tangent label.
    void tangentAngleShown(const QString& text);

public:
    // The panel's controls, public for the tests (which also find them by object name).
    // --- Controls in GbxParaSurQuoi --------------------------------------------------------
    QCheckBox* ChbxOpacite = nullptr;
    QCheckBox* ChBxZoomX = nullptr;
    QCheckBox* ChBxZoomY = nullptr;
    QCheckBox* ChBxEgal = nullptr;
    QCheckBox* ChBxRotation = nullptr;
    QCheckBox* ChBxCentreX = nullptr;
    QCheckBox* ChBxCentreY = nullptr;
    QCheckBox* ChBxCentreEgal = nullptr;
    QCheckBox* ChBxAngleRotation = nullptr;
    RadioGroup* RdgDecalage = nullptr;
    QFrame* PnParaDeb = nullptr;
    QFrame* PnParaFin = nullptr;
    QLabel* LbliListeDeb = nullptr;
    QLabel* LbliListeFin = nullptr;
    QLineEdit* EdtOpaDeb = nullptr;
    QLineEdit* EdtOpaFin = nullptr;
    QLineEdit* EdtZoomXdeb = nullptr;
    QLineEdit* EdtZoomXfin = nullptr;
    QLineEdit* EdtZoomYdeb = nullptr;
    QLineEdit* EdtZoomYfin = nullptr;
    QLineEdit* EdtRotDeb = nullptr;
    QLineEdit* EdtRotFin = nullptr;
    QLineEdit* EdtCentreXDeb = nullptr;
    QLineEdit* EdtCentreXFin = nullptr;
    QLineEdit* EdtCentreYDeb = nullptr;
    QLineEdit* EdtCentreYFin = nullptr;
    QFrame* Pn3D = nullptr;
    QCheckBox* ChBx3D = nullptr;
    QFrame* PnCoche3D = nullptr;
    QCheckBox* ChBx3DX = nullptr;
    QCheckBox* ChBx3DY = nullptr;
    QCheckBox* ChBx3DZ = nullptr;
    QFrame* Pn3Ddeb = nullptr;
    QFrame* Pn3Dfin = nullptr;
    QLabel* Lbl3DiDebut = nullptr;
    QLabel* Lbl3DiFin = nullptr;
    QLineEdit* Edt3DXdeb = nullptr;
    QLineEdit* Edt3DXfin = nullptr;
    QLineEdit* Edt3DYdeb = nullptr;
    QLineEdit* Edt3DYfin = nullptr;
    QLineEdit* Edt3DZdeb = nullptr;
    QLineEdit* Edt3DZfin = nullptr;

    // --- Controls in GbxInfoParaPoint ------------------------------------------------------
    QLabel* LblVOpacity = nullptr;
    QLabel* LblVZoomX = nullptr;
    QLabel* LblVZoomY = nullptr;
    QLabel* LblVRotation = nullptr;
    QLabel* LblVCentreX = nullptr;
    QLabel* LblVCentreY = nullptr;
    QLabel* LblV3DX = nullptr;
    QLabel* LblV3DY = nullptr;
    QLabel* LblV3DZ = nullptr;
    QLabel* LbliValeursEnreg = nullptr;
    QLabel* LbliAngleRelatif = nullptr;
    QLabel* LblAngleRelTang = nullptr;
    QLabel* LbliPosPoint = nullptr;
    QLabel* LblXY = nullptr;
    QFrame* ShpPointActuel = nullptr;

private:
    friend struct ParameterPanelBuilder;
    // The chooser's buttons in step 5.
    void rangeStartClicked() override { DebutClick(); }
    void rangeEndClicked() override { FinClick(); }
    void rangeSaveClicked() override { SaveRange(); }
    void rangeCancelClicked() override { CancelRange(); }
    void rangeCancelAllClicked() override { CancelAllClick(); }
    void rangeFinishClicked() override { FinishClick(); }

    enum class Target { StartFields, EndFields };
    void showValues(int k, Target target);
    void showInfoValues(int k);
    void connectFields();
    // The panel as "Enregistrer" reads it: a relative rotation left as shown at its exact value.
    RangePanel readPanel() const;
    // Writes `p` into the boxes and fields that differ, without running their handlers.
    void writePanel(const RangePanel& p);
    // Runs `change` on the working state's panel (Parameters.Panel), then shows it: the boxes
    // and fields that differ, which fields show, the panel's check, the rotation's look.
    void edit(const std::function<void(RangePanelEdit&)>& change);
    void showRotation();
    void showRotationColours(bool relative);
    void untickAll();
    void setStep5WidgetsVisible(bool on);
    void setButtons(bool debut, bool fin, bool annule, bool save, bool fini);
    void setFiniEnabled(bool on);
    void refreshRelativeRotation();

    NumberFieldFilter* filter_ = nullptr;
    QGroupBox* changes_ = nullptr;  // GbxParaSurQuoi
    QGroupBox* info_ = nullptr;     // GbxInfoParaPoint
    PointChooser* chooser_ = nullptr;
    WorkArea* area_ = nullptr;
    QList<QWidget*> step5Widgets_;  // the direct children of GbxParaSurQuoi made here
    QWidget* timeGroup_ = nullptr;  // GbxTemps, which shares GbxParaSurQuoi

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tramoline
