#pragma once
// Marking and editing the control points, the work-area drawing and the frame.

#include <QPixmap>

#include <array>

#include "workflow/controller.h"
#include "workflow/curve_link.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QKeyEvent;
class QMouseEvent;
class QFrame;

namespace tramoline {

class ClickLabel;
class RadioGroup;
class SpeedButton;
class TrackBar;
class WorkArea;

class CurveEditor : public Controller, public CurveLink {
    Q_OBJECT
public:
    explicit CurveEditor(AppContext& ctx);
    // Creates the widgets of the display, background and parts panels in their hosts.
    void build();

    // Sizes and fills the background bitmaps for the work-area size in the state.
    void PrepareBackgrounds();
    // Paints the background chosen by BackgroundKind over the whole work area.
    void PaintBackground() override;
    void RedrawWorkArea() override;
    // Step 2 entered again: the complete parts, and circles around the points of an unfinished
    // part.
    void RedrawMarking();
    void StopMarking() override;
    // Opens a closed curve the way unticking "Fermer la courbe" does (the end steps beside the
    // start); an empty or open curve only gets the box unticked.
    void OpenCurve();
    // Shows `closed` on "Fermer la courbe" without running its handler.
    void ShowClosing(bool closed) override;
    // The points-per-part handler: re-reads TbrQPoints, recounts and resamples.
    void PointsPerPartChanged();
    void EraseSelectionCircle();
    void EraseTangentSegments() override;
    // The form's default display choices (mode, tangents, markers, background, alignment).
    void ApplyDisplayDefaults();
    // The frame controls as when step 3 is entered.
    void EnterStep3Frame();
    // The key-point cross at ShownKeyPoint moves to `index` (steps 4 and 5).
    void MoveKeyPointCross(int index) override;
    // The tangent label and segments of key point `index`.
    void ShowTangent(int index) override;
    void ApplyLanguage();

    // What the steps show of the editor's groups.
    // Step 2 entered: the curve tools go ("Fermer la courbe", the display mode, the tangent
    // actions and choice, the return of the points, the point number).
    void hideCurveTools();
    // Step 3 entered back from step 4: they come back, the part buttons with several parts.
    void showCurveTools();
    // Step 2: the background choice, the markers, the tangents' first action.
    void showMarkingDisplay();
    // Step 2: the display mode, markers and tangents a marking starts with.
    void applyMarkingDefaults();
    // Step 3 entered back from step 4: the markers and every tangent shown.
    void showEditingDisplay();
    // Step 4 entered: only the display mode and the background choice stay.
    void showTimeStepTools();
    void showPointMarkers(bool on);
    void clearPointNumber();
    // Where the display group's first check box ends (the group is cut there beside step 5).
    int firstDisplayRowBottom() const;

    // Operations the buttons call, also usable without a mouse.
    void SelectControlPoint(int oldIndex, int newIndex);
    void SelectPreviousPoint();
    void SelectNextPoint();
    void MoveControlPoint(int i, int x, int y);
    void ApplyPercentEdit();
    void ReturnPointsToArea();
    void StartFrame();
    void EraseFrame();

    // --- Controls ----------------------------------------------------------------------
    RadioGroup* RdgFond = nullptr;
    RadioGroup* RdgModeAff = nullptr;
    QCheckBox* ChbxAlignementCreation = nullptr;
    ClickLabel* LblChoisirPhoto = nullptr;
    ClickLabel* LblTraiter = nullptr;

    QCheckBox* ChbxAffichePc = nullptr;
    RadioGroup* RdgTangentes = nullptr;
    QCheckBox* ChBxFermerCourbe = nullptr;
    RadioGroup* RdgActionsTangentes = nullptr;
    QFrame* PnlRetourPC = nullptr;
    ClickLabel* LblRetourPoints = nullptr;
    QFrame* PnlVoir = nullptr;
    QLabel* ImgPCBhaut = nullptr;  // previous point
    QLabel* ImgPCHh = nullptr;     // next point
    QLabel* Lblpci = nullptr;
    QLabel* LbliPointsDoubles = nullptr;
    QLabel* LblPointsDoubles = nullptr;

    QLabel* LbliChoisirParties = nullptr;
    QFrame* PnlPartiesBz = nullptr;
    QCheckBox* ChBx[16] = {};
    QFrame* PnlTout = nullptr;
    ClickLabel* LblTout = nullptr;
    QFrame* PnlRien = nullptr;
    ClickLabel* LblRien = nullptr;
    TrackBar* TbrQPoints = nullptr;
    QLabel* LBlQpCourbe = nullptr;
    QLabel* LblPtsEnTout = nullptr;
    QLabel* LblTotalPts = nullptr;

    QLabel* LblX = nullptr;
    QLabel* LblY = nullptr;
    QLineEdit* EdtpcX = nullptr;
    QLineEdit* EdtpcY = nullptr;
    SpeedButton* LbtValidePC = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBackgroundPanel();
    void buildDisplayPanel();
    void buildPartsPanel();
    void buildEditPanel();
    void registerCaptions();

    void onMousePress(QMouseEvent* e);
    void onMouseMove(QMouseEvent* e);
    void onMouseRelease(QMouseEvent* e);
    void addControlPoint();
    void afterRelease();
    void rebuildPositionsIfDue();
    void showCoordinates(int x, int y);
    // The number and the percent position of the selected point.
    void showSelectedPoint();
    // Without a frame the percent coordinates are those of the whole work area.
    void referenceWithoutFrame();

    void RdgModeAffClick();
    void RdgFondClick();
    void RdgTangentesClick();
    void ChbxAffichePcClick();
    void RdgActionsTangentesClick();
    void ChBxFermerCourbeClick();
    void ChBxTangenteAuPointClick();
    void PartBoxClick(int k);
    void setAllPartBoxes(bool checked);
    void RdgCadreOuPointsClick();

    void showFrameMode();
    bool filterPercentKey(QLineEdit* edit, QKeyEvent* e);

    WorkArea* area_ = nullptr;
    QPixmap arrowUp_, arrowUpPressed_, arrowDown_, arrowDownPressed_;
    bool doubleClickPending_ = false;       // marking: the release ends a double click
    std::array<int, 4> frameBeforeDrag_{};  // left, top, right, bottom when a frame drag began
};

}  // namespace tramoline
