/*
 * Turns key points into a course of absolute times and poses, finds the pose at a given time, and
 * draws the object there. Both readers take the times first and then add one pose per time, so a
 * successful course has two lists of equal length, which PoseAt pairs by index. Reading stops at
 * the first refusal, and the caller gets that refusal in place of a partial course. The object's
 * size is worked out apart from the course: ObjectAspect and PreviewReferenceSize give what
 * PreviewObjectSize needs, and DrawPreviewObject applies the pose to the result. The working state
 * is only read, and nothing is kept between calls.
 */
#include "preview.h"

#include "number_text.h"

#include <QColor>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tramoline {

namespace {

// Line offsets counted from the first line of a block. Each is paired with the prefix expected
// there in kValues, so a change in the block layout has to be made in both places.
constexpr int OffsetOpacity = 3;
constexpr int OffsetAngle = 4;
constexpr int OffsetScaleX = 5;
constexpr int OffsetScaleY = 6;

// A number within the preview's bounds, or the refusal it earns.
PreviewRefusal ReadValue(QStringView text, double& out)
{
    const std::optional<double> v = ParseNumberTextAsDouble(text);
    if (!v) return PreviewRefusal::NotANumber;
    // The limit applies to the magnitude and is itself accepted: -1000000 passes and 1000001 is
    // refused. `out` is written only on success.
    if (std::fabs(*v) > PreviewValueLimit) return PreviewRefusal::ValueTooLarge;
    out = *v;
    return PreviewRefusal::None;
}

PreviewResult Refuse(PreviewRefusal refusal, int line)
{
    // Starts from a fresh result, so times or poses read before the refusal do not reach the
    // caller.
    PreviewResult r;
    r.refusal = refusal;
    r.line = line;
    return r;
}

// Absolute times of the rows of `times`, or the refusal.
PreviewResult ReadTimes(const std::vector<std::array<std::int32_t, 2>>& times, int count,
                        int column)
{
    // Checked before the loop, because the column indexes a row of just two elements.
    if (column != 0 && column != 1) return Refuse(PreviewRefusal::BadColumn, -1);
    if (int(times.size()) != count) return Refuse(PreviewRefusal::TimesDoNotMatch, -1);
    PreviewResult r;
    r.course.Times.reserve(std::size_t(count));
    // Each row holds the time elapsed since the previous one: rows 0, 500, 300 become 0, 500, 800.
    // The sum is 64-bit because several 32-bit durations can exceed 32 bits.
    std::int64_t sum = 0;
    for (int i = 0; i < count; ++i) {
        const std::int32_t d = times[std::size_t(i)][std::size_t(column)];
        // Refusing negative steps is what keeps the times in ascending order, which the binary
        // search in PoseAt relies on.
        if (d < 0) return Refuse(PreviewRefusal::NegativeTime, i);
        sum += d;
        r.course.Times.push_back(sum);
    }
    return r;
}

double Lerp(double a, double b, double f)
{
    return a + (b - a) * f;
}

}  // namespace

PreviewResult ReadPreviewCourse(const QStringList& blocks,
                                const std::vector<std::array<std::int32_t, 2>>& times,
                                const BlockReference& ref, int column)
{
    // An empty list passes this test, since 0 divides evenly, and is caught by the count of zero
    // below.
    if (blocks.size() % KeyPointBlockLines != 0) return Refuse(PreviewRefusal::NotWholeBlocks, -1);
    const qsizetype n = blocks.size() / KeyPointBlockLines;
    if (n == 0) return Refuse(PreviewRefusal::NoKeyPoint, -1);
    // Tested before n is narrowed to int and before space is reserved for the poses.
    if (n > KeyPointCapacity) return Refuse(PreviewRefusal::TooManyKeyPoints, -1);

    PreviewResult r = ReadTimes(times, int(n), column);
    if (!r.ok()) return r;
    r.course.Poses.reserve(std::size_t(n));

    struct Property {
        int offset;
        QLatin1StringView prefix;
        double PreviewPose::*field;
    };
    // Pairs each line offset with its prefix and the pose member it fills, so one loop reads all
    // four values.
    static const Property kValues[] = {
        {OffsetOpacity, QLatin1StringView("  Opacity="), &PreviewPose::Opacity},
        {OffsetAngle, QLatin1StringView("  Angle="), &PreviewPose::Angle},
        {OffsetScaleX, QLatin1StringView("  ScaleX="), &PreviewPose::ZoomX},
        {OffsetScaleY, QLatin1StringView("  ScaleY="), &PreviewPose::ZoomY},
    };
    const QLatin1StringView positionPrefix("  Position=");

    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype first = k * KeyPointBlockLines;
        if (!blocks[first].startsWith(QLatin1StringView("object KeyPoint")))
            return Refuse(PreviewRefusal::BlockMisaligned, int(first));
        if (blocks[first + KeyPointBlockLines - 1] != QLatin1StringView("end"))
            return Refuse(PreviewRefusal::BlockMisaligned, int(first + KeyPointBlockLines - 1));

        PreviewPose pose;
        for (const Property& p : kValues) {
            const int line = int(first + p.offset);
            const QString& text = blocks[line];
            if (!text.startsWith(p.prefix)) return Refuse(PreviewRefusal::MissingProperty, line);
            const PreviewRefusal bad =
                ReadValue(QStringView(text).mid(p.prefix.size()), pose.*p.field);
            if (bad != PreviewRefusal::None) return Refuse(bad, line);
        }

        const int line = int(first + BlockPositionLine);
        const QString& text = blocks[line];
        if (!text.startsWith(positionPrefix)) return Refuse(PreviewRefusal::MissingProperty, line);
        // The block writes "." as its decimal point, so the one "," parts x from y.
        const QStringView xy = QStringView(text).mid(positionPrefix.size());
        const qsizetype comma = xy.indexOf(QLatin1Char(','));
        // Exactly one comma is required: "12.5,3" is read, while "12,5,3" is refused because the
        // split would be ambiguous.
        if (comma < 0 || xy.indexOf(QLatin1Char(','), comma + 1) >= 0)
            return Refuse(PreviewRefusal::NotANumber, line);
        double x = 0;
        double y = 0;
        for (auto [part, out] : {std::pair{xy.left(comma), &x}, std::pair{xy.mid(comma + 1), &y}}) {
            const PreviewRefusal bad = ReadValue(part, *out);
            if (bad != PreviewRefusal::None) return Refuse(bad, line);
        }
        // The inverse of the percent factor; a rectangle without extent puts every point on
        // its centre.
        pose.Centre = QPointF(ref.centreX + (ref.factorX != 0 ? x / ref.factorX : 0.0),
                              ref.centreY + (ref.factorY != 0 ? y / ref.factorY : 0.0));
        r.course.Poses.push_back(pose);
    }
    return r;
}

PreviewResult ReadPreviewCourse(const WorkingState& state, const QStringList& blocks)
{
    return ReadPreviewCourse(blocks, state.KeyPointTimes, KeyPointReference(state), 1);
}

PreviewResult ReadPreviewCourseFromKeyPoints(const WorkingState& state)
{
    // A negative count becomes 0 and is refused below; the upper bound limits how many entries of
    // KeyPointPixels are read.
    const int n = std::clamp(state.KeyPointCount, 0, KeyPointCapacity);
    if (n == 0) return Refuse(PreviewRefusal::NoKeyPoint, -1);
    PreviewResult r = ReadTimes(state.KeyPointTimes, n, 1);
    if (!r.ok()) return r;

    const AcquisitionState& a = state.Acquisition;
    PreviewPose first;
    for (auto [text, field] :
         {std::pair{&a.ObjectOpacity, &first.Opacity}, std::pair{&a.ObjectAngle, &first.Angle},
          std::pair{&a.ObjectScaleX, &first.ZoomX}, std::pair{&a.ObjectScaleY, &first.ZoomY}}) {
        // These texts come from the acquired object and not from a block, so a refusal has no line
        // to name and carries -1.
        const PreviewRefusal bad = ReadValue(*text, *field);
        if (bad != PreviewRefusal::None) return Refuse(bad, -1);
    }
    // Every key point gets the same opacity, angle and zooms; only the centre differs. The centres
    // are already pixels, so no conversion through a reference rectangle is needed.
    r.course.Poses.assign(std::size_t(n), first);
    for (int i = 0; i < n; ++i) {
        const KeyPointPixel& p = state.KeyPointPixels[std::size_t(i)];
        r.course.Poses[std::size_t(i)].Centre = QPointF(p.X, p.Y);
    }
    return r;
}

PreviewResult ReadCurrentPreviewCourse(const WorkingState& state, const Stores& stores)
{
    // The flag alone is not enough: the list must also match the current count, so 4 key points
    // need 52 lines. Otherwise the course is built from the key points themselves.
    if (state.KeyPointListBuilt &&
        stores.LbxListeKP.size() == qsizetype(state.KeyPointCount) * KeyPointBlockLines)
        return ReadPreviewCourse(state, stores.LbxListeKP);
    return ReadPreviewCourseFromKeyPoints(state);
}

PreviewPose PoseAt(const PreviewCourse& course, std::int64_t t)
{
    // Taking the shorter length keeps the indexing within both lists even if a caller passes a
    // course whose lists differ.
    const std::size_t n = std::min(course.Times.size(), course.Poses.size());
    if (n == 0) return {};
    if (t < course.Times[0]) return course.Poses[0];
    // Including equality here guarantees that the search below finds an index with a successor.
    if (t >= course.Times[n - 1]) return course.Poses[n - 1];
    // Times[i] <= t < Times[i + 1], so the two times differ.
    const auto end = course.Times.begin() + std::ptrdiff_t(n);
    // The search finds the first time greater than t, and the entry before it starts the interval.
    // With times 0, 500, 500, 800, t = 500 gives index 2, the later of the equal pair, and t = 650
    // gives index 2 with f = 0.5.
    const std::size_t i =
        std::size_t(std::upper_bound(course.Times.begin(), end, t) - course.Times.begin()) - 1;
    const double f = double(t - course.Times[i]) / double(course.Times[i + 1] - course.Times[i]);
    const PreviewPose& a = course.Poses[i];
    const PreviewPose& b = course.Poses[i + 1];
    PreviewPose p;
    p.Centre = QPointF(Lerp(a.Centre.x(), b.Centre.x(), f), Lerp(a.Centre.y(), b.Centre.y(), f));
    p.Opacity = Lerp(a.Opacity, b.Opacity, f);
    p.ZoomX = Lerp(a.ZoomX, b.ZoomX, f);
    p.ZoomY = Lerp(a.ZoomY, b.ZoomY, f);
    // The angle is interpolated as a plain number, without wrapping at 360: going from 0 to 720
    // makes two full turns.
    p.Angle = Lerp(a.Angle, b.Angle, f);
    return p;
}

double ObjectAspect(const QStringList& objectText, float screenRatio)
{
    const double screen = screenRatio > 0 ? double(screenRatio) : 1.0;
    // The object's own lines: after its "object" line, before its first child or key point.
    qsizetype i = 0;
    while (i < objectText.size() && !objectText[i].startsWith(QLatin1StringView("object"))) ++i;
    std::optional<double> width;
    std::optional<double> height;
    const QLatin1StringView widthPrefix("  Width=");
    const QLatin1StringView heightPrefix("  Height=");
    // Steps past the "object" line. If there was none, i is already at the end, the loop does not
    // run and the screen ratio is returned.
    for (++i; i < objectText.size(); ++i) {
        const QString& line = objectText[i];
        // The two-space indent marks a child, while an unindented "end" closes the object itself;
        // a child's own size lines are thus not reached.
        if (line.startsWith(QLatin1StringView("  object")) || line == QLatin1StringView("end"))
            break;
        // The first readable value of each kind wins; an unreadable line leaves the search open
        // for a later one.
        double v = 0;
        if (!width && line.startsWith(widthPrefix) &&
            ReadValue(QStringView(line).mid(widthPrefix.size()), v) == PreviewRefusal::None)
            width = v;
        else if (!height && line.startsWith(heightPrefix) &&
                 ReadValue(QStringView(line).mid(heightPrefix.size()), v) == PreviewRefusal::None)
            height = v;
    }
    // Equal width and height give the screen ratio; a width of 50 and a height of 25 on a 1.6
    // screen give 3.2.
    if (!width || !height || *width <= 0 || *height <= 0) return screen;
    // Kept within bounds where a rectangle can still be seen.
    return std::clamp(*width / *height * screen, 0.001, 1000.0);
}

QSizeF PreviewObjectSize(double aspect, QSizeF reference)
{
    // Written as a negation so that a NaN aspect is rejected too.
    if (!(aspect > 0) || reference.width() <= 0 || reference.height() <= 0) return {};
    const QSizeF box = reference / 4;
    // For an 800 x 600 reference the box is 200 x 150. Aspect 2 is wider than the box and gives
    // 200 x 100; aspect 1 is limited by the height and gives 150 x 150.
    if (aspect >= box.width() / box.height()) return {box.width(), box.width() / aspect};
    return {box.height() * aspect, box.height()};
}

QSizeF PreviewReferenceSize(const WorkingState& state)
{
    // A frame whose edges coincide or are reversed has no usable extent, so the work area is taken
    // instead.
    if (state.FramePresent && state.FrameRight > state.FrameLeft &&
        state.FrameBottom > state.FrameTop)
        return QSizeF(state.FrameRight - state.FrameLeft, state.FrameBottom - state.FrameTop);
    return QSizeF(std::max(0, state.WorkAreaWidth), std::max(0, state.WorkAreaHeight));
}

void DrawPreviewObject(QPainter& painter, const PreviewPose& pose, QSizeF size)
{
    // Nothing of the object shows; a cosmetic pen would still leave a dot.
    if (size.isEmpty() || pose.ZoomX == 0 || pose.ZoomY == 0 || !(pose.Opacity > 0)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The painter applies these to a point in reverse: zoom along the object's own axes, then
    // turn, then move. Scaling after the turn would skew the rectangle when the two zooms differ.
    painter.translate(pose.Centre);
    painter.rotate(pose.Angle);
    painter.scale(pose.ZoomX / 100, pose.ZoomY / 100);
    // Multiplies the opacity already set on the painter, so a fade chosen by the caller still
    // counts. The clamp is needed because readable values may lie outside 0 to 100.
    painter.setOpacity(painter.opacity() * std::clamp(pose.Opacity / 100, 0.0, 1.0));
    const QColor fill = QColor::fromRgb(PreviewObjectColour);
    const QColor edge = fill.darker(180);
    QPen pen(edge, 2);
    // Keeps the outline 2 pixels wide whatever the zoom.
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(fill);
    const double w = size.width();
    const double h = size.height();
    painter.drawRect(QRectF(-w / 2, -h / 2, w, h));
    // The notch points to the object's top.
    const double s = std::min(w, h) / 5;
    painter.setBrush(edge);
    // For a 100 x 50 rectangle s is 10: the base lies at y = -15 from x = -10 to 10, and the tip
    // touches the top edge at y = -25.
    painter.drawPolygon(
        QPolygonF{QPointF(-s, -h / 2 + s), QPointF(s, -h / 2 + s), QPointF(0, -h / 2)});
    painter.restore();
}

}  // namespace tramoline
