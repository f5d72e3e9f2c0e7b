#pragma once
// The work area `ImgDessin`. It keeps one image of the work-area size, what is on screen: the
// layer that a redraw rebuilds from the state (background, curve, markers, handle lines) with the
// overlays (frame outline or rubber band, selection circle, key point cross, range marks, tangent
// segments) drawn over it from the state in their XOR / not-XOR modes. The pixels under each
// overlay are kept, so hiding or moving an overlay puts them back and draws the overlays the
// state now shows: screen and state agree, and no redraw copies the whole image twice.
#include <QImage>
#include <QList>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "curve_marking.h"
#include "repaint_bounds.h"

namespace tramoline {

struct WorkingState;
struct WorkAreaSprites;

class WorkArea : public QWidget {
    Q_OBJECT
public:
    WorkArea(WorkingState& state, QWidget* parent);
    ~WorkArea() override;
    // What is on screen.
    const QImage& image() const { return image_; }
    // The layer under the overlays (a copy).
    QImage canvas() const;
    void resizeImage(int width, int height);

    struct DrawResult {
        bool sampled = false;        // the curve was drawn from its samples (modes 1 and 2)
        bool badPointCount = false;  // the control-point count is not 3n + 1
    };
    // Rebuilds the canvas from the state (background of BackgroundKind; the curve, markers and
    // handle lines when CurveDrawable; the points of an unfinished part while marking), then the
    // overlays.
    DrawResult redraw();
    // The same with the curve already planned (PlanDrawnCurve, PrepareCurveRedraw).
    void redraw(const DrawnCurve& curve);
    // The same for an edit of the control points: only the old and new bounds of what changed
    // since the last redraw are painted again (RepaintBounds) and shown; the whole area when
    // anything else the drawing reads changed. The picture is the one redraw() gives.
    void redrawChanged(const DrawnCurve& curve);
    // What the last redraw or composition painted and showed (the whole area after a full one).
    QRegion lastRepaint() const { return lastRepaint_; }
    // The background alone (and the points marked so far while marking), then the overlays.
    void paintBackground();
    // Recomposes the overlays over the canvas after a change of the state that shows them.
    void refreshOverlays();
    // The red crosses of a range's ends (-1: not chosen), shown at once.
    void showRangeEnds(int start, int end);

    // While held, a redraw, a background or a composition only notes what it would paint; the
    // last release paints the last one asked for, once. A curve file's load holds the area so
    // that it shows the end state, not each step of the replay. Holds nest.
    void holdRedraws() { ++held_; }
    void releaseRedraws();

    static QColor colour(std::uint32_t bgr);

signals:
    void mousePressed(QMouseEvent* e);
    void mouseMoved(QMouseEvent* e);
    void mouseReleased(QMouseEvent* e);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override { emit mousePressed(e); }
    void mouseMoveEvent(QMouseEvent* e) override { emit mouseMoved(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { emit mouseReleased(e); }

private:
    // Key points marked by a small red cross (the ends of a parameter range).
    void setRangeMarks(const QList<int>& keyPoints);
    struct Patch {
        QPoint at;
        QImage pixels;
    };
    void copyBackground();
    // The background bitmap of BackgroundKind (made when a photo is shown first).
    const QImage& background();
    // What a redraw of the state paints on this image over `bg`.
    CurveLayer captureLayer(const QImage& bg) const;
    // The layer (background, curve, markers, handle lines) inside `clip` only.
    void paintLayer(const DrawnCurve& curve, const QRect& clip);
    void drawMarkingPoints(int from);
    // The key points of the range marks where they are now.
    std::vector<QPoint> rangeMarkPixels() const;
    // Puts back the pixels under the overlays.
    void restoreUnder();
    // Keeps the pixels of `r` (clipped to the image) before an overlay is drawn there.
    void saveUnder(const QRect& r);
    void xorFrameOutline(int left, int top, int right, int bottom);
    // The overlays over the canvas; only `shown` of the widget is updated when given (nothing
    // outside it changed).
    void compose(const QRegion* shown = nullptr);

    WorkingState& state_;
    // Its markers, drawn when a curve first shows them and gone with it.
    const WorkAreaSprites& sprites();
    std::unique_ptr<const WorkAreaSprites> sprites_;
    QImage image_;
    // The keys of the image and of the background right after the background was copied: while
    // neither changed (any write to an image changes its key), the image is the background.
    struct BackgroundCopy {
        qint64 image = 0, background = 0;
    } backgroundCopy_;
    std::vector<Patch> under_;
    QList<int> rangeMarks_;
    // What the image shows: the layer of the last redraw (none after a background alone) and the
    // overlays of the last composition, so that an edit repaints only what it changed.
    std::optional<CurveLayer> layerShown_;
    CurveOverlays overlaysShown_;
    std::vector<QPoint> marksShown_;
    QRegion lastRepaint_;
    // What a release paints: the more it covers, the later in this order.
    enum class Pending { None, Overlays, Background, Curve };
    int held_ = 0;
    Pending pending_ = Pending::None;
    std::optional<DrawnCurve> pendingCurve_;
};

// Paints the grid: white, a line every 5 pixels from the centre, a stronger one every 25, and
// the two axes.
void DrawGrid(QImage& image);

}  // namespace tramoline
