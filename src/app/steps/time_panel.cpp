#include "steps/time_panel.h"

#include "captions.h"
#include "steps/curve_editor.h"
#include "windows/main_window.h"
#include "messages.h"
#include "number_text.h"
#include "steps/object_exchange.h"
#include "steps/parameter_panel.h"
#include "widgets/point_chooser.h"
#include "timing.h"
#include "widgets/widgets.h"
#include "windows/windows.h"
#include "steps/work_area.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <optional>

namespace tramoline {

namespace {

// Colours of ShpTemoin and of the marks in front of the tool buttons (0xBBGGRR values
// clBlue, clGreen and clLime).
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 128, 0);
const QColor kLime(0, 255, 0);
const QColor kToolColour(0xE4, 0xEE, 0xF8);

// Message numbers: the tool headings follow ToolCaptionIndex; the slow-down labels follow the
// choice of RdgChoixRalenti (1 "le début", 2 "la fin").
constexpr int kToolHeading = 17;
constexpr int kMinimumDuration = 20;
constexpr int kSlowDownWhere = 20;
constexpr int kSlowDownChoose = 22;
constexpr int kApply = 25;
constexpr int kSlowDownTitle = 26;
constexpr int kSlowDownStrength = 27;

// The value of a text made only of digits; none for anything else. Very long texts saturate.
std::optional<std::int64_t> digitsValue(const QString& text)
{
    if (text.isEmpty()) return std::nullopt;
    std::int64_t v = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        v = std::min<std::int64_t>(v * 10 + (c.unicode() - '0'), std::int64_t(1) << 40);
    }
    return v;
}

// The time edits take digits and backspace as typed characters; Ctrl+C, Ctrl+X and Ctrl+V work
// on the selection, and a paste that would not leave a whole number is refused.
class TimeEditFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        // The platform's other bindings (Shift+Insert, Shift+Delete) go through the same checks.
        if (key->matches(QKeySequence::Copy)) {
            if (edit->hasSelectedText())
                QGuiApplication::clipboard()->setText(edit->selectedText());
            return true;
        }
        if (key->matches(QKeySequence::Cut)) {
            if (edit->hasSelectedText())
                QGuiApplication::clipboard()->setText(edit->selectedText());
            edit->clear();
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            QString result = edit->text();
            int at = edit->cursorPosition();
            if (edit->hasSelectedText()) {
                at = edit->selectionStart();
                result.remove(at, edit->selectedText().size());
            }
            result.insert(at, QGuiApplication::clipboard()->text());
            if (digitsValue(result)) edit->paste();
            return true;
        }
        // Undo and redo could bring back a text that the checks never saw in this order.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) return true;
        if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
        const QString text = key->text();
        if (text.isEmpty() || key->key() == Qt::Key_Backspace) return false;
        const QChar c = text.at(0);
        if (c.isPrint() && !(c >= QLatin1Char('0') && c <= QLatin1Char('9'))) return true;
        return false;
    }
};

QLabel* makeLabel(QWidget* parent, const QString& name, const QRect& r, bool wrap = false)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(r);
    l->setWordWrap(wrap);
    return l;
}

QLineEdit* makeEdit(QWidget* parent, const QString& name, const QRect& r, QObject* filter)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(r);
    e->setContextMenuPolicy(Qt::NoContextMenu);  // its paste would bypass the check
    e->setAcceptDrops(false);
    e->installEventFilter(filter);
    return e;
}

QFrame* opaquePanel(QWidget* parent, const QString& name, const QRect& r, QFrame::Shadow bevel)
{
    QFrame* p = MakePanel(parent, name, r, bevel);
    p->setAutoFillBackground(true);
    return p;
}

QFrame* mark(QWidget* parent, const QString& name, const QRect& r, const QColor& colour)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setGeometry(r);
    f->setStyleSheet(QStringLiteral("background: %1; border: 1px solid #404040;")
                         .arg(colour.isValid() ? colour.name() : QStringLiteral("transparent")));
    return f;
}

}  // namespace

TimePanel::TimePanel(AppContext& ctx) : Controller(ctx) {}

void TimePanel::build()
{
    RegisterCaptions({
        {"LblTemps1stKp", -1,
         QString::fromUtf8("le premier point-clé (temps depuis le début de la vue)"),
         QStringLiteral("the first keypoint (time from the start of the slide)")},
        {"LbliAutresKP", -1, QString::fromUtf8("temps depuis le point-clé précédent"),
         QStringLiteral("time from the previous keypoint")},
        {"LbliDebTemps", -1, QString::fromUtf8("Début"), QStringLiteral("Start")},
        {"LbliFinTemps", -1, QStringLiteral("Fin"), QStringLiteral("End")},
        {"LbliEnAbsolu", -1, QString::fromUtf8("au départ de la vue :"),
         QStringLiteral("from the start of the slide :")},
        {"LbliVitGros", -1, QString::fromUtf8("Réglage grossier"),
         QStringLiteral("Coarse setting")},
        {"LbliVitFin", -1, QString::fromUtf8("Réglage fin"), QStringLiteral("Fine setting")},
        {"LbliEnregistrer", -1, QString::fromUtf8("Et n'oubliez pas d'enregistrer"),
         QStringLiteral("And don't forget to save")},
    });

    auto* filter = new TimeEditFilter(this);
    QGroupBox* host = ctx.form->GbxParaSurQuoi;
    GbxTemps = new QGroupBox(host);
    GbxTemps->setObjectName("GbxTemps");
    GbxTemps->setGeometry(host->rect());
    GbxTemps->setAutoFillBackground(true);  // covers the step-5 fields of the same group

    LblTemps1stKp = makeLabel(GbxTemps, "LblTemps1stKp", QRect(8, 18, 250, 32), true);
    EdtTemps1st = makeEdit(GbxTemps, "EdtTemps1st", QRect(262, 22, 70, 24), filter);
    ShpTemoin = mark(GbxTemps, "ShpTemoin", QRect(342, 27, 14, 14), temoinColour_);
    LblChoixTemps = MakeLabelButton(GbxTemps, "PnlChoixTemps", "LblChoixTemps", {}, kToolColour,
                                    QRect(366, 16, 238, 36));
    PnlChoixTemps = qobject_cast<QFrame*>(LblChoixTemps->parentWidget());

    PnlTempsDebFin = MakePanel(GbxTemps, "PnlTempsDebFin", QRect(8, 54, 596, 124));
    LbliAutresKP = makeLabel(PnlTempsDebFin, "LbliAutresKP", QRect(0, 0, 596, 18));
    LbliDebTemps = makeLabel(PnlTempsDebFin, "LbliDebTemps", QRect(0, 26, 40, 20));
    EdtTempsDeb = makeEdit(PnlTempsDebFin, "EdtTempsDeb", QRect(44, 24, 70, 24), filter);
    LbliFinTemps = makeLabel(PnlTempsDebFin, "LbliFinTemps", QRect(130, 26, 40, 20));
    EdtTempsFin = makeEdit(PnlTempsDebFin, "EdtTempsFin", QRect(172, 24, 70, 24), filter);
    ChBxSpeedUp = new QCheckBox(PnlTempsDebFin);
    ChBxSpeedUp->setObjectName("ChBxSpeedUp");
    ChBxSpeedUp->setGeometry(262, 26, 300, 20);
    LbliEnAbsolu = makeLabel(PnlTempsDebFin, "LbliEnAbsolu", QRect(0, 60, 596, 18));
    LbliDebAbsolu = makeLabel(PnlTempsDebFin, "LbliDebAbsolu", QRect(0, 80, 200, 18));
    LbliFinAbsolu = makeLabel(PnlTempsDebFin, "LbliFinAbsolu", QRect(210, 80, 200, 18));
    LbliDebAbsolu->setText(QStringLiteral("- - -"));
    LbliFinAbsolu->setText(QStringLiteral("- - -"));

    LbliDureeMiniVue = makeLabel(GbxTemps, "LbliDureeMiniVue", QRect(8, 184, 200, 18));
    LblTempsTotalVue = makeLabel(GbxTemps, "LblTempsTotalVue", QRect(210, 184, 390, 18));
    QFont bold = LblTempsTotalVue->font();
    bold.setBold(true);
    LblTempsTotalVue->setFont(bold);

    // The options panel covers the range fields while it is open.
    PnlOptionsTemps =
        opaquePanel(GbxTemps, "PnlOptionsTemps", QRect(6, 16, 599, 164), QFrame::Raised);
    struct ToolButton {
        const char* panel;
        const char* label;
        QColor colour;
        ClickLabel** target;
    };
    const ToolButton tools[] = {
        {"PnlVitConstante", "LblVitConstante", kLime, &LblVitConstante},
        {"PnlTempsConstant", "LblTempsConstant", kGreen, &LblTempsConstant},
        {"PnlRalenti", "LblAllerAAuRalenti", kBlue, &LblAllerAAuRalenti},
        {"PnlChoixProportionnel", "LblChoixProportionnel", QColor(), &LblChoixProportionnel},
        {"PnlTempsPerso", "LblTempsPerso", kBlue, &LblTempsPerso},
    };
    int y = 3;
    for (const ToolButton& t : tools) {
        mark(PnlOptionsTemps, QStringLiteral("ShpMarque") + QLatin1String(t.panel + 3),
             QRect(5, y + 9, 12, 12), t.colour);
        *t.target = MakeLabelButton(PnlOptionsTemps, t.panel, t.label, {}, kToolColour,
                                    QRect(22, y, 272, 30));
        y += 32;
    }
    PnlVitConstante = qobject_cast<QFrame*>(LblVitConstante->parentWidget());
    PnlTempsConstant = qobject_cast<QFrame*>(LblTempsConstant->parentWidget());
    PnlRalenti = qobject_cast<QFrame*>(LblAllerAAuRalenti->parentWidget());
    PnlChoixProportionnel = qobject_cast<QFrame*>(LblChoixProportionnel->parentWidget());
    PnlTempsPerso = qobject_cast<QFrame*>(LblTempsPerso->parentWidget());

    PnlVitConst =
        opaquePanel(PnlOptionsTemps, "PnlVitConst", QRect(298, 3, 297, 158), QFrame::Sunken);
    LblindicReglage = makeLabel(PnlVitConst, "LblindicReglage", QRect(6, 2, 285, 34), true);
    LblindicReglage->setFont(bold);
    LbliVitGros = makeLabel(PnlVitConst, "LbliVitGros", QRect(6, 38, 285, 16));
    TbrVitGros = new TrackBar("TbrVitGros", Qt::Horizontal, PnlVitConst);
    TbrVitGros->setGeometry(6, 54, 285, 28);
    TbrVitGros->setRange(0, 10);
    TbrVitGros->setPosition(0);
    LbliVitFin = makeLabel(PnlVitConst, "LbliVitFin", QRect(6, 84, 285, 16));
    TbrVitFin = new TrackBar("TbrVitFin", Qt::Horizontal, PnlVitConst);
    TbrVitFin->setGeometry(6, 100, 285, 28);
    TbrVitFin->setRange(1, 20);
    TbrVitFin->setPosition(11);
    LbliEnregistrer = makeLabel(PnlVitConst, "LbliEnregistrer", QRect(6, 134, 285, 18));
    LbliEnregistrer->setStyleSheet(QStringLiteral("color: #b00000;"));

    // The slow-down takes the whole options panel: two choices, the extent and "Appliquer".
    PnlFaireRalenti =
        opaquePanel(PnlOptionsTemps, "PnlFaireRalenti", QRect(3, 3, 593, 158), QFrame::Sunken);
    LbliTitreRalenti = makeLabel(PnlFaireRalenti, "LbliTitreRalenti", QRect(8, 2, 577, 18));
    LbliTitreRalenti->setFont(bold);
    RdgChoixRalenti = new RadioGroup("RdgChoixRalenti", {}, {{}, {}, {}}, 1, PnlFaireRalenti);
    RdgChoixRalenti->setGeometry(6, 24, 150, 90);
    RdgbxRalForce = new RadioGroup("RdgbxRalForce", {}, {{}, {}, {}}, 1, PnlFaireRalenti);
    RdgbxRalForce->setGeometry(162, 24, 150, 90);
    RdgChoixRalenti->setItemIndex(0);
    RdgbxRalForce->setItemIndex(1);
    PnlEtendueRalenti = MakePanel(PnlFaireRalenti, "PnlEtendueRalenti", QRect(320, 24, 267, 130));
    LbliRalDebOuFin = makeLabel(PnlEtendueRalenti, "LbliRalDebOuFin", QRect(0, 0, 267, 18));
    LbliChoixDebutOuFin =
        makeLabel(PnlEtendueRalenti, "LbliChoixDebutOuFin", QRect(0, 20, 267, 18));
    TbEtendueRalenti = new TrackBar("TbEtendueRalenti", Qt::Horizontal, PnlEtendueRalenti);
    TbEtendueRalenti->setGeometry(0, 42, 267, 30);
    TbEtendueRalenti->setRange(0, 10);
    LblAppliquer = MakeLabelButton(PnlEtendueRalenti, "PnlAppliquer", "LblAppliquer", {},
                                   QColor(0xCC, 0xEE, 0xCC), QRect(83, 82, 100, 40));
    PnlAppliquer = qobject_cast<QFrame*>(LblAppliquer->parentWidget());

    for (QLabel* l : {LblTemps1stKp, LbliAutresKP, LbliDebTemps, LbliFinTemps, LbliEnAbsolu,
                      LbliVitGros, LbliVitFin, LbliEnregistrer})
        l->setText(Caption(l->objectName(), st.Language, -1, l->text()));
    for (QWidget* w : std::initializer_list<QWidget*>{PnlTempsDebFin, PnlOptionsTemps, PnlVitConst,
                                                      PnlFaireRalenti, PnlEtendueRalenti})
        w->hide();

    connect(EdtTemps1st, &QLineEdit::textChanged, this, [this] { firstTimeEdited(); });
    connect(EdtTempsDeb, &QLineEdit::textChanged, this, [this] { rangeEditEdited(true); });
    connect(EdtTempsFin, &QLineEdit::textChanged, this, [this] { rangeEditEdited(false); });
    connect(ChBxSpeedUp, &QCheckBox::toggled, this, [this] {
        if (st.TimeStepActive) RefreshRangeTimes();
    });
    connect(LblChoixTemps, &ClickLabel::clicked, this, &TimePanel::OpenTimeOptions);
    connect(LblVitConstante, &ClickLabel::clicked, this, &TimePanel::StartConstantSpeed);
    connect(LblTempsConstant, &ClickLabel::clicked, this, &TimePanel::StartConstantTime);
    connect(LblAllerAAuRalenti, &ClickLabel::clicked, this, &TimePanel::StartSlowDown);
    connect(LblChoixProportionnel, &ClickLabel::clicked, this, &TimePanel::StartProportional);
    connect(LblTempsPerso, &ClickLabel::clicked, this, &TimePanel::BackToPersonalTimes);
    connect(TbrVitGros, &TrackBar::positionChanged, this, &TimePanel::ToolTrackbarChanged);
    connect(TbrVitFin, &TrackBar::positionChanged, this, &TimePanel::ToolTrackbarChanged);
    connect(RdgChoixRalenti, &RadioGroup::clicked, this, &TimePanel::SlowDownChoiceClick);
    connect(RdgbxRalForce, &RadioGroup::clicked, this, &TimePanel::SlowDownStrengthClick);
    connect(TbEtendueRalenti, &TrackBar::positionChanged, this, &TimePanel::SlowDownExtentChanged);
    connect(LblAppliquer, &ClickLabel::clicked, this, &TimePanel::ApplySlowDownClick);
}

// --- Helpers ---------------------------------------------------------------------------------

int TimePanel::keyPointRows() const
{
    return std::min<int>(int(st.KeyPointTimes.size()), st.KeyPointCount);
}

void TimePanel::setStepButtons(bool save, bool finish)
{
    PointChooser* c = ctx.form->PnlLePoint;
    c->LblVarSave->setEnabled(save);
    c->LblParaFini->setEnabled(finish);
    ctx.form->LblEtapeApres->setEnabled(finish);
}

void TimePanel::updateSaveButtons()
{
    // A first time typed but not saved is an unsaved change too: "Terminé" would drop it.
    const TimeState& ts = st.Times;
    const bool ready =
        (ts.RangeTimesValid || ts.FirstTimeChanged) && !EdtTemps1st->text().isEmpty();
    setStepButtons(ready, !ready);
}

void TimePanel::enableChooser(bool on)
{
    PointChooser* c = ctx.form->PnlLePoint;
    for (QWidget* w : std::initializer_list<QWidget*>{c->TbMontrePoint, c->ImgFG_haut,
                                                      c->ImgCentreHaut, c->ImgFD_haut})
        w->setEnabled(on);
}

void TimePanel::showChooser(bool on)
{
    PointChooser* c = ctx.form->PnlLePoint;
    for (QWidget* w : std::initializer_list<QWidget*>{c->TbMontrePoint, c->PnlGroupeFleches,
                                                      c->LblPointSelect, c->LblDeplaceCurseur,
                                                      c->LbliTempsCePoint, c->LblTempsPointActuel})
        w->setVisible(on);
}

void TimePanel::showKeyPoint(int index)
{
    TrackBar* tb = ctx.form->PnlLePoint->TbMontrePoint;
    const std::uint8_t active = st.KeyPointTrackActive;
    st.KeyPointTrackActive = 0;
    tb->setPosition(index);
    st.KeyPointTrackActive = active;
    ctx.form->TbMontrePointChange();
}

void TimePanel::refillTimeList()
{
    RefreshTimeListLines(st, stores.LbxTempsKP);
    if (ctx.second) ctx.second->refreshStore(QStringLiteral("LbxTempsKP"));
}

void TimePanel::refreshStoreViews()
{
    if (ctx.second) ctx.second->refreshStore(QStringLiteral("LbxColTemps"));
}

void TimePanel::redrawMarks()
{
    // The red crosses of the range ends follow RangeStart and RangeEnd; the shown key point's
    // cross follows ShownKeyPoint.
    WorkArea* area = ctx.form->ImgDessin;
    if (!area) return;
    QList<int> marks;
    if (st.RangeStart >= 0) marks << st.RangeStart;
    if (st.RangeEnd >= 0) marks << st.RangeEnd;
    area->setRangeMarks(marks);
    area->refreshOverlays();
}

void TimePanel::ResetTemoin()
{
    temoinColour_ = Qt::white;
    ShpTemoin->setStyleSheet(
        QStringLiteral("background: %1; border: 1px solid #404040;").arg(temoinColour_.name()));
}

void TimePanel::setTemoin(const QColor& colour)
{
    temoinColour_ = colour;
    ShpTemoin->setStyleSheet(
        QStringLiteral("background: %1; border: 1px solid %1;").arg(colour.name()));
}

void TimePanel::resyncFirstTime()
{
    // After the working column was put back, the first-time edit shows row 0 again, so that a
    // later save cannot log a first time that the times no longer hold.
    if (st.KeyPointTimes.empty()) return;
    const QString shown = QString::number(st.KeyPointTimes[0][1]);
    if (EdtTemps1st->text() == shown) return;
    EdtTemps1st->setText(shown);
    st.Times.AcquiredFirstTimeText = shown;
    st.Times.FirstTimeChanged = 0;
}

void TimePanel::afterCommit()
{
    refillTimeList();
    CopyCommittedToKeyPoints(st);
    if (!st.KeyPointTimes.empty()) st.Acquisition.FirstKeyPointTime = st.KeyPointTimes[0][0];
    if (st.Times.TimesEdited && st.KeyPointListBuilt && ctx.exchange) {
        ctx.exchange->BuildKeyPointBlocks(ObjectExchange::BlockMode::TimesOnly);
        st.Times.TimesEdited = 0;
    }
    refreshStoreViews();
}

// --- Displays --------------------------------------------------------------------------------

void TimePanel::ShowPointTime(int index)
{
    if (index < 0 || index >= keyPointRows()) return;
    ctx.form->PnlLePoint->LblTempsPointActuel->setText(
        DurationText(AbsoluteTime(st, index)) + QStringLiteral(" / ") +
        QString::number(st.KeyPointTimes[std::size_t(index)][1]) + QStringLiteral(" ms"));
}

void TimePanel::RefreshTotal()
{
    LblTempsTotalVue->setText(DurationText(TotalTime(st)));
    if (st.ShownKeyPoint >= 0) ShowPointTime(st.ShownKeyPoint);
}

void TimePanel::RefreshRangeTimes()
{
    const TimeState& ts = st.Times;
    if (ts.RangeTimesValid && st.RangeStart >= 1 && st.RangeEnd >= st.RangeStart) {
        const auto first = digitsValue(ts.StartTimeText);
        const auto last = digitsValue(ts.EndTimeText);
        if (first && last)
            FillTimeRange(st, st.RangeStart, st.RangeEnd, std::int32_t(*first), std::int32_t(*last),
                          ChBxSpeedUp->isChecked());
        LbliDebAbsolu->setText(DurationText(AbsoluteTime(st, st.RangeStart)));
        LbliFinAbsolu->setText(DurationText(AbsoluteTime(st, st.RangeEnd)));
        RefreshTotal();
    } else {
        LbliDebAbsolu->setText(QStringLiteral("- - -"));
        LbliFinAbsolu->setText(QStringLiteral("- - -"));
    }
    // The range fills the working times only: the list of committed times stays as it is.
}

// --- The edits -------------------------------------------------------------------------------

void TimePanel::firstTimeEdited()
{
    TimeState& ts = st.Times;
    const QString text = EdtTemps1st->text();
    // Outside step 4 (the set-up at confirmation) the text is taken without marking a change.
    const bool inStep = st.TimeStepActive != 0;
    if (!text.isEmpty()) {
        const auto v = digitsValue(text);
        if (v && (text.size() <= 5 || *v <= MaxFirstKeyPointTime)) {
            ts.AcquiredFirstTimeText = text;
            if (inStep) ts.FirstTimeChanged = 1;
        } else {
            EdtTemps1st->setText(ts.AcquiredFirstTimeText);
            EdtTemps1st->setCursorPosition(int(EdtTemps1st->text().size()));
        }
    }
    if (inStep && ts.FirstTimeChanged) setStepButtons(true, false);
    if (!st.KeyPointTimes.empty()) {
        const auto v = digitsValue(ts.AcquiredFirstTimeText);
        st.KeyPointTimes[0][1] =
            v ? std::int32_t(std::min<std::int64_t>(*v, MaxFirstKeyPointTime * 10LL)) : 0;
    }
    LblTempsTotalVue->setText(DurationText(TotalTime(st)));
    if (inStep && EdtTemps1st->text().isEmpty()) setStepButtons(false, true);
    if (st.ShownKeyPoint >= 0) ShowPointTime(st.ShownKeyPoint);
}

void TimePanel::rangeEditEdited(bool start)
{
    TimeState& ts = st.Times;
    QLineEdit* edit = start ? EdtTempsDeb : EdtTempsFin;
    QString& accepted = start ? ts.StartTimeText : ts.EndTimeText;
    std::uint8_t& valid = start ? ts.StartTimeValid : ts.EndTimeValid;
    const QString text = edit->text();
    if (text.isEmpty()) {
        valid = 0;
    } else {
        const auto v = digitsValue(text);
        valid = v && *v > 0;
        if (!v || *v > MaxEditedDelay) {
            edit->setText(accepted);
            edit->setCursorPosition(int(edit->text().size()));
        } else {
            accepted = text;
        }
    }
    ts.RangeTimesValid = ts.StartTimeValid && ts.EndTimeValid;
    updateSaveButtons();
    RefreshRangeTimes();
}

// --- Entering the step -----------------------------------------------------------------------

void TimePanel::EnterTimeStep()
{
    TForm1* f = ctx.form;
    PointChooser* c = f->PnlLePoint;
    // A slow-down left open when the step was left by "Etape précédente" was never saved: its
    // lines go, so that the log holds only what the committed times hold.
    TimeState& ts = st.Times;
    if (ts.TimeToolMode == 3 && ts.SlowDownApplied) {
        const int mark = std::clamp<int>(ts.SlowDownLineMark, 0, int(stores.LbxColTemps.size()));
        while (stores.LbxColTemps.size() > mark) stores.LbxColTemps.removeLast();
    }
    ts.SlowDownApplied = 0;
    for (const char* name :
         {"ChBxFermerCourbe", "RdgActionsTangentes", "RdgTangentes", "PnlRetourPC", "PnlVoir"})
        if (auto* w = f->findChild<QWidget*>(name)) w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{
             f->PnlDockPointsSurCourbeOrg, f->PnlOKcourbe, f->PnlRefairePoints, f->PnlCadre,
             f->PnlEffacerCadre, f->RdgCadreOuPoints, f->GbxInfoParaPoint})
        w->hide();
    for (const char* name : {"RdgModeAff", "RdgFond"})
        if (auto* w = f->findChild<QWidget*>(name)) w->show();
    for (QWidget* w : std::initializer_list<QWidget*>{f->GbxAffichage, f->PnlDockAffichageOrg,
                                                      f->PnlDockFondOrg, f->PnlFondEtCourbe,
                                                      f->GbxParaSurQuoi, GbxTemps, c->LblQpara})
        w->show();
    f->showParasPanel(true);
    GbxTemps->raise();
    f->PlaceHelpPanel(2);

    st.RangeStart = -1;
    st.RangeEnd = -1;
    st.Times.RangeTimesValid = 0;
    st.Times.StartTimeValid = 0;
    st.Times.EndTimeValid = 0;

    const int n = st.KeyPointCount;
    st.KeyPointTrackActive = 0;
    c->TbMontrePoint->setRange(1, std::max(1, n - 1));
    ShowPointTime(1);
    st.KeyPointTrackActive = 1;
    st.ShownKeyPoint = -1;
    showKeyPoint(0);

    for (QWidget* w : std::initializer_list<QWidget*>{
             PnlTempsDebFin, c->LblChoixDep, c->LblChoixFin, PnlOptionsTemps, c->PnAnnulerTout})
        w->hide();
    c->LblVarDep->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{c->LblVarFin, c->LblVarAnnule, c->LblVarSave,
                                                      c->LblParaAnnuleTout})
        w->setEnabled(false);
    f->LblEtapeApres->setEnabled(true);
    c->LblParaFini->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{c->PnAnnulePara, c->PnOKPara, c->PnDepartPara,
                                                      c->PnFinPara})
        w->show();
    showChooser(true);
    enableChooser(true);

    st.TimeStepActive = 1;
    st.Times.TimeToolMode = 0;
    if (!st.CurveConfirmed) st.Times.TimeRecordCount = 0;
    c->LblQpara->setText(QString::number(st.Times.TimeRecordCount));
    st.CurrentStep = 4;
    f->setInfoMessage(5);
    f->PlaceHelpPanel(3);
    refillTimeList();
    refreshStoreViews();
    redrawMarks();
}

void TimePanel::LeaveTimeStep()
{
    // "Etape précédente" back to the curve: what was not saved goes, with its marks and lines.
    TimeState& ts = st.Times;
    if (ts.TimeToolMode >= 1) CancelToolState(st, stores);
    RestoreTimes(st);
    ts.TimeToolMode = 0;
    ts.SlowDownApplied = 0;
    st.RangeStart = -1;
    st.RangeEnd = -1;
    ts.RangeTimesValid = 0;
    ts.StartTimeValid = 0;
    ts.EndTimeValid = 0;
    resyncFirstTime();
    PnlOptionsTemps->hide();
    PnlTempsDebFin->hide();
    enableChooser(true);
    redrawMarks();
    RefreshTotal();
    refreshStoreViews();
}

// --- "Début", "Fin" --------------------------------------------------------------------------

void TimePanel::DebutClick()
{
    if (!st.TimeStepActive || st.Times.TimeToolMode != 0 || st.RangeStart >= 0) return;
    PointChooser* c = ctx.form->PnlLePoint;
    TrackBar* tb = c->TbMontrePoint;
    const int p = tb->position();
    if (p >= st.KeyPointCount - 1) {
        ctx.dialogs.information(ctx.text(msg::LastPointNotStart));
        return;
    }
    if (p < 1 || p >= keyPointRows()) return;
    st.RangeStart = p;
    st.KeyPointTrackActive = 0;
    c->showChosenStart(p);
    if (ctx.editor) ctx.editor->MoveKeyPointCross(p + 1);
    st.ShownKeyPoint = p + 1;
    st.KeyPointTrackActive = 1;
    ShowPointTime(p + 1);
    redrawMarks();

    EdtTempsDeb->setText(QString::number(st.KeyPointTimes[std::size_t(p)][0]));
    st.Times.StartTimeText = EdtTempsDeb->text();
}

void TimePanel::FinClick()
{
    if (!st.TimeStepActive || st.RangeStart < 0 || st.RangeEnd >= 0) return;
    PointChooser* c = ctx.form->PnlLePoint;
    const int e = c->TbMontrePoint->position();
    if (e <= st.RangeStart || e >= keyPointRows()) return;
    st.RangeEnd = e;
    st.KeyPointTrackActive = 0;
    st.ShownKeyPoint = -1;
    c->showChosenEnd(e);
    setStepButtons(true, false);
    showChooser(false);
    if (ctx.editor) ctx.editor->ShowTangent(e);
    redrawMarks();

    PnlTempsDebFin->show();
    EdtTempsFin->setText(QString::number(st.KeyPointTimes[std::size_t(e)][1]));
    st.Times.EndTimeText = EdtTempsFin->text();
    // A delay above what the edits take (a tool can make one) leaves the edit on its last
    // accepted text, which may be empty: the range is valid only with two usable texts.
    auto usable = [](const QString& text) {
        const auto v = digitsValue(text);
        return v && *v > 0 && *v <= MaxEditedDelay;
    };
    st.Times.StartTimeValid = usable(st.Times.StartTimeText);
    st.Times.EndTimeValid = usable(st.Times.EndTimeText);
    st.Times.RangeTimesValid = st.Times.StartTimeValid && st.Times.EndTimeValid;
    if (st.Times.RangeTimesValid) {
        LbliDebAbsolu->setText(DurationText(AbsoluteTime(st, st.RangeStart)));
        LbliFinAbsolu->setText(DurationText(AbsoluteTime(st, st.RangeEnd)));
    } else {
        LbliDebAbsolu->setText(QStringLiteral("- - -"));
        LbliFinAbsolu->setText(QStringLiteral("- - -"));
    }
    // The end edit's handler may have judged the range before the start was marked valid
    // (an unchanged start text does not run it): the range is complete now.
    updateSaveButtons();
}

// --- "Enregistrer" ---------------------------------------------------------------------------

void TimePanel::SaveTimes()
{
    if (!st.TimeStepActive) return;
    TimeState& ts = st.Times;
    switch (ts.TimeToolMode) {
        case 1:
        case 2:
            if (ts.FirstTimeChanged) SaveFirstTimeOnly(st, stores);
            SaveConstantTool(st, stores);
            setTemoin(ts.TimeToolMode == 1 ? kGreen : kLime);
            closeTool();
            break;
        case 4:
            if (ts.FirstTimeChanged) SaveFirstTimeOnly(st, stores);
            SaveProportional(st, stores);
            closeTool();
            break;
        case 3:
            if (ts.FirstTimeChanged) SaveFirstTimeOnly(st, stores);
            CommitTimes(st);
            enableChooser(true);
            setTemoin(kBlue);
            closeTool();
            break;
        default:
            savePersonalTimes();
            return;
    }
    refillTimeList();
    refreshStoreViews();
}

void TimePanel::savePersonalTimes()
{
    TimeState& ts = st.Times;
    PointChooser* c = ctx.form->PnlLePoint;
    if (ts.RangeTimesValid && st.RangeStart >= 1 && st.RangeEnd > st.RangeStart) {
        SavePersonalRange(st, stores, ChBxSpeedUp->isChecked());
        c->LblQpara->setText(QString::number(ts.TimeRecordCount));
        setTemoin(kBlue);
        const int e = st.RangeEnd;
        EnterTimeStep();  // clears the range, and with it its crosses
        if (e < st.KeyPointCount - 1) showKeyPoint(e);
    } else if (ts.FirstTimeChanged) {
        SaveFirstTimeOnly(st, stores);
        updateSaveButtons();
    }
    afterCommit();
}

void TimePanel::closeTool()
{
    CloseToolState(st);
    ctx.form->PnlLePoint->LblQpara->setText(QString::number(st.Times.TimeRecordCount));
    PnlVitConst->hide();
    PnlOptionsTemps->hide();
    toolButtons();
}

void TimePanel::toolButtons()
{
    PointChooser* c = ctx.form->PnlLePoint;
    c->LblVarDep->setEnabled(true);
    c->LblVarAnnule->setEnabled(false);
    // A first time typed before the panel was opened is still waiting for its save.
    updateSaveButtons();
}

// --- "Annuler" -------------------------------------------------------------------------------

void TimePanel::CancelTimes()
{
    if (!st.TimeStepActive) return;
    TimeState& ts = st.Times;
    switch (ts.TimeToolMode) {
        case 0:
            cancelPersonalTimes();
            return;
        case -1:
            PnlOptionsTemps->hide();
            toolButtons();
            ts.TimeToolMode = 0;
            return;
        case 1:
        case 2:
        case 3:
            PnlVitConst->hide();
            PnlOptionsTemps->hide();
            CancelToolState(st, stores);
            enableChooser(true);
            break;
        default:
            CancelToolState(st, stores);
            PnlOptionsTemps->hide();
            break;
    }
    resyncFirstTime();
    toolButtons();
    RefreshTotal();
    refreshStoreViews();
}

void TimePanel::cancelPersonalTimes()
{
    PointChooser* c = ctx.form->PnlLePoint;
    TimeState& ts = st.Times;
    if (st.RangeEnd < 0) st.ShownKeyPoint = -1;
    st.RangeStart = -1;
    st.RangeEnd = -1;
    ts.RangeTimesValid = 0;
    ts.EndTimeValid = 0;
    RestoreTimes(st);
    resyncFirstTime();

    TrackBar* tb = c->TbMontrePoint;
    st.KeyPointTrackActive = 0;
    tb->setRange(1, std::max(1, st.KeyPointCount - 1));
    st.KeyPointTrackActive = 1;
    st.ShownKeyPoint = -1;
    showKeyPoint(0);
    c->LblVarFin->setEnabled(false);
    c->LblVarDep->setEnabled(true);
    c->LblVarAnnule->setEnabled(false);
    setStepButtons(false, true);
    c->LblChoixDep->clear();
    c->LblChoixFin->clear();

    PnlTempsDebFin->hide();
    RefreshTotal();
    for (const char* name : {"PnParaDeb", "PnParaFin", "Pn3Ddeb", "Pn3Dfin"})
        if (auto* w = ctx.form->findChild<QWidget*>(name)) w->hide();
    showChooser(true);
    redrawMarks();
}

// --- "Terminé" -------------------------------------------------------------------------------

void TimePanel::FinishClick()
{
    if (!st.TimeStepActive) return;
    enableChooser(true);
    if (ctx.form->PnlLePoint->LblVarAnnule->isEnabled()) CancelTimes();
    // Only the committed times leave the step. The blocks take the first key point's time from
    // FirstKeyPointTime, so it follows row 0 as well (a tool's save may have changed it).
    CopyCommittedToKeyPoints(st);
    if (!st.KeyPointTimes.empty()) st.Acquisition.FirstKeyPointTime = st.KeyPointTimes[0][0];
    st.TimeStepActive = 0;
    GbxTemps->hide();

    // The blocks follow the curve and the times before step 5 shows them.
    if (ctx.exchange) {
        using Mode = ObjectExchange::BlockMode;
        if (!st.KeyPointListBuilt) {
            ctx.exchange->BuildKeyPointBlocks(Mode::All);
        } else {
            if (st.CurveEdited) ctx.exchange->BuildKeyPointBlocks(Mode::PositionsOnly);
            if (st.Times.TimesEdited) ctx.exchange->BuildKeyPointBlocks(Mode::TimesOnly);
        }
        st.Times.TimesEdited = 0;
    }
    if (ctx.parameters) ctx.parameters->EnterParameterStep();
}

// --- The options panel -----------------------------------------------------------------------

void TimePanel::OpenTimeOptions()
{
    if (!st.TimeStepActive) return;
    PnlVitConst->hide();
    PnlFaireRalenti->hide();
    PnlTempsConstant->show();
    PnlOptionsTemps->show();
    PnlOptionsTemps->raise();
    PnlTempsPerso->show();
    PointChooser* c = ctx.form->PnlLePoint;
    if (c->LblVarAnnule->isEnabled()) CancelTimes();
    c->LblVarAnnule->setEnabled(true);
    c->LblVarSave->setEnabled(false);
    c->LblVarDep->setEnabled(false);
    // "Terminé" would drop a first time typed and not saved yet.
    const bool finish = !st.Times.FirstTimeChanged;
    c->LblParaFini->setEnabled(finish);
    ctx.form->LblEtapeApres->setEnabled(finish);
    MeasureDistances(st);
    st.Times.TimeToolMode = -1;
}

void TimePanel::BackToPersonalTimes()
{
    if (st.Times.TimeToolMode == -1) CancelTimes();
}

void TimePanel::prepareTool()
{
    // Another tool's unsaved work is dropped first, so that the log and the times agree.
    if (st.Times.TimeToolMode >= 1) CancelTimes();
    if (st.Times.TimeToolMode == 0) OpenTimeOptions();
}

void TimePanel::showToolPanel()
{
    for (QWidget* w : std::initializer_list<QWidget*>{PnlTempsDebFin, PnlTempsConstant,
                                                      PnlTempsPerso, PnlFaireRalenti})
        w->hide();
    LblindicReglage->setText(ctx.text(kToolHeading + st.Times.ToolCaptionIndex));
    PnlVitConst->show();
    PnlVitConst->raise();
    ctx.form->PnlLePoint->LblVarAnnule->setEnabled(true);
}

void TimePanel::StartConstantTime()
{
    if (!st.TimeStepActive) return;
    prepareTool();
    const TrackbarSetup t = StartConstantTimeState(st);
    showToolPanel();
    TbrVitGros->setMax(t.coarseMax);
    TbrVitGros->setPosition(t.coarsePosition);
    // An unchanged position runs no handler; the delays must still match the trackbars.
    ToolTrackbarChanged();
    setStepButtons(true, false);
}

void TimePanel::StartConstantSpeed()
{
    if (!st.TimeStepActive) return;
    prepareTool();
    const std::optional<TrackbarSetup> t = StartConstantSpeedState(st);
    showToolPanel();
    if (t) {
        TbrVitGros->setMax(t->coarseMax);
        TbrVitGros->setPosition(t->coarsePosition);
        // An unchanged position runs no handler; the coefficient must still match the
        // trackbars, or reopening the tool would give other delays than the first time.
        tramoline::ToolTrackbarChanged(st, TbrVitGros->position(), TbrVitFin->position());
    }
    ApplyCurrentSpeed(st);
    setStepButtons(true, false);
    RefreshTotal();
}

void TimePanel::StartProportional()
{
    if (!st.TimeStepActive) return;
    prepareTool();
    StartProportionalState(st);
    showToolPanel();
    TbrVitGros->setMin(1);
    TbrVitGros->setMax(100);
    TbrVitGros->setPosition(3);
    TbrVitGros->setPosition(TbrVitGros->max() / 10);
    TbrVitFin->setMin(0);
    TbrVitFin->setMax(30);
    TbrVitFin->setPosition(15);
    setStepButtons(true, false);
    RefreshTotal();
}

void TimePanel::ToolTrackbarChanged()
{
    const int mode = st.Times.TimeToolMode;
    if (mode != 1 && mode != 2 && mode != 4) return;
    tramoline::ToolTrackbarChanged(st, TbrVitGros->position(), TbrVitFin->position());
    RefreshTotal();
}

// --- The slow-down ---------------------------------------------------------------------------

void TimePanel::StartSlowDown()
{
    if (!st.TimeStepActive) return;
    prepareTool();
    TimeState& ts = st.Times;
    ts.SlowDownApplied = 0;
    ts.SlowDownLineMark = int(stores.LbxColTemps.size());
    ctx.form->PnlLePoint->LblVarAnnule->setEnabled(true);
    ts.TimeToolMode = 3;
    RdgChoixRalenti->setItemIndex(0);
    PnlEtendueRalenti->hide();
    PointChooser* c = ctx.form->PnlLePoint;
    c->LblParaFini->setEnabled(false);
    ctx.form->LblEtapeApres->setEnabled(false);
    PnlFaireRalenti->show();
    PnlFaireRalenti->raise();
}

void TimePanel::SlowDownChoiceClick()
{
    LblAppliquer->setEnabled(true);
    const int choice = RdgChoixRalenti->itemIndex();
    if (choice <= 0) {
        PnlEtendueRalenti->hide();
        PnlAppliquer->hide();
        enableChooser(true);
        return;
    }
    LbliRalDebOuFin->setText(ctx.text(kSlowDownWhere + choice));
    LbliChoixDebutOuFin->setText(ctx.text(kSlowDownChoose + choice));
    enableChooser(false);
    PnlEtendueRalenti->show();
    PnlAppliquer->show();
    const SlowDownRange r =
        SlowDownBounds(st.KeyPointCount, choice == 1,
                       {TbEtendueRalenti->min(), TbEtendueRalenti->max(), TbEtendueRalenti->position()});
    TbEtendueRalenti->setRange(r.min, r.max);
    TbEtendueRalenti->setPosition(r.position);
    ctx.form->PnlLePoint->TbMontrePoint->setPosition(TbEtendueRalenti->position());
}

void TimePanel::SlowDownStrengthClick()
{
    const int i = RdgbxRalForce->itemIndex();
    st.Times.SlowDownStrength = i == 0 ? 3 : i == 2 ? 9 : 6;
}

void TimePanel::SlowDownExtentChanged()
{
    if (!st.TimeStepActive) return;
    ctx.form->PnlLePoint->TbMontrePoint->setPosition(TbEtendueRalenti->position());
}

void TimePanel::ApplySlowDownClick()
{
    const int choice = RdgChoixRalenti->itemIndex();
    if (choice <= 0) return;
    SlowDownStrengthClick();
    if (choice == 1)
        ApplySlowDownAtStart(TbEtendueRalenti->position(), st.Times.SlowDownStrength);
    else
        ApplySlowDownAtEnd(TbEtendueRalenti->position(), st.Times.SlowDownStrength);
    LblAppliquer->setEnabled(false);
}

bool TimePanel::ApplySlowDownAtStart(int E, int S)
{
    if (!st.TimeStepActive) return false;
    if (st.Times.TimeToolMode != 3) StartSlowDown();
    if (!tramoline::ApplySlowDownAtStart(st, stores, E, S)) return false;
    RefreshTotal();
    ctx.form->PnlLePoint->LblVarSave->setEnabled(true);
    refreshStoreViews();
    return true;
}

bool TimePanel::ApplySlowDownAtEnd(int E, int S)
{
    if (!st.TimeStepActive) return false;
    if (st.Times.TimeToolMode != 3) StartSlowDown();
    if (!tramoline::ApplySlowDownAtEnd(st, stores, E, S)) return false;
    RefreshTotal();
    ctx.form->PnlLePoint->LblVarSave->setEnabled(true);
    refreshStoreViews();
    return true;
}

// --- Language --------------------------------------------------------------------------------

void TimePanel::ApplyLanguage()
{
    LblindicReglage->setText(ctx.text(kToolHeading + st.Times.ToolCaptionIndex));
    const int choice = RdgChoixRalenti->itemIndex();
    if (choice == 1 || choice == 2) {
        LbliRalDebOuFin->setText(ctx.text(kSlowDownWhere + choice));
        LbliChoixDebutOuFin->setText(ctx.text(kSlowDownChoose + choice));
    }
    LblAppliquer->setText(ctx.text(kApply));
    LbliTitreRalenti->setText(ctx.text(kSlowDownTitle));
    RdgbxRalForce->setTitle(ctx.text(kSlowDownStrength));
    LbliDureeMiniVue->setText(ctx.text(kMinimumDuration));
    ctx.form->LblTempsMiniVueFinal->setText(LbliDureeMiniVue->text() + LblTempsTotalVue->text());
}

}  // namespace tramoline
