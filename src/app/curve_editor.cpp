/*
 * Links the drawing surface to the shared state. Building connects the surface's mouse signals,
 * the redraw calls end in an update of the surface, and other methods set the state fields that
 * say what is shown. StopMarking also moves the work on to step 3.
 */
#include "curve_editor.h"

#include "main_window.h"
#include "work_area.h"

#include <QMouseEvent>

namespace tramoline {

CurveEditor::CurveEditor(AppContext& ctx) : Controller(ctx) {}

void CurveEditor::build()
{
    WorkArea* area = ctx.form->ImgDessin;
    connect(area, &WorkArea::mousePressed, this, &CurveEditor::onMousePress);
    connect(area, &WorkArea::mouseMoved, this, &CurveEditor::onMouseMove);
    connect(area, &WorkArea::mouseReleased, this, &CurveEditor::onMouseRelease);
}

void CurveEditor::PrepareBackgrounds()
{
    ctx.form->ImgDessin->resizeImage(st.WorkAreaWidth, st.WorkAreaHeight);
}

void CurveEditor::PaintBackground()
{
    ctx.form->ImgDessin->update();
}
void CurveEditor::RedrawWorkArea()
{
    ctx.form->ImgDessin->update();
}
void CurveEditor::RedrawMarking()
{
    RedrawWorkArea();
}

// Neighbouring parts share an end point, so n whole parts have 3n + 1 points. With 6 points, (6 -
// 1) % 3 = 2 are dropped and 4 remain, one whole part.
void CurveEditor::StopMarking()
{
    // Stand-in until the editor lands: drop an unfinished part and enter step 3.
    st.ControlPointCount -= (st.ControlPointCount - 1) % 3;
    st.MarkingActive = 0;
    st.CurrentStep = 3;
    ctx.form->setInfoMessage(3);
}

void CurveEditor::PointsPerPartChanged() {}
void CurveEditor::EraseSelectionCircle() {}
void CurveEditor::EraseTangentSegments()
{
    st.TangentLineState = 0;
}
// Sets fields without redrawing, so the caller must redraw to show them.
void CurveEditor::ApplyDisplayDefaults()
{
    st.CurveDrawMode = 5;
    st.TangentDisplay = 2;
    st.ShowControlPoints = 1;
    st.BackgroundKind = 0;
}
void CurveEditor::EnterStep3Frame() {}
void CurveEditor::MoveKeyPointCross(int index)
{
    st.ShownKeyPoint = index;
}
void CurveEditor::ShowTangent(int) {}
void CurveEditor::ApplyLanguage() {}

void CurveEditor::onMousePress(QMouseEvent*) {}
void CurveEditor::onMouseMove(QMouseEvent*) {}
void CurveEditor::onMouseRelease(QMouseEvent*) {}

}  // namespace tramoline
