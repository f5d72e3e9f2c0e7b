/*
 * Paints the labelled pictures of a curve editor's steps with a QPainter: mock-up windows, curves
 * and buttons with numbered discs beside them. DrawFigure looks the figure's name up in the table
 * of kinds(), checks the number of labels and calls the drawing function, which reads its labels
 * by position through label() and builds the picture from the small helpers. The drawing function
 * returns a height; a refused request gives -1 and an error text. FigureHeight runs the same
 * drawing on a throwaway image just for that number. Later strokes cover earlier ones, so the
 * order of calls matters.
 */
#include "figures.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainterPath>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <map>

namespace helppages {

namespace {

// The program's colours.
const QColor kButton(0xD8, 0xE6, 0xF5);
// logo() and steps() write this same colour out as numbers, and steps() does so with kTool as
// well, so a change here has to be repeated there.
const QColor kAction(0xFF, 0xE7, 0xA0);
const QColor kRestart(0xF5, 0xDD, 0xD8);
const QColor kSave(0xCC, 0xEE, 0xCC);
const QColor kTool(0xE4, 0xEE, 0xF8);
const QColor kCancel(0xF5, 0xDD, 0xD8);
const QColor kWindow(0xF0, 0xF0, 0xF0);
const QColor kGridPaper(0xFF, 0xFB, 0xF0);
const QColor kGridLine(0xFB, 0xE3, 0xC4);
const QColor kGridAxis(0xC8, 0xA8, 0x80);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kFrame(0xFF, 0x00, 0xFF);  // the lime outline XORed on the light grid
// Colours the numbered discs, but also the gesture arrows and the rings on the frame's corners, so
// a change shows in all of them.
const QColor kCallout(0xC0, 0x30, 0x30);
const QColor kText(0x20, 0x20, 0x20);
const QColor kNote(0x2B, 0x57, 0x97);

constexpr int kControlPx = 13;  // the program's control font, as seen at 100 %

// A label of a figure: "2:Créer" is the text "Créer" with the callout 2 beside it.
struct Label {
    QString text;
    // 0 means no disc: callout() draws nothing for it, so callers can pass this on without a test.
    int callout = 0;
};

// Reads argument i and splits off a leading number and colon. An index outside the list gives an
// empty label without a disc, which is how the figures treat their optional trailing labels. Any
// text that starts with digits and a colon is split, so "10:30" becomes the text "30" with disc
// 10.
Label label(const QStringList& args, int i)
{
    static const QRegularExpression re(QStringLiteral("^(\\d+):(.*)$"));
    Label l;
    if (i < 0 || i >= args.size()) return l;
    const QRegularExpressionMatch m = re.match(args[i]);
    if (m.hasMatch()) {
        l.callout = m.captured(1).toInt();
        l.text = m.captured(2).trimmed();
    } else {
        l.text = args[i];
    }
    // The arguments carry a line break as a backslash followed by the letter n. It is turned into
    // a real one only after the match, because the dot in the pattern does not match a newline.
    l.text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    return l;
}

// The size is in pixels, not points, so that text keeps its proportion to the pixel coordinates of
// the figures whatever the resolution of the paint device.
QFont font(int px, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// Word wrap is added to whatever alignment is passed. The font and pen set here stay on the
// painter afterwards, so a caller that goes on drawing lines must set its own pen again or wrap
// the call in save and restore.
void text(QPainter& p, const QRect& r, const QString& s, int flags = Qt::AlignCenter,
          int px = kControlPx, bool bold = false, const QColor& c = kText)
{
    p.setFont(font(px, bold));
    p.setPen(c);
    p.drawText(r, flags | Qt::TextWordWrap, s);
}

// A numbered red disc that the page text refers to.
void callout(QPainter& p, QPoint centre, int n)
{
    if (n <= 0) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(kCallout);
    // With the radius of 12 and the white outline the disc reaches 13 pixels from its centre. The
    // figures that put discs at x + w + 4 with w = box.width() - 34 thus keep 13 pixels free at
    // the right of the box: 4 + 34 - 4 - 4 - 13 leaves 17 less the 4 pixels of left margin.
    p.drawEllipse(centre, 12, 12);
    text(p, QRect(centre.x() - 12, centre.y() - 12, 24, 24), QString::number(n), Qt::AlignCenter,
         14, true, Qt::white);
    p.restore();
}

// A label on a bevelled panel, as the program's panel buttons.
void panelButton(QPainter& p, const QRect& r, const Label& l, const QColor& colour,
                 bool enabled = true, int px = kControlPx)
{
    p.save();
    // Smoothing is off so that the one-pixel lines of the bevel stay sharp.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, colour);
    p.setPen(QColor(0xFF, 0xFF, 0xFF));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.drawLine(r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1));
    p.drawLine(r.topLeft() + QPoint(1, 1), r.bottomLeft() + QPoint(1, -1));
    // The dark edges come after the light ones and so take the two corners that both share, bottom
    // left and top right.
    p.setPen(QColor(0x70, 0x70, 0x70));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.drawLine(r.bottomLeft() + QPoint(1, -1), r.bottomRight() + QPoint(-1, -1));
    p.drawLine(r.topRight() + QPoint(-1, 1), r.bottomRight() + QPoint(-1, -1));
    text(p, r.adjusted(4, 2, -4, -2), l.text, Qt::AlignCenter, px, false,
         enabled ? kText : QColor(0xA8, 0xA8, 0xA8));
    p.restore();
    // Drawn last and outside the saved state, so that the disc lies over the button's top right
    // corner and sticks out to its right. Neighbouring buttons need a gap for it.
    callout(p, QPoint(r.right() + 4, r.top() + 2), l.callout);
}

// A push button of the button pack: flat, light, thin border.
void speedButton(QPainter& p, const QRect& r, const Label& l)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0x9A, 0xA4, 0xB4));
    p.setBrush(QColor(0xF6, 0xF8, 0xFB));
    // A one-pixel pen makes drawRect cover one pixel more than the rectangle's width and height.
    // Taking one off each keeps the border inside r; the other boxes here do the same.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    text(p, r.adjusted(6, 2, -6, -2), l.text);
    p.restore();
    callout(p, QPoint(r.right() + 4, r.top() + 2), l.callout);
}

// `at` is the top left of a row 19 pixels high, and `width` covers the whole row, of which the
// circle takes the first 18. Circle and dot are both centred 9.5 pixels down, the middle of the
// row, in line with the text.
void radio(QPainter& p, QPoint at, const QString& s, bool checked, int width = 120)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x70, 0x70, 0x70));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(at.x() + 0.5, at.y() + 3.5, 12, 12));
    if (checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(kText);
        p.drawEllipse(QRectF(at.x() + 3.5, at.y() + 6.5, 6, 6));
    }
    p.restore();
    text(p, QRect(at.x() + 18, at.y(), width - 18, 19), s, Qt::AlignLeft | Qt::AlignVCenter);
}

// Laid out like radio(), with the same 18 pixels before the text, so rows of either kind line up.
void check(QPainter& p, QPoint at, const QString& s, bool checked, int width = 160)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0x70, 0x70, 0x70));
    p.setBrush(Qt::white);
    p.drawRect(at.x(), at.y() + 3, 12, 12);
    if (checked) {
        // The box is drawn without smoothing to keep its edges sharp, but the slanting strokes of
        // the tick need it.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kText, 2));
        p.drawLine(QPointF(at.x() + 2.5, at.y() + 9), QPointF(at.x() + 5, at.y() + 12.5));
        p.drawLine(QPointF(at.x() + 5, at.y() + 12.5), QPointF(at.x() + 10, at.y() + 5));
    }
    p.restore();
    text(p, QRect(at.x() + 18, at.y(), width - 18, 19), s, Qt::AlignLeft | Qt::AlignVCenter);
}

// Paints a text field with its left-aligned content. The rectangle is the full outer size of the
// field, and the text starts 5 pixels in.
void edit(QPainter& p, const QRect& r, const QString& s)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(Qt::white);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    text(p, r.adjusted(5, 0, -3, 0), s, Qt::AlignLeft | Qt::AlignVCenter);
    p.restore();
}

// A group box title with its frame.
void groupBox(QPainter& p, const QRect& r, const QString& title)
{
    // The title takes the top 18 pixels of r and the frame the rest. The frame is filled, so the
    // contents have to be drawn after this call and start below those 18 pixels.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0xC8, 0xC8, 0xC8));
    p.setBrush(QColor(0xEA, 0xEA, 0xEA));
    p.drawRect(r.adjusted(0, 18, -1, -1));
    p.restore();
    text(p, QRect(r.x() + 4, r.y(), r.width() - 8, 18), title.trimmed(),
         Qt::AlignLeft | Qt::AlignVCenter);
}

// The work area's squared paper with its centre lines.
void paper(QPainter& p, const QRect& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // The fill hides whatever was in r before, so the paper must come before the curves and
    // markers that lie on it.
    p.fillRect(r, kGridPaper);
    p.setPen(kGridLine);
    for (int x = r.left() + 6; x < r.right(); x += 8) p.drawLine(x, r.top(), x, r.bottom());
    for (int y = r.top() + 6; y < r.bottom(); y += 8) p.drawLine(r.left(), y, r.right(), y);
    // The centre lines follow the grid because they may fall between its lines, which start 6
    // pixels in and repeat every 8, and they must stay visible where they cross it.
    p.setPen(kGridAxis);
    p.drawLine(r.center().x(), r.top(), r.center().x(), r.bottom());
    p.drawLine(r.left(), r.center().y(), r.right(), r.center().y());
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.restore();
}

// The control point markers of the work area: junctions red squares edged blue, first handles
// blue, second handles green; the marking step draws red discs.
void junction(QPainter& p, QPointF c)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kBlue, 1));
    p.setBrush(kRed);
    p.drawRect(QRectF(c.x() - 4, c.y() - 4, 8, 8));
    p.restore();
}

// Slightly smaller than a junction, so that the two kinds can be told apart by size as well as by
// colour.
void handle(QPainter& p, QPointF c, const QColor& colour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(colour, 1));
    p.setBrush(colour);
    p.drawRect(QRectF(c.x() - 3, c.y() - 3, 6, 6));
    p.restore();
}

// Without a pen the disc has exactly the radius r; an outline would add to it.
void disc(QPainter& p, QPointF c, const QColor& colour, double r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(c, r, r);
    p.restore();
}

void redCross(QPainter& p, QPointF c)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kRed, 3));
    p.drawLine(c + QPointF(-4, -4), c + QPointF(4, 4));
    p.drawLine(c + QPointF(4, -4), c + QPointF(-4, 4));
    p.restore();
}

// Gives the point at t on a cubic curve from a to d with the handles b and c. t = 0 gives a, t = 1
// gives d, and t = 0.5 weighs the four points by 1/8, 3/8, 3/8 and 1/8. It is the same curve as
// QPainterPath::cubicTo draws, so dots placed with it lie on the painted line.
QPointF bezier(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d, double t)
{
    const double u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

// Draws the shaft, then a filled triangle whose tip is at `to`. The two back corners lie s pixels
// from the tip, turned 0.45 radians to either side of the shaft. With the width 2, s is 9, so the
// head is about 8 pixels long and 8 wide.
void arrow(QPainter& p, QPointF from, QPointF to, const QColor& c, double width = 2)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    const double a = std::atan2(to.y() - from.y(), to.x() - from.x());
    const double s = 5 + 2 * width;
    QPolygonF head;
    head << to << to - QPointF(s * std::cos(a - 0.45), s * std::sin(a - 0.45))
         << to - QPointF(s * std::cos(a + 0.45), s * std::sin(a + 0.45));
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    p.drawPolygon(head);
    p.restore();
}

// The mouse pointer, tip at `tip`.
void pointer(QPainter& p, QPointF tip)
{
    QPolygonF shape;
    shape << QPointF(0, 0) << QPointF(0, 16) << QPointF(4, 12) << QPointF(7, 19) << QPointF(10, 18)
          << QPointF(7, 11) << QPointF(12, 11);
    // The outline is given with its tip at the origin, so a plain shift puts the tip on the
    // target.
    shape.translate(tip);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPolygon(shape);
    p.restore();
}

// Text in the colour of the explanations, to set it apart from the words that belong to the
// program's own window.
void note(QPainter& p, const QRect& r, const QString& s, int flags = Qt::AlignLeft | Qt::AlignTop)
{
    text(p, r, s, flags, 13, false, kNote);
}

// --- The figures --------------------------------------------------------------------------

using Args = QStringList;

// Step 1: the screen formats, "Créer une nouvelle courbe", "Aide", "Charger une courbe".
int formats(QPainter& p, const Args& a, const QRect& box)
{
    // title, five formats, create, help, load
    const int x = box.x() + 8, w = box.width() - 36;
    const Label title = label(a, 0);
    groupBox(p, QRect(x, box.y(), w, 46), title.text);
    // The five choices share the width inside the group, and the first is shown as chosen.
    // Multiplying before dividing spreads the remainder: with w = 300 they start at 0, 57, 115,
    // 172 and 230. Only the text of these labels is used; a disc number is drawn for the title
    // alone.
    for (int i = 0; i < 5; ++i)
        radio(p, QPoint(x + 6 + i * (w - 12) / 5, box.y() + 23), label(a, 1 + i).text, i == 0,
              (w - 12) / 5);
    callout(p, QPoint(x + w + 4, box.y() + 20), title.callout);
    // The buttons are at most 260 wide and centred, and shrink with a narrower box.
    const int bw = std::min(260, w);
    const int bx = x + (w - bw) / 2;
    speedButton(p, QRect(bx, box.y() + 62, bw, 32), label(a, 6));
    panelButton(p, QRect(bx + bw / 2 - 40, box.y() + 108, 80, 28), label(a, 7), kButton);
    speedButton(p, QRect(bx, box.y() + 150, bw, 32), label(a, 8));
    return 186;
}

// Step 2: seven clicks make two parts; "Arrêter le marquage".
int marking(QPainter& p, const Args& a, const QRect& box)
{
    // stop button, "part 1", "part 2", note
    const QRect area(box.x() + 4, box.y(), box.width() - 34, 210);
    paper(p, area);
    const QPointF o = area.topLeft();
    // Fixed distances from the corner of the paper, which do not scale with the box. The last
    // point at 280 and its disc need a box about 320 wide to stay on the paper. The fourth point
    // lies exactly midway between the third and the fifth, which makes the two parts join
    // smoothly.
    const QPointF pts[7] = {o + QPointF(26, 170),  o + QPointF(40, 40),   o + QPointF(120, 20),
                            o + QPointF(150, 100), o + QPointF(180, 180), o + QPointF(260, 190),
                            o + QPointF(280, 60)};
    QPainterPath path(pts[0]);
    // Each part takes two handles and an end point, and starts where the one before ended. Two
    // parts therefore need 1 + 2 * 3 = 7 points, with the fourth shared.
    path.cubicTo(pts[1], pts[2], pts[3]);
    path.cubicTo(pts[4], pts[5], pts[6]);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
    for (int i = 0; i < 7; ++i) {
        disc(p, pts[i], kRed, 5);
        // The numbers go to the upper right of their discs, except that the last goes to the left
        // and those of points 2 and 3, near the top of the paper, sit lower.
        const QPointF at = pts[i] + QPointF(i == 6 ? -22 : 8, i == 1 || i == 2 ? -4 : -18);
        text(p, QRect(int(at.x()), int(at.y()), 18, 18), QString::number(i + 1), Qt::AlignCenter,
             13, true, kCallout);
    }
    pointer(p, pts[6] + QPointF(2, 2));
    note(p, QRect(int(o.x() + 50), int(o.y() + 120), 120, 18), label(a, 1).text);
    note(p, QRect(int(o.x() + 190), int(o.y() + 140), 110, 18), label(a, 2).text);
    panelButton(p, QRect(box.x() + 40, box.y() + 226, 220, 34), label(a, 0), kAction);
    // The fourth label is optional. Without it the height ends just below the button at 260; with
    // it the 36 pixels of the note from 268 on are added.
    const Label n = label(a, 3);
    if (!n.text.isEmpty()) note(p, QRect(box.x() + 4, box.y() + 268, box.width() - 8, 36), n.text);
    return n.text.isEmpty() ? 262 : 304;
}

// Step 3: a junction with its two handles, one being dragged; the legend of the markers.
int editing(QPainter& p, const Args& a, const QRect& box)
{
    // junction, handles, "drag", note
    const QRect area(box.x() + 4, box.y(), box.width() - 34, 200);
    paper(p, area);
    const QPointF o = area.topLeft();
    const QPointF p0 = o + QPointF(24, 160), p1 = o + QPointF(60, 30), p2 = o + QPointF(110, 40),
                  p3 = o + QPointF(150, 110), p4 = o + QPointF(190, 180),
                  p5 = o + QPointF(270, 170), p6 = o + QPointF(285, 40);
    // The place the second part's first handle is dragged to. It is no longer in line with p2 and
    // p3, as p4 was, so the new curve shows a bend at the junction.
    const QPointF dragged = o + QPointF(230, 196);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath before(p0);
    before.cubicTo(p1, p2, p3);
    before.cubicTo(p4, p5, p6);
    // The curve as it was goes first, dashed and grey. The new one, black and a little thicker,
    // then covers it over the first part, which does not change, and the dashes show only where
    // the drag made a difference.
    p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawPath(before);
    QPainterPath after(p0);
    after.cubicTo(p1, p2, p3);
    after.cubicTo(dragged, p5, p6);
    p.setPen(QPen(Qt::black, 1.3));
    p.drawPath(after);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    // The lines from the middle junction to its two handles come before the markers, so that the
    // markers cover their ends.
    p.drawLine(p2, p3);
    p.drawLine(p3, dragged);
    p.restore();
    // The arrow stops short of the new position, since the handle drawn there later would hide its
    // tip.
    arrow(p, p4, dragged - QPointF(6, 2), kCallout, 2);
    for (QPointF j : {p0, p3, p6}) junction(p, j);
    handle(p, p1, kBlue);
    handle(p, p2, kGreen);
    handle(p, p5, kGreen);
    // The paler blue marks where the handle was before the drag.
    handle(p, p4, QColor(0xB0, 0xB0, 0xFF));
    handle(p, dragged, kBlue);
    pointer(p, dragged + QPointF(2, -1));
    note(p, QRect(int(p4.x()) - 60, int(p4.y()) - 2, 70, 18), label(a, 2).text);
    // Legend.
    const int ly = box.y() + 212;
    junction(p, QPointF(box.x() + 12, ly + 9));
    text(p, QRect(box.x() + 24, ly, box.width() - 28, 19), label(a, 0).text,
         Qt::AlignLeft | Qt::AlignVCenter);
    handle(p, QPointF(box.x() + 10, ly + 33), kBlue);
    handle(p, QPointF(box.x() + 18, ly + 33), kGreen);
    text(p, QRect(box.x() + 28, ly + 24, box.width() - 32, 19), label(a, 1).text,
         Qt::AlignLeft | Qt::AlignVCenter);
    // Optional, as in marking(): without this label the figure ends after the two rows of the
    // legend.
    const Label n = label(a, 3);
    if (n.text.isEmpty()) return 258;
    note(p, QRect(box.x() + 4, ly + 50, box.width() - 8, 36), n.text);
    return 300;
}

// Step 3: the points per part and "OK, courbe terminée".
int pointsPerPart(QPainter& p, const Args& a, const QRect& box)
{
    // "Parties", "Tout", "Rien", "points en tout :", OK button
    const int x = box.x() + 4, w = box.width() - 34;
    p.fillRect(QRect(x, box.y(), w, 124), kWindow);
    p.setPen(QColor(0xB0, 0xB0, 0xB0));
    p.setBrush(Qt::NoBrush);
    // The size is one less than the filled panel's 124, because the outline adds a pixel.
    p.drawRect(QRect(x, box.y(), w - 1, 123));
    const Label parts = label(a, 0);
    text(p, QRect(x + 6, box.y() + 4, 120, 18), parts.text, Qt::AlignLeft | Qt::AlignVCenter);
    check(p, QPoint(x + 6, box.y() + 22), QStringLiteral("1"), true, 40);
    check(p, QPoint(x + 46, box.y() + 22), QStringLiteral("2"), true, 40);
    callout(p, QPoint(x + 100, box.y() + 30), parts.callout);
    panelButton(p, QRect(x + 6, box.y() + 48, 56, 24), label(a, 1), kButton);
    panelButton(p, QRect(x + 70, box.y() + 48, 56, 24), label(a, 2), kButton);
    // This value, the slider's position and the total below belong together: two ticked parts of
    // 35 points and one starting point make 71. Change one and the others must follow.
    text(p, QRect(x + w - 50, box.y() + 48, 40, 24), QStringLiteral("35"), Qt::AlignCenter, 13,
         true);
    // The slider 10..60 at 35.
    const int sx = x + 8, sw = w - 16, sy = box.y() + 84;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0xC8, 0xC8));
    p.drawRoundedRect(QRectF(sx, sy, sw, 4), 2, 2);
    // The position as a share of the range: (35 - 10) / 50 = 0.5, so the knob stands in the
    // middle. The blue bar runs from the left end to it, and the knob is drawn last to cover the
    // bar's end.
    const double knob = sx + sw * (35 - 10) / 50.0;
    p.setBrush(QColor(0x30, 0x8C, 0xE0));
    p.drawRoundedRect(QRectF(sx, sy, knob - sx, 4), 2, 2);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(knob - 6, sy - 6, 12, 16), 3, 3);
    p.restore();
    const Label total = label(a, 3);
    text(p, QRect(x + 6, box.y() + 100, w - 12, 20), total.text + QStringLiteral("  71"),
         Qt::AlignLeft | Qt::AlignVCenter);
    // The total's number is placed at the height of the slider, not of its own line of text.
    callout(p, QPoint(x + w + 4, sy), total.callout);
    panelButton(p, QRect(x + 20, box.y() + 138, w - 40, 36), label(a, 4), kAction);
    return 178;
}

// Step 3, the frame: "Mettre un cadre", the outline with its grips, "Travailler sur :".
int frame(QPainter& p, const Args& a, const QRect& box)
{
    // put frame, "Travailler sur :", "le cadre", "les points", clear frame, "move", "resize",
    // and optionally a callout for the corner where drawing starts ("2:")
    const int x = box.x() + 4, w = box.width() - 34;
    panelButton(p, QRect(x, box.y(), 130, 28), label(a, 0), kButton);
    const QRect area(x, box.y() + 40, w, 186);
    paper(p, area);
    const QPointF o = area.topLeft();
    // Key points of a curve, as "gros points".
    for (int i = 0; i <= 20; ++i) {
        const QPointF k = bezier(o + QPointF(40, 140), o + QPointF(90, 20), o + QPointF(200, 180),
                                 o + QPointF(270, 50), i / 20.0);
        disc(p, k, Qt::black, 2.2);
    }
    const QRect fr(int(o.x()) + 26, int(o.y()) + 22, 240, 135);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kFrame, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(fr);
    p.restore();
    // Rings around the four corners. bottomRight() of a QRect lies one pixel inside the drawn
    // outline, hence the shift.
    for (QPoint c :
         {fr.topLeft(), fr.topRight(), fr.bottomLeft(), fr.bottomRight() + QPoint(1, 1)}) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kCallout, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(c), 8, 8);
        p.restore();
    }
    const Label move = label(a, 5), resize = label(a, 6);
    // Move: the four-way arrow inside; resize: the diagonal arrow on a corner.
    const QPointF mc(fr.center());
    // Four arrows from the centre, each 18 pixels long, together form the four-way sign.
    for (QPointF d : {QPointF(0, -1), QPointF(0, 1), QPointF(-1, 0), QPointF(1, 0)})
        arrow(p, mc, mc + 18 * d, kCallout, 2);
    note(p, QRect(int(mc.x()) - 60, int(mc.y()) + 20, 120, 18), move.text,
         Qt::AlignHCenter | Qt::AlignTop);
    const QPointF br = fr.bottomRight();
    // Two arrows over the same line in opposite directions make one with a head at each end, as
    // arrow() draws only one head.
    arrow(p, br + QPointF(-14, -14), br + QPointF(14, 14), kCallout, 2);
    arrow(p, br + QPointF(14, 14), br + QPointF(-14, -14), kCallout, 2);
    note(p, QRect(int(br.x()) - 110, int(br.y()) + 8, 100, 18), resize.text,
         Qt::AlignRight | Qt::AlignTop);
    callout(p, QPoint(int(mc.x()) + 34, int(mc.y()) - 14), move.callout);
    callout(p, QPoint(int(br.x()) - 28, int(br.y()) - 14), resize.callout);
    // Drawing starts at a corner: an optional eighth label marks it.
    const Label draw = label(a, 7);
    // With only seven labels, label() returns the number 0 here and nothing is drawn.
    callout(p, fr.topLeft() + QPoint(20, 16), draw.callout);
    // "Travailler sur :" and "Effacer le cadre".
    const int gy = box.y() + 238;
    const Label title = label(a, 1);
    groupBox(p, QRect(x, gy, w, 44), title.text);
    radio(p, QPoint(x + 6, gy + 22), label(a, 2).text, true, (w - 12) / 2);
    radio(p, QPoint(x + 6 + (w - 12) / 2, gy + 22), label(a, 3).text, false, (w - 12) / 2);
    callout(p, QPoint(x + w + 4, gy + 14), title.callout);
    panelButton(p, QRect(x + w - 150, gy + 56, 150, 30), label(a, 4), kButton);
    return 290;
}

// Steps 4 and 5: the point chooser and the range it makes on the curve.
int chooser(QPainter& p, const Args& a, const QRect& box)
{
    // hint, Début, Fin, Enregistrer, Annuler, Terminé, "start", "end"
    const int x = box.x() + 4, w = box.width() - 34;
    // The range on the curve.
    const QRect area(x, box.y(), w, 96);
    paper(p, area);
    const QPointF o = area.topLeft();
    // 17 points have 16 steps between them, so the range from 4 to 12 begins at a quarter of t and
    // ends at three quarters.
    const int n = 17, from = 4, to = 12;
    for (int i = 0; i < n; ++i) {
        const QPointF k = bezier(o + QPointF(14, 80), o + QPointF(80, -20), o + QPointF(200, 120),
                                 o + QPointF(w - 14, 20), i / double(n - 1));
        if (i == from || i == to) {
            redCross(p, k);
            // The caption goes below the start cross and above the end cross. The -26 is the
            // caption's height of 18 plus the same distance of 8.
            note(p, QRect(int(k.x()) - 40, int(k.y()) + (i == from ? 8 : -26), 80, 18),
                 label(a, i == from ? 6 : 7).text, Qt::AlignHCenter | Qt::AlignTop);
        } else {
            disc(p, k, Qt::black, 1.8);
        }
    }
    // The trackbar.
    const int ty = box.y() + 112;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0xC8, 0xC8));
    p.drawRoundedRect(QRectF(x + 8, ty, w - 16, 4), 2, 2);
    // The knob's place is only an illustration and is not worked out from the range marked above.
    const double knob = x + 8 + (w - 16) * 0.45;
    p.setBrush(QColor(0x30, 0x8C, 0xE0));
    p.drawRoundedRect(QRectF(x + 8, ty, knob - x - 8, 4), 2, 2);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(knob - 6, ty - 6, 12, 16), 3, 3);
    p.restore();
    arrow(p, QPointF(knob - 30, ty + 20), QPointF(knob + 30, ty + 20), kCallout, 1.5);
    arrow(p, QPointF(knob + 30, ty + 20), QPointF(knob - 30, ty + 20), kCallout, 1.5);
    const Label hint = label(a, 0);
    text(p, QRect(x + 4, ty + 28, w - 8, 18), hint.text, Qt::AlignLeft | Qt::AlignVCenter);
    callout(p, QPoint(x + w + 4, ty + 2), hint.callout);
    // The buttons, as on the panel: Début, Fin, Enregistrer, Annuler, and the tall Terminé.
    // Gaps wide enough for the red discs at the buttons' corners.
    const int by = ty + 54, bw = 100, gap = 18;
    panelButton(p, QRect(x, by, bw, 28), label(a, 1), kButton);
    panelButton(p, QRect(x + bw + gap, by, bw, 28), label(a, 2), kButton);
    panelButton(p, QRect(x, by + 36, bw, 28), label(a, 3), kSave);
    panelButton(p, QRect(x + bw + gap, by + 36, bw, 28), label(a, 4), kCancel);
    // Takes the width left by two columns of 118 pixels, so w has to be well above 236. Its height
    // of 64 spans both rows, 36 + 28.
    panelButton(p, QRect(x + 2 * (bw + gap), by, w - 2 * (bw + gap), 64), label(a, 5), kAction);
    return by + 68 - box.y();
}

// Step 4: the first key point's time, the range's start and end delays.
int times(QPainter& p, const Args& a, const QRect& box)
{
    // first kp caption, "Début", "Fin", geometric, options button, delays caption
    const int x = box.x() + 4, w = box.width() - 34;
    p.fillRect(QRect(x, box.y(), w, 132), kWindow);
    p.setPen(QColor(0xB0, 0xB0, 0xB0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(x, box.y(), w - 1, 131));
    const Label first = label(a, 0);
    text(p, QRect(x + 6, box.y() + 4, w - 90, 34), first.text, Qt::AlignLeft | Qt::AlignVCenter,
         12);
    edit(p, QRect(x + w - 76, box.y() + 8, 64, 24), QStringLiteral("1500"));
    callout(p, QPoint(x + w + 4, box.y() + 14), first.callout);
    const Label delays = label(a, 5);
    text(p, QRect(x + 6, box.y() + 42, w - 12, 18), delays.text, Qt::AlignLeft | Qt::AlignVCenter,
         12);
    // Both fields stand in one row and share one disc, taken from the start's label; a number on
    // the end's label is not drawn.
    const Label deb = label(a, 1), fin = label(a, 2);
    text(p, QRect(x + 6, box.y() + 64, 48, 24), deb.text, Qt::AlignLeft | Qt::AlignVCenter);
    edit(p, QRect(x + 56, box.y() + 64, 56, 24), QStringLiteral("100"));
    text(p, QRect(x + 124, box.y() + 64, 40, 24), fin.text, Qt::AlignLeft | Qt::AlignVCenter);
    edit(p, QRect(x + 164, box.y() + 64, 56, 24), QStringLiteral("500"));
    callout(p, QPoint(x + w + 4, box.y() + 70), deb.callout);
    check(p, QPoint(x + 6, box.y() + 98), label(a, 3).text, false, w - 12);
    // The delays of the range, growing from 100 to 500 ms.
    const int ty = box.y() + 146;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    p.drawLine(x + 6, ty + 12, x + w - 6, ty + 12);
    double px = x + 10;
    // The five values add up to 1500, the divisor below, so the steps fill w - 30 exactly. With w
    // = 300 they are 18, 36, 54, 72 and 90 pixels. Other values need another divisor, which has
    // nothing to do with the 1500 in the field above.
    const int delays5[] = {100, 200, 300, 400, 500};
    // The first point is drawn before the loop, which adds one at the end of each delay: five
    // delays, six points.
    disc(p, QPointF(px, ty + 12), Qt::black, 3);
    for (int d : delays5) {
        const double step = (w - 30) * d / 1500.0;
        text(p, QRect(int(px), ty - 10, int(step), 16), QString::number(d), Qt::AlignCenter, 11,
             false, kNote);
        px += step;
        disc(p, QPointF(px, ty + 12), Qt::black, 3);
    }
    p.restore();
    text(p, QRect(x + 6, ty + 18, w - 12, 18), QStringLiteral("ms"), Qt::AlignRight, 11, false,
         kNote);
    panelButton(p, QRect(x, ty + 44, w, 42), label(a, 4), kTool, true, 12);
    return ty + 88 - box.y();
}

// Step 5: the parameters ticked, with their start and end values.
int params(QPainter& p, const Args& a, const QRect& box)
{
    // "changements sur", "début", "fin", then pairs of name and "start>end" (empty: unticked)
    const int x = box.x() + 4, w = box.width() - 34;
    // Three labels come first and the rest count in pairs: 7 labels give 2 rows, and an odd one at
    // the end is ignored. std::max needs both arguments of one type, which is why it is named.
    const int rows = int(std::max<qsizetype>(0, (a.size() - 3) / 2));
    const int h = 44 + rows * 24;
    const Label title = label(a, 0);
    groupBox(p, QRect(x, box.y(), w, h), title.text);
    text(p, QRect(x + 120, box.y() + 20, 70, 18), label(a, 1).text, Qt::AlignCenter, 12);
    text(p, QRect(x + 196, box.y() + 20, 70, 18), label(a, 2).text, Qt::AlignCenter, 12);
    for (int r = 0; r < rows; ++r) {
        const Label name = label(a, 3 + 2 * r);
        const QString values = label(a, 4 + 2 * r).text;
        const int y = box.y() + 40 + r * 24;
        // "100>62.5" gives two fields. An empty text leaves the box unticked and without fields,
        // and a text without the sign ticks the box but draws no fields.
        const QStringList v = values.split(QLatin1Char('>'));
        check(p, QPoint(x + 8, y), name.text, !values.isEmpty(), 110);
        if (v.size() == 2) {
            edit(p, QRect(x + 120, y, 70, 21), v[0]);
            edit(p, QRect(x + 196, y, 70, 21), v[1]);
        }
        callout(p, QPoint(x + w + 4, y + 9), name.callout);
    }
    callout(p, QPoint(x + w + 4, box.y() + 10), title.callout);
    return h + 4;
}

// Step 6: the buttons of the last step.
int output(QPainter& p, const Args& a, const QRect& box)
{
    // put again, another object, save the curve, help, extras, paste note
    const int x = box.x() + 4, w = box.width() - 34;
    // The clipboard going to PTE.
    const Label paste = label(a, 5);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.5));
    p.setBrush(QColor(0xF3, 0xE2, 0xC0));
    p.drawRoundedRect(QRectF(x + 10, box.y() + 8, 44, 54), 4, 4);
    p.setBrush(QColor(0xC0, 0xC0, 0xC0));
    p.drawRoundedRect(QRectF(x + 22, box.y() + 2, 20, 12), 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(x + 17, box.y() + 18, 30, 38));
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    for (int i = 0; i < 5; ++i)
        p.drawLine(x + 21, box.y() + 25 + 6 * i, x + 43, box.y() + 25 + 6 * i);
    p.restore();
    arrow(p, QPointF(x + 64, box.y() + 34), QPointF(x + 110, box.y() + 34), kCallout, 3);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    p.setBrush(QColor(0x2B, 0x57, 0x97));
    p.drawRoundedRect(QRectF(x + 120, box.y() + 8, 64, 50), 5, 5);
    p.restore();
    text(p, QRect(x + 120, box.y() + 8, 64, 50), QStringLiteral("PTE"), Qt::AlignCenter, 16, true,
         Qt::white);
    text(p, QRect(x + 192, box.y() + 8, w - 192, 50), paste.text, Qt::AlignLeft | Qt::AlignVCenter,
         13, true, kNote);
    callout(p, QPoint(x + w + 4, box.y() + 20), paste.callout);
    // From here y runs down the buttons, and each step is the height of the last button plus the
    // gap: 44 + 8, 44 + 12, 36 + 12. The last row starts at 232, so the result is 264.
    int y = box.y() + 76;
    speedButton(p, QRect(x, y, w, 44), label(a, 0));
    y += 52;
    speedButton(p, QRect(x, y, w, 44), label(a, 1));
    y += 56;
    panelButton(p, QRect(x + 20, y, w - 40, 36), label(a, 2), kAction);
    y += 48;
    panelButton(p, QRect(x + 20, y, 96, 30), label(a, 3), kButton);
    panelButton(p, QRect(x + 124, y, 96, 30), label(a, 4), kButton);
    return y + 32 - box.y();
}

// The about pages: a curve with its key points and an object travelling along it.
int logo(QPainter& p, const Args&, const QRect& box)
{
    const QRectF r(box.x(), box.y(), box.width(), 160);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF a = r.topLeft() + QPointF(10, 130), b = r.topLeft() + QPointF(30, 10),
                  c = r.topLeft() + QPointF(r.width() - 50, 150),
                  d = r.topLeft() + QPointF(r.width() - 10, 20);
    QPainterPath path(a);
    path.cubicTo(b, c, d);
    p.setPen(QPen(QColor(0xC8, 0xC8, 0xC8), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // The dots use the same four points as the path, so they lie on it; 16 steps give 17 dots.
    for (int i = 0; i <= 16; ++i) disc(p, bezier(a, b, c, d, i / 16.0), kNote, 2.5);
    // One of those dots, the eleventh. The card is centred over it with its lower edge 4 pixels
    // above, so the dot stays visible.
    const QPointF at = bezier(a, b, c, d, 10 / 16.0);
    p.setPen(QPen(kCallout, 2));
    p.setBrush(QColor(0xFF, 0xE7, 0xA0));
    p.drawRoundedRect(QRectF(at.x() - 14, at.y() - 24, 28, 20), 3, 3);
    p.restore();
    junction(p, a);
    junction(p, d);
    handle(p, b, kBlue);
    handle(p, c, kGreen);
    return 160;
}

// The road through the six steps, the current one marked: the number, then the six names.
int steps(QPainter& p, const Args& a, const QRect& box)
{
    // Steps count from 1. A text that is no number becomes 0, and like any number outside 1 to 6
    // it leaves all the steps unmarked.
    const int current = label(a, 0).text.toInt();
    const int x = box.x() + 4, w = box.width() - 34;
    for (int i = 0; i < 6; ++i) {
        const int y = box.y() + i * 34;
        const bool here = i + 1 == current;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(here ? QColor(0xFF, 0xE7, 0xA0) : QColor(0xE4, 0xEE, 0xF8));
        p.drawRoundedRect(QRectF(x, y, w, 28), 5, 5);
        p.setBrush(kNote);
        p.drawEllipse(QRectF(x + 4, y + 3, 22, 22));
        p.restore();
        text(p, QRect(x + 4, y + 3, 22, 22), QString::number(i + 1), Qt::AlignCenter, 13, true,
             Qt::white);
        text(p, QRect(x + 34, y, w - 40, 28), label(a, 1 + i).text,
             Qt::AlignLeft | Qt::AlignVCenter, 13, here);
        // Bridges the 6 pixels between a bar, 28 high, and the next one 34 further down. The sixth
        // bar has none after it, which is also why the height is 6 * 34 less one gap.
        if (i < 5) arrow(p, QPointF(x + 15, y + 27), QPointF(x + 15, y + 34), kNote, 1.5);
    }
    return 6 * 34 - 6;
}

using FigureFn = std::function<int(QPainter&, const Args&, const QRect&)>;

struct Kind {
    // Called with the top left corner of the box as the origin of its layout. It may leave pen,
    // brush and font changed, as DrawFigure restores them.
    FigureFn draw;
    // The labels the function cannot do without. Optional ones are not counted, so marking needs 3
    // although it also reads a fourth.
    int minArgs;
};

const std::map<QString, Kind>& kinds()
{
    // Built at the first call and then kept. A new figure needs its function and an entry here,
    // with a count that matches the highest label position the function requires.
    static const std::map<QString, Kind> all = {
        {QStringLiteral("formats"), {formats, 9}},
        {QStringLiteral("marking"), {marking, 3}},
        {QStringLiteral("editing"), {editing, 3}},
        {QStringLiteral("pointsperpart"), {pointsPerPart, 5}},
        {QStringLiteral("frame"), {frame, 7}},
        {QStringLiteral("chooser"), {chooser, 8}},
        {QStringLiteral("times"), {times, 6}},
        {QStringLiteral("params"), {params, 3}},
        {QStringLiteral("output"), {output, 6}},
        {QStringLiteral("logo"), {logo, 0}},
        {QStringLiteral("steps"), {steps, 7}},
    };
    return all;
}

}  // namespace

// Returns the height given by the drawing function, or -1 with `error` filled in when the name is
// unknown or there are too few labels; nothing is painted then. On success `error` is left as it
// was. Surplus labels are passed on.
int DrawFigure(QPainter& p, const QString& kind, const QStringList& args, const QRect& box,
               QString& error)
{
    const auto it = kinds().find(kind);
    if (it == kinds().end()) {
        error = QStringLiteral("unknown figure \"") + kind + QLatin1Char('"');
        return -1;
    }
    if (args.size() < it->second.minArgs) {
        error = QStringLiteral("figure \"") + kind + QStringLiteral("\" needs ") +
                QString::number(it->second.minArgs) + QStringLiteral(" labels, has ") +
                QString::number(args.size());
        return -1;
    }
    p.save();
    // Some figures draw outlines straight away, and a brush left by the caller would fill them.
    p.setBrush(Qt::NoBrush);
    const int h = it->second.draw(p, args, box);
    p.restore();
    return h;
}

// The height can depend on the labels, such as an optional note or the number of rows, so it is
// found by drawing, not by a second calculation. Errors come back as from DrawFigure.
int FigureHeight(const QString& kind, const QStringList& args, int width, QString& error)
{
    // The picture is thrown away. A figure taller than 800 would be cut off here but still return
    // its full height, as no drawing function reads the height of the box.
    QImage scratch(width + 40, 800, QImage::Format_RGB32);
    QPainter p(&scratch);
    return DrawFigure(p, kind, args, QRect(0, 0, width, 800), error);
}

}  // namespace helppages
