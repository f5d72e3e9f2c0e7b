// The step-5 panel's controls as tables: GbxParaSurQuoi's boxes and fields, GbxInfoParaPoint's
// labels.

#include "steps/parameter_panel.h"

#include "captions.h"
#include "key_acceptance.h"
#include "widgets/control_table.h"
#include "widgets/number_field.h"
#include "widgets/point_chooser.h"
#include "widgets/widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace tramoline {

namespace {

// Captions of the step-5 controls that change with the language.
void registerStep5Captions()
{
    // Each entry pairs a control's object name with its French text and then its English one. The
    // names are the same strings as in the control tables, which is how setCaptions finds them;
    // renaming a control in one place only leaves it without its caption. GbxParaSurQuoi and
    // LbliValide have no row in those tables: ParameterPanel::build looks them up itself.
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
    // The control's object name, spelled exactly as in its ControlSpec row.
    const char* target;
    // UTF-8 bytes, turned into a QString by u8text.
    const char8_t* text;
};
// The LbliV entries belong to labels that have no member in the panel, so the name is the only
// handle on them. RdgDecalage is neither a label nor a check box, so setCaptions does not set it;
// the builder reads its entry directly.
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
// The position in this array is the radio button's index. The count has to agree with the two
// items asked for in the RdgDecalage row.
const char8_t* kDecalageItems[] = {u8"angle tangente", u8"objet à l'origine"};

// In C++20 char8_t is a type distinct from char, hence the cast; viewing the bytes as char is
// allowed by the aliasing rules.
QString u8text(const char8_t* s)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(s));
}

// Compares the characters, not the pointers, since the table and the caller may hold separate
// copies of the same literal.
QString fixedText(const char* target)
{
    for (const FixedText& f : kFixedTexts)
        if (qstrcmp(f.target, target) == 0) return u8text(f.text);
    // A name that is not in the table gives a null string, which setCaptions hands on to Caption
    // as the fallback.
    return {};
}

// Every label and check box of the rows takes its caption (or its fixed text).
void setCaptions(std::span<const ControlSpec> rows, const BuiltControls& built, int language)
{
    // The whole table goes through here, panels and edit fields included. For those both casts
    // below give null and the text is dropped, so a new kind of control with a caption needs its
    // own branch or a call in the builder.
    for (const ControlSpec& row : rows) {
        QWidget* w = built.value(QString::fromLatin1(row.name));
        const QString text = Caption(row.name, language, -1, fixedText(row.name));
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(text);
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            c->setText(text);
    }
}

constexpr auto kBox = ControlKind::CheckBox;
constexpr auto kField = ControlKind::Edit;
constexpr auto kLabel = ControlKind::Label;
constexpr auto kPanel = ControlKind::Panel;
// Marks the value labels of the info group, so that the stored values stand out from the names
// beside them.
const ControlExtra kBold{.bold = true};

}  // namespace

// The tables name the panel's members, hence a friend of the panel.
struct ParameterPanelBuilder {
    // Needs changes_ and info_ already set, and must run once per panel; ensureBuilt sees to the
    // second.
    static void build(ParameterPanel& p, int lang);
};

// A row's third column names its parent, nullptr being the host group, and its position is
// relative to that parent. Boxes and fields therefore line up only as sums: PnParaDeb sits at y 18
// and EdtOpaDeb at 20 inside it, giving 38, the y of ChbxOpacite. In the 3D part PnCoche3D at 28
// plus ChBx3DY at 22 gives 50, as do Pn3Ddeb at 2 and Edt3DYdeb at 48. Moving a panel means moving
// its boxes by the same amount.
void ParameterPanelBuilder::build(ParameterPanel& p, int lang)
{
    // GbxParaSurQuoi. Left: one row per parameter, its box, its start field and its end
    // field; right: the 3D part, then the rotation relative to the tangent.
    const ControlSpec changes[] = {
        {"ChbxOpacite", kBox, nullptr, {8, 38, 88, 22}, Into(p.ChbxOpacite)},
        {"ChBxZoomX", kBox, nullptr, {8, 63, 88, 22}, Into(p.ChBxZoomX)},
        {"ChBxZoomY", kBox, nullptr, {8, 88, 88, 22}, Into(p.ChBxZoomY)},
        {"ChBxRotation", kBox, nullptr, {8, 113, 88, 22}, Into(p.ChBxRotation)},
        {"ChBxCentreX", kBox, nullptr, {8, 138, 88, 22}, Into(p.ChBxCentreX)},
        {"ChBxCentreY", kBox, nullptr, {8, 163, 88, 22}, Into(p.ChBxCentreY)},
        {"ChBxEgal", kBox, nullptr, {270, 75, 68, 22}, Into(p.ChBxEgal)},
        {"ChBxCentreEgal", kBox, nullptr, {270, 150, 68, 22}, Into(p.ChBxCentreEgal)},
        {"PnParaDeb", kPanel, nullptr, {98, 18, 82, 170}, Into(p.PnParaDeb)},
        {"PnParaFin", kPanel, nullptr, {182, 18, 82, 170}, Into(p.PnParaFin)},
        {"LbliListeDeb", kLabel, "PnParaDeb", {2, 0, 78, 18}, Into(p.LbliListeDeb)},
        {"LbliListeFin", kLabel, "PnParaFin", {2, 0, 78, 18}, Into(p.LbliListeFin)},
        {"EdtOpaDeb", kField, "PnParaDeb", {2, 20, 78, 22}, Into(p.EdtOpaDeb)},
        {"EdtZoomXdeb", kField, "PnParaDeb", {2, 45, 78, 22}, Into(p.EdtZoomXdeb)},
        {"EdtZoomYdeb", kField, "PnParaDeb", {2, 70, 78, 22}, Into(p.EdtZoomYdeb)},
        {"EdtRotDeb", kField, "PnParaDeb", {2, 95, 78, 22}, Into(p.EdtRotDeb)},
        {"EdtCentreXDeb", kField, "PnParaDeb", {2, 120, 78, 22}, Into(p.EdtCentreXDeb)},
        {"EdtCentreYDeb", kField, "PnParaDeb", {2, 145, 78, 22}, Into(p.EdtCentreYDeb)},
        {"EdtOpaFin", kField, "PnParaFin", {2, 20, 78, 22}, Into(p.EdtOpaFin)},
        {"EdtZoomXfin", kField, "PnParaFin", {2, 45, 78, 22}, Into(p.EdtZoomXfin)},
        {"EdtZoomYfin", kField, "PnParaFin", {2, 70, 78, 22}, Into(p.EdtZoomYfin)},
        {"EdtRotFin", kField, "PnParaFin", {2, 95, 78, 22}, Into(p.EdtRotFin)},
        {"EdtCentreXFin", kField, "PnParaFin", {2, 120, 78, 22}, Into(p.EdtCentreXFin)},
        {"EdtCentreYFin", kField, "PnParaFin", {2, 145, 78, 22}, Into(p.EdtCentreYFin)},
        {"Pn3D", kPanel, nullptr, {338, 16, 266, 112}, Into(p.Pn3D), {.bevel = QFrame::Sunken}},
        {"ChBx3D", kBox, "Pn3D", {6, 4, 50, 20}, Into(p.ChBx3D)},
        {"PnCoche3D", kPanel, "Pn3D", {4, 28, 50, 80}, Into(p.PnCoche3D)},
        {"ChBx3DX", kBox, "PnCoche3D", {2, 0, 46, 20}, Into(p.ChBx3DX)},
        {"ChBx3DY", kBox, "PnCoche3D", {2, 22, 46, 20}, Into(p.ChBx3DY)},
        {"ChBx3DZ", kBox, "PnCoche3D", {2, 44, 46, 20}, Into(p.ChBx3DZ)},
        {"Pn3Ddeb", kPanel, "Pn3D", {60, 2, 98, 106}, Into(p.Pn3Ddeb)},
        {"Pn3Dfin", kPanel, "Pn3D", {162, 2, 98, 106}, Into(p.Pn3Dfin)},
        {"Lbl3DiDebut", kLabel, "Pn3Ddeb", {2, 4, 94, 18}, Into(p.Lbl3DiDebut)},
        {"Lbl3DiFin", kLabel, "Pn3Dfin", {2, 4, 94, 18}, Into(p.Lbl3DiFin)},
        {"Edt3DXdeb", kField, "Pn3Ddeb", {4, 26, 90, 20}, Into(p.Edt3DXdeb)},
        {"Edt3DYdeb", kField, "Pn3Ddeb", {4, 48, 90, 20}, Into(p.Edt3DYdeb)},
        {"Edt3DZdeb", kField, "Pn3Ddeb", {4, 70, 90, 20}, Into(p.Edt3DZdeb)},
        {"Edt3DXfin", kField, "Pn3Dfin", {4, 26, 90, 20}, Into(p.Edt3DXfin)},
        {"Edt3DYfin", kField, "Pn3Dfin", {4, 48, 90, 20}, Into(p.Edt3DYfin)},
        {"Edt3DZfin", kField, "Pn3Dfin", {4, 70, 90, 20}, Into(p.Edt3DZfin)},
        {"ChBxAngleRotation", kBox, nullptr, {338, 132, 266, 20}, Into(p.ChBxAngleRotation)},
        {"RdgDecalage",
         ControlKind::RadioGroup,
         nullptr,
         {338, 154, 266, 46},
         Into(p.RdgDecalage),
         {.items = 2, .columns = 2}},
    };
    // GbxInfoParaPoint: the values stored in the shown key point, in two columns. Compact, so
    // that the group still shows whole when it sits low beside the panels, and as narrow as
    // the right column, where a narrow window puts it.
    const ControlSpec info[] = {
        {"LbliValeursEnreg", kLabel, nullptr, {6, 16, 190, 16}, Into(p.LbliValeursEnreg)},
        {"ShpPointActuel", kPanel, nullptr, {200, 18, 12, 12}, Into(p.ShpPointActuel)},
        {"LbliVOpacity", kLabel, nullptr, {6, 32, 54, 16}, {}},
        {"LblVOpacity", kLabel, nullptr, {60, 32, 50, 16}, Into(p.LblVOpacity), kBold},
        {"LbliVZoomX", kLabel, nullptr, {6, 47, 54, 16}, {}},
        {"LblVZoomX", kLabel, nullptr, {60, 47, 50, 16}, Into(p.LblVZoomX), kBold},
        {"LbliVZoomY", kLabel, nullptr, {6, 62, 54, 16}, {}},
        {"LblVZoomY", kLabel, nullptr, {60, 62, 50, 16}, Into(p.LblVZoomY), kBold},
        {"LbliVRotation", kLabel, nullptr, {6, 77, 54, 16}, {}},
        {"LblVRotation", kLabel, nullptr, {60, 77, 50, 16}, Into(p.LblVRotation), kBold},
        {"LbliVCentreX", kLabel, nullptr, {6, 92, 54, 16}, {}},
        {"LblVCentreX", kLabel, nullptr, {60, 92, 50, 16}, Into(p.LblVCentreX), kBold},
        {"LbliVCentreY", kLabel, nullptr, {112, 32, 54, 16}, {}},
        {"LblVCentreY", kLabel, nullptr, {166, 32, 50, 16}, Into(p.LblVCentreY), kBold},
        {"LbliV3DX", kLabel, nullptr, {112, 47, 54, 16}, {}},
        {"LblV3DX", kLabel, nullptr, {166, 47, 50, 16}, Into(p.LblV3DX), kBold},
        {"LbliV3DY", kLabel, nullptr, {112, 62, 54, 16}, {}},
        {"LblV3DY", kLabel, nullptr, {166, 62, 50, 16}, Into(p.LblV3DY), kBold},
        {"LbliV3DZ", kLabel, nullptr, {112, 77, 54, 16}, {}},
        {"LblV3DZ", kLabel, nullptr, {166, 77, 50, 16}, Into(p.LblV3DZ), kBold},
        {"LbliAngleRelatif", kLabel, nullptr, {6, 109, 209, 16}, Into(p.LbliAngleRelatif)},
        {"LblAngleRelTang", kLabel, nullptr, {6, 124, 209, 16}, Into(p.LblAngleRelTang), kBold},
        {"LbliPosPoint", kLabel, nullptr, {6, 141, 209, 16}, Into(p.LbliPosPoint)},
        {"LblXY", kLabel, nullptr, {6, 156, 209, 16}, Into(p.LblXY), kBold},
    };

    // This call fills the members named with Into, so nothing below may use a control before it.
    // Rows with an empty target can be reached only through the returned map or by object name.
    const BuiltControls built = BuildControls(p.changes_, changes);
    setCaptions(changes, built, lang);
    for (QLabel* l : {p.LbliListeDeb, p.LbliListeFin, p.Lbl3DiDebut, p.Lbl3DiFin})
        l->setAlignment(Qt::AlignCenter);
    // setCaptions handles labels and check boxes only, so the radio group gets its title and items
    // here.
    p.RdgDecalage->setTitle(fixedText("RdgDecalage"));
    p.RdgDecalage->setItemText(0, u8text(kDecalageItems[0]));
    p.RdgDecalage->setItemText(1, u8text(kDecalageItems[1]));
    // An explicit hide also keeps the group out of the final show loop in ensureBuilt. From then
    // on setStep5WidgetsVisible shows it only while ChBxAngleRotation is ticked.
    p.RdgDecalage->hide();

    const BuiltControls builtInfo = BuildControls(p.info_, info);
    setCaptions(info, builtInfo, lang);
    // font() returns a copy, so it is changed and set back; the label keeps its family and size.
    QFont italic = p.LbliValeursEnreg->font();
    italic.setItalic(true);
    p.LbliValeursEnreg->setFont(italic);
    SetBackgroundColour(p.ShpPointActuel, QColor(0xFF, 0x40, 0x40));
    // Hidden explicitly for the same reason as RdgDecalage: otherwise it would appear along with
    // the labels around it.
    p.ShpPointActuel->hide();

    // Input rules.
    p.filter_ = new NumberFieldFilter(&p);
    // The three groups of installs together cover each edit field of the table. A field added
    // there must be added here too, or it gets no input rule.
    p.filter_->install(p.EdtOpaDeb, OpacityRule);
    p.filter_->install(p.EdtOpaFin, OpacityRule);
    // Zooms take the unsigned rule, whereas rotation, centre and 3D values below take DecimalRule.
    for (QLineEdit* e : {p.EdtZoomXdeb, p.EdtZoomXfin, p.EdtZoomYdeb, p.EdtZoomYfin})
        p.filter_->install(e, UnsignedDecimalRule);
    for (QLineEdit* e : {p.EdtRotDeb, p.EdtRotFin, p.EdtCentreXDeb, p.EdtCentreXFin,
                         p.EdtCentreYDeb, p.EdtCentreYFin, p.Edt3DXdeb, p.Edt3DXfin, p.Edt3DYdeb,
                         p.Edt3DYfin, p.Edt3DZdeb, p.Edt3DZfin})
        p.filter_->install(e, DecimalRule);

    // These are the rows whose parent is the group itself; controls inside the panels follow their
    // panel. RdgDecalage is left out although it is a direct child, because its visibility also
    // depends on ChBxAngleRotation and setStep5WidgetsVisible handles it apart.
    p.step5Widgets_ = {p.ChbxOpacite, p.ChBxZoomX,   p.ChBxZoomY, p.ChBxRotation,
                       p.ChBxCentreX, p.ChBxCentreY, p.ChBxEgal,  p.ChBxCentreEgal,
                       p.PnParaDeb,   p.PnParaFin,   p.Pn3D,      p.ChBxAngleRotation};
}

// Makes no step-5 control, it only keeps the pointers and sets the shared texts. It must run
// before ensureBuilt, which dereferences both groups.
void ParameterPanel::build(QGroupBox* changes, QGroupBox* info, PointChooser* chooser,
                           WorkArea* area)
{
    // Comes first because the Caption calls below look up entries registered here.
    registerStep5Captions();
    changes_ = changes;
    info_ = info;
    chooser_ = chooser;
    area_ = area;
    // The groups and the chooser show in other steps too, with these texts.
    changes_->setTitle(Caption("GbxParaSurQuoi", st.Language));
    info_->setTitle(Caption("GbxInfoParaPoint", st.Language));
    chooser_->LbliValide->setText(Caption("LbliValide", st.Language));
}

// Runs its body once, at first need, and tries to leave the window as if the controls had been
// there from the start: same tab order, same visibility. The state of both groups is therefore
// recorded before the build and compared with the state after it.
void ParameterPanel::ensureBuilt()
{
    // ChbxOpacite stays null until the builder runs, so it serves as the "already built" mark.
    if (ChbxOpacite) return;
    // What a group already shown would have shown with it, had the controls been made before.
    auto hiddenChildren = [](const QWidget* host) {
        // Looks at direct children only, since deeper ones show with their parent. isHidden() is
        // used rather than !isVisible() because a child of a group not yet on screen is invisible
        // without being hidden itself.
        QList<QWidget*> hidden;
        for (QObject* o : host->children())
            if (o->isWidgetType() && static_cast<QWidget*>(o)->isHidden())
                hidden << static_cast<QWidget*>(o);
        return hidden;
    };
    const QList<QWidget*> hiddenBefore = hiddenChildren(changes_) + hiddenChildren(info_);
    // Made now, the controls would come last in their window's tab order; they go after the
    // controls their group held before, where they stood when made with the rest.
    auto tabbed = [](const QWidget* host) {
        // The focus chain is a ring through the whole window, so the walk starts after the window
        // and stops on coming back to it. Widgets that accept focus by click only are left out.
        QList<QWidget*> order;
        for (QWidget* w = host->window()->nextInFocusChain(); w != host->window();
             w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && host->isAncestorOf(w)) order << w;
        return order;
    };
    const QList<QWidget*> tabbedBefore = tabbed(changes_) + tabbed(info_);
    ParameterPanelBuilder::build(*this, st.Language);
    for (const QWidget* host : {static_cast<QWidget*>(changes_), static_cast<QWidget*>(info_)}) {
        // A separate list, so the setTabOrder calls below can reorder the chain without disturbing
        // this loop.
        const QList<QWidget*> now = tabbed(host);
        // Starts afresh for each group. If a group held no tabbable control before, its first new
        // one has nothing to follow and stays where it is, and the next ones line up behind it.
        QWidget* previous = nullptr;
        for (QWidget* w : now) {
            // Controls that were there before are not moved; they only become the point after
            // which new ones go. With A and B in the group, C elsewhere and N1, N2 new, the chain
            // A B C N1 N2 becomes A B N1 C N2, then A B N1 N2 C.
            if (tabbedBefore.contains(w)) {
                previous = w;
                continue;
            }
            if (previous) QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
    for (QWidget* host : {static_cast<QWidget*>(changes_), static_cast<QWidget*>(info_)}) {
        // Qt shows the children of a hidden group when the group itself is shown, but a child
        // added to a group already on screen stays hidden until it is shown. Only the second case
        // needs help.
        if (!host->isVisible()) continue;
        // Leaves alone what was hidden before the build and what the builder hid on purpose, such
        // as ShpPointActuel.
        for (QWidget* w : hiddenChildren(host))
            if (!hiddenBefore.contains(w) && !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
                w->show();
    }
    // The boxes and fields start as the working state's panel holds them (the texts and
    // "Egaux" of a new panel).
    writePanel(st.Parameters.Panel);
    showRotationColours(false);
    // Connected after the first fill, so that the starting texts cannot run the handlers as if the
    // user had typed them.
    connectFields();
    // Building alone must not bring up step 5, so its controls in the changes group are hidden
    // again; EnterParameterStep shows them afterwards. The labels of the info group are not
    // affected.
    setStep5WidgetsVisible(false);
}

}  // namespace tramoline
