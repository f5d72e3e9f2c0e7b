#pragma once
// Marking and editing the control points, the work-area drawing and the frame (steps 2 and 3).
// The editor builds and owns the widgets of the groups it is handed (curve_editor_build.cpp),
// reacts to them (curve_editor.cpp) and to the mouse and keys (curve_editor_input.cpp). What it
// needs of the window goes through ProgramLink or its signals.

#include <QPixmap>

#include <array>

#include "edit_history.h"
#include "workflow/controller.h"
#include "workflow/curve_link.h"
#include "workflow/curve_step_view.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QKeyEvent;
class QMouseEvent;
class QFrame;

namespace tramoline {

struct KeyPointTangent;
class ClickLabel;
class RadioGroup;
class SpeedButton;
class TrackBar;
class WorkArea;

// The window's panels the editor fills, and the work area it draws on.
struct CurveEditorHosts {
    WorkArea* area = nullptr;       // ImgDessin
    QFrame* pointEdit = nullptr;    // PnlEditionPC: the selected point's percent fields
    QFrame* background = nullptr;   // PnlFondEtCourbe: background, display mode, photo
    QWidget* display = nullptr;     // GbxAffichage: markers, tangents, closing, point arrows
    QFrame* parts = nullptr;        // PnlPointsSurCourbe: part boxes, points per part
    QFrame* stepButtons = nullptr;  // PnlOKtout: the frame tools go beside the step buttons
};

class CurveEditor : public Controller, public CurveLink, public CurveStepView {
    Q_OBJECT
public:
    explicit CurveEditor(AppContext& ctx);
    // Creates the editor's widgets in their hosts.
    void build(const CurveEditorHosts& hosts);

    // Sizes and fills the background bitmaps for the work-area size in the state.
    void PrepareBackgrounds();
    // Paints the background chosen by BackgroundKind over the whole work area.
    void PaintBackground() override;
    void RedrawWorkArea() override;
    // Step 2 entered again: the complete parts, and circles around the points of an unfinished
    // part.
    void RedrawMarking() override;
    // "Stop": FinishMarking with the controls' values, then ShowMarkingStopped and step 3's
    // information line.
    void StopMarking() override;
    // The editor's groups as the marking left them: the part boxes of the parts, the step-3
    // tools, the frame tools, and the controls' values in `stop` (no handler runs).
    void ShowMarkingStopped(const MarkingStop& stop) override;
    // The values of the controls FinishMarking reads.
    MarkingView markingView() const override;
    // Opens a closed curve the way unticking "Fermer la courbe" does (the end steps beside the
    // start); an empty or open curve only gets the box unticked.
    void OpenCurve() override;
    // Shows `closed` on "Fermer la courbe" without running its handler.
    void ShowClosing(bool closed) override;
    void ShowPointsPerPart(int n) override;
    // The points-per-part handler: re-reads TbrQPoints, recounts and resamples.
    void PointsPerPartChanged() override;
    void EraseSelectionCircle() override;
    void EraseTangentSegments() override;
    // The form's default display choices (mode, tangents, markers, background, alignment).
    void ApplyDisplayDefaults() override;
    // The frame controls as when step 3 is entered.
    void EnterStep3Frame() override;
    // The key-point cross at ShownKeyPoint moves to `index` (steps 4 and 5).
    void MoveKeyPointCross(int index) override;
    // The tangent label and segments of key point `index`.
    void ShowTangent(int index) override;
    // "voir la tangente" (the window's box) ticked or unticked.
    void ShowTangentAtPoint(bool on);
    void ApplyLanguage();

    // What the steps show of the editor's groups.
    // Step 2 entered: the curve tools go ("Fermer la courbe", the display mode, the tangent
    // actions and choice, the return of the points, the point number).
    void hideCurveTools() override;
    // Step 3 entered back from step 4: they come back, the part buttons with several parts.
    void showCurveTools() override;
    // Step 2: the background choice, the markers, the tangents' first action.
    void showMarkingDisplay() override;
    // Step 2: the display mode, markers and tangents a marking starts with.
    void applyMarkingDefaults() override;
    // Step 3 entered back from step 4: the markers and every tangent shown.
    void showEditingDisplay() override;
    // Step 4 entered: only the display mode and the background choice stay.
    void showTimeStepTools();
    void showPointMarkers(bool on) override;
    void clearPointNumber() override;
    // Where the display group's first check box ends (the group is cut there beside step 5).
    int firstDisplayRowBottom() const;

    // Operations the buttons call, also usable without a mouse.
    void SelectControlPoint(int oldIndex, int newIndex) override;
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

    // The frame tools, in the step buttons' group.
    ClickLabel* LblCadre = nullptr;
    QFrame* PnlCadre = nullptr;
    ClickLabel* LblEffacerCadre = nullptr;
    QFrame* PnlEffacerCadre = nullptr;
    RadioGroup* RdgCadreOuPoints = nullptr;

    // The history the edits of steps 2 and 3 are recorded in, one command per gesture.
    void setHistory(EditHistory* history) { history_ = history; }
    // After an undo or a redo of an edit: the editor's groups and the work area show the
    // curve as the state now holds it.
    void showRestoredWork();
    // Escape: out of the frame mode (a rubber band in progress is dropped), or the marking
    // stopped. Whether it did anything.
    bool escape();

signals:
    // The text of the tangent at the shown key point ("angle (PTE) : …").
    void tangentLabelChanged(const QString& text);
    // The mouse position in percent of the reference rectangle ("X=…%  Y=…%").
    void pointerPercentChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The frame tools and the panel as the restored frame mode shows them (drawing, the
    // frame, or the points).
    void showRestoredFrameMode();
    void buildBackgroundPanel(QFrame* host);
    void buildDisplayPanel(QWidget* host);
    void buildPartsPanel(QFrame* host);
    void buildEditPanel(QFrame* host);
    void buildFrameTools(QFrame* host);
    void registerCaptions();

    // RedrawWorkArea after an edit of the control points: only what the edit changed is
    // painted again and shown.
    void redrawCurveChanges();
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
    void PartBoxClick(int k);
    void setAllPartBoxes(bool checked);
    void RdgCadreOuPointsClick();

    void showFrameMode();
    // Leaving the frame mode: the points' display and tools again.
    void showPointTools();
    // PnlCadre, or PnlEffacerCadre and the frame-or-points choice with a frame.
    void showFrameTools();
    void showControlValues(const MarkingView& v);
    void showTangentResult(const KeyPointTangent& t);
    // Return in X goes on to Y; in Y it applies the percents.
    void percentFieldReturn(QLineEdit* edit);

    // One gesture recorded for the length of a scope; nested scopes join the outer one.
    class Gesture {
    public:
        explicit Gesture(EditHistory* history) : history_(history)
        {
            if (history_) history_->beginGesture();
        }
        ~Gesture()
        {
            if (history_) history_->endGesture();
        }
        Gesture(const Gesture&) = delete;
        Gesture& operator=(const Gesture&) = delete;

    private:
        EditHistory* history_;
    };

    WorkArea* area_ = nullptr;
    EditHistory* history_ = nullptr;
    QPixmap arrowUp_, arrowUpPressed_, arrowDown_, arrowDownPressed_;
    bool doubleClickPending_ = false;       // marking: the release ends a double click
    std::array<int, 4> frameBeforeDrag_{};  // left, top, right, bottom when a frame drag began
};

}  // namespace tramoline
