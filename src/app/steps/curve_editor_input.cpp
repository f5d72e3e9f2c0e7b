// The curve editor's input: selecting and typing control points, the frame, the mouse on the
// work area, and the keys.

#include "steps/curve_editor.h"

#include "bezier.h"
#include "captions.h"
#include "curve_geometry.h"
#include "frame.h"
#include "messages.h"
#include "number_text.h"
#include "widgets/widgets.h"
#include "widgets/work_area.h"
#include "workflow/program_link.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace tramoline {

// --- Selection and percent editing ----------------------------------------------------------

void CurveEditor::SelectControlPoint(int oldIndex, int newIndex)
{
    (void)oldIndex;
    // The stored count is held within 0..MaxControlPoints before it serves as a bound, so a count
    // of -1 becomes 0 and no point can be selected.
    const int n = std::clamp(st.ControlPointCount, 0, MaxControlPoints);
    // An index past the end means no selection: with 5 points, 5 becomes -1. Callers pass -1 to
    // deselect.
    if (newIndex >= n) newIndex = -1;
    // Stored before showSelectedPoint, which takes the index from the state and not as an
    // argument.
    st.SelectedControlPoint = newIndex;
    const bool shown = newIndex >= 0;
    if (shown) showSelectedPoint();
    for (QWidget* w :
         std::initializer_list<QWidget*>{Lblpci, LblX, LblY, EdtpcX, EdtpcY, LbtValidePC})
        w->setVisible(shown);
    area_->refreshOverlays();
}

// Indexes count from 0 and the label from 1: index 2 of 7 points reads "point 3/7". The percents
// are relative to the current reference rectangle, so the same point shows other values once a
// frame is set or erased.
void CurveEditor::showSelectedPoint()
{
    const int n = std::clamp(st.ControlPointCount, 0, MaxControlPoints);
    const int i = st.SelectedControlPoint;
    if (i < 0 || i >= n) return;
    const Point p = st.ControlPoints[i];
    Lblpci->setText(QStringLiteral("point %1/%2").arg(i + 1).arg(n));
    EdtpcX->setText(TwoDecimalsText(PercentX(st, p.X)));
    EdtpcY->setText(TwoDecimalsText(PercentY(st, p.Y)));
}

// Beeps on the first point and when nothing is selected; the selection does not wrap round to the
// last point.
void CurveEditor::SelectPreviousPoint()
{
    const int sel = st.SelectedControlPoint;
    if (sel > 0)
        SelectControlPoint(sel, sel - 1);
    else
        ctx.dialogs.beep();
}

// With 4 points, no selection goes to index 0, index 2 goes to 3, and index 3 beeps. An empty
// curve beeps too.
void CurveEditor::SelectNextPoint()
{
    const int n = std::clamp(st.ControlPointCount, 0, MaxControlPoints);
    const int sel = st.SelectedControlPoint;
    if (n == 0 || sel >= n - 1)
        ctx.dialogs.beep();
    else
        SelectControlPoint(sel, sel < 0 ? 0 : sel + 1);
}

void CurveEditor::MoveControlPoint(int i, int x, int y)
{
    // The qualified name reaches the free function that changes the state; unqualified, the lookup
    // would stop at this member. The key points are not sampled here: a drag leaves that to the
    // release, and ApplyPercentEdit does it itself.
    tramoline::MoveControlPoint(st, i, x, y);
    redrawCurveChanges();
}

// Both fields are parsed and checked before anything moves, so a bad value in one leaves the point
// where it was.
void CurveEditor::ApplyPercentEdit()
{
    // Opened ahead of the checks; its destructor closes the gesture on each of the returns below.
    const Gesture gesture(history_);
    const int sel = st.SelectedControlPoint;
    if (sel < 0 || sel >= st.ControlPointCount) return;
    const auto vx = ParseNumberText(EdtpcX->text());
    const auto vy = ParseNumberText(EdtpcY->text());
    // When both texts are invalid, X is the one reported.
    if (!vx || !vy) {
        const QString bad = !vx ? EdtpcX->text() : EdtpcY->text();
        ctx.dialogs.error(Caption("EdtpcX.invalid", st.Language).arg(bad));
        return;
    }
    // Checked before PixelX and PixelY, whose results end up as int coordinates. The bounds in the
    // message are written out by hand, so a change of PercentLimit has to be made there as well.
    if (std::fabs(*vx) > PercentLimit || std::fabs(*vy) > PercentLimit) {
        const QString bad = std::fabs(*vx) > PercentLimit ? EdtpcX->text() : EdtpcY->text();
        ctx.dialogs.error(ctx.text(msg::ValueOutOfRange) +
                          QStringLiteral("%1 (-1000000 .. 1000000 %)").arg(bad));
        return;
    }
    MoveControlPoint(sel, PixelX(st, *vx), PixelY(st, *vy));
    // Sampled after the move, so that the key points come from the new position, and before the
    // blocks are rebuilt.
    SampleKeyPoints(st);
    rebuildPositionsIfDue();
}

void CurveEditor::percentFieldReturn(QLineEdit* edit)
{
    if (edit == EdtpcX) {
        EdtpcY->setFocus();
        // Selected, so that typing replaces the old value.
        EdtpcY->selectAll();
    } else {
        ApplyPercentEdit();
    }
}

// --- Frame ------------------------------------------------------------------------------------

void CurveEditor::showFrameMode()
{
    // Shared by drawing a frame and editing one. The FrameDrawing and FrameEditing flags are not
    // set directly here: the callers set them, or find them in a restored state.
    RdgModeAff->setItemIndex(3);
    ChbxAffichePc->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{PnlVoir, RdgActionsTangentes, PnlRetourPC,
                                                      ChBxFermerCourbe, PnlCadre})
        w->hide();
    ctx.program->setInfoMessage(msg::FrameInfo);
    // RdgCadreOuPointsClick and escape set this back to 1 when the points return.
    st.HighlightSelectedParts = 0;
    RedrawWorkArea();
}

// Brings back what showFrameMode hid, except PnlCadre. The frame flags, HighlightSelectedParts and
// the redraw are left to the caller.
void CurveEditor::showPointTools()
{
    area_->setCursor(Qt::ArrowCursor);
    RdgModeAff->setItemIndex(0);
    ChbxAffichePc->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{PnlVoir, RdgActionsTangentes, PnlRetourPC,
                                                      ChBxFermerCourbe})
        w->show();
}

void CurveEditor::StartFrame()
{
    if (st.SelectedControlPoint >= 0) SelectControlPoint(st.SelectedControlPoint, -1);
    // Drawing without dragging means waiting for the first press: until onMousePress starts the
    // rubber band, onMouseMove leaves the frame alone.
    st.FrameDrawing = 1;
    st.FrameDragging = 0;
    area_->setCursor(Qt::CrossCursor);
    showFrameMode();
}

void CurveEditor::RdgCadreOuPointsClick()
{
    if (RdgCadreOuPoints->itemIndex() == 0) {
        if (st.SelectedControlPoint >= 0) SelectControlPoint(st.SelectedControlPoint, -1);
        showFrameMode();
        // Copied from FramePresent, so the grips come into use only when there is a frame to edit.
        st.FrameEditing = st.FramePresent;
        st.FrameDragging = 0;
    } else if (RdgCadreOuPoints->itemIndex() == 1) {
        // With either flag still set, the mouse handlers would return before they reach the
        // control points, and none could be picked or dragged.
        st.FrameEditing = 0;
        st.FrameDrawing = 0;
        showPointTools();
        st.HighlightSelectedParts = 1;
        RedrawWorkArea();
        PnlCadre->hide();
        PnlEffacerCadre->show();
        ctx.program->setInfoMessage(msg::Step3Info);
    }
}

void CurveEditor::EraseFrame()
{
    const Gesture gesture(history_);
    if (!st.FramePresent) return;
    st.FramePresent = 0;
    st.FrameDrawing = 0;
    st.FrameEditing = 0;
    st.FrameDragging = 0;
    PnlEffacerCadre->hide();
    PnlCadre->show();
    RdgCadreOuPoints->hide();
    area_->setCursor(Qt::ArrowCursor);
    for (QWidget* w : std::initializer_list<QWidget*>{ChBxFermerCourbe, RdgFond, ChbxAffichePc,
                                                      PnlVoir, RdgActionsTangentes, PnlRetourPC})
        w->show();
    ChbxAffichePc->setChecked(true);
    // The reference rectangle goes back to the whole work area first; the samples, the picture and
    // the blocks are then renewed in turn.
    SetReferenceToWorkArea(st);
    SampleKeyPoints(st);
    RedrawWorkArea();
    // Without the CurveEdited and count tests of rebuildPositionsIfDue: what changed here is the
    // reference rectangle, whether or not the curve was edited.
    if (st.KeyPointListBuilt) rebuildKeyPointBlocks(BlockMode::PositionsOnly);
    ctx.program->setInfoMessage(msg::Step3Info);
    st.HighlightSelectedParts = 1;
}

void CurveEditor::EnterStep3Frame()
{
    if (st.FramePresent) {
        RdgCadreOuPoints->show();
        RdgCadreOuPoints->setItemIndex(1);  // its handler leaves the frame for the points
    }
    // Comes after the choice above, so that the panels end up following FramePresent whether or
    // not the handler ran.
    showFrameTools();
    referenceWithoutFrame();
}

void CurveEditor::showFrameTools()
{
    RdgCadreOuPoints->setVisible(st.FramePresent);
    PnlCadre->setVisible(!st.FramePresent);
    PnlEffacerCadre->setVisible(st.FramePresent);
}

void CurveEditor::referenceWithoutFrame()
{
    // "Refaire la courbe" drops the frame but not the reference rectangle it set.
    if (!st.FramePresent) SetReferenceToWorkArea(st);
}

// --- Mouse --------------------------------------------------------------------------------

void CurveEditor::showCoordinates(int x, int y)
{
    // Put right at each move, so that the percents shown are not those of a frame that is gone.
    referenceWithoutFrame();
    emit pointerPercentChanged(QStringLiteral("X=") + TwoDecimalsText(PercentX(st, x)) +
                               QStringLiteral("%  Y=") + TwoDecimalsText(PercentY(st, y)) +
                               QStringLiteral("%"));
}

// The modes are tried in a fixed order: editing a frame, drawing one, then the control points. The
// first two return, so no point is hovered or dragged while a frame mode is on.
void CurveEditor::onMouseMove(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    const int x = pos.x(), y = pos.y();
    if (st.CurrentStep >= 2) showCoordinates(x, y);
    if (st.MarkingActive) {
        st.MarkMouseX = x;
        st.MarkMouseY = y;
    }
    if (st.FrameEditing) {
        if (!st.FrameDragging) {
            // The grip is looked up only between drags. onMousePress does not look again, so the
            // grip found by the last move is the one dragged.
            st.FrameGrip = FrameGripAt(st, x, y);
            // Indexed by the grip: 0 is the plain arrow, 1 and 4 share one diagonal, 2 and 3 the
            // other, and 5 is the move cursor. The clamp keeps other values inside the table.
            constexpr Qt::CursorShape cursors[6] = {Qt::ArrowCursor,     Qt::SizeFDiagCursor,
                                                    Qt::SizeBDiagCursor, Qt::SizeBDiagCursor,
                                                    Qt::SizeFDiagCursor, Qt::SizeAllCursor};
            area_->setCursor(cursors[std::clamp(st.FrameGrip, 0, 5)]);
        } else if (e->buttons() & Qt::LeftButton) {
            DragFrame(st, x, y, area_->width(), area_->height());
            area_->refreshOverlays();
        }
        return;
    }
    if (st.FrameDrawing) {
        if (st.FrameDragging && e->buttons() == Qt::LeftButton &&
            e->modifiers() == Qt::NoModifier) {
            // Reached only with the left button alone and no modifier key, which is stricter than
            // the frame drag above. The mouse's x is not passed on: y and the size of the work
            // area steer the band.
            MoveRubberBand(st, y, area_->width(), area_->height());
            area_->refreshOverlays();
        }
        return;
    }
    if (!st.ControlPointDragging) {
        if (st.CurrentStep == 3) {
            // onMousePress takes its point from this index, so a press acts on the point found by
            // the last move.
            st.HoverControlPoint = ControlPointAt(st, x, y);
            area_->setCursor(st.HoverControlPoint >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
    } else {
        // HoverControlPoint is not searched again during a drag, so passing over another point
        // does not switch to it.
        MoveControlPoint(st.HoverControlPoint, x, y);
    }
}

void CurveEditor::onMousePress(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    // Other buttons leave before a gesture is opened; onMouseRelease turns them away in the same
    // way, which keeps beginning and end paired.
    if (e->button() != Qt::LeftButton) return;
    // From the press to the release: one command (a mark, a whole drag, a frame drawn).
    if (history_ && !history_->inGesture() && (st.CurrentStep == 2 || st.CurrentStep == 3))
        history_->beginGesture();
    if (st.FrameEditing) {
        st.FrameDragging = 1;
        // Kept for onMouseRelease, which puts these edges back if the drag leaves the frame too
        // small.
        frameBeforeDrag_ = {st.FrameLeft, st.FrameTop, st.FrameRight, st.FrameBottom};
        st.FrameDragX = pos.x();
        st.FrameDragY = pos.y();
        return;
    }
    if (st.FrameDrawing) {
        StartRubberBand(st, pos.x(), pos.y());
        st.FrameDragging = 1;  // the rubber band is shown from now on
        area_->refreshOverlays();
        return;
    }
    if (st.MarkingActive) {
        // The press only notes the position; the mark itself is added by onMouseRelease.
        st.MarkMouseX = pos.x();
        st.MarkMouseY = pos.y();
        // The second press of a double click makes no click of its own.
        if (e->type() == QEvent::MouseButtonDblClick) doubleClickPending_ = true;
        return;
    }
    if (st.TimeStepActive) return;
    const int hover = st.HoverControlPoint;
    // The hover index dates from the last mouse move, so it is checked against the present number
    // of points.
    if (hover < 0 || hover >= st.ControlPointCount) return;
    if (hover != st.SelectedControlPoint) SelectControlPoint(st.SelectedControlPoint, hover);
    st.DraggedControlPoint = hover;
    st.ControlPointDragging = 1;
    // Asks the release for one more redraw, once the handles are no longer in use.
    if (st.CurveDrawable) st.RedrawAfterDrag = 1;
    // Breaking and aligning happen at the press, so a plain click is enough in these modes.
    if (st.BreakMode) BreakAt(st, hover);
    if (st.AlignMode) AlignAt(st, hover);
    redrawCurveChanges();  // with the handles in use
}

void CurveEditor::onMouseRelease(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    // Ends the gesture on whichever return is taken, after the last change has been made. The
    // inGesture test is needed because a press outside steps 2 and 3 opens none, and escape may
    // have cancelled it meanwhile.
    struct EndGesture {
        EditHistory* history;
        ~EndGesture()
        {
            if (history && history->inGesture()) history->endGesture();
        }
    } const end{history_};
    // Read and cleared before the early returns, so that the flag cannot swallow a later click.
    const bool afterDoubleClick = doubleClickPending_;
    doubleClickPending_ = false;
    if (st.FrameEditing) {
        if (st.FrameDragging) {
            NormaliseFrame(st);
            // A grip can bring the frame down to nothing, and the percent coordinates divide by
            // its size: a frame below the minimum goes back to where the drag began.
            if (!FrameLargeEnough(st)) {
                st.FrameLeft = frameBeforeDrag_[0];
                st.FrameTop = frameBeforeDrag_[1];
                st.FrameRight = frameBeforeDrag_[2];
                st.FrameBottom = frameBeforeDrag_[3];
            }
            // Set even when the old edges were put back; rebuildPositionsIfDue does nothing
            // without it.
            st.CurveEdited = 1;
        }
        afterRelease();
        return;
    }
    if (st.FrameDrawing) {
        if (!st.FrameDragging) return;
        // When the band is refused, FrameDrawing is left on here and afterRelease ends the drag,
        // so the next press starts another band.
        if (FinishRubberBand(st)) {
            PnlEffacerCadre->show();
            st.FrameEditing = 1;
            st.FrameDrawing = 0;
            RdgCadreOuPoints->show();
            RdgCadreOuPoints->setItemIndex(0);
            // Already on the frame: the handler did not run, so enter the mode here.
            st.FrameEditing = 1;
            st.CurveEdited = 1;
        }
        afterRelease();
        return;
    }
    if (st.MarkingActive) {
        // A click is a press and a release on the work area: a release outside marks nothing.
        if (!afterDoubleClick && area_->rect().contains(e->position().toPoint())) addControlPoint();
        return;
    }
    const bool dragged = st.ControlPointDragging != 0;
    // Cleared before the redraw, which is to show the curve with no handle in use.
    st.ControlPointDragging = 0;
    if (dragged && st.RedrawAfterDrag) {
        st.RedrawAfterDrag = 0;
        redrawCurveChanges();  // without the handles in use
    }
    // Also reached after a press without movement, since BreakAt or AlignAt may already have
    // changed the curve.
    SampleKeyPoints(st);
    rebuildPositionsIfDue();
}

// The common end of a frame drag and of a rubber band. The reference rectangle is taken from the
// frame before the key points are sampled and the positions rebuilt.
void CurveEditor::afterRelease()
{
    st.FrameDragging = 0;
    if (st.FramePresent) SetReferenceFromFrame(st);
    SampleKeyPoints(st);
    rebuildPositionsIfDue();
    area_->refreshOverlays();
}

// Only positions are renewed, so the list must still have the count it had at KeyPointCountAtOK:
// with 120 then and 120 now the blocks are rebuilt, with 140 now they are left as they are.
void CurveEditor::rebuildPositionsIfDue()
{
    if (st.KeyPointListBuilt && st.CurveEdited && st.KeyPointCount == st.KeyPointCountAtOK)
        rebuildKeyPointBlocks(BlockMode::PositionsOnly);
}

// --- Keys and arrow images ----------------------------------------------------------------------

bool CurveEditor::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // An open menu or a modal box keeps its own keys.
    if (type == QEvent::KeyPress && st.CurrentStep == 3 && !QApplication::activePopupWidget() &&
        !QApplication::activeModalWidget()) {
        auto* k = static_cast<QKeyEvent*>(event);
        // watched is not tested here, so in step 3 the arrow keys change the selected point even
        // while a percent field has the focus, and do not move its text cursor.
        switch (k->key()) {
            case Qt::Key_Left:
            case Qt::Key_Up:
                SelectPreviousPoint();
                return true;
            case Qt::Key_Right:
            case Qt::Key_Down:
                SelectNextPoint();
                return true;
            default:
                break;
        }
    }
    if (watched == ImgPCBhaut || watched == ImgPCHh) {
        auto* img = static_cast<QLabel*>(watched);
        const bool up = watched == ImgPCBhaut;
        if (type == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // The picture follows the press in any step; the selection moves in step 3 only.
            img->setPixmap(up ? arrowUpPressed_ : arrowDownPressed_);
            if (st.CurrentStep == 3) up ? SelectPreviousPoint() : SelectNextPoint();
            // This filter sits on the labels and on the application. The application's filters run
            // first, and returning true there ends the event, so one press moves the selection
            // once.
            return true;
        }
        if (type == QEvent::MouseButtonRelease) {
            img->setPixmap(up ? arrowUp_ : arrowDown_);
            return true;
        }
    }
    // The number field filters the percent fields' other keys.
    if ((watched == EdtpcX || watched == EdtpcY) && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Enter is the one on the numeric keypad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            percentFieldReturn(static_cast<QLineEdit*>(watched));
            return true;
        }
    }
    return Controller::eventFilter(watched, event);
}

// --- Undo, redo and Escape -------------------------------------------------------------------

void CurveEditor::showRestoredWork()
{
    ShowClosing(st.CurveClosed);
    LblTotalPts->setText(QString::number(st.KeyPointCount));
    if (st.CurrentStep == 3) {
        const int parts = std::clamp(st.PartCount, 0, MaxParts);
        for (int k = 0; k < MaxParts; ++k) {
            ChBx[k]->setVisible(k < parts);
            // The box is only to show the restored choice; without the blocker setChecked would
            // run PartBoxClick. Boxes past the last part are hidden and unticked.
            const QSignalBlocker quiet(ChBx[k]);
            ChBx[k]->setChecked(k < parts && st.PartSelected[std::size_t(k)]);
        }
        // "Tout" and "Rien" have a use from two parts on.
        PnlTout->setVisible(parts > 1);
        PnlRien->setVisible(parts > 1);
        showRestoredFrameMode();
    }
    if (st.SelectedControlPoint < 0) {
        // showSelectedPoint writes nothing without a selection, so the texts of the point selected
        // earlier are removed here.
        Lblpci->clear();
        EdtpcX->clear();
        EdtpcY->clear();
    }
    RedrawWorkArea();
    area_->refreshOverlays();
}

void CurveEditor::showRestoredFrameMode()
{
    // FrameEditing counts only with a frame present; drawing counts without one.
    const bool frameMode = st.FrameDrawing || (st.FramePresent && st.FrameEditing);
    if (frameMode) {
        // As "Mettre un cadre" (no frame yet) or the frame just drawn leave the panel.
        showFrameMode();
        PnlEffacerCadre->setVisible(st.FramePresent);
        RdgCadreOuPoints->setVisible(st.FramePresent);
        if (st.FramePresent) {
            const QSignalBlocker quiet(RdgCadreOuPoints);
            RdgCadreOuPoints->setItemIndex(0);
        }
        // For a frame being edited the arrow lasts until the next mouse move, which sets the
        // cursor of the grip.
        area_->setCursor(st.FrameDrawing ? Qt::CrossCursor : Qt::ArrowCursor);
        return;
    }
    // The points: from the frame mode as "les points" leaves it; a display chosen while
    // working on the points stays.
    if (PnlVoir->isHidden()) showPointTools();
    // Has to follow showPointTools, which shows this group whatever the number of points; with 4
    // points it is hidden again.
    RdgActionsTangentes->setVisible(st.ControlPointCount >= 5);
    showFrameTools();
    if (st.FramePresent) {
        const QSignalBlocker quiet(RdgCadreOuPoints);
        RdgCadreOuPoints->setItemIndex(1);
    }
    area_->setCursor(Qt::ArrowCursor);
}

bool CurveEditor::escape()
{
    if (st.CurrentStep == 2 && st.MarkingActive) {
        StopMarking();
        return true;
    }
    // false tells the caller that Escape had nothing to leave here.
    if (st.CurrentStep != 3 || !(st.FrameDrawing || st.FrameEditing)) return false;
    if (st.FrameDrawing && st.FrameDragging) {
        // The rubber band being drawn goes, and with it its gesture.
        if (history_ && history_->inGesture()) history_->cancelGesture();
        // The release still to come then finds no drag in progress.
        st.FrameDragging = 0;
    }
    if (st.FramePresent) {
        // As the choice of "les points" does.
        RdgCadreOuPoints->setItemIndex(1);
        // Called directly because setItemIndex runs the handler only when the index changes. If it
        // did run, this second pass sets the same values again.
        RdgCadreOuPointsClick();
        return true;
    }
    // No frame drawn yet: back to the points as before "Mettre un cadre".
    st.FrameDrawing = 0;
    st.FrameEditing = 0;
    showPointTools();
    // showPointTools has just shown this group; below 5 control points it goes again.
    RdgActionsTangentes->setVisible(st.ControlPointCount >= 5);
    showFrameTools();
    st.HighlightSelectedParts = 1;
    RedrawWorkArea();
    area_->refreshOverlays();
    ctx.program->setInfoMessage(msg::Step3Info);
    return true;
}

}  // namespace tramoline
