#include "steps/curve_editor.h"

#include "bezier.h"
#include "captions.h"
#include "curve_geometry.h"
#include "frame.h"
#include "windows/main_window.h"
#include "messages.h"
#include "number_text.h"
#include "steps/object_exchange.h"
#include "parameters.h"
#include "widgets/widgets.h"
#include "steps/work_area.h"
#include "windows/photo_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QLocale>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <QRadialGradient>

#include <cmath>

namespace tramoline {

namespace {

const QColor kPanelButton(0xD8, 0xE6, 0xF5);

// Two decimals with the locale's separator and no group separator, so that the text shown in
// a percent field reads back as the same number.
QString twoDecimals(long double v)
{
    return TwoDecimalsText(v);
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& r)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(r);
    return l;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QRect& r)
{
    auto* c = new QCheckBox(parent);
    c->setObjectName(name);
    c->setGeometry(r);
    return c;
}

QPixmap arrowPixmap(bool up, bool pressed)
{
    QPixmap pm(26, 26);
    pm.fill(pressed ? QColor(0xB8, 0xC8, 0xDC) : QColor(0xE8, 0xEE, 0xF6));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x60, 0x70, 0x88), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, 25, 25));
    QPainterPath tri;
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

}  // namespace

CurveEditor::CurveEditor(AppContext& ctx) : Controller(ctx) {}

void CurveEditor::registerCaptions()
{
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

void CurveEditor::build()
{
    registerCaptions();
    area_ = ctx.form->ImgDessin;
    connect(area_, &WorkArea::mousePressed, this, &CurveEditor::onMousePress);
    connect(area_, &WorkArea::mouseMoved, this, &CurveEditor::onMouseMove);
    connect(area_, &WorkArea::mouseReleased, this, &CurveEditor::onMouseRelease);

    arrowUp_ = arrowPixmap(true, false);
    arrowUpPressed_ = arrowPixmap(true, true);
    arrowDown_ = arrowPixmap(false, false);
    arrowDownPressed_ = arrowPixmap(false, true);

    buildBackgroundPanel();
    buildDisplayPanel();
    buildPartsPanel();
    buildEditPanel();

    TForm1* f = ctx.form;
    connect(f->LblCadre, &ClickLabel::clicked, this, &CurveEditor::StartFrame);
    connect(f->LblEffacerCadre, &ClickLabel::clicked, this, &CurveEditor::EraseFrame);
    connect(f->RdgCadreOuPoints, &RadioGroup::clicked, this, &CurveEditor::RdgCadreOuPointsClick);
    connect(f->ChBxTangenteAuPoint, &QCheckBox::toggled, this,
            &CurveEditor::ChBxTangenteAuPointClick);

    // The arrow keys select control points in step 3, before any control sees them.
    qApp->installEventFilter(this);
}

void CurveEditor::buildBackgroundPanel()
{
    QFrame* host = ctx.form->PnlFondEtCourbe;
    RdgFond =
        new RadioGroup("RdgFond", QString(), {QString(), QString(), "photo", QString()}, 2, host);
    RdgFond->setGeometry(4, 0, 213, 64);
    RdgModeAff = new RadioGroup("RdgModeAff", QString(),
                                {"points", QString(), QString(), QString()}, 2, host);
    RdgModeAff->setGeometry(4, 64, 213, 64);
    ChbxAlignementCreation = checkBox(host, "ChbxAlignementCreation", QRect(8, 130, 211, 20));
    QFont narrow = ChbxAlignementCreation->font();
    narrow.setPointSizeF(narrow.pointSizeF() * 0.9);
    ChbxAlignementCreation->setFont(narrow);
    LblChoisirPhoto = MakeLabelButton(host, "PnlChoisirPhoto", "LblChoisirPhoto", QString(),
                                      kPanelButton, QRect(4, 152, 104, 34));
    LblTraiter = MakeLabelButton(host, "PnlTraiter", "LblTraiter", QString(), kPanelButton,
                                 QRect(112, 152, 105, 34));
    RdgFond->setItemIndex(0);
    RdgModeAff->setItemIndex(1);
    connect(RdgFond, &RadioGroup::clicked, this, &CurveEditor::RdgFondClick);
    connect(RdgModeAff, &RadioGroup::clicked, this, &CurveEditor::RdgModeAffClick);
}

void CurveEditor::buildDisplayPanel()
{
    QWidget* host = ctx.form->GbxAffichage;
    ChbxAffichePc = checkBox(host, "ChbxAffichePc", QRect(8, 6, 205, 20));
    RdgTangentes =
        new RadioGroup("RdgTangentes", QString(), {QString(), QString(), QString()}, 1, host);
    RdgTangentes->setGeometry(4, 28, 213, 76);
    ChBxFermerCourbe = checkBox(host, "ChBxFermerCourbe", QRect(8, 106, 205, 20));
    RdgActionsTangentes =
        new RadioGroup("RdgActionsTangentes", QString(),
                       {QString(), QString(), QString(), QString(), QString()}, 1, host);
    RdgActionsTangentes->setGeometry(4, 128, 213, 116);
    LblRetourPoints = MakeLabelButton(host, "PnlRetourPC", "LblRetourPoints", QString(),
                                      kPanelButton, QRect(4, 248, 213, 36));
    PnlRetourPC = qobject_cast<QFrame*>(LblRetourPoints->parentWidget());
    PnlVoir = MakePanel(host, "PnlVoir", QRect(4, 288, 213, 36));
    ImgPCBhaut = label(PnlVoir, "ImgPCBhaut", QString(), QRect(2, 5, 26, 26));
    ImgPCBhaut->setPixmap(arrowUp_);
    ImgPCHh = label(PnlVoir, "ImgPCHh", QString(), QRect(30, 5, 26, 26));
    ImgPCHh->setPixmap(arrowDown_);
    for (QLabel* l : {ImgPCBhaut, ImgPCHh}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    Lblpci = label(PnlVoir, "Lblpci", QString(), QRect(62, 1, 148, 16));
    LbliPointsDoubles = label(PnlVoir, "LbliPointsDoubles", QString(), QRect(62, 18, 110, 16));
    LblPointsDoubles =
        label(PnlVoir, "LblPointsDoubles", QStringLiteral("0"), QRect(172, 18, 38, 16));

    ChbxAffichePc->setChecked(true);
    RdgTangentes->setItemIndex(2);
    RdgActionsTangentes->setItemIndex(0);
    connect(ChbxAffichePc, &QCheckBox::toggled, this, &CurveEditor::ChbxAffichePcClick);
    connect(RdgTangentes, &RadioGroup::clicked, this, &CurveEditor::RdgTangentesClick);
    connect(ChBxFermerCourbe, &QCheckBox::toggled, this, &CurveEditor::ChBxFermerCourbeClick);
    connect(RdgActionsTangentes, &RadioGroup::clicked, this,
            &CurveEditor::RdgActionsTangentesClick);
    connect(LblRetourPoints, &ClickLabel::clicked, this, &CurveEditor::ReturnPointsToArea);
}

void CurveEditor::buildPartsPanel()
{
    QFrame* host = ctx.form->PnlPointsSurCourbe;
    LbliChoisirParties = label(host, "LbliChoisirParties", QString(), QRect(8, 4, 120, 16));
    // Six boxes a row, the text close to the indicator: eight leave no room for a two-digit
    // number.
    PnlPartiesBz = MakePanel(host, "PnlPartiesBz", QRect(2, 20, 219, 64));
    PnlPartiesBz->setStyleSheet(QStringLiteral("QCheckBox { spacing: 2px; }"));
    for (int k = 1; k <= MaxParts; ++k) {
        const int col = (k - 1) % 6, row = (k - 1) / 6;
        QCheckBox* c = checkBox(PnlPartiesBz, QStringLiteral("ChBx%1").arg(k),
                                QRect(1 + col * 36, 2 + row * 20, 36, 20));
        c->setText(QString::number(k));
        QFont small = c->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        c->setFont(small);
        ChBx[k - 1] = c;
        connect(c, &QCheckBox::toggled, this, [this, k] { PartBoxClick(k); });
        if (k > 8) c->hide();
    }
    LblTout =
        MakeLabelButton(host, "PnlTout", "LblTout", QString(), kPanelButton, QRect(4, 86, 64, 26));
    PnlTout = qobject_cast<QFrame*>(LblTout->parentWidget());
    LblRien =
        MakeLabelButton(host, "PnlRien", "LblRien", QString(), kPanelButton, QRect(72, 86, 64, 26));
    PnlRien = qobject_cast<QFrame*>(LblRien->parentWidget());
    LBlQpCourbe = label(host, "LBlQpCourbe", QStringLiteral("20"), QRect(146, 88, 70, 22));
    LBlQpCourbe->setAlignment(Qt::AlignCenter);
    QFont big = LBlQpCourbe->font();
    big.setBold(true);
    LBlQpCourbe->setFont(big);
    TbrQPoints = new TrackBar("TbrQPoints", Qt::Horizontal, host);
    TbrQPoints->setGeometry(4, 114, 215, 32);
    TbrQPoints->setRange(10, 60);
    TbrQPoints->setTickInterval(5);
    TbrQPoints->setPosition(20);
    LblPtsEnTout = label(host, "LblPtsEnTout", QString(), QRect(8, 152, 130, 20));
    LblTotalPts = label(host, "LblTotalPts", QString(), QRect(140, 152, 76, 20));
    LblTotalPts->setFont(big);
    connect(LblTout, &ClickLabel::clicked, this, [this] { setAllPartBoxes(true); });
    connect(LblRien, &ClickLabel::clicked, this, [this] { setAllPartBoxes(false); });
    connect(TbrQPoints, &TrackBar::positionChanged, this, &CurveEditor::PointsPerPartChanged);
}

void CurveEditor::buildEditPanel()
{
    QFrame* host = ctx.form->PnlEditionPC;
    LblX = label(host, "LblX", QStringLiteral("X"), QRect(0, 4, 12, 20));
    EdtpcX = new QLineEdit(host);
    EdtpcX->setObjectName("EdtpcX");
    EdtpcX->setGeometry(13, 2, 54, 24);
    LblY = label(host, "LblY", QStringLiteral("Y"), QRect(70, 4, 12, 20));
    EdtpcY = new QLineEdit(host);
    EdtpcY->setObjectName("EdtpcY");
    EdtpcY->setGeometry(82, 2, 54, 24);
    LbtValidePC = new SpeedButton("LbtValidePC", QString(), host);
    LbtValidePC->setGeometry(139, 0, 70, 28);
    for (QLineEdit* e : {EdtpcX, EdtpcY}) e->installEventFilter(this);
    connect(LbtValidePC, &QPushButton::clicked, this, &CurveEditor::ApplyPercentEdit);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Lblpci, LblX, LblY, EdtpcX, EdtpcY, LbtValidePC})
        w->hide();
}

// --- Backgrounds and drawing --------------------------------------------------------------

void CurveEditor::PrepareBackgrounds()
{
    const int w = std::max(1, st.WorkAreaWidth), h = std::max(1, st.WorkAreaHeight);
    st.GridBitmap = QImage(w, h, QImage::Format_RGB32);
    st.PlainBitmap = QImage(w, h, QImage::Format_RGB32);
    st.PlainBitmap.fill(WorkArea::colour(0xE6FFFE));
    PreparePhotoBitmaps(st);
    DrawGrid(st.GridBitmap);
    st.WorkAreaCentreX = st.WorkAreaWidth / 2;
    st.WorkAreaCentreY = st.WorkAreaHeight / 2;
    st.RefCentreX = st.WorkAreaCentreX;
    st.RefCentreY = st.WorkAreaCentreY;
    area_->resizeImage(st.WorkAreaWidth, st.WorkAreaHeight);
    area_->paintBackground();
}

void CurveEditor::PaintBackground()
{
    area_->paintBackground();
}

void CurveEditor::RedrawWorkArea()
{
    st.TangentLineState = 0;
    if (st.CurveDrawable && st.ShowTangentAtPoint && st.ShownKeyPoint >= 0)
        ShowTangent(st.ShownKeyPoint);
    const WorkArea::DrawResult r = area_->redraw();
    // Every change of the curve ends in a redraw: the fields then show where the selected point
    // now is, so that "Appliquer" does not put it back where it was selected.
    showSelectedPoint();
    if (r.sampled) LblPointsDoubles->setText(QString::number(st.DuplicateKeyPoints));
    if (r.badPointCount) ctx.dialogs.information(BadPointCountMessage);
}

void CurveEditor::RedrawMarking()
{
    RedrawWorkArea();
}

void CurveEditor::EraseSelectionCircle()
{
    if (st.SelectedControlPoint >= 0) SelectControlPoint(st.SelectedControlPoint, -1);
    area_->refreshOverlays();
}

void CurveEditor::EraseTangentSegments()
{
    if (st.TangentLineState == 0) return;
    st.TangentLineState = 0;
    area_->refreshOverlays();
}

void CurveEditor::MoveKeyPointCross(int index)
{
    st.ShownKeyPoint = index;
    area_->refreshOverlays();
}

void CurveEditor::ShowTangent(int index)
{
    const KeyPointTangent t = ShowKeyPointTangent(st, index, false);
    ctx.form->LblAngletangente->setText(t.label);
    if (t.badPointCountMessages > 0) ctx.dialogs.information(BadPointCountMessage);
    area_->refreshOverlays();
}

void CurveEditor::ApplyDisplayDefaults()
{
    RdgModeAffClick();
    RdgTangentesClick();
    ChbxAffichePcClick();
    RdgFondClick();
    RdgActionsTangentesClick();
}

void CurveEditor::ApplyLanguage()
{
    PnlPartiesBz->setToolTip(Caption("PnlPartiesBz.hint", st.Language));
}

// --- Display choices ----------------------------------------------------------------------

void CurveEditor::RdgModeAffClick()
{
    switch (RdgModeAff->itemIndex()) {
        case 0:
            st.CurveDrawMode = 2;
            st.BigPoints = 0;
            break;
        case 1:
            st.CurveDrawMode = 5;
            break;
        case 2:
            st.CurveDrawMode = 1;
            break;
        case 3:
            st.CurveDrawMode = 2;
            st.BigPoints = 1;
            break;
        default:
            break;
    }
    if (st.WorkAreaBuilt) RedrawWorkArea();
}

void CurveEditor::RdgFondClick()
{
    st.BackgroundKind = std::max(0, RdgFond->itemIndex());
    if (!st.WorkAreaBuilt) return;
    if (st.MarkingActive || st.CurveDrawable) RedrawWorkArea();
}

void CurveEditor::RdgTangentesClick()
{
    st.TangentDisplay = std::max(0, RdgTangentes->itemIndex());
    if (st.WorkAreaBuilt && st.CurveDrawable) RedrawWorkArea();
}

void CurveEditor::ChbxAffichePcClick()
{
    st.ShowControlPoints = ChbxAffichePc->isChecked() ? 1 : 0;
    if (st.WorkAreaBuilt && st.CurveDrawable) RedrawWorkArea();
}

void CurveEditor::ChBxTangenteAuPointClick()
{
    st.TangentLineState = 0;
    st.ShowTangentAtPoint = ctx.form->ChBxTangenteAuPoint->isChecked() ? 1 : 0;
    area_->refreshOverlays();
    ctx.form->TbMontrePointChange();
}

// --- Alignment, closing, parts --------------------------------------------------------------

void CurveEditor::RdgActionsTangentesClick()
{
    const int index = RdgActionsTangentes->itemIndex();
    st.BreakMode = index == 3 ? 1 : 0;
    st.AlignMode = index == 4 ? 1 : 0;
    st.AllTangentsAligned = index == 2 ? 1 : 0;
    if (index == 1) {
        UnalignAllTangents(st);
        if (st.WorkAreaBuilt) RedrawWorkArea();
    } else if (index == 2) {
        AlignAllTangents(st);
        SampleKeyPoints(st);
        if (st.KeyPointListBuilt)
            ctx.exchange->BuildKeyPointBlocks(ObjectExchange::BlockMode::PositionsOnly);
        if (st.WorkAreaBuilt) RedrawWorkArea();
    }
}

void CurveEditor::ChBxFermerCourbeClick()
{
    SetCurveClosed(st, ChBxFermerCourbe->isChecked());
    if (st.ControlPointCount > 0 && st.WorkAreaBuilt) RedrawWorkArea();
    SampleKeyPoints(st);
    if (st.KeyPointListBuilt && st.KeyPointCount == st.KeyPointCountAtOK && st.TimesMatchCurve)
        ctx.exchange->BuildKeyPointBlocks(ObjectExchange::BlockMode::PositionsOnly);
}

void CurveEditor::OpenCurve()
{
    if (st.ControlPointCount > 0 && ChBxFermerCourbe->isChecked()) {
        ChBxFermerCourbe->setChecked(false);  // the handler opens the curve
        return;
    }
    ShowClosing(false);
    st.CurveClosed = 0;
}

void CurveEditor::ShowClosing(bool closed)
{
    // The state already holds the curve as it is; the box only shows it.
    const QSignalBlocker quiet(ChBxFermerCourbe);
    ChBxFermerCourbe->setChecked(closed);
}

void CurveEditor::PartBoxClick(int k)
{
    const int p = k - 1;
    SetPartSelected(st, p, ChBx[p]->isChecked(), TbrQPoints->position());
    LblTotalPts->setText(QString::number(st.KeyPointCount));
    SampleKeyPoints(st);
    // The checked parts are drawn red in the point modes: show it at once.
    if (st.WorkAreaBuilt && st.CurveDrawable && st.CurveDrawMode == 2) RedrawWorkArea();
}

void CurveEditor::setAllPartBoxes(bool checked)
{
    const int parts = std::clamp(st.PartCount, 0, MaxParts);
    for (int k = 0; k < parts; ++k) ChBx[k]->setChecked(checked);
}

void CurveEditor::PointsPerPartChanged()
{
    const int index = RdgModeAff->itemIndex();
    if (index == 1 || index == 2) RdgModeAff->setItemIndex(0);
    const int n = TbrQPoints->position();
    ApplyPointsPerPart(st, n);
    LBlQpCourbe->setText(QString::number(n));
    LblTotalPts->setText(QString::number(st.KeyPointCount));
    if ((st.CurveDrawMode == 1 || st.CurveDrawMode == 2) && st.WorkAreaBuilt) RedrawWorkArea();
    SampleKeyPoints(st);
}

void CurveEditor::ReturnPointsToArea()
{
    if (tramoline::ReturnPointsToArea(st, area_->width(), area_->height())) st.CurveEdited = 1;
    RedrawWorkArea();
    SampleKeyPoints(st);
    rebuildPositionsIfDue();
}

// --- Marking ------------------------------------------------------------------------------

void CurveEditor::addControlPoint()
{
    AddControlPoint(st);
    RedrawWorkArea();
    if (st.PartCount >= MaxParts) {
        ctx.dialogs.information(ctx.text(msg::MaxPartsReached));
        StopMarking();
    }
}

void CurveEditor::StopMarking()
{
    TForm1* f = ctx.form;
    if (st.ControlPointCount <= 3) {
        ctx.dialogs.information(ctx.text(msg::TooFewPoints));
        return;
    }
    f->PnlEditionPC->show();
    if (DropUnfinishedPart(st) > 0) RedrawWorkArea();
    const int parts = std::clamp(st.PartCount, 0, MaxParts);
    for (int k = 0; k < MaxParts; ++k) {
        if (k < parts) {
            ChBx[k]->show();
            ChBx[k]->setChecked(false);
        } else {
            ChBx[k]->hide();
        }
    }
    PnlPartiesBz->show();
    st.MarkingActive = 0;
    st.ControlPointDragging = 0;
    if (!st.MarkingStarted) AssignPointKinds(st);

    PnlTout->setVisible(parts > 1);
    PnlRien->setVisible(parts > 1);
    for (QWidget* w : std::initializer_list<QWidget*>{
             f->PnlDockPointsSurCourbeOrg, f->PnlPointsSurCourbe, f->GbxAffichage,
             f->PnlDockAffichageOrg, f->PnlDockFondOrg, f->PnlFondEtCourbe, PnlVoir})
        w->show();
    RdgActionsTangentes->setVisible(st.ControlPointCount >= 5);
    ChBxFermerCourbe->show();
    PnlRetourPC->show();
    RdgModeAff->setItemIndex(1);
    RdgModeAff->show();
    f->PnlStopMarquage->hide();
    f->PnlRefairePoints->show();
    f->PnlDockAideOrg->show();
    f->PnlAide->show();
    LblTotalPts->setText(QString::number(st.KeyPointCount));
    f->PnlCadre->show();
    st.CurveDrawable = 1;

    EnterStep3Frame();

    f->PnlOKcourbe->show();
    f->PnlDockOKtoutOrg->show();
    ChbxAffichePc->setChecked(true);
    RdgTangentes->show();
    st.CurrentStep = 3;
    f->setInfoMessage(3);

    if (st.CurveConfirmed) {
        if (!st.TimesMatchCurve) {
            ResizeTimesToCurve(st);
            st.TimesMatchCurve = 1;
        }
        RedrawWorkArea();
    } else {
        ChBxFermerCourbe->setChecked(false);
    }
    if (ChbxAlignementCreation->isChecked() && !st.CurveFromFile) {
        st.KeyPointListBuilt = 0;
        stores.LbxListeKP.clear();
        ctx.exchange->RefreshKeyPointList();  // the viewer must not keep showing the old blocks
        RdgActionsTangentes->setItemIndex(2);
        RdgActionsTangentes->setItemIndex(0);
    }
    SampleKeyPoints(st);
}

// --- Selection and percent editing ----------------------------------------------------------

void CurveEditor::SelectControlPoint(int oldIndex, int newIndex)
{
    (void)oldIndex;
    const int n = std::clamp(st.ControlPointCount, 0, MaxControlPoints);
    if (newIndex >= n) newIndex = -1;
    st.SelectedControlPoint = newIndex;
    const bool shown = newIndex >= 0;
    if (shown) showSelectedPoint();
    for (QWidget* w :
         std::initializer_list<QWidget*>{Lblpci, LblX, LblY, EdtpcX, EdtpcY, LbtValidePC})
        w->setVisible(shown);
    area_->refreshOverlays();
}

void CurveEditor::showSelectedPoint()
{
    const int n = std::clamp(st.ControlPointCount, 0, MaxControlPoints);
    const int i = st.SelectedControlPoint;
    if (i < 0 || i >= n) return;
    const Point p = st.ControlPoints[i];
    Lblpci->setText(QStringLiteral("point %1/%2").arg(i + 1).arg(n));
    EdtpcX->setText(twoDecimals(PercentX(st, p.X)));
    EdtpcY->setText(twoDecimals(PercentY(st, p.Y)));
}

void CurveEditor::SelectPreviousPoint()
{
    const int sel = st.SelectedControlPoint;
    if (sel > 0)
        SelectControlPoint(sel, sel - 1);
    else
        ctx.dialogs.beep();
}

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
    tramoline::MoveControlPoint(st, i, x, y);
    RedrawWorkArea();
}

void CurveEditor::ApplyPercentEdit()
{
    const int sel = st.SelectedControlPoint;
    if (sel < 0 || sel >= st.ControlPointCount) return;
    const auto vx = ParseNumberText(EdtpcX->text());
    const auto vy = ParseNumberText(EdtpcY->text());
    if (!vx || !vy) {
        const QString bad = !vx ? EdtpcX->text() : EdtpcY->text();
        ctx.dialogs.error(Caption("EdtpcX.invalid", st.Language).arg(bad));
        return;
    }
    if (std::fabs(*vx) > PercentLimit || std::fabs(*vy) > PercentLimit) {
        const QString bad = std::fabs(*vx) > PercentLimit ? EdtpcX->text() : EdtpcY->text();
        ctx.dialogs.error(ctx.text(msg::ValueOutOfRange) +
                          QStringLiteral("%1 (-1000000 .. 1000000 %)").arg(bad));
        return;
    }
    MoveControlPoint(sel, PixelX(st, *vx), PixelY(st, *vy));
    SampleKeyPoints(st);
    rebuildPositionsIfDue();
}

bool CurveEditor::filterPercentKey(QLineEdit* edit, QKeyEvent* e)
{
    const QString sep = QLocale().decimalPoint();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (edit == EdtpcX) {
            EdtpcY->setFocus();
            EdtpcY->selectAll();
        } else {
            ApplyPercentEdit();
        }
        return true;
    }
    if (e->modifiers() == Qt::ControlModifier) {
        QClipboard* cb = QGuiApplication::clipboard();
        switch (e->key()) {
            case Qt::Key_C:
                cb->setText(edit->selectedText());
                return true;
            case Qt::Key_X:
                cb->setText(edit->selectedText());
                edit->clear();
                return true;
            case Qt::Key_V: {
                const QString before = edit->text();
                const int caret = edit->cursorPosition();
                edit->paste();
                QString t = edit->text();
                if (sep == QLatin1String(".")) {
                    const int i = t.indexOf(QLatin1Char(','));
                    if (i >= 0) t[i] = QLatin1Char('.');
                } else {
                    const int i = t.indexOf(QLatin1Char('.'));
                    if (i >= 0) t.replace(i, 1, sep);
                }
                if (ParseNumberText(t)) {
                    edit->setText(t);
                } else {
                    edit->setText(before);
                    edit->setCursorPosition(caret);
                }
                return true;
            }
            default:
                return false;
        }
    }
    const QString text = e->text();
    if (text.isEmpty()) return false;  // navigation and editing keys
    const QChar c = text.at(0);
    if (!c.isPrint()) return false;  // Backspace, Tab, Escape...
    const QString current =
        edit->selectedText().isEmpty()
            ? edit->text()
            : edit->text().remove(edit->selectionStart(), edit->selectedText().size());
    const int caret = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    if (c == QLatin1Char('.') || c == QLatin1Char(',') || QString(c) == sep) {
        if (current.contains(sep) || caret == 0 ||
            (caret == 1 && current.startsWith(QLatin1Char('-'))))
            return true;
        edit->insert(sep);
        return true;
    }
    if (c == QLatin1Char('-')) return current.contains(QLatin1Char('-')) || caret != 0;
    if (c.isDigit() && c.unicode() < 128) return false;
    return true;
}

// --- Frame ------------------------------------------------------------------------------------

void CurveEditor::showFrameMode()
{
    RdgModeAff->setItemIndex(3);
    ChbxAffichePc->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{PnlVoir, RdgActionsTangentes, PnlRetourPC,
                                                      ChBxFermerCourbe, ctx.form->PnlCadre})
        w->hide();
    ctx.form->setInfoMessage(4);
    st.HighlightSelectedParts = 0;
    RedrawWorkArea();
}

void CurveEditor::StartFrame()
{
    if (st.SelectedControlPoint >= 0) SelectControlPoint(st.SelectedControlPoint, -1);
    st.FrameDrawing = 1;
    st.FrameDragging = 0;
    area_->setCursor(Qt::CrossCursor);
    showFrameMode();
}

void CurveEditor::RdgCadreOuPointsClick()
{
    TForm1* f = ctx.form;
    if (f->RdgCadreOuPoints->itemIndex() == 0) {
        if (st.SelectedControlPoint >= 0) SelectControlPoint(st.SelectedControlPoint, -1);
        showFrameMode();
        st.FrameEditing = st.FramePresent;
        st.FrameDragging = 0;
    } else if (f->RdgCadreOuPoints->itemIndex() == 1) {
        st.FrameEditing = 0;
        st.FrameDrawing = 0;
        area_->setCursor(Qt::ArrowCursor);
        RdgModeAff->setItemIndex(0);
        ChbxAffichePc->setChecked(true);
        for (QWidget* w : std::initializer_list<QWidget*>{PnlVoir, RdgActionsTangentes, PnlRetourPC,
                                                          ChBxFermerCourbe})
            w->show();
        st.HighlightSelectedParts = 1;
        RedrawWorkArea();
        f->PnlCadre->hide();
        f->PnlEffacerCadre->show();
        f->setInfoMessage(3);
    }
}

void CurveEditor::EraseFrame()
{
    if (!st.FramePresent) return;
    TForm1* f = ctx.form;
    st.FramePresent = 0;
    st.FrameDrawing = 0;
    st.FrameEditing = 0;
    st.FrameDragging = 0;
    f->PnlEffacerCadre->hide();
    f->PnlCadre->show();
    f->RdgCadreOuPoints->hide();
    area_->setCursor(Qt::ArrowCursor);
    for (QWidget* w : std::initializer_list<QWidget*>{ChBxFermerCourbe, RdgFond, ChbxAffichePc,
                                                      PnlVoir, RdgActionsTangentes, PnlRetourPC})
        w->show();
    ChbxAffichePc->setChecked(true);
    SetReferenceToWorkArea(st);
    SampleKeyPoints(st);
    RedrawWorkArea();
    if (st.KeyPointListBuilt)
        ctx.exchange->BuildKeyPointBlocks(ObjectExchange::BlockMode::PositionsOnly);
    f->setInfoMessage(3);
    st.HighlightSelectedParts = 1;
}

void CurveEditor::EnterStep3Frame()
{
    TForm1* f = ctx.form;
    if (st.FramePresent) {
        f->RdgCadreOuPoints->show();
        f->RdgCadreOuPoints->setItemIndex(1);
        f->PnlCadre->hide();
        f->PnlEffacerCadre->show();
    } else {
        f->RdgCadreOuPoints->hide();
        f->PnlEffacerCadre->hide();
        f->PnlCadre->show();
        referenceWithoutFrame();
    }
}

void CurveEditor::referenceWithoutFrame()
{
    // "Refaire la courbe" drops the frame but not the reference rectangle it set.
    if (!st.FramePresent) SetReferenceToWorkArea(st);
}

// --- Mouse --------------------------------------------------------------------------------

void CurveEditor::showCoordinates(int x, int y)
{
    referenceWithoutFrame();
    ctx.form->LblCoordPourCent->setText(QStringLiteral("X=") + twoDecimals(PercentX(st, x)) +
                                        QStringLiteral("%  Y=") + twoDecimals(PercentY(st, y)) +
                                        QStringLiteral("%"));
}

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
            st.FrameGrip = FrameGripAt(st, x, y);
            static const Qt::CursorShape cursors[6] = {Qt::ArrowCursor,     Qt::SizeFDiagCursor,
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
            MoveRubberBand(st, y, area_->width(), area_->height());
            area_->refreshOverlays();
        }
        return;
    }
    if (!st.ControlPointDragging) {
        if (st.CurrentStep == 3) {
            st.HoverControlPoint = ControlPointAt(st, x, y);
            area_->setCursor(st.HoverControlPoint >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
    } else {
        MoveControlPoint(st.HoverControlPoint, x, y);
    }
}

void CurveEditor::onMousePress(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (e->button() != Qt::LeftButton) return;
    if (st.FrameEditing) {
        st.FrameDragging = 1;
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
        st.MarkMouseX = pos.x();
        st.MarkMouseY = pos.y();
        // The second press of a double click makes no click of its own.
        if (e->type() == QEvent::MouseButtonDblClick) doubleClickPending_ = true;
        return;
    }
    if (st.TimeStepActive) return;
    const int hover = st.HoverControlPoint;
    if (hover < 0 || hover >= st.ControlPointCount) return;
    if (hover != st.SelectedControlPoint) SelectControlPoint(st.SelectedControlPoint, hover);
    st.DraggedControlPoint = hover;
    st.ControlPointDragging = 1;
    if (st.CurveDrawable) st.RedrawAfterDrag = 1;
    if (st.BreakMode) BreakAt(st, hover);
    if (st.AlignMode) AlignAt(st, hover);
    RedrawWorkArea();  // with the handles in use
}

void CurveEditor::onMouseRelease(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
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
            st.CurveEdited = 1;
        }
        afterRelease();
        return;
    }
    if (st.FrameDrawing) {
        if (!st.FrameDragging) return;
        TForm1* f = ctx.form;
        if (FinishRubberBand(st)) {
            f->PnlEffacerCadre->show();
            st.FrameEditing = 1;
            st.FrameDrawing = 0;
            f->RdgCadreOuPoints->show();
            f->RdgCadreOuPoints->setItemIndex(0);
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
    st.ControlPointDragging = 0;
    if (dragged && st.RedrawAfterDrag) {
        st.RedrawAfterDrag = 0;
        RedrawWorkArea();
    }
    SampleKeyPoints(st);
    rebuildPositionsIfDue();
}

void CurveEditor::afterRelease()
{
    st.FrameDragging = 0;
    if (st.FramePresent) SetReferenceFromFrame(st);
    SampleKeyPoints(st);
    rebuildPositionsIfDue();
    area_->refreshOverlays();
}

void CurveEditor::rebuildPositionsIfDue()
{
    if (st.KeyPointListBuilt && st.CurveEdited && st.KeyPointCount == st.KeyPointCountAtOK)
        ctx.exchange->BuildKeyPointBlocks(ObjectExchange::BlockMode::PositionsOnly);
}

void CurveEditor::setVisible(const char* name, bool on)
{
    if (auto* w = ctx.form->findChild<QWidget*>(name)) w->setVisible(on);
}

// --- Keys and arrow images ----------------------------------------------------------------------

bool CurveEditor::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // An open menu or a modal box keeps its own keys.
    if (type == QEvent::KeyPress && st.CurrentStep == 3 && !QApplication::activePopupWidget() &&
        !QApplication::activeModalWidget()) {
        auto* k = static_cast<QKeyEvent*>(event);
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
            img->setPixmap(up ? arrowUpPressed_ : arrowDownPressed_);
            if (st.CurrentStep == 3) up ? SelectPreviousPoint() : SelectNextPoint();
            return true;
        }
        if (type == QEvent::MouseButtonRelease) {
            img->setPixmap(up ? arrowUp_ : arrowDown_);
            return true;
        }
    }
    if (watched == EdtpcX || watched == EdtpcY) {
        auto* edit = static_cast<QLineEdit*>(watched);
        if (type == QEvent::KeyPress) return filterPercentKey(edit, static_cast<QKeyEvent*>(event));
        if (type == QEvent::MouseButtonRelease) {
            edit->selectAll();
            return false;
        }
    }
    return Controller::eventFilter(watched, event);
}

}  // namespace tramoline
