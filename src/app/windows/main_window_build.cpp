// The main window's fixed controls as tables: the host panels that the groups live in, the
// step buttons, the lines under the work area; and its menu.

#include "windows/main_window.h"

#include "captions.h"
#include "widgets/control_table.h"
#include "widgets/point_chooser.h"
#include "widgets/widgets.h"
#include "widgets/work_area.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>

namespace tramoline {

namespace {

// Creates the main window's menu and the controls that stay for its whole life, storing each one
// in a member that the other methods use. Sizes are fixed here, while positions are largely
// provisional: placeStartControls, FormActivate and buildWorkArea move the hosts and buttons
// later. A movable group sits inside a host panel, as PnRefaire does in PnlDockOrgEtapes, so that
// docking can move the group and leave the host in place. buildControls reads the menu bar's size
// hint, which depends on the menus already added, and buildDocking needs the panels made here.
const QColor kButtonColour(0xD8, 0xE6, 0xF5);
const QColor kActionColour(0xFF, 0xE7, 0xA0);
const QColor kRestartColour(0xF5, 0xDD, 0xD8);

// Adds to the size the label already has, so a 9 point font with 4 becomes 13. The font must be
// one sized in points, because pointSize() gives -1 for a font set in pixels. font() hands back a
// copy, hence the setFont at the end.
void enlarge(QLabel* label, int points)
{
    QFont f = label->font();
    f.setPointSize(f.pointSize() + points);
    f.setBold(true);
    label->setFont(f);
}

}  // namespace

void TForm1::buildMenu()
{
    Fichier = menuBar()->addMenu(QString());
    Fichier->setObjectName("Fichier");
    // Despite its name this action closes the window: it is wired to QWidget::close, so it passes
    // through the same close event as the title bar's button.
    Commencer = Fichier->addAction(QString(), this, &QWidget::close);
    Commencer->setObjectName("Commencer");
    Langage = menuBar()->addMenu(QString());
    Langage->setObjectName("Langage");
    French = Langage->addAction(QString());
    French->setObjectName("French");
    French->setCheckable(true);
    English = Langage->addAction(QString());
    English->setObjectName("English");
    English->setCheckable(true);
    // Language 0 is French and 1 is English. The state changes before ApplyLanguage, which takes
    // no argument.
    connect(French, &QAction::triggered, this, [this] {
        if (ctx_.state.Language == 1) {
            ctx_.state.Language = 0;
            ApplyLanguage();
        }
        // Qt flips a checkable action before it emits triggered, so choosing French while Language
        // is already 0 would clear its tick. This puts the tick back, and setChecked does not emit
        // triggered, so the handler is not entered again.
        French->setChecked(ctx_.state.Language == 0);
    });
    connect(English, &QAction::triggered, this, [this] {
        if (ctx_.state.Language == 0) {
            ctx_.state.Language = 1;
            ApplyLanguage();
        }
        English->setChecked(ctx_.state.Language == 1);
    });
    Options = menuBar()->addMenu(QStringLiteral("Options"));
    Options->setObjectName("Options");
    Parametres = Options->addAction(QString::fromUtf8("Ouvrir une seconde fenêtre"), this,
                                    &TForm1::ParametresClick);
    Parametres->setObjectName("Parametres");
    Parametres->setCheckable(true);
    // The key in the caption is only text: no shortcut is set on the action, and eventFilter
    // handles the key press for both windows.
    VoirF2 = Options->addAction(QString::fromUtf8("Voir la seconde fenêtre (Ctrl W)"), this,
                                &TForm1::VoirF2Click);
    VoirF2->setObjectName("VoirF2");
    // Stays disabled until buildDocking has read the settings; from then on it follows
    // WorkOnMainWindowOnly, which ParametresClick updates.
    VoirF2->setEnabled(false);
    F2MilieuEcran1 = Options->addAction(QString::fromUtf8("Seconde fenêtre au milieu de l'écran"),
                                        this, &TForm1::F2MilieuEcran1Click);
    F2MilieuEcran1->setObjectName("F2MilieuEcran1");
    Apropos = menuBar()->addAction(QString());
    Apropos->setObjectName("Apropos");
}

void TForm1::buildControls()
{
    // The client area keeps the size its panels are laid out for (a window of 1280 × 900); a
    // smaller window, on a screen lower than that, scrolls it instead of cutting controls off.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("ClientScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    // Client grows with the viewport but never goes below its minimum size, at which point scroll
    // bars appear. clientSize() reads the size that results.
    scroll->setWidgetResizable(true);
    Client = new QWidget;
    Client->setObjectName("Client");
    // With a menu bar 30 high this gives 870, exactly where the right column ends. A taller menu
    // bar lowers the minimum below that.
    Client->setMinimumSize(1280, 900 - menuBar()->sizeHint().height());
    scroll->setWidget(Client);
    setCentralWidget(scroll);

    // Created before its siblings in Client, so it lies beneath them in the stacking order.
    // Buttons that buildWorkArea places over the work area, such as LbSpTransfertSeul, therefore
    // stay visible.
    ImgDessin = new WorkArea(ctx_.state, Client);

    using K = ControlKind;
    // A row without a parent name stands directly in Client; the others name a parent from an
    // earlier row. LbInfos keeps 8 pixels free on each side (1000 - 16 = 984) and is centred in
    // height ((40 - 20) / 2 = 10), the same rule that placeInfoLine applies when the panel changes
    // size.
    const ControlSpec messages[] = {
        // 40 high, so that the format choice 40 pixels below its top stands clear of it in step 1.
        {"PnMessages",
         K::Panel,
         nullptr,
         {0, 0, 1000, 40},
         Into(PnMessages),
         {.bevel = QFrame::Raised}},
        {"LbInfos", K::Label, "PnMessages", {8, 10, 984, 20}, Into(LbInfos)},
    };
    BuildControls(Client, messages);
    // Possible only after BuildControls, which fills the LbInfos pointer through Into.
    LbInfos->setAlignment(Qt::AlignCenter);
    enlarge(LbInfos, 1);

    RdgChoixEcran = new RadioGroup("RdgChoixEcran", QString(),
                                   {"16/9", "16/10", "15/10", "4/3", "5/4"}, 5, Client);
    RdgChoixEcran->resize(400, 50);
    RdgChoixEcran->setItemIndex(0);
    const std::pair<SpeedButton**, const char*> buttons[] = {
        {&LbSpChargerObjetPte, "LbSpChargerObjetPte"},
        {&LbSpCreation, "LbSpCreation"},
        {&LbSpChargerCourbe, "LbSpChargerCourbe"},
        {&LbSpTransfertSeul, "LbSpTransfertSeul"},
        {&LbSpNvlObjet, "LbSpNvlObjet"}};
    // Matched to the buttons by index, so both arrays need the same order and length: index 1
    // gives LbSpCreation 260 × 40. The loop counts the buttons, and a button without a size here
    // would read past the end.
    const QSize buttonSizes[] = {{560, 60}, {260, 40}, {260, 40}, {560, 44}, {560, 44}};
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        *buttons[i].first = new SpeedButton(buttons[i].second, QString(), Client);
        (*buttons[i].first)->resize(buttonSizes[i]);
    }

    // The hosts of the right column follow each other with 2 pixels between them: 160 + 2 + 190 +
    // 2 + 328 + 2 + 186 = 870. buildWorkArea moves them to the work area's right edge and stacks
    // them again from their heights, so a taller host pushes down those below it and can pass the
    // smallest client height. Inside a column 221 wide, full buttons leave 6 pixels on each side
    // (209), and a pair of 102 starts at 6 and 113, which leaves 5 between them.
    const ControlSpec panels[] = {
        // clang-format off
        {"LblTravauxEnCours", K::Label, nullptr, {0, 0, 300, 28}, Into(LblTravauxEnCours), {.textColour = QColor(0xB0, 0x00, 0x00)}},
        {"LblTempsMiniVueFinal", K::Label, nullptr, {0, 0, 560, 20}, Into(LblTempsMiniVueFinal)},
        // Right column: steps, background, display, actions.
        {"PnlDockOrgEtapes", K::Panel, nullptr, {0, 0, 221, 160}, Into(PnlDockOrgEtapes)},
        {"PnRefaire", K::Panel, "PnlDockOrgEtapes", {}, Into(PnRefaire), {.bevel = QFrame::Raised}},
        {"LblRefaireTout", K::LabelButton, "PnRefaire", {6, 4, 209, 28}, Into(LblRefaireTout), {.colour = kRestartColour, .panel = "PnlRefaireTout"}},
        {"LblEtapeAvant", K::LabelButton, "PnRefaire", {6, 36, 102, 40}, Into(LblEtapeAvant), {.colour = kButtonColour, .panel = "PnlEtapeAvant"}},
        {"LblEtapeApres", K::LabelButton, "PnRefaire", {113, 36, 102, 40}, Into(LblEtapeApres), {.colour = kButtonColour, .panel = "PnlEtapeApres"}},
        {"PnlCoordSouris", K::Panel, "PnRefaire", {6, 80, 209, 22}, Into(PnlCoordSouris)},
        {"LblSouris", K::Label, "PnlCoordSouris", {0, 2, 50, 18}, Into(LblSouris)},
        {"LblCoordPourCent", K::Label, "PnlCoordSouris", {50, 2, 159, 18}, Into(LblCoordPourCent)},
        {"PnlEditionPC", K::Panel, "PnRefaire", {6, 104, 209, 52}, Into(PnlEditionPC)},
        {"PnlDockFondOrg", K::Panel, nullptr, {0, 162, 221, 190}, Into(PnlDockFondOrg)},
        {"PnlFondEtCourbe", K::Panel, "PnlDockFondOrg", {}, Into(PnlFondEtCourbe), {.bevel = QFrame::Raised}},
        {"PnlDockAffichageOrg", K::Panel, nullptr, {0, 354, 221, 328}, Into(PnlDockAffichageOrg)},
        {"GbxAffichage", K::Group, "PnlDockAffichageOrg", {}, Into(GbxAffichage)},
        // Low enough that the right column ends within the smallest client height (870).
        {"PnlDockOKtoutOrg", K::Panel, nullptr, {0, 684, 221, 186}, Into(PnlDockOKtoutOrg)},
        {"PnlOKtout", K::Panel, "PnlDockOKtoutOrg", {}, Into(PnlOKtout), {.bevel = QFrame::Raised}},
        {"LblRefairePoints", K::LabelButton, "PnlOKtout", {6, 4, 209, 28}, Into(LblRefairePoints), {.colour = kButtonColour, .panel = "PnlRefairePoints", .panelInto = Into(PnlRefairePoints)}},
        {"LblStopMarquage", K::LabelButton, "PnlOKtout", {6, 36, 209, 36}, Into(LblStopMarquage), {.colour = kActionColour, .panel = "PnlStopMarquage", .panelInto = Into(PnlStopMarquage)}},
        {"LblOKcourbe", K::LabelButton, "PnlOKtout", {6, 110, 209, 36}, Into(LblOKcourbe), {.colour = kActionColour, .panel = "PnlOKcourbe", .panelInto = Into(PnlOKcourbe)}},
        {"LblEnregistrerCourbe", K::LabelButton, "PnlOKtout", {6, 148, 209, 36}, Into(LblEnregistrerCourbe), {.colour = kActionColour, .panel = "PnlEnregistrerCourbe", .panelInto = Into(PnlEnregistrerCourbe)}},
        {"PnlDockPointsSurCourbeOrg", K::Panel, nullptr, {0, 0, 223, 179}, Into(PnlDockPointsSurCourbeOrg)},
        {"PnlPointsSurCourbe", K::Panel, "PnlDockPointsSurCourbeOrg", {}, Into(PnlPointsSurCourbe), {.bevel = QFrame::Raised}},
        // Below the work area: the time and parameter panels and the point chooser.
        {"PnlDockParasOrg", K::Panel, nullptr, {0, 0, 1140, 204}, Into(PnlDockParasOrg)},
        {"PnlPourDockGbxPara", K::Panel, "PnlDockParasOrg", {0, 0, 611, 204}, Into(PnlPourDockGbxPara)},
        {"GbxParaSurQuoi", K::Group, "PnlPourDockGbxPara", {}, Into(GbxParaSurQuoi)},
        {"PnlPourDockLePoint", K::Panel, "PnlDockParasOrg", {612, 0, 525, 204}, Into(PnlPourDockLePoint)},
        // clang-format on
    };
    BuildControls(Client, panels);
    enlarge(LblTravauxEnCours, 4);
    // An explicit hide keeps the label out of sight when its parent is shown; it appears only
    // after a call that shows it.
    LblTravauxEnCours->hide();
    LblTempsMiniVueFinal->setAlignment(Qt::AlignCenter);
    LblTempsMiniVueFinal->hide();

    // Has to come after the table above, which creates its parent, and before buildDocking, which
    // hands it to PanelDocking.
    PnlLePoint = new PointChooser(PnlPourDockLePoint);

    // The x values continue from the parameter host: 1140 + 2 = 1142 for the tangent controls, and
    // 1142 + 124 = 1266 for the info group. buildWorkArea computes the same 1266 from the widths
    // and keeps the group there only if the client is at least 1266 + 221 = 1487 wide; otherwise
    // the group goes into the right column. LblExtras is 2 pixels lower in height than LblAide,
    // which leaves room for the strip ShpTemoinExtra at 36 to 39.
    const ControlSpec beside[] = {
        // clang-format off
        // Right of the parameter panels and the help button's step-4 place.
        {"GbxInfoParaPoint", K::Group, nullptr, {1266, 0, 221, 178}, Into(GbxInfoParaPoint)},
        {"ChBxTangenteAuPoint", K::CheckBox, nullptr, {1142, 0, 124, 20}, Into(ChBxTangenteAuPoint)},
        {"LblAngletangente", K::Label, nullptr, {1142, 20, 124, 36}, Into(LblAngletangente), {.wrap = true}},
        {"PnlDockAideOrg", K::Panel, nullptr, {0, 893, 110, 40}, Into(PnlDockAideOrg)},
        {"PnlAide", K::Panel, "PnlDockAideOrg", {}, Into(PnlAide), {.bevel = QFrame::Raised}},
        {"LblAide", K::LabelButton, "PnlAide", {3, 3, 104, 34}, Into(LblAide), {.colour = kButtonColour, .panel = "PnlAideBouton"}},
        {"PnlDockOrgExtras", K::Panel, nullptr, {111, 893, 110, 40}, Into(PnlDockOrgExtras)},
        {"PnlExtras", K::Panel, "PnlDockOrgExtras", {}, Into(PnlExtras), {.bevel = QFrame::Raised}},
        {"LblExtras", K::LabelButton, "PnlExtras", {3, 3, 104, 32}, Into(LblExtras), {.colour = kButtonColour, .panel = "PnlExtrasBouton", .text = "Extras"}},
        {"ShpTemoinExtra", K::Panel, "PnlExtras", {3, 36, 104, 3}, Into(ShpTemoinExtra), {.colour = QColor(0xD8, 0x1E, 0x1E)}},
        // Under the message line, left of everything steps 2 and 3 put there.
        {"PnlEdition", K::Panel, nullptr, {0, 0, 222, 36}, Into(PnlEdition)},
        {"LblAnnulerEdition", K::LabelButton, "PnlEdition", {2, 2, 107, 32}, Into(LblAnnulerEdition), {.colour = kButtonColour, .panel = "PnlAnnulerEdition"}},
        {"LblRetablirEdition", K::LabelButton, "PnlEdition", {113, 2, 107, 32}, Into(LblRetablirEdition), {.colour = kButtonColour, .panel = "PnlRetablirEdition"}},
        // clang-format on
    };
    BuildControls(Client, beside);
    ShpTemoinExtra->hide();

    // Each entry gives the French text before the English, the order of the Language values 0 and
    // 1. Four of the names are rows of the table above, so a control renamed there has to be
    // renamed here too.
    RegisterCaptions({
        {"LbliTempsCePoint", -1, QString::fromUtf8("ce point, temps absolu / relatif : "),
         QStringLiteral("this point, absolute / relative time : ")},
        {"LbliQpara", -1, QString::fromUtf8("nombre d'enregistrements :"),
         QStringLiteral("number of records :")},
        {"LbliChoisirParties", -1, QStringLiteral("Parties"), QStringLiteral("Parts")},
        {"LblExtras", -1, QStringLiteral("Extras"), QStringLiteral("Extras")},
        {"ChBxTangenteAuPoint", -1, QStringLiteral("voir la tangente"),
         QStringLiteral("see the tangent")},
        {"LblAnnulerEdition", -1, QStringLiteral("Annuler (Ctrl Z)"),
         QStringLiteral("Undo (Ctrl Z)")},
        {"LblRetablirEdition", -1, QString::fromUtf8("Rétablir (Ctrl Y)"),
         QStringLiteral("Redo (Ctrl Y)")},
    });
}

}  // namespace tramoline
