/*
 * Builds the dialog that reverses the course, drops key points at its ends and lays traces, and
 * runs these steps on the shared working state and store lists. The trackbars write the pending
 * amounts into st_.Extras at once, while ApplyExtras copies the choices into the Applied fields,
 * rebuilds the output object and puts it on the clipboard. CancelExtras sets the controls back
 * from those Applied fields. The check box handlers also run when code changes a box, so the order
 * in which controls are set matters.
 */
#include "windows/extras_window.h"

#include "captions.h"
#include "extras.h"
#include "messages.h"
#include "output_object.h"
#include "timing.h"
#include "dialogs/user_dialogs.h"
#include "widgets/widgets.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QShowEvent>

namespace tramoline {

namespace {

// The box starts without text, and its parent owns it, so nothing here is deleted by hand.
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QRect& r)
{
    auto* b = new QCheckBox(parent);
    b->setObjectName(name);
    b->setGeometry(r);
    return b;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& text, const QRect& r)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setGeometry(r);
    return e;
}

// No geometry is set here: the green bar gets its own in buildControls, the red ends in
// showDeletionStart and showDeletionEnd, where the number of key points is known.
QFrame* MakeShape(QWidget* parent, const char* name, const QColor& colour)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    SetBackgroundColour(f, colour);
    return f;
}

}  // namespace

// The state, the stores and the dialogs are kept as references, so they must outlive the window.
TFExtras::TFExtras(WorkingState& state, Stores& stores, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), st_(state), stores_(stores), dialogs_(dialogs)
{
    setObjectName("FExtras");
    setWindowTitle(QStringLiteral("Extras"));
    setModal(true);
    buildControls();
    // Connected only after building, so that the first setRange and setItemIndex calls reach no
    // handler.
    connectControls();
    applyLanguage();
    // -1 stands for no trace number held: CancelExtras copies only values above 0 into the edits.
    st_.Extras.FirstTrace = -1;
    st_.Extras.LastTrace = -1;
}

// Positions are fixed pixels with no layout behind them. The panels in the group stack 6 apart:
// the first ends at 24 + 90 = 114 and the second starts at 120, which ends at 120 + 178 = 298
// before the third at 304. A change of one height means moving what lies below it.
void TFExtras::buildControls()
{
    setFixedSize(560, 582);
    GbxActionsCourbeIntacte = new QGroupBox(this);
    GbxActionsCourbeIntacte->setObjectName("GbxActionsCourbeIntacte");
    GbxActionsCourbeIntacte->setGeometry(8, 6, 544, 516);
    QGroupBox* g = GbxActionsCourbeIntacte;

    PnlInverse = MakePanel(g, "PnlInverse", QRect(8, 24, 528, 90), QFrame::Raised);
    ChbxInverserCourbe = MakeCheckBox(PnlInverse, "ChbxInverserCourbe", QRect(8, 6, 500, 22));
    Rdg_inverse180_OuPas =
        new RadioGroup("Rdg_inverse180_OuPas", QString(), {QString(), QString()}, 2, PnlInverse);
    Rdg_inverse180_OuPas->setGeometry(8, 32, 512, 52);
    // Item 0 is the reversal with the turn by 180 degrees, item 1 the one without; ApplyExtras and
    // CancelExtras rely on these indexes.
    Rdg_inverse180_OuPas->setItemIndex(0);

    PnlSup = MakePanel(g, "PnlSup", QRect(8, 120, 528, 178), QFrame::Raised);
    ChBxSupKP = MakeCheckBox(PnlSup, "ChBxSupKP", QRect(8, 6, 300, 22));
    PnlSupVoir = MakePanel(PnlSup, "PnlSupVoir", QRect(2, 30, 524, 146));
    ChBxRecalerTemps = MakeCheckBox(PnlSupVoir, "ChBxRecalerTemps", QRect(6, 0, 300, 22));
    LbliResteKP = MakeLabel(PnlSupVoir, "LbliResteKP", {}, QRect(330, 2, 90, 18));
    LbliResteKP->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblResteKP = MakeLabel(PnlSupVoir, "LblResteKP", {}, QRect(426, 2, 92, 18));
    QFont bold = LblResteKP->font();
    bold.setBold(true);
    LblResteKP->setFont(bold);
    LbliSupDeb = MakeLabel(PnlSupVoir, "LbliSupDeb", {}, QRect(6, 30, 44, 18));
    TbrSupDeb = new TrackBar("TbrSupDeb", Qt::Horizontal, PnlSupVoir);
    TbrSupDeb->setGeometry(52, 26, 170, 28);
    TbrSupDeb->setRange(0, 0);
    LblSupDeb = MakeLabel(PnlSupVoir, "LblSupDeb", QStringLiteral("0"), QRect(226, 30, 30, 18));
    LbiSupFin = MakeLabel(PnlSupVoir, "LbiSupFin", {}, QRect(268, 30, 40, 18));
    TbrSupFin = new TrackBar("TbrSupFin", Qt::Horizontal, PnlSupVoir);
    TbrSupFin->setGeometry(310, 26, 170, 28);
    TbrSupFin->setRange(0, 0);
    LblSupFin = MakeLabel(PnlSupVoir, "LblSupFin", QStringLiteral("0"), QRect(484, 30, 34, 18));
    for (QLabel* l : {LblSupDeb, LblSupFin}) l->setFont(bold);

    // The course as a green bar; the red ends are the key points dropped.
    PnlVoisSup = MakeShape(PnlSupVoir, "PnlVoisSup", QColor(0x2E, 0xB8, 0x4A));
    PnlVoisSup->setGeometry(6, 62, 512, 14);
    // The red ends are children of the bar, so their x counts from the bar's left edge and they
    // cover the green.
    ShpSupDeb = MakeShape(PnlVoisSup, "ShpSupDeb", QColor(0xD8, 0x1E, 0x1E));
    ShpSupFin = MakeShape(PnlVoisSup, "ShpSupFin", QColor(0xD8, 0x1E, 0x1E));
    ShpSupDeb->hide();
    ShpSupFin->hide();

    LbliTemps1erPoint = MakeLabel(PnlSupVoir, "LbliTemps1erPoint", {}, QRect(6, 90, 150, 18));
    LblTemps1erPoint = MakeLabel(PnlSupVoir, "LblTemps1erPoint", {}, QRect(158, 90, 300, 18));
    LbliTempsDerPoint = MakeLabel(PnlSupVoir, "LbliTempsDerPoint", {}, QRect(6, 116, 150, 18));
    LblTempsDerPoint = MakeLabel(PnlSupVoir, "LblTempsDerPoint", {}, QRect(158, 116, 300, 18));
    for (QLabel* l : {LbliTemps1erPoint, LbliTempsDerPoint})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    PnlCailloux = MakePanel(g, "PnlCailloux", QRect(8, 304, 528, 204), QFrame::Raised);
    LbliKpUtilisables = MakeLabel(PnlCailloux, "LbliKpUtilisables", {}, QRect(8, 8, 200, 18));
    LblKpUtilisables = MakeLabel(PnlCailloux, "LblKpUtilisables", {}, QRect(210, 8, 80, 18));
    LblKpUtilisables->setFont(bold);
    ChbxLaisserTraces = MakeCheckBox(PnlCailloux, "ChbxLaisserTraces", QRect(8, 32, 260, 22));

    PnlTracesSuivant = MakePanel(PnlCailloux, "PnlTracesSuivant", QRect(8, 60, 262, 96));
    LblTousLes = MakeLabel(PnlTracesSuivant, "LblTousLes", {}, QRect(0, 6, 64, 18));
    EdtTraces = MakeEdit(PnlTracesSuivant, "EdtTraces", QStringLiteral("5"), QRect(66, 3, 48, 24));
    LblpointsCles = MakeLabel(PnlTracesSuivant, "LblpointsCles", {}, QRect(120, 6, 120, 18));
    Lbl1ereTrace = MakeLabel(PnlTracesSuivant, "Lbl1ereTrace", {}, QRect(0, 38, 190, 18));
    Edt1ereTrace = MakeEdit(PnlTracesSuivant, "Edt1ereTrace", {}, QRect(196, 35, 60, 24));
    LblDerTrace = MakeLabel(PnlTracesSuivant, "LblDerTrace", {}, QRect(0, 70, 190, 18));
    EdtDerTrace = MakeEdit(PnlTracesSuivant, "EdtDerTrace", {}, QRect(196, 67, 60, 24));
    // Typing there takes digits only; the other edits are checked when applying.
    const QRegularExpression digits(QStringLiteral("[0-9]*"));
    // The pattern also accepts an empty text, so an empty edit can still reach CheckTraceNumbers.
    EdtTraces->setValidator(new QRegularExpressionValidator(digits, EdtTraces));
    Edt1ereTrace->setValidator(new QRegularExpressionValidator(digits, Edt1ereTrace));

    PnlTraceVisible = MakePanel(PnlCailloux, "PnlTraceVisible", QRect(278, 56, 242, 70));
    RgTraces = new RadioGroup("RgTraces", QString(), {QString(), QString()}, 1, PnlTraceVisible);
    RgTraces->setGeometry(PnlTraceVisible->rect());
    // Item 1 is the one that needs durations: PnlDureeTrace is shown for that index alone.
    RgTraces->setItemIndex(0);
    PnlDureeTrace = MakePanel(PnlCailloux, "PnlDureeTrace", QRect(278, 132, 242, 64));
    LblVisible100 = MakeLabel(PnlDureeTrace, "LblVisible100", {}, QRect(0, 6, 116, 18));
    EdtDureeVisible =
        MakeEdit(PnlDureeTrace, "EdtDureeVisible", QStringLiteral("2500"), QRect(120, 3, 70, 24));
    MakeLabel(PnlDureeTrace, "LblMs1", QStringLiteral("ms"), QRect(196, 6, 30, 18));
    LblDisparitionSur = MakeLabel(PnlDureeTrace, "LblDisparitionSur", {}, QRect(0, 38, 116, 18));
    EdtDureeExtinction = MakeEdit(PnlDureeTrace, "EdtDureeExtinction", QStringLiteral("1500"),
                                  QRect(120, 35, 70, 24));
    MakeLabel(PnlDureeTrace, "LblMs2", QStringLiteral("ms"), QRect(196, 38, 30, 18));
    // These belong to options that start unticked. An explicit hide keeps them hidden when the
    // window is shown, which would otherwise show its children too.
    for (QWidget* w : std::initializer_list<QWidget*>{
             PnlTracesSuivant, PnlTraceVisible, PnlDureeTrace, Rdg_inverse180_OuPas, PnlSupVoir})
        w->hide();

    LblExtrasAppliquer = MakeLabelButton(this, "PnlExtrasAppliquer", "LblExtrasAppliquer", {},
                                         QColor(0xFF, 0xE7, 0xA0), QRect(8, 530, 268, 44));
    LblExtrasAppliquer->setAlignment(Qt::AlignCenter);
    // The label's parent serves as the button's panel; the cast gives null if that parent is not a
    // QFrame.
    PnlExtrasAppliquer = qobject_cast<QFrame*>(LblExtrasAppliquer->parentWidget());
    LbSpAnnulerExtras = new SpeedButton("LbSpAnnulerExtras", {}, this);
    LbSpAnnulerExtras->setGeometry(284, 530, 268, 44);
}

void TFExtras::connectControls()
{
    // The boxes use toggled rather than clicked, so setChecked from ApplyExtras, CancelExtras,
    // ResetExtras and DropOptions updates the panels as well. It fires only when the state really
    // changes.
    connect(TbrSupDeb, &TrackBar::positionChanged, this, &TFExtras::TbrSupDebChange);
    connect(TbrSupFin, &TrackBar::positionChanged, this, &TFExtras::TbrSupFinChange);
    connect(ChBxSupKP, &QCheckBox::toggled, this, &TFExtras::ChBxSupKPClick);
    connect(ChbxInverserCourbe, &QCheckBox::toggled, this, [this](bool on) {
        Rdg_inverse180_OuPas->setVisible(on);
        ShowKeptTimes();
    });
    connect(ChBxRecalerTemps, &QCheckBox::toggled, this, &TFExtras::ShowKeptTimes);
    connect(ChbxLaisserTraces, &QCheckBox::toggled, this, &TFExtras::ChbxLaisserTracesClick);
    connect(RgTraces, &RadioGroup::clicked, this,
            [this] { PnlDureeTrace->setVisible(RgTraces->itemIndex() == 1); });
    connect(LblExtrasAppliquer, &ClickLabel::clicked, this, &TFExtras::ApplyExtras);
    connect(LbSpAnnulerExtras, &QPushButton::clicked, this, &TFExtras::CancelExtras);
}

void TFExtras::applyLanguage()
{
    const int lang = st_.Language;
    ApplyCaptions({this}, lang);
    // Radio groups need a loop of their own: the title is looked up by object name, and each item
    // by the same name plus its index.
    for (RadioGroup* r : {Rdg_inverse180_OuPas, RgTraces}) {
        r->setTitle(Caption(r->objectName(), lang));
        for (int i = 0; i < r->count(); ++i) r->setItemText(i, Caption(r->objectName(), lang, i));
    }
}

// --- Deletion ------------------------------------------------------------------------------

void TFExtras::showRemaining()
{
    // The two ranges keep s + e at n - 1 or less, so with key points present the remainder is at
    // least 1. With n = 10, s = 3 and e = 2 the label reads "5 / 10".
    ExtrasState& x = st_.Extras;
    const int n = st_.KeyPointCount;
    x.RemainingKeyPoints = n - x.DeletedAtStart - x.DeletedAtEnd;
    LblResteKP->setText(QString::number(x.RemainingKeyPoints) + QStringLiteral(" / ") +
                        QString::number(n));
}

// Each amount limits the other's trackbar, so both ranges are set again after a change. With n =
// 10, s = 3 and e = 2 the start may go up to 7 and the end up to 6.
void TFExtras::showDeletionStart()
{
    ExtrasState& x = st_.Extras;
    const int n = st_.KeyPointCount;
    const int s = x.DeletedAtStart;
    LblSupDeb->setText(QString::number(s));
    x.UsableKeyPoints = n - x.DeletedAtEnd;
    // At least one key point stays.
    TbrSupDeb->setRange(0, x.UsableKeyPoints - 1);
    TbrSupFin->setRange(0, n - x.DeletedAtStart - 1);
    showRemaining();
    ShpSupDeb->setVisible(s != 0);
    // n divides, so 0 is kept out, and qint64 keeps the product from overflowing an int. With n =
    // 100 and s = 25 on the bar of 512 pixels, the red end is 25 × 512 / 100 = 128 wide.
    if (n > 0)
        ShpSupDeb->setGeometry(0, 0, int(qint64(s) * PnlVoisSup->width() / n),
                               PnlVoisSup->height());
}

// Mirrors showDeletionStart, but UsableKeyPoints leaves out the start here and the end there, so
// whichever of the two ran last decides its value.
void TFExtras::showDeletionEnd()
{
    ExtrasState& x = st_.Extras;
    const int n = st_.KeyPointCount;
    const int e = x.DeletedAtEnd;
    LblSupFin->setText(QString::number(e));
    x.UsableKeyPoints = n - x.DeletedAtStart;
    TbrSupFin->setRange(0, x.UsableKeyPoints - 1);
    TbrSupDeb->setRange(0, n - x.DeletedAtEnd - 1);
    showRemaining();
    ShpSupFin->setVisible(e != 0);
    if (n > 0) {
        // The right end is placed by its width: with n = 100 and e = 10, w is 5120 / 100 = 51
        // after truncation, and x is 512 - 51 = 461.
        const int w = int(qint64(e) * PnlVoisSup->width() / n);
        ShpSupFin->setGeometry(PnlVoisSup->width() - w, 0, w, PnlVoisSup->height());
    }
}

void TFExtras::TbrSupDebChange()
{
    ExtrasState& x = st_.Extras;
    x.DeletedAtStart = TbrSupDeb->position();
    // Retiming is offered only when the start is cut. Hiding the box leaves its tick alone, and
    // ShowKeptTimes and ApplyExtras read that tick even while it is hidden.
    ChBxRecalerTemps->setVisible(x.DeletedAtStart > 0);
    showDeletionStart();
    ShowKeptTimes();
    showRemaining();
    // The first and last trace numbers were filled in from the old amounts. Unticking the box
    // makes the user tick it again, which computes them afresh.
    ChbxLaisserTraces->setChecked(false);
    LblKpUtilisables->setText(QString::number(x.RemainingKeyPoints));
}

void TFExtras::TbrSupFinChange()
{
    ExtrasState& x = st_.Extras;
    x.DeletedAtEnd = TbrSupFin->position();
    showDeletionEnd();
    ShowKeptTimes();
    showRemaining();
    ChbxLaisserTraces->setChecked(false);
    LblKpUtilisables->setText(QString::number(x.RemainingKeyPoints));
}

void TFExtras::ChBxSupKPClick()
{
    ExtrasState& x = st_.Extras;
    if (ChBxSupKP->isChecked()) {
        ChBxRecalerTemps->setVisible(x.DeletedAtStart > 0);
        PnlSupVoir->show();
        ShowKeptTimes();
        return;
    }
    PnlSupVoir->hide();
    // No deletion: the trackbars go back to 0 with s and e, so that they never show amounts
    // that are not used.
    TbrSupDeb->setPosition(0);
    TbrSupFin->setPosition(0);
    // Written here too, because a trackbar already at 0 has no change to report to its handler.
    x.DeletedAtStart = 0;
    x.DeletedAtEnd = 0;
    x.RemainingKeyPoints = st_.KeyPointCount;
    showRemaining();
}

void TFExtras::ShowKeptTimes()
{
    if (st_.KeyPointCount < 1) return;
    // Works from the boxes as they stand now, not from the Applied fields, so the times preview
    // what applying would give.
    const KeptTimes t =
        ComputeKeptTimes(st_, ChbxInverserCourbe->isChecked(), ChBxRecalerTemps->isChecked());
    LblTemps1erPoint->setText(DurationText(t.first));
    LblTempsDerPoint->setText(DurationText(t.last));
}

// --- Traces --------------------------------------------------------------------------------

void TFExtras::ChbxLaisserTracesClick()
{
    const ExtrasState& x = st_.Extras;
    if (ChbxLaisserTraces->isChecked()) {
        // Trace numbers count from 1 over the whole course, and the defaults are the first and
        // last key points kept: with n = 20, s = 3 and e = 4 they are 4 and 16.
        Edt1ereTrace->setText(QString::number(x.DeletedAtStart + 1));
        EdtDerTrace->setText(QString::number(st_.KeyPointCount - x.DeletedAtEnd));
        PnlTracesSuivant->show();
        PnlTraceVisible->show();
        PnlDureeTrace->setVisible(RgTraces->itemIndex() == 1);
    } else {
        PnlTracesSuivant->hide();
        PnlTraceVisible->hide();
        PnlDureeTrace->hide();
    }
}

TraceEntries TFExtras::traceEntries() const
{
    return {EdtTraces->text(),    EdtDureeVisible->text(), EdtDureeExtinction->text(),
            Edt1ereTrace->text(), EdtDerTrace->text(),     RgTraces->itemIndex()};
}

void TFExtras::showMessage(int message)
{
    dialogs_.information(Message(message, st_.Language));
}

// --- Window --------------------------------------------------------------------------------

void TFExtras::showEvent(QShowEvent* e)
{
    ExtrasState& x = st_.Extras;
    // What the output runs decides the box, whatever was left in it.
    ChbxInverserCourbe->setChecked(x.CourseReversed != 0);
    Rdg_inverse180_OuPas->setVisible(ChbxInverserCourbe->isChecked());
    PnlSupVoir->setVisible(ChBxSupKP->isChecked());
    if (ChBxSupKP->isChecked()) ChBxRecalerTemps->setVisible(x.DeletedAtStart > 0);
    // The start last: showing the window bounds the trace spacing by n - e.
    showDeletionEnd();
    showDeletionStart();
    // Set after the ranges, which by now admit s. Both show functions must have run first.
    TbrSupDeb->setPosition(x.DeletedAtStart);
    showRemaining();
    LblKpUtilisables->setText(QString::number(x.RemainingKeyPoints));
    ShowKeptTimes();
    applyLanguage();
    QDialog::showEvent(e);
}

QString TFExtras::mainCaption() const
{
    if (st_.Extras.CourseReversed)
        return QString::fromUtf8(" Courbe de Bézier pour objet PTE avec EXTRAS");
    return Message(msg::MainCaption, st_.Language);
}

void TFExtras::done(int result)
{
    // Read before QDialog::done hides the window. Closing a window that is not visible then
    // announces nothing.
    const bool wasVisible = isVisible();
    QDialog::done(result);
    if (wasVisible) emit closed(mainCaption());
}

void TFExtras::reject()
{
    // Closed without applying (Esc, the title bar): as "Annuler".
    CancelExtras();
}

void TFExtras::putObjectOnClipboard()
{
    QGuiApplication::clipboard()->setText(ClipboardText(st_, stores_));
}

void TFExtras::ApplyExtras()
{
    // A second click is ignored while the first is still at work, for instance if a slot of
    // busyChanged processes events.
    if (applying_) return;
    ExtrasState& x = st_.Extras;
    const bool traces = ChbxLaisserTraces->isChecked();
    const TraceEntries entries = traceEntries();
    if (traces) {
        // A non-zero result is the number of the message to show. This check comes before any
        // Applied field is written, and the window stays open for a correction.
        if (const int m = CheckTraceNumbers(entries)) {
            dialogs_.beep();
            showMessage(m);
            return;
        }
    }
    x.AppliedReverse = ChbxInverserCourbe->isChecked();
    if (traces) {
        if (const int m = CheckTraceSettings(st_, entries)) {
            showMessage(m);
            return;
        }
        x.AppliedTraces = 1;
    } else {
        x.AppliedTraces = 0;
    }
    x.AppliedRetime = ChBxRecalerTemps->isChecked();
    if (ChBxSupKP->isChecked()) {
        if (x.DeletedAtStart > 0 || x.DeletedAtEnd > 0) {
            x.AppliedDelete = 1;
        } else {
            // A ticked deletion with both amounts at 0 deletes nothing, so the box is cleared and
            // the option counts as not applied.
            ChBxSupKP->setChecked(false);
            x.AppliedDelete = 0;
        }
    } else {
        x.AppliedDelete = 0;
    }
    // Without a deletion 0 is stored, which is where CancelExtras then puts the trackbars back.
    x.AppliedDeletedAtStart = x.AppliedDelete ? x.DeletedAtStart : 0;
    x.AppliedDeletedAtEnd = x.AppliedDelete ? x.DeletedAtEnd : 0;
    emit witnessChanged(x.AppliedReverse || x.AppliedTraces || x.AppliedDelete);

    applying_ = true;
    emit busyChanged(true);
    OutputMode mode = OutputMode::Plain;
    const bool turn = Rdg_inverse180_OuPas->itemIndex() == 0;
    if (ChbxInverserCourbe->isChecked()) {
        // ReverseCourse runs only on a course not yet reversed, since a second run would work on
        // its own result. For a course already reversed, only a changed turn choice is made good,
        // by 180 degrees one way or the other; an unchanged choice does nothing.
        if (!x.CourseReversed) {
            ReverseCourse(st_, stores_, turn);
        } else if (turn && !x.ReversalTurned) {
            TurnAngles(stores_, 180);
            x.ReversalTurned = 1;
        } else if (!turn && x.ReversalTurned) {
            TurnAngles(stores_, -180);
            x.ReversalTurned = 0;
        }
        mode = OutputMode::Reversed;
    } else {
        x.CourseReversed = 0;
    }
    if (x.AppliedDelete) {
        // The deletion comes after the reversal and works on what that left. Its mode replaces
        // Reversed when both options are on.
        DeleteKeyPoints(st_, stores_, ChBxRecalerTemps->isChecked());
        mode = OutputMode::Partial;
    }
    // OutputListBlocks takes no mode argument, only the state, so the mode is stored before the
    // call.
    x.OutputList = int(mode);
    const QStringList& blocks = OutputListBlocks(st_, stores_);
    AssembleOutputObject(st_, stores_, blocks, mode);
    int traceMessage = 0;
    // The traces follow the assembled object and precede the clipboard, whose text is made from
    // the stores as they are at that moment.
    if (x.AppliedTraces) traceMessage = BuildTraces(st_, stores_, guid_);
    putObjectOnClipboard();
    emit busyChanged(false);
    applying_ = false;
    // Closing emits closed first, with a caption that depends on CourseReversed, so the reversal
    // must be settled by now; applied follows. A message from BuildTraces waits until the window
    // is gone and does not undo the output.
    accept();
    emit applied();
    if (traceMessage) showMessage(traceMessage);
}

void TFExtras::CancelExtras()
{
    const ExtrasState& x = st_.Extras;
    ChbxInverserCourbe->setChecked(x.AppliedReverse);
    // The turn the output was made with: a course reversed without turning keeps "pas de
    // retournement", or the next "Appliquer" would turn it unasked.
    Rdg_inverse180_OuPas->setItemIndex(x.CourseReversed && !x.ReversalTurned ? 1 : 0);
    // Comes before the trackbars, because unticking this box sets both of them and the pending
    // amounts to 0.
    ChBxSupKP->setChecked(x.AppliedDelete);
    ChBxRecalerTemps->setChecked(x.AppliedRetime);
    // The amounts the output was made with.
    TbrSupDeb->setPosition(x.AppliedDeletedAtStart);
    TbrSupFin->setPosition(x.AppliedDeletedAtEnd);
    // Comes after the trackbars, whose change handlers untick this box, and before the edits
    // below, because ticking it fills the first and last trace with defaults.
    ChbxLaisserTraces->setChecked(x.AppliedTraces);
    RgTraces->setItemIndex(x.TraceVisibility);
    EdtDureeVisible->setText(QString::number(x.TraceVisibleTime));
    EdtDureeExtinction->setText(QString::number(x.TraceFadeTime));
    EdtTraces->setText(QString::number(x.TraceSpacing));
    if (x.FirstTrace > 0) Edt1ereTrace->setText(QString::number(x.FirstTrace));
    if (x.LastTrace > 0) EdtDerTrace->setText(QString::number(x.LastTrace));
    // Must not become reject(): that override calls this method, and the two would call each other
    // without end.
    accept();
}

void TFExtras::ResetExtras()
{
    ExtrasState& x = st_.Extras;
    ChbxInverserCourbe->setChecked(false);
    // Unticking runs ChBxSupKPClick, which clears DeletedAtStart and DeletedAtEnd; only the
    // Applied copies are cleared by hand below.
    ChBxSupKP->setChecked(false);
    ChbxLaisserTraces->setChecked(false);
    emit witnessChanged(false);
    stores_.LbxPoucet.clear();
    stores_.LbxCaillou.clear();
    x.AppliedReverse = x.AppliedDelete = x.AppliedRetime = x.AppliedTraces = 0;
    x.AppliedDeletedAtStart = x.AppliedDeletedAtEnd = 0;
    x.CourseReversed = 0;
    x.ReversalTurned = 0;
    x.OutputList = 0;
}

// Unlike ResetExtras, leaves CourseReversed, ReversalTurned and AppliedReverse as they are. The
// reversal box is unticked all the same, and showEvent ticks it again from CourseReversed when the
// window next opens.
void TFExtras::DropOptions()
{
    ExtrasState& x = st_.Extras;
    ChbxInverserCourbe->setChecked(false);
    ChBxSupKP->setChecked(false);
    ChbxLaisserTraces->setChecked(false);
    emit witnessChanged(false);
    stores_.LbxPoucet.clear();
    stores_.LbxCaillou.clear();
    // The unchecked options are no longer applied, so "Annuler" and another object agree.
    x.AppliedDelete = x.AppliedTraces = 0;
    x.AppliedDeletedAtStart = x.AppliedDeletedAtEnd = 0;
}

}  // namespace tramoline
