// The curve editor's widgets: one table per host, then what a table row does not say (fonts,
// the part boxes' grid, the arrow images, the connections).

#include "steps/curve_editor.h"

#include "captions.h"
#include "widgets/control_table.h"
#include "widgets/number_field.h"
#include "widgets/widgets.h"
#include "widgets/work_area.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tramoline {

namespace {

// Creates the curve editor's widgets inside the hosts it is handed and connects them to the
// editor's handlers. build() is the entry: it registers the captions, listens to the work area's
// mouse signals, draws the arrow images, then has one function fill each host. Those functions
// turn table rows into widgets with BuildControls, which fills the member pointers given through
// Into, so anything that uses a widget has to come after that call. Starting values go in before
// the connections, so that no handler runs on a half-built editor.
const QColor kPanelButton(0xD8, 0xE6, 0xF5);
using K = ControlKind;

// Draws one 26 by 26 arrow button: a framed square with a triangle on it. The pressed look has a
// darker ground.
QPixmap arrowPixmap(bool up, bool pressed)
{
    QPixmap pm(26, 26);
    pm.fill(pressed ? QColor(0xB8, 0xC8, 0xDC) : QColor(0xE8, 0xEE, 0xF6));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x60, 0x70, 0x88), 1));
    // No brush, so that drawRect leaves the ground filled above as it is; fillPath is given its
    // own colour.
    p.setBrush(Qt::NoBrush);
    // The half-pixel offset centres the one-pixel pen on pixels: 0.5 plus 25 is 25.5, so the frame
    // covers pixels 0 to 25 and stays sharp under antialiasing.
    p.drawRect(QRectF(0.5, 0.5, 25, 25));
    QPainterPath tri;
    // Pressed, the triangle moves one pixel right and down: the tip of the up arrow goes from (13,
    // 6) to (14, 7).
    const qreal o = pressed ? 1 : 0;
    if (up) {
        tri.moveTo(13 + o, 6 + o);
        tri.lineTo(21 + o, 18 + o);
        tri.lineTo(5 + o, 18 + o);
    } else {
        tri.moveTo(5 + o, 8 + o);
        tri.lineTo(21 + o, 8 + o);
        tri.lineTo(13 + o, 20 + o);
    }
    tri.closeSubpath();
    p.fillPath(tri, QColor(0x2A, 0x5C, 0xAA));
    return pm;
}

// The extras of a LabelButton row. The surrounding panel gets a name, and a member pointer too
// when panelInto is given; rows that leave it out, such as PnlChoisirPhoto, can be reached through
// the label's member only.
ControlExtra button(const char* panel, ControlSlot panelInto = {})
{
    ControlExtra x;
    x.colour = kPanelButton;
    x.panel = panel;
    x.panelInto = panelInto;
    return x;
}

// Scales the font the widget has now, so repeated calls multiply: 0.9 twice gives 0.81. The font
// has to be sized in points, since pointSizeF() is -1 for one sized in pixels.
void scaleFont(QWidget* w, qreal factor)
{
    QFont f = w->font();
    f.setPointSizeF(f.pointSizeF() * factor);
    w->setFont(f);
}

}  // namespace

CurveEditor::CurveEditor(AppContext& ctx) : Controller(ctx) {}

void CurveEditor::registerCaptions()
{
    // Each row holds a key, an item number, the French text and the English one. Item numbers
    // count from 0 inside a radio group; -1 stands for a text that belongs to no item. "%1" in
    // EdtpcX.invalid is replaced by the rejected text in ApplyPercentEdit.
    RegisterCaptions({
        {"ChbxAlignementCreation", -1, QString::fromUtf8("Tangentes alignées à la création"),
         QStringLiteral("Tangents aligned at creation")},
        {"LblChoisirPhoto", -1, QStringLiteral("Choisir une photo"),
         QStringLiteral("Select a photo")},
        {"LblTraiter", -1, QStringLiteral("Traitement de la photo"),
         QStringLiteral("Photo processing")},
        {"ChbxAffichePc", -1, QStringLiteral("Voir points et tangentes"),
         QStringLiteral("See points and tangents")},
        {"LbtValidePC", -1, QStringLiteral("Appliquer"), QStringLiteral("Apply")},
        {"LblTout", -1, QStringLiteral("Tout"), QStringLiteral("All")},
        {"LblRien", -1, QStringLiteral("Rien"), QStringLiteral("None")},
        {"LblPtsEnTout", -1, QStringLiteral("points en tout : "),
         QStringLiteral("points in all : ")},
        {"LbliPointsDoubles", -1, QStringLiteral("points en double : "),
         QStringLiteral("double points : ")},
        {"LbliChoisirParties", -1, QStringLiteral("Parties"), QStringLiteral("Parts")},
        {"RdgModeAff", 0, QStringLiteral("points"), QStringLiteral("points")},
        {"RdgFond", 2, QStringLiteral("photo"), QStringLiteral("photo")},
        // Not widgets: texts the editor shows.
        {"PnlPartiesBz.hint", -1, QString::fromUtf8("Cochez les parties concernées"),
         QStringLiteral("Check the parts concerned")},
        {"EdtpcX.invalid", -1, QString::fromUtf8("« %1 » n'est pas un nombre valide"),
         QStringLiteral("\"%1\" is not a valid number")},
    });
}

// Meant to run once: a second call with the same work area would connect its signals again, and
// each mouse event would then be handled twice.
void CurveEditor::build(const CurveEditorHosts& hosts)
{
    registerCaptions();
    area_ = hosts.area;
    connect(area_, &WorkArea::mousePressed, this, &CurveEditor::onMousePress);
    connect(area_, &WorkArea::mouseMoved, this, &CurveEditor::onMouseMove);
    connect(area_, &WorkArea::mouseReleased, this, &CurveEditor::onMouseRelease);

    // Drawn before buildDisplayPanel, which puts the released images on the arrow labels;
    // eventFilter swaps in the pressed ones.
    arrowUp_ = arrowPixmap(true, false);
    arrowUpPressed_ = arrowPixmap(true, true);
    arrowDown_ = arrowPixmap(false, false);
    arrowDownPressed_ = arrowPixmap(false, true);

    buildBackgroundPanel(hosts.background);
    buildDisplayPanel(hosts.display);
    buildPartsPanel(hosts.parts);
    // Has to follow buildDisplayPanel: it hides Lblpci, which is created there and is null until
    // then.
    buildEditPanel(hosts.pointEdit);
    buildFrameTools(hosts.stepButtons);

    // The arrow keys select control points in step 3, before any control sees them.
    qApp->installEventFilter(this);
}

void CurveEditor::buildBackgroundPanel(QFrame* host)
{
    const ControlSpec rows[] = {
        {"RdgFond",
         K::RadioGroup,
         nullptr,
         {4, 0, 213, 64},
         Into(RdgFond),
         {.items = 4, .columns = 2}},
        {"RdgModeAff",
         K::RadioGroup,
         nullptr,
         {4, 64, 213, 64},
         Into(RdgModeAff),
         {.items = 4, .columns = 2}},
        {"ChbxAlignementCreation",
         K::CheckBox,
         nullptr,
         {8, 130, 211, 20},
         Into(ChbxAlignementCreation)},
        {"LblChoisirPhoto",
         K::LabelButton,
         nullptr,
         {4, 152, 104, 34},
         Into(LblChoisirPhoto),
         button("PnlChoisirPhoto")},
        {"LblTraiter",
         K::LabelButton,
         nullptr,
         {112, 152, 105, 34},
         Into(LblTraiter),
         button("PnlTraiter")},
    };
    BuildControls(host, rows);
    // The same item numbers as in registerCaptions: 2 is the third of the four backgrounds, 0 the
    // first of the four display modes.
    RdgFond->setItemText(2, QStringLiteral("photo"));
    RdgModeAff->setItemText(0, QStringLiteral("points"));
    scaleFont(ChbxAlignementCreation, 0.9);
    // Chosen before the connections below. A change of index can run the clicked handler, and the
    // widgets of the other panels do not exist yet.
    RdgFond->setItemIndex(0);
    RdgModeAff->setItemIndex(1);
    connect(RdgFond, &RadioGroup::clicked, this, &CurveEditor::RdgFondClick);
    connect(RdgModeAff, &RadioGroup::clicked, this, &CurveEditor::RdgModeAffClick);
}

void CurveEditor::buildDisplayPanel(QWidget* host)
{
    // The rows that name PnlVoir as their parent follow its own row, and their positions count
    // from that panel's corner: ImgPCBhaut at (2, 5) in a panel at (4, 288) appears at (6, 293) in
    // the host.
    const ControlSpec rows[] = {
        {"ChbxAffichePc", K::CheckBox, nullptr, {8, 6, 205, 20}, Into(ChbxAffichePc)},
        {"RdgTangentes",
         K::RadioGroup,
         nullptr,
         {4, 28, 213, 76},
         Into(RdgTangentes),
         {.items = 3, .columns = 1}},
        {"ChBxFermerCourbe", K::CheckBox, nullptr, {8, 106, 205, 20}, Into(ChBxFermerCourbe)},
        {"RdgActionsTangentes",
         K::RadioGroup,
         nullptr,
         {4, 128, 213, 116},
         Into(RdgActionsTangentes),
         {.items = 5, .columns = 1}},
        {"LblRetourPoints",
         K::LabelButton,
         nullptr,
         {4, 248, 213, 36},
         Into(LblRetourPoints),
         button("PnlRetourPC", Into(PnlRetourPC))},
        {"PnlVoir", K::Panel, nullptr, {4, 288, 213, 36}, Into(PnlVoir)},
        {"ImgPCBhaut", K::Label, "PnlVoir", {2, 5, 26, 26}, Into(ImgPCBhaut)},
        {"ImgPCHh", K::Label, "PnlVoir", {30, 5, 26, 26}, Into(ImgPCHh)},
        {"Lblpci", K::Label, "PnlVoir", {62, 1, 148, 16}, Into(Lblpci)},
        {"LbliPointsDoubles", K::Label, "PnlVoir", {62, 18, 110, 16}, Into(LbliPointsDoubles)},
        {"LblPointsDoubles",
         K::Label,
         "PnlVoir",
         {172, 18, 38, 16},
         Into(LblPointsDoubles),
         {.text = "0"}},
    };
    BuildControls(host, rows);
    ImgPCBhaut->setPixmap(arrowUp_);
    ImgPCHh->setPixmap(arrowDown_);
    // A QLabel has no clicked signal, so the presses and releases on the arrows are handled in
    // eventFilter.
    for (QLabel* l : {ImgPCBhaut, ImgPCHh}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }

    ChbxAffichePc->setChecked(true);
    RdgTangentes->setItemIndex(2);
    RdgActionsTangentes->setItemIndex(0);
    // toggled also reports a change made by setChecked, so code that ticks these boxes runs their
    // handlers unless it blocks the signals.
    connect(ChbxAffichePc, &QCheckBox::toggled, this, &CurveEditor::ChbxAffichePcClick);
    connect(RdgTangentes, &RadioGroup::clicked, this, &CurveEditor::RdgTangentesClick);
    connect(ChBxFermerCourbe, &QCheckBox::toggled, this, &CurveEditor::ChBxFermerCourbeClick);
    connect(RdgActionsTangentes, &RadioGroup::clicked, this,
            &CurveEditor::RdgActionsTangentesClick);
    connect(LblRetourPoints, &ClickLabel::clicked, this, &CurveEditor::ReturnPointsToArea);
}

void CurveEditor::buildPartsPanel(QFrame* host)
{
    // The part boxes go between the two tables: the widgets stay in the order they always had.
    const ControlSpec head[] = {
        {"LbliChoisirParties", K::Label, nullptr, {8, 4, 120, 16}, Into(LbliChoisirParties)},
        {"PnlPartiesBz",
         K::Panel,
         nullptr,
         {2, 20, 219, 64},
         Into(PnlPartiesBz),
         {.compactChecks = true}},
    };
    BuildControls(host, head);
    // Six boxes a row, the text close to the indicator: eight leave no room for a two-digit
    // number.
    for (int k = 1; k <= MaxParts; ++k) {
        // Box 7 opens the second row: 6 % 6 is column 0 and 6 / 6 is row 1, which puts it at (1,
        // 22). Six columns end at 217 and three rows at 62, inside the 219 by 64 panel.
        const int col = (k - 1) % 6, row = (k - 1) / 6;
        auto* c = new QCheckBox(QString::number(k), PnlPartiesBz);
        c->setObjectName(QStringLiteral("ChBx%1").arg(k));
        c->setGeometry(1 + col * 36, 2 + row * 20, 36, 20);
        scaleFont(c, 0.85);
        // Captions, object names and PartBoxClick count the parts from 1, the array from 0: box 3
        // is ChBx[2]. The array has 16 places, so MaxParts must not go beyond that.
        ChBx[k - 1] = c;
        // k is captured by value, because the loop variable is gone by the time a box is ticked.
        connect(c, &QCheckBox::toggled, this, [this, k] { PartBoxClick(k); });
        // Boxes from 9 on start hidden; showRestoredWork shows as many as there are parts.
        if (k > 8) c->hide();
    }
    // The "20" of LBlQpCourbe and the starting position of TbrQPoints are written separately and
    // have to agree: positionChanged is connected only after the bar is built, so its start does
    // not update the label.
    const ControlSpec tail[] = {
        {"LblTout",
         K::LabelButton,
         nullptr,
         {4, 86, 64, 26},
         Into(LblTout),
         button("PnlTout", Into(PnlTout))},
        {"LblRien",
         K::LabelButton,
         nullptr,
         {72, 86, 64, 26},
         Into(LblRien),
         button("PnlRien", Into(PnlRien))},
        {"LBlQpCourbe",
         K::Label,
         nullptr,
         {146, 88, 70, 22},
         Into(LBlQpCourbe),
         {.bold = true, .text = "20"}},
        {"TbrQPoints",
         K::TrackBar,
         nullptr,
         {4, 114, 215, 32},
         Into(TbrQPoints),
         {.min = 10, .max = 60, .position = 20}},
        {"LblPtsEnTout", K::Label, nullptr, {8, 152, 130, 20}, Into(LblPtsEnTout)},
        {"LblTotalPts", K::Label, nullptr, {140, 152, 76, 20}, Into(LblTotalPts), {.bold = true}},
    };
    BuildControls(host, tail);
    LBlQpCourbe->setAlignment(Qt::AlignCenter);
    TbrQPoints->setTickInterval(5);
    connect(LblTout, &ClickLabel::clicked, this, [this] { setAllPartBoxes(true); });
    connect(LblRien, &ClickLabel::clicked, this, [this] { setAllPartBoxes(false); });
    connect(TbrQPoints, &TrackBar::positionChanged, this, &CurveEditor::PointsPerPartChanged);
}

void CurveEditor::buildEditPanel(QFrame* host)
{
    const ControlSpec rows[] = {
        {"LblX", K::Label, nullptr, {0, 4, 12, 20}, Into(LblX), {.text = "X"}},
        {"EdtpcX", K::Edit, nullptr, {13, 2, 54, 24}, Into(EdtpcX)},
        {"LblY", K::Label, nullptr, {70, 4, 12, 20}, Into(LblY), {.text = "Y"}},
        {"EdtpcY", K::Edit, nullptr, {82, 2, 54, 24}, Into(EdtpcY)},
    };
    BuildControls(host, rows);
    // Not a table row, so its parent and geometry are given here; the host owns it as its Qt
    // parent.
    LbtValidePC = new SpeedButton("LbtValidePC", QString(), host);
    LbtValidePC->setGeometry(139, 0, 70, 28);
    // Return is the editor's (its application-wide filter sees the keys first).
    auto* numbers = new NumberFieldFilter(this);
    for (QLineEdit* e : {EdtpcX, EdtpcY}) numbers->install(e, PercentRule);
    connect(LbtValidePC, &QPushButton::clicked, this, &CurveEditor::ApplyPercentEdit);
    // Nothing is selected at the start. SelectControlPoint shows and hides these same six widgets,
    // so a field added to one list belongs in the other.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Lblpci, LblX, LblY, EdtpcX, EdtpcY, LbtValidePC})
        w->hide();
}

// The drawing and erasing buttons sit side by side with the frame-or-points choice below. Which of
// them is visible is not settled here but by showFrameTools, from FramePresent. Item 0 of the
// choice is the frame and item 1 the points, as RdgCadreOuPointsClick reads them.
void CurveEditor::buildFrameTools(QFrame* host)
{
    const ControlSpec rows[] = {
        {"LblCadre",
         K::LabelButton,
         nullptr,
         {6, 36, 102, 28},
         Into(LblCadre),
         button("PnlCadre", Into(PnlCadre))},
        {"LblEffacerCadre",
         K::LabelButton,
         nullptr,
         {113, 36, 102, 28},
         Into(LblEffacerCadre),
         button("PnlEffacerCadre", Into(PnlEffacerCadre))},
        {"RdgCadreOuPoints",
         K::RadioGroup,
         nullptr,
         {6, 64, 209, 44},
         Into(RdgCadreOuPoints),
         {.items = 2, .columns = 2}},
    };
    BuildControls(host, rows);
    connect(LblCadre, &ClickLabel::clicked, this, &CurveEditor::StartFrame);
    connect(LblEffacerCadre, &ClickLabel::clicked, this, &CurveEditor::EraseFrame);
    connect(RdgCadreOuPoints, &RadioGroup::clicked, this, &CurveEditor::RdgCadreOuPointsClick);
}

}  // namespace tramoline
