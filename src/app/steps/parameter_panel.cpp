#include "steps/parameter_panel.h"

#include "bezier.h"
#include "captions.h"
#include "steps/curve_editor.h"
#include "windows/main_window.h"
#include "messages.h"
#include "number_text.h"
#include "steps/object_exchange.h"
#include "parameters.h"
#include "widgets/point_chooser.h"
#include "widgets/widgets.h"
#include "windows/windows.h"
#include "steps/work_area.h"

#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>

namespace tramoline {

namespace {

const QColor kRotationColour(0xFF, 0xFF, 0xB7);
const QColor kRelativeRotationColour(0xFF, 0xD7, 0xB7);

// Captions of the step-5 controls that change with the language.
void registerStep5Captions()
{
    RegisterCaptions({
        {"GbxParaSurQuoi", -1, QStringLiteral("  changements sur  "),
         QStringLiteral("  changes on  ")},
        {"LbliListeDeb", -1, QString::fromUtf8("début"), QStringLiteral("start")},
        {"LbliListeFin", -1, QStringLiteral("fin"), QStringLiteral("end")},
        {"Lbl3DiDebut", -1, QString::fromUtf8("début"), QStringLiteral("start")},
        {"Lbl3DiFin", -1, QStringLiteral("fin"), QStringLiteral("end")},
        {"ChBxCentreX", -1, QStringLiteral("Centre X"), QStringLiteral("Center X")},
        {"ChBxCentreY", -1, QStringLiteral("Centre Y"), QStringLiteral("Center Y")},
        {"ChBxAngleRotation", -1, QString::fromUtf8("Ajouter l'angle (tangente) à rotation"),
         QStringLiteral("Add the angle (tangent) to rotation")},
        {"LbliValeursEnreg", -1, QString::fromUtf8("valeurs déjà enregistrées"),
         QStringLiteral("values already recorded")},
        {"LbliAngleRelatif", -1, QString::fromUtf8("angle relatif à la tangente :"),
         QStringLiteral("angle relative to the tangent :")},
        {"LbliPosPoint", -1, QStringLiteral("position du point :"),
         QStringLiteral("position of the point :")},
        {"LbliValide", -1, QStringLiteral("Enregistrer valide la plage choisie"),
         QStringLiteral("Save validates the chosen range")},
    });
}

// Captions that are the same in both languages.
struct FixedText {
    const char* target;
    const char8_t* text;
};
const FixedText kFixedTexts[] = {
    {"ChBxZoomX", u8"Zoom X"},
    {"ChBxZoomY", u8"Zoom Y"},
    {"ChBxRotation", u8"Rotation"},
    {"ChBx3D", u8"3D"},
    {"ChBx3DX", u8"X"},
    {"ChBx3DY", u8"Y"},
    {"ChBx3DZ", u8"Z"},
    {"RdgDecalage", u8"  0 =  "},
    {"LbliVOpacity", u8"Opacité"},
    {"LbliVZoomX", u8"Zoom X"},
    {"LbliVZoomY", u8"Zoom Y"},
    {"LbliVRotation", u8"Rotation"},
    {"LbliVCentreX", u8"Centre X"},
    {"LbliVCentreY", u8"Centre Y"},
    {"LbliV3DX", u8"3D X"},
    {"LbliV3DY", u8"3D Y"},
    {"LbliV3DZ", u8"3D Z"},
};
const char8_t* kDecalageItems[] = {u8"angle tangente", u8"objet à l'origine"};

QString fixedText(const char* target)
{
    for (const FixedText& f : kFixedTexts)
        if (qstrcmp(f.target, target) == 0)
            return QString::fromUtf8(reinterpret_cast<const char*>(f.text));
    return {};
}

QString u8text(const char8_t* s)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(s));
}

QCheckBox* makeBox(QWidget* parent, const char* name, const QRect& r, int language)
{
    auto* b = new QCheckBox(Caption(name, language, -1, fixedText(name)), parent);
    b->setObjectName(name);
    b->setGeometry(r);
    return b;
}

QLineEdit* makeField(QWidget* parent, const char* name, const QString& text, const QRect& r)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setGeometry(r);
    // Pasting goes through the checked Ctrl+V only: no context menu, no dropped text.
    e->setContextMenuPolicy(Qt::NoContextMenu);
    e->setAcceptDrops(false);
    return e;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& r, int language)
{
    auto* l = new QLabel(Caption(name, language, -1, fixedText(name)), parent);
    l->setObjectName(name);
    l->setGeometry(r);
    return l;
}

void setFieldColour(QLineEdit* e, const QColor& c)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Base, c);
    e->setPalette(p);
}

QChar userSeparator()
{
    const QString s = QLocale().decimalPoint();
    return s.isEmpty() ? QLatin1Char('.') : s.at(0);
}

}  // namespace

// --- Number fields -------------------------------------------------------------------------

QChar FilterDecimalKey(const QString& text, int caret, QChar c, bool allowMinus, QChar separator)
{
    if (c == QLatin1Char('.') || c == QLatin1Char(',')) c = separator;
    if (c == separator) {
        const bool holdsOne = text.contains(QLatin1Char('.')) || text.contains(QLatin1Char(','));
        if (holdsOne || caret == 0 || (caret == 1 && text.startsWith(QLatin1Char('-')))) return {};
        return c;
    }
    if (c == QLatin1Char('-')) {
        if (!allowMinus || text.contains(QLatin1Char('-')) || caret != 0) return {};
        return c;
    }
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c;
    return {};
}

bool IsUserNumber(const QString& text)
{
    const QChar other = userSeparator() == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    return !text.contains(other) && ParseParameterValue(text).has_value();
}

void NumberFieldFilter::install(QLineEdit* field, Kind kind)
{
    kinds_.insert(field, kind);
    field->installEventFilter(this);
    connect(field, &QObject::destroyed, this, [this, field] { kinds_.remove(field); });
}

bool NumberFieldFilter::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field || !kinds_.contains(watched)) return QObject::eventFilter(watched, event);
    const Kind kind = kinds_.value(watched);
    if (event->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) field->selectAll();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = key->modifiers() == Qt::ControlModifier;
    if ((ctrl && key->key() == Qt::Key_C) || key->matches(QKeySequence::Copy)) {
        field->copy();
        return true;
    }
    if ((ctrl && key->key() == Qt::Key_X) || key->matches(QKeySequence::Cut)) {
        field->copy();
        field->setText(QString());
        return true;
    }
    if ((ctrl && key->key() == Qt::Key_V) || key->matches(QKeySequence::Paste)) {
        const QString before = field->text();
        const int caret = field->cursorPosition();
        field->paste();
        QString t = field->text();
        if (kind != Kind::Integer) {
            const QChar sep = userSeparator();
            const QChar from = sep == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
            const qsizetype at = t.indexOf(from);
            if (at >= 0) {
                t[at] = sep;
                field->setText(t);
            }
        }
        // Only a text the keys could have typed: no sign in the opacity or zoom fields, no
        // blank and no line break (they would reach the record lines of the curve file).
        const auto typeable = [&](QChar ch) {
            if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) return true;
            if (kind == Kind::Integer) return false;
            return ch == QLatin1Char('.') || ch == QLatin1Char(',') ||
                   (ch == QLatin1Char('-') && kind == Kind::Decimal);
        };
        const bool ok = std::all_of(t.begin(), t.end(), typeable) &&
                        (kind == Kind::Integer ? ParseIntText(t).has_value() : IsUserNumber(t));
        if (!ok) {
            field->setText(before);
            field->setCursorPosition(caret);
        }
        return true;
    }
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint() || (key->modifiers() & Qt::ControlModifier))
        return false;  // Backspace, navigation and the other shortcuts work as usual
    const QChar c = text.at(0);
    if (kind == Kind::Integer) return !(c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    // A typed key replaces the selection (a click selects the whole text): the checks look at
    // the text that stays and at where the key goes.
    QString kept = field->text();
    int caret = field->cursorPosition();
    if (field->hasSelectedText()) {
        caret = field->selectionStart();
        kept.remove(caret, field->selectedText().size());
    }
    const QChar accepted = FilterDecimalKey(kept, caret, c, kind == Kind::Decimal, userSeparator());
    if (!accepted.isNull()) field->insert(QString(accepted));
    return true;
}

// --- The panel -----------------------------------------------------------------------------

ParameterPanel::ParameterPanel(AppContext& ctx) : Controller(ctx) {}

void ParameterPanel::build()
{
    registerStep5Captions();
    const int lang = st.Language;
    filter_ = new NumberFieldFilter(this);
    QGroupBox* g = ctx.form->GbxParaSurQuoi;
    g->setTitle(Caption("GbxParaSurQuoi", lang));

    // Left: one row per parameter, its box, its start field and its end field.
    const int rowY[6] = {38, 63, 88, 113, 138, 163};
    const int rowH = 22;
    auto boxAt = [&](const char* name, int row) {
        return makeBox(g, name, QRect(8, rowY[row], 88, rowH), lang);
    };
    ChbxOpacite = boxAt("ChbxOpacite", 0);
    ChBxZoomX = boxAt("ChBxZoomX", 1);
    ChBxZoomY = boxAt("ChBxZoomY", 2);
    ChBxRotation = boxAt("ChBxRotation", 3);
    ChBxCentreX = boxAt("ChBxCentreX", 4);
    ChBxCentreY = boxAt("ChBxCentreY", 5);
    ChBxEgal = makeBox(g, "ChBxEgal", QRect(270, rowY[1] + 12, 68, rowH), lang);
    ChBxCentreEgal = makeBox(g, "ChBxCentreEgal", QRect(270, rowY[4] + 12, 68, rowH), lang);
    ChBxEgal->setChecked(true);
    ChBxCentreEgal->setChecked(true);

    const int top = 18;
    PnParaDeb = MakePanel(g, "PnParaDeb", QRect(98, top, 82, 170));
    PnParaFin = MakePanel(g, "PnParaFin", QRect(182, top, 82, 170));
    LbliListeDeb = makeLabel(PnParaDeb, "LbliListeDeb", QRect(2, 0, 78, 18), lang);
    LbliListeFin = makeLabel(PnParaFin, "LbliListeFin", QRect(2, 0, 78, 18), lang);
    LbliListeDeb->setAlignment(Qt::AlignCenter);
    LbliListeFin->setAlignment(Qt::AlignCenter);
    auto fieldAt = [&](QFrame* pn, const char* name, const char* text, int row) {
        return makeField(pn, name, QString::fromLatin1(text), QRect(2, rowY[row] - top, 78, rowH));
    };
    EdtOpaDeb = fieldAt(PnParaDeb, "EdtOpaDeb", "100", 0);
    EdtZoomXdeb = fieldAt(PnParaDeb, "EdtZoomXdeb", "100", 1);
    EdtZoomYdeb = fieldAt(PnParaDeb, "EdtZoomYdeb", "100", 2);
    EdtRotDeb = fieldAt(PnParaDeb, "EdtRotDeb", "0", 3);
    EdtCentreXDeb = fieldAt(PnParaDeb, "EdtCentreXDeb", "0", 4);
    EdtCentreYDeb = fieldAt(PnParaDeb, "EdtCentreYDeb", "0", 5);
    EdtOpaFin = fieldAt(PnParaFin, "EdtOpaFin", "100", 0);
    EdtZoomXfin = fieldAt(PnParaFin, "EdtZoomXfin", "100", 1);
    EdtZoomYfin = fieldAt(PnParaFin, "EdtZoomYfin", "100", 2);
    EdtRotFin = fieldAt(PnParaFin, "EdtRotFin", "0", 3);
    EdtCentreXFin = fieldAt(PnParaFin, "EdtCentreXFin", "0", 4);
    EdtCentreYFin = fieldAt(PnParaFin, "EdtCentreYFin", "0", 5);
    setFieldColour(EdtRotDeb, kRotationColour);
    setFieldColour(EdtRotFin, kRotationColour);

    // Right: the 3D part, then the rotation relative to the tangent.
    Pn3D = MakePanel(g, "Pn3D", QRect(338, 16, 266, 112), QFrame::Sunken);
    ChBx3D = makeBox(Pn3D, "ChBx3D", QRect(6, 4, 50, 20), lang);
    PnCoche3D = MakePanel(Pn3D, "PnCoche3D", QRect(4, 28, 50, 80));
    ChBx3DX = makeBox(PnCoche3D, "ChBx3DX", QRect(2, 0, 46, 20), lang);
    ChBx3DY = makeBox(PnCoche3D, "ChBx3DY", QRect(2, 22, 46, 20), lang);
    ChBx3DZ = makeBox(PnCoche3D, "ChBx3DZ", QRect(2, 44, 46, 20), lang);
    Pn3Ddeb = MakePanel(Pn3D, "Pn3Ddeb", QRect(60, 2, 98, 106));
    Pn3Dfin = MakePanel(Pn3D, "Pn3Dfin", QRect(162, 2, 98, 106));
    Lbl3DiDebut = makeLabel(Pn3Ddeb, "Lbl3DiDebut", QRect(2, 4, 94, 18), lang);
    Lbl3DiFin = makeLabel(Pn3Dfin, "Lbl3DiFin", QRect(2, 4, 94, 18), lang);
    Lbl3DiDebut->setAlignment(Qt::AlignCenter);
    Lbl3DiFin->setAlignment(Qt::AlignCenter);
    auto field3D = [&](QFrame* pn, const char* name, int row) {
        return makeField(pn, name, QStringLiteral("0"), QRect(4, 26 + 22 * row, 90, 20));
    };
    Edt3DXdeb = field3D(Pn3Ddeb, "Edt3DXdeb", 0);
    Edt3DYdeb = field3D(Pn3Ddeb, "Edt3DYdeb", 1);
    Edt3DZdeb = field3D(Pn3Ddeb, "Edt3DZdeb", 2);
    Edt3DXfin = field3D(Pn3Dfin, "Edt3DXfin", 0);
    Edt3DYfin = field3D(Pn3Dfin, "Edt3DYfin", 1);
    Edt3DZfin = field3D(Pn3Dfin, "Edt3DZfin", 2);

    ChBxAngleRotation = makeBox(g, "ChBxAngleRotation", QRect(338, 132, 266, 20), lang);
    RdgDecalage = new RadioGroup("RdgDecalage", fixedText("RdgDecalage"),
                                 {u8text(kDecalageItems[0]), u8text(kDecalageItems[1])}, 2, g);
    RdgDecalage->setGeometry(338, 154, 266, 46);
    RdgDecalage->setItemIndex(0);
    RdgDecalage->hide();

    step5Widgets_ = {ChbxOpacite, ChBxZoomX,   ChBxZoomY, ChBxRotation,
                     ChBxCentreX, ChBxCentreY, ChBxEgal,  ChBxCentreEgal,
                     PnParaDeb,   PnParaFin,   Pn3D,      ChBxAngleRotation};

    // Input rules.
    using K = NumberFieldFilter::Kind;
    filter_->install(EdtOpaDeb, K::Integer);
    filter_->install(EdtOpaFin, K::Integer);
    for (QLineEdit* e : {EdtZoomXdeb, EdtZoomXfin, EdtZoomYdeb, EdtZoomYfin})
        filter_->install(e, K::DecimalNoMinus);
    for (QLineEdit* e :
         {EdtRotDeb, EdtRotFin, EdtCentreXDeb, EdtCentreXFin, EdtCentreYDeb, EdtCentreYFin,
          Edt3DXdeb, Edt3DXfin, Edt3DYdeb, Edt3DYfin, Edt3DZdeb, Edt3DZfin})
        filter_->install(e, K::Decimal);

    connect(EdtOpaDeb, &QLineEdit::textChanged, this,
            [this] { opacityChanged(EdtOpaDeb, st.Parameters.LastOpacityStart); });
    connect(EdtOpaFin, &QLineEdit::textChanged, this,
            [this] { opacityChanged(EdtOpaFin, st.Parameters.LastOpacityEnd); });
    coupleFields(EdtZoomXdeb, EdtZoomYdeb, ChBxEgal);
    coupleFields(EdtZoomYdeb, EdtZoomXdeb, ChBxEgal);
    coupleFields(EdtZoomXfin, EdtZoomYfin, ChBxEgal);
    coupleFields(EdtZoomYfin, EdtZoomXfin, ChBxEgal);
    coupleFields(EdtCentreXDeb, EdtCentreYDeb, ChBxCentreEgal);
    coupleFields(EdtCentreYDeb, EdtCentreXDeb, ChBxCentreEgal);
    coupleFields(EdtCentreXFin, EdtCentreYFin, ChBxCentreEgal);
    coupleFields(EdtCentreYFin, EdtCentreXFin, ChBxCentreEgal);
    for (QLineEdit* e :
         {EdtRotDeb, EdtRotFin, Edt3DXdeb, Edt3DXfin, Edt3DYdeb, Edt3DYfin, Edt3DZdeb, Edt3DZfin})
        connect(e, &QLineEdit::textChanged, this, [this] { ValidatePanel(); });

    for (QCheckBox* b : {ChbxOpacite, ChBxRotation, ChBx3D, ChBx3DX, ChBx3DY, ChBx3DZ})
        connect(b, &QCheckBox::toggled, this, [this] { UpdateFieldVisibility(); });
    connect(ChBxZoomX, &QCheckBox::toggled, this,
            [this] { pairToggled(ChBxZoomX, ChBxZoomY, ChBxEgal); });
    connect(ChBxZoomY, &QCheckBox::toggled, this,
            [this] { pairToggled(ChBxZoomY, ChBxZoomX, ChBxEgal); });
    connect(ChBxCentreX, &QCheckBox::toggled, this,
            [this] { pairToggled(ChBxCentreX, ChBxCentreY, ChBxCentreEgal); });
    connect(ChBxCentreY, &QCheckBox::toggled, this,
            [this] { pairToggled(ChBxCentreY, ChBxCentreX, ChBxCentreEgal); });
    connect(ChBxEgal, &QCheckBox::toggled, this, [this](bool on) {
        equalToggled(on, ChBxZoomX, ChBxZoomY, EdtZoomXdeb, EdtZoomXfin, EdtZoomYdeb, EdtZoomYfin);
    });
    connect(ChBxCentreEgal, &QCheckBox::toggled, this, [this](bool on) {
        equalToggled(on, ChBxCentreX, ChBxCentreY, EdtCentreXDeb, EdtCentreXFin, EdtCentreYDeb,
                     EdtCentreYFin);
    });
    connect(ChBxAngleRotation, &QCheckBox::toggled, this, [this] { ChBxAngleRotationClick(); });
    connect(RdgDecalage, &RadioGroup::clicked, this, [this] { RdgDecalageClick(); });

    // The info group: the values stored in the shown key point.
    QGroupBox* info = ctx.form->GbxInfoParaPoint;
    info->setTitle(Caption("GbxInfoParaPoint", lang));
    LbliValeursEnreg = makeLabel(info, "LbliValeursEnreg", QRect(6, 16, 190, 16), lang);
    QFont italic = LbliValeursEnreg->font();
    italic.setItalic(true);
    LbliValeursEnreg->setFont(italic);
    ShpPointActuel = MakePanel(info, "ShpPointActuel", QRect(200, 18, 12, 12));
    ShpPointActuel->setAutoFillBackground(true);
    QPalette red = ShpPointActuel->palette();
    red.setColor(QPalette::Window, QColor(0xFF, 0x40, 0x40));
    ShpPointActuel->setPalette(red);
    ShpPointActuel->hide();
    struct Row {
        const char* title;
        const char* value;
        QLabel** label;
    };
    const Row rows[] = {
        {"LbliVOpacity", "LblVOpacity", &LblVOpacity},
        {"LbliVZoomX", "LblVZoomX", &LblVZoomX},
        {"LbliVZoomY", "LblVZoomY", &LblVZoomY},
        {"LbliVRotation", "LblVRotation", &LblVRotation},
        {"LbliVCentreX", "LblVCentreX", &LblVCentreX},
        {"LbliVCentreY", "LblVCentreY", &LblVCentreY},
        {"LbliV3DX", "LblV3DX", &LblV3DX},
        {"LbliV3DY", "LblV3DY", &LblV3DY},
        {"LbliV3DZ", "LblV3DZ", &LblV3DZ},
    };
    QFont bold = info->font();
    bold.setBold(true);
    for (int i = 0; i < 9; ++i) {
        const int col = i < 5 ? 0 : 1;
        const int y = 32 + 15 * (i < 5 ? i : i - 5);
        const int x = col == 0 ? 6 : 112;
        makeLabel(info, rows[i].title, QRect(x, y, 54, 16), lang);
        QLabel* v = makeLabel(info, rows[i].value, QRect(x + 54, y, 50, 16), lang);
        v->setFont(bold);
        *rows[i].label = v;
    }
    // Compact, so that the group still shows whole when it sits low beside the panels, and
    // as narrow as the right column, where a narrow window puts it.
    LbliAngleRelatif = makeLabel(info, "LbliAngleRelatif", QRect(6, 109, 209, 16), lang);
    LblAngleRelTang = makeLabel(info, "LblAngleRelTang", QRect(6, 124, 209, 16), lang);
    LbliPosPoint = makeLabel(info, "LbliPosPoint", QRect(6, 141, 209, 16), lang);
    LblXY = makeLabel(info, "LblXY", QRect(6, 156, 209, 16), lang);
    LblAngleRelTang->setFont(bold);
    LblXY->setFont(bold);

    PointChooser* c = ctx.form->PnlLePoint;
    c->LbliValide->setText(Caption("LbliValide", lang));

    timeGroup_ = g->findChild<QWidget*>("GbxTemps");
    if (timeGroup_) timeGroup_->installEventFilter(this);
    setStep5WidgetsVisible(false);
    UpdateFieldVisibility();
}

bool ParameterPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Step 4 shows its time group over the same place: the step-5 controls give way.
    if (watched == timeGroup_ && event->type() == QEvent::Show && !timeGroup_->isHidden())
        for (QWidget* w : std::as_const(step5Widgets_)) w->hide();
    return Controller::eventFilter(watched, event);
}

void ParameterPanel::setStep5WidgetsVisible(bool on)
{
    if (!timeGroup_) {
        timeGroup_ = ctx.form->GbxParaSurQuoi->findChild<QWidget*>("GbxTemps");
        if (timeGroup_) timeGroup_->installEventFilter(this);
    }
    if (on && timeGroup_) timeGroup_->hide();
    for (QWidget* w : std::as_const(step5Widgets_)) w->setVisible(on);
    if (on) {
        ctx.form->GbxParaSurQuoi->show();
        RdgDecalage->setVisible(ChBxAngleRotation->isChecked());
        UpdateFieldVisibility();
    } else {
        RdgDecalage->hide();
    }
}

void ParameterPanel::repaintWorkArea()
{
    // The red crosses of the chosen range ends, and the key point cross at ShownKeyPoint.
    QList<int> marks;
    if (st.RangeStart >= 0) marks << st.RangeStart;
    if (st.RangeEnd >= 0) marks << st.RangeEnd;
    WorkArea* area = ctx.form->ImgDessin;
    area->setRangeMarks(marks);
    area->refreshOverlays();
}

void ParameterPanel::setFiniEnabled(bool on)
{
    ctx.form->PnlLePoint->LblParaFini->setEnabled(on);
    ctx.form->LblEtapeApres->setEnabled(on);
}

void ParameterPanel::setButtons(bool debut, bool fin, bool annule, bool save, bool fini)
{
    PointChooser* c = ctx.form->PnlLePoint;
    c->LblVarDep->setEnabled(debut);
    c->LblVarFin->setEnabled(fin);
    c->LblVarAnnule->setEnabled(annule);
    c->LblVarSave->setEnabled(save);
    setFiniEnabled(fini);
}

void ParameterPanel::showChooser(bool on)
{
    PointChooser* c = ctx.form->PnlLePoint;
    for (QWidget* w : std::initializer_list<QWidget*>{c->TbMontrePoint, c->PnlGroupeFleches,
                                                      c->LblPointSelect, c->LblDeplaceCurseur,
                                                      c->LbliTempsCePoint, c->LblTempsPointActuel})
        w->setVisible(on);
}

// --- Entering and leaving step 5 -----------------------------------------------------------

void ParameterPanel::EnterParameterStep()
{
    const bool backFromStep6 = st.CurrentStep == 6;
    TForm1* f = ctx.form;
    PointChooser* c = f->PnlLePoint;
    if (!backFromStep6) {
        ctx.editor->EraseTangentSegments();
        f->ChBxTangenteAuPoint->setChecked(false);
        if (!st.TimesDone) {
            stores.LbxColParametres = Step5Header();
            st.TimesDone = 1;
        }
        if (c->LblVarAnnule->isEnabled()) CancelRange();
    }
    st.CurrentStep = 5;
    f->setInfoMessage(6);
    st.TimeStepActive = 0;

    setStep5WidgetsVisible(true);
    for (QWidget* w : std::initializer_list<QWidget*>{
             c->LbliQpara, c->LblQpara, f->GbxInfoParaPoint, f->PnlDockAffichageOrg,
             f->GbxAffichage, c->PnAnnulerTout, c->PnDepartPara, c->PnFinPara, c->PnOKPara,
             c->PnAnnulePara})
        w->show();
    f->showParasPanel(true);
    c->LblChoixDep->hide();
    c->LblChoixFin->hide();
    showChooser(true);
    setButtons(true, false, false, false, true);
    c->LblParaAnnuleTout->setEnabled(false);

    TrackBar* tb = c->TbMontrePoint;
    st.KeyPointTrackActive = 0;
    tb->setRange(0, std::max(0, st.KeyPointCount - 1));
    tb->setPosition(0);
    st.RangeStart = -1;
    st.RangeEnd = -1;
    st.ShownKeyPoint = -1;
    st.KeyPointTrackActive = 1;
    f->TbMontrePointChange();
    UpdateFieldVisibility();
    c->LblQpara->setText(QString::number(st.Parameters.RangeRecordCount));

    if (!backFromStep6) {
        // Step 4's "Terminé" has brought the blocks up to date; a list that does not hold one
        // block per key point is rebuilt whole, so that every range finds its blocks.
        const bool complete = stores.LbxListeKP.size() == qsizetype(st.KeyPointCount) * block::Size;
        if (!st.KeyPointListBuilt || !complete)
            ctx.exchange->BuildKeyPointBlocks(ObjectExchange::BlockMode::All);
        ShowKeyPointValues(0);
        f->PnlDockOrgExtras->hide();
        f->ChBxTangenteAuPoint->show();
        f->LblAngletangente->show();
        f->showBusy(false);
    }
    if (ctx.second) {
        ctx.second->refreshStore("LbxListeKP");
        ctx.second->refreshStore("LbxColParametres");
    }
    repaintWorkArea();
}

void ParameterPanel::FinishClick()
{
    if (st.CurrentStep != 5) return;
    // Leaving step 5 is the output's work: a pending range is cancelled, the step-6 controls
    // are shown and the object built from the blocks goes to the clipboard.
    ctx.exchange->FinishOutput();
    repaintWorkArea();
}

// --- The chooser in step 5 -----------------------------------------------------------------

void ParameterPanel::DebutClick()
{
    PointChooser* c = ctx.form->PnlLePoint;
    TrackBar* tb = c->TbMontrePoint;
    const int p = tb->position();
    if (p < 0 || p >= st.KeyPointCount) return;
    if (p == st.KeyPointCount - 1) {
        ctx.dialogs.information(ctx.text(msg::LastPointNotStart));
        return;
    }
    st.RangeStart = p;
    st.KeyPointTrackActive = 0;
    c->showChosenStart(p);
    st.ShownKeyPoint = p + 1;
    st.KeyPointTrackActive = 1;
    showValues(p, Target::StartFields);
    UpdateFieldVisibility();
    refreshRelativeRotation();
    repaintWorkArea();
}

void ParameterPanel::FinClick()
{
    PointChooser* c = ctx.form->PnlLePoint;
    const int e = c->TbMontrePoint->position();
    if (st.RangeStart < 0 || e <= st.RangeStart || e >= st.KeyPointCount) return;
    st.RangeEnd = e;
    st.KeyPointTrackActive = 0;
    st.ShownKeyPoint = -1;
    c->showChosenEnd(e);
    c->LblVarSave->setEnabled(true);
    setFiniEnabled(false);
    showChooser(false);

    ShowKeyPointTangent(st, e, false);
    ctx.editor->ShowTangent(e);
    ctx.form->LblAngletangente->setText(GeneralNumberText(st.ShownTangentAngle));

    PnParaFin->show();  // an end is chosen: the panel's check looks at the end fields
    showValues(e, Target::EndFields);
    UpdateFieldVisibility();
    refreshRelativeRotation();
    repaintWorkArea();
}

void ParameterPanel::CancelRange()
{
    PointChooser* c = ctx.form->PnlLePoint;
    TrackBar* tb = c->TbMontrePoint;
    st.RangeStart = -1;
    st.RangeEnd = -1;
    tb->setRange(0, std::max(0, st.KeyPointCount - 1));
    st.KeyPointTrackActive = 1;
    st.ShownKeyPoint = -1;
    if (tb->position() != 0)
        tb->setPosition(0);
    else
        ctx.form->TbMontrePointChange();
    setButtons(true, false, false, false, true);
    c->LblChoixDep->clear();
    c->LblChoixFin->clear();
    c->LblParaAnnuleTout->setEnabled(st.Parameters.RangeRecordCount >= 1);
    for (QWidget* w : std::initializer_list<QWidget*>{PnParaDeb, PnParaFin, Pn3Ddeb, Pn3Dfin})
        w->hide();
    showChooser(true);
    repaintWorkArea();
}

RangePanel ParameterPanel::readPanel() const
{
    RangePanel p;
    p.Opacity = ChbxOpacite->isChecked();
    p.ZoomX = ChBxZoomX->isChecked();
    p.ZoomY = ChBxZoomY->isChecked();
    p.Rotation = ChBxRotation->isChecked();
    p.CentreX = ChBxCentreX->isChecked();
    p.CentreY = ChBxCentreY->isChecked();
    p.ThreeD = ChBx3D->isChecked();
    p.ThreeDX = ChBx3DX->isChecked();
    p.ThreeDY = ChBx3DY->isChecked();
    p.ThreeDZ = ChBx3DZ->isChecked();
    p.ZoomEqual = ChBxEgal->isChecked();
    p.CentreEqual = ChBxCentreEgal->isChecked();
    p.AddTangentAngle = ChBxAngleRotation->isChecked();
    p.DecalageIndex = RdgDecalage->itemIndex();
    p.OpaDeb = EdtOpaDeb->text();
    p.OpaFin = EdtOpaFin->text();
    p.ZoomXdeb = EdtZoomXdeb->text();
    p.ZoomXfin = EdtZoomXfin->text();
    p.ZoomYdeb = EdtZoomYdeb->text();
    p.ZoomYfin = EdtZoomYfin->text();
    p.RotDeb = EdtRotDeb->text();
    p.RotFin = EdtRotFin->text();
    if (ChBxAngleRotation->isChecked()) {
        if (!rotDebShown_.shown.isEmpty() && p.RotDeb == rotDebShown_.shown)
            p.RotDeb = rotDebShown_.exact;
        if (!rotFinShown_.shown.isEmpty() && p.RotFin == rotFinShown_.shown)
            p.RotFin = rotFinShown_.exact;
    }
    p.CentreXDeb = EdtCentreXDeb->text();
    p.CentreXFin = EdtCentreXFin->text();
    p.CentreYDeb = EdtCentreYDeb->text();
    p.CentreYFin = EdtCentreYFin->text();
    p.Edt3DXdeb = Edt3DXdeb->text();
    p.Edt3DXfin = Edt3DXfin->text();
    p.Edt3DYdeb = Edt3DYdeb->text();
    p.Edt3DYfin = Edt3DYfin->text();
    p.Edt3DZdeb = Edt3DZdeb->text();
    p.Edt3DZfin = Edt3DZfin->text();
    return p;
}

void ParameterPanel::untickAll()
{
    for (QCheckBox* b : {ChbxOpacite, ChBxZoomX, ChBxZoomY, ChBxRotation, ChBxCentreX, ChBxCentreY,
                         ChBx3D, ChBx3DX, ChBx3DY, ChBx3DZ, ChBxAngleRotation})
        b->setChecked(false);
}

void ParameterPanel::SaveRange()
{
    const RangePanel panel = readPanel();
    // A value no slide can use is refused before anything is recorded; the fields stay for
    // the user to correct.
    if (const QString bad =
            ValueBeyondLimit(MakeRangeRecord(panel, st.RangeStart, st.RangeEnd));
        !bad.isEmpty()) {
        ctx.dialogs.error(ctx.text(msg::ValueOutOfRange) +
                          QStringLiteral("%1 (-1000000 .. 1000000)").arg(bad));
        return;
    }
    const SaveResult result = tramoline::SaveRange(st, stores, panel);
    if (result == SaveResult::Saved) {
        const int e = st.Parameters.CurrentRange.EndPoint;
        CancelRange();
        if (e < st.KeyPointCount - 1) ctx.form->PnlLePoint->TbMontrePoint->setPosition(e);
        ctx.form->PnlLePoint->LblQpara->setText(QString::number(st.Parameters.RangeRecordCount));
        if (ctx.second) {
            ctx.second->refreshStore("LbxListeKP");
            ctx.second->refreshStore("LbxColParametres");
        }
    } else if (result == SaveResult::Refused) {
        // A replayed record that cannot be applied leaves the panel ready for the next one.
        CancelRange();
    }
    untickAll();
    lastSaveRecorded_ = result == SaveResult::Saved;
}

void ParameterPanel::CancelAllClick()
{
    if (!ctx.dialogs.warningOkCancel(CancelAllText, CancelAllCaption)) return;
    ctx.exchange->BuildKeyPointBlocks(ObjectExchange::BlockMode::All);
    ShowKeyPointValues(0);
    stores.LbxColParametres = Step5Header();
    st.Parameters.RangeRecordCount = 0;
    ctx.form->PnlLePoint->LblQpara->setText(QStringLiteral("0"));
    if (ctx.second) {
        ctx.second->refreshStore("LbxListeKP");
        ctx.second->refreshStore("LbxColParametres");
    }
}

// --- Showing stored values -----------------------------------------------------------------

void ParameterPanel::showValues(int k, Target target)
{
    if (target == Target::Info) {
        showInfoValues(k);
        return;
    }
    const auto v = ReadKeyPointValues(stores.LbxListeKP, k);
    if (!v) return;
    const bool start = target == Target::StartFields;
    (start ? EdtOpaDeb : EdtOpaFin)->setText(v->Opacity);
    (start ? EdtZoomXdeb : EdtZoomXfin)->setText(v->ZoomX);
    (start ? EdtZoomYdeb : EdtZoomYfin)->setText(v->ZoomY);
    (start ? EdtRotDeb : EdtRotFin)->setText(v->Rotation);
    (start ? EdtCentreXDeb : EdtCentreXFin)->setText(v->CentreX);
    (start ? EdtCentreYDeb : EdtCentreYFin)->setText(v->CentreY);
    (start ? Edt3DXdeb : Edt3DXfin)->setText(v->Angle3DX);
    (start ? Edt3DYdeb : Edt3DYfin)->setText(v->Angle3DY);
    (start ? Edt3DZdeb : Edt3DZfin)->setText(v->ZPos);
}

void ParameterPanel::showInfoValues(int k)
{
    const auto v = ReadKeyPointValues(stores.LbxListeKP, k);
    if (!v) return;
    ShpPointActuel->hide();
    LbliValeursEnreg->show();
    ctx.form->GbxInfoParaPoint->setTitle(Caption("GbxInfoParaPoint", st.Language));
    LblVOpacity->setText(v->Opacity);
    LblVZoomX->setText(v->ZoomX);
    LblVZoomY->setText(v->ZoomY);
    LblVRotation->setText(v->Rotation);
    LblVCentreX->setText(v->CentreX);
    LblVCentreY->setText(v->CentreY);
    LblV3DX->setText(v->Angle3DX);
    LblV3DY->setText(v->Angle3DY);
    LblV3DZ->setText(v->ZPos);
    LblAngleRelTang->setText(RelativeRotationText(v->Rotation, st.KeyPointAngles[std::size_t(k)],
                                                  st.Parameters.RotationZeroOffset));
    LblXY->setText(PointPositionText(st, k));
}

void ParameterPanel::ShowKeyPointValues(int index)
{
    showInfoValues(index);
}

// --- Fields, boxes and the panel's check ---------------------------------------------------

void ParameterPanel::opacityChanged(QLineEdit* field, QString& last)
{
    const QString t = field->text();
    if (t.size() < 3) {
        last = t;
    } else if (const auto v = ParseIntText(t); v && *v > 100) {
        field->setText(last);
        field->setCursorPosition(int(field->text().size()));
    } else {
        last = t;
    }
    ValidatePanel();
}

void ParameterPanel::coupleFields(QLineEdit* from, QLineEdit* to, QCheckBox* equal)
{
    connect(from, &QLineEdit::textChanged, this, [this, to, equal](const QString& text) {
        if (equal->isChecked() && to->text() != text) to->setText(text);
        ValidatePanel();
    });
}

void ParameterPanel::pairToggled(QCheckBox* self, QCheckBox* partner, QCheckBox* equal)
{
    if (equal->isChecked()) partner->setChecked(self->isChecked());
    UpdateFieldVisibility();
}

void ParameterPanel::equalToggled(bool on, QCheckBox* x, QCheckBox* y, QLineEdit* xs, QLineEdit* xe,
                                  QLineEdit* ys, QLineEdit* ye)
{
    if (!on) return;
    if (x->isChecked()) {
        ys->setText(xs->text());
        ye->setText(xe->text());
        y->setChecked(true);
    } else if (y->isChecked()) {
        xs->setText(ys->text());
        xe->setText(ye->text());
        x->setChecked(true);
    }
}

void ParameterPanel::UpdateFieldVisibility()
{
    if (!PnParaDeb) return;
    PnCoche3D->hide();
    const bool threeD = ChBx3D->isChecked();
    auto side = [&](bool chosen, QFrame* panel, QFrame* panel3D,
                    std::initializer_list<QLineEdit*> fields,
                    std::initializer_list<QLineEdit*> fields3D) {
        if (!chosen) {
            panel->hide();
            panel3D->hide();
            return;
        }
        const QCheckBox* boxes[] = {ChbxOpacite,  ChBxZoomX,   ChBxZoomY,
                                    ChBxRotation, ChBxCentreX, ChBxCentreY};
        int i = 0;
        for (QLineEdit* e : fields) e->setVisible(boxes[i++]->isChecked());
        panel->show();
        if (threeD) {
            PnCoche3D->show();
            const QCheckBox* axes[] = {ChBx3DX, ChBx3DY, ChBx3DZ};
            int j = 0;
            for (QLineEdit* e : fields3D) e->setVisible(axes[j++]->isChecked());
            panel3D->show();
        } else {
            panel3D->hide();
        }
    };
    side(st.RangeStart >= 0, PnParaDeb, Pn3Ddeb,
         {EdtOpaDeb, EdtZoomXdeb, EdtZoomYdeb, EdtRotDeb, EdtCentreXDeb, EdtCentreYDeb},
         {Edt3DXdeb, Edt3DYdeb, Edt3DZdeb});
    side(st.RangeEnd >= 0, PnParaFin, Pn3Dfin,
         {EdtOpaFin, EdtZoomXfin, EdtZoomYfin, EdtRotFin, EdtCentreXFin, EdtCentreYFin},
         {Edt3DXfin, Edt3DYfin, Edt3DZfin});
    ValidatePanel();
}

void ParameterPanel::refreshRelativeRotation()
{
    // Only where values were just loaded from the blocks: a box ticked later (by the user or a
    // replayed record) must not overwrite rotation texts already typed or replayed.
    if (ChBxAngleRotation->isChecked()) ChBxAngleRotationClick();
}

void ParameterPanel::ChBxAngleRotationClick()
{
    if (!ChBxAngleRotation) return;
    const bool on = ChBxAngleRotation->isChecked();
    if (on) ChBxRotation->setChecked(true);
    // Only the rotation fields are reloaded: the other fields keep what was typed or replayed.
    const int s = st.RangeStart;
    const int e = st.RangeEnd;
    const auto startValues = ReadKeyPointValues(stores.LbxListeKP, s);
    const auto endValues = ReadKeyPointValues(stores.LbxListeKP, e);
    if (startValues) EdtRotDeb->setText(startValues->Rotation);
    if (endValues) EdtRotFin->setText(endValues->Rotation);
    if (e >= 0 || s >= 0) showInfoValues(e >= 0 ? e : s);
    const long double zero = st.Parameters.RotationZeroOffset;
    if (on) {
        RdgDecalage->show();
        // The fields show two decimals; the exact relative value is kept beside the text, so
        // that a rotation left as shown is saved as it was, not moved by the rounding.
        const auto relative = [&](const KeyPointValues& v, int k, QLineEdit* field,
                                  ExactRotation& kept) {
            setFieldColour(field, kRelativeRotationColour);
            field->setText(RelativeRotationText(v.Rotation, st.KeyPointAngles[std::size_t(k)], zero));
            kept.shown = field->text();
            const auto value = ParseParameterValue(v.Rotation);
            kept.exact = kept.shown;
            if (value) {
                const QString exact = ToUserDecimal(FormatNumber(
                    *value - static_cast<long double>(st.KeyPointAngles[std::size_t(k)]) - zero));
                // Only where the rounding lost something: "50,00" stays as shown.
                if (ParseParameterValue(exact) != ParseParameterValue(kept.shown)) kept.exact = exact;
            }
        };
        if (startValues) relative(*startValues, s, EdtRotDeb, rotDebShown_);
        if (endValues) relative(*endValues, e, EdtRotFin, rotFinShown_);
    } else {
        RdgDecalage->hide();
        setFieldColour(EdtRotDeb, kRotationColour);
        setFieldColour(EdtRotFin, kRotationColour);
    }
    ValidatePanel();
}

void ParameterPanel::RdgDecalageClick()
{
    st.Parameters.RotationZeroOffset =
        RdgDecalage->itemIndex() == 1 ? st.Parameters.AngleOffset : 0.0L;
    ChBxAngleRotationClick();
}

void ParameterPanel::ValidatePanel()
{
    if (!PnParaFin) return;
    bool valid = true;
    int count = 0;
    if (!PnParaFin->isHidden()) {
        if (ChbxOpacite->isChecked()) {
            count = 1;
            valid = ParseIntText(EdtOpaDeb->text()).has_value() &&
                    ParseIntText(EdtOpaFin->text()).has_value();
        }
        const std::pair<QCheckBox*, std::pair<QLineEdit*, QLineEdit*>> decimals[] = {
            {ChBxZoomX, {EdtZoomXdeb, EdtZoomXfin}},
            {ChBxZoomY, {EdtZoomYdeb, EdtZoomYfin}},
            {ChBxRotation, {EdtRotDeb, EdtRotFin}},
            {ChBxCentreX, {EdtCentreXDeb, EdtCentreXFin}},
            {ChBxCentreY, {EdtCentreYDeb, EdtCentreYFin}},
            {ChBx3DX, {Edt3DXdeb, Edt3DXfin}},
            {ChBx3DY, {Edt3DYdeb, Edt3DYfin}},
            {ChBx3DZ, {Edt3DZdeb, Edt3DZfin}},
        };
        for (const auto& [box, fields] : decimals) {
            if (!valid) break;
            if (!box->isChecked()) continue;
            ++count;
            valid = IsUserNumber(fields.first->text()) && IsUserNumber(fields.second->text());
        }
    }
    PointChooser* c = ctx.form->PnlLePoint;
    const bool save = count > 0 && valid;
    c->LblVarSave->setEnabled(save);
    setFiniEnabled(!save);
}

void ParameterPanel::ApplyLanguage()
{
    if (ctx.form) ctx.form->PnlLePoint->LbliValide->setText(Caption("LbliValide", st.Language));
}

}  // namespace tramoline
