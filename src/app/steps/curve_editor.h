#pragma once
// Marking and editing the control points, the work-area drawing and the frame.

#include <QPixmap>

#include <array>

#include "workflow/controller.h"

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

class CurveEditor : public Controller {
    Q_OBJECT
public:
    explicit CurveEditor(AppContext& ctx);
    // Creates the widgets of the display, background and parts panels in their hosts.
    void build();

    // Sizes and fills the background bitmaps for the work-area size in the state.
    void PrepareBackgrounds();
    // Paints the background chosen by BackgroundKind over the whole work area.
    void PaintBackground();
    void RedrawWorkArea();
    // Step 2 entered again: the complete parts, and circles around the points of an unfinished
    // part.
    void RedrawMarking();
    void StopMarking();
    // Opens a closed curve the way unticking "Fermer la courbe" does (the end steps beside the
    // start); an empty or open curve only gets the box unticked.
    void OpenCurve();
    // Shows `closed` on "Fermer la courbe" without running its handler.
    void ShowClosing(bool closed);
    // The points-per-part handler: re-reads TbrQPoints, recounts and resamples.
    void PointsPerPartChanged();
    void EraseSelectionCircle();
    void EraseTangentSegments();
    // The form's default display choices (mode, tangents, markers, background, alignment).
    void ApplyDisplayDefaults();
    // The frame controls as when step 3 is entered.
    void EnterStep3Frame();
    // The key-point cross at ShownKeyPoint moves to `index` (steps 4 and 5).
    void MoveKeyPointCross(int index);
    // The tangent label and segments of key point `index`.
    void ShowTangent(int index);
    void ApplyLanguage();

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

    void setVisible(const char* name, bool on);
    void showFrameMode();
    bool filterPercentKey(QLineEdit* edit, QKeyEvent* e);

    WorkArea* area_ = nullptr;
    QPixmap arrowUp_, arrowUpPressed_, arrowDown_, arrowDownPressed_;
    bool doubleClickPending_ = false;       // marking: the release ends a double click
    std::array<int, 4> frameBeforeDrag_{};  // left, top, right, bottom when a frame drag began
};

}  // namespace tramoline
