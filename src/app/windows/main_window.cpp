#include "windows/main_window.h"

#include "steps/acquisition_controller.h"
#include "bezier.h"
#include "captions.h"
#include "curve_description.h"
#include "curve_geometry.h"
#include "steps/curve_editor.h"
#include "steps/curve_file_controller.h"
#include "messages.h"
#include "steps/object_exchange.h"
#include "steps/parameter_panel.h"
#include "widgets/point_chooser.h"
#include "settings_file.h"
#include "steps/time_panel.h"
#include "widgets/widgets.h"
#include "windows/windows.h"
#include "steps/work_area.h"
#include "timing.h"
#include "work_area_size.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QToolButton>
#include <QTranslator>
#include <QMenuBar>
#include <QRadioButton>

namespace tramoline {

QString AppContext::text(int message) const
{
    return Message(message, state.Language);
}

namespace {

QFrame* host(QWidget* parent, const QString& name, const QRect& r)
{
    return MakePanel(parent, name, r);
}

// A group placed inside its host panel, filling it.
QFrame* group(QFrame* hostPanel, const QString& name)
{
    auto* g = MakePanel(hostPanel, name, hostPanel->rect(), QFrame::Raised);
    return g;
}

const QColor kButtonColour(0xD8, 0xE6, 0xF5);
const QColor kActionColour(0xFF, 0xE7, 0xA0);

}  // namespace

TForm1::TForm1(WorkingState& state, Stores& stores, UserDialogs& dialogs)
    : QMainWindow(nullptr), ctx_{state, stores, dialogs}
{
    setObjectName("Form1");
    ctx_.form = this;
    setMinimumSize(1280, 900);
    buildMenu();
    buildControls();

    editor = std::make_unique<CurveEditor>(ctx_);
    acquisition = std::make_unique<AcquisitionController>(ctx_);
    exchange = std::make_unique<ObjectExchange>(ctx_);
    times = std::make_unique<TimePanel>(ctx_);
    parameters = std::make_unique<ParameterPanel>(ctx_);
    curveFile = std::make_unique<CurveFileController>(ctx_);
    ctx_.editor = editor.get();
    ctx_.acquisition = acquisition.get();
    ctx_.exchange = exchange.get();
    ctx_.times = times.get();
    ctx_.parameters = parameters.get();
    ctx_.curveFile = curveFile.get();

    connectWorkflow();
    editor->build();
    acquisition->build();
    exchange->build();
    times->build();
    parameters->build();
    curveFile->build();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::createOtherWindows()
{
    FAide = new TFAide(this);
    FApropos = new TFApropos(this);
    FtraitePhoto = new TFtraitePhoto(ctx_.state, ctx_.stores, ctx_.dialogs, this);
    connect(editor->LblChoisirPhoto, &ClickLabel::clicked, FtraitePhoto,
            &TFtraitePhoto::ChoosePhoto);
    connect(editor->LblTraiter, &ClickLabel::clicked, FtraitePhoto,
            &TFtraitePhoto::OpenPhotoProcessing);
    // The background choice's own handler repaints the work area with the chosen background.
    connect(FtraitePhoto, &TFtraitePhoto::backgroundChanged, editor->RdgFond, &RadioGroup::clicked);
    connect(FtraitePhoto, &TFtraitePhoto::storeChanged, this, [this](const QString& name) {
        if (Fparametres) Fparametres->refreshStore(name);
    });
    Fparametres = new TFparametres(ctx_.stores, this);
    ctx_.second = Fparametres;
    // Moving the panel groups into the second window is not offered, so every group stays here.
    const ProgramSettings settings = ReadProgramSettings(settingsPath(), ProgramSettings{});
    ctx_.state.Language = std::uint8_t(settings.language);
    ctx_.state.WorkOnMainWindowOnly = 1;
    VoirF2->setEnabled(!ctx_.state.WorkOnMainWindowOnly);
    FExtras = new TFExtras(ctx_.state, ctx_.stores, ctx_.dialogs, this);
    connect(LblExtras, &ClickLabel::clicked, this, [this] {
        if (ctx_.state.CurrentStep == 6) FExtras->show();
    });
    connect(FExtras, &TFExtras::witnessChanged, ShpTemoinExtra, &QWidget::setVisible);
    connect(FExtras, &TFExtras::busyChanged, this, &TForm1::showBusy);
    connect(FExtras, &TFExtras::closed, this, &QWidget::setWindowTitle);
    connect(FExtras, &TFExtras::applied, this, [this] {
        setInfoMessage(7);
        for (const char* name : {"LbxAcquiClipboard", "LbxObjetOrgCaillou", "LbxKPinverse",
                                 "LbxListeKPpartielle", "LbxPoucet", "LbxCaillou"})
            Fparametres->refreshStore(QLatin1StringView(name));
    });
    ApplyLanguage();
}

QString TForm1::settingsPath() const
{
    return settingsPath_.isEmpty() ? ctx_.state.ProgramFolder + SettingsFileName : settingsPath_;
}

void TForm1::buildMenu()
{
    Fichier = menuBar()->addMenu(QString());
    Fichier->setObjectName("Fichier");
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
    connect(French, &QAction::triggered, this, [this] {
        if (ctx_.state.Language == 1) {
            ctx_.state.Language = 0;
            ApplyLanguage();
        }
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
    VoirF2 = Options->addAction(QStringLiteral("Voir la seconde fenêtre (Ctrl W)"));
    VoirF2->setObjectName("VoirF2");
    Apropos = menuBar()->addAction(QString());
    Apropos->setObjectName("Apropos");
}

void TForm1::buildControls()
{
    Client = new QWidget(this);
    Client->setObjectName("Client");
    setCentralWidget(Client);

    ImgDessin = new WorkArea(ctx_.state, Client);

    // 40 high, so that the format choice 40 pixels below its top stands clear of it in step 1.
    PnMessages = MakePanel(Client, "PnMessages", QRect(0, 0, 1000, 40), QFrame::Raised);
    LbInfos = MakeLabel(PnMessages, "LbInfos", {}, QRect(8, 10, 984, 20));
    LbInfos->setAlignment(Qt::AlignCenter);
    QFont infoFont = LbInfos->font();
    infoFont.setPointSize(infoFont.pointSize() + 1);
    infoFont.setBold(true);
    LbInfos->setFont(infoFont);

    RdgChoixEcran = new RadioGroup("RdgChoixEcran", QString(),
                                   {"16/9", "16/10", "15/10", "4/3", "5/4"}, 5, Client);
    RdgChoixEcran->resize(400, 50);
    RdgChoixEcran->setItemIndex(0);

    LbSpChargerObjetPte = new SpeedButton("LbSpChargerObjetPte", QString(), Client);
    LbSpChargerObjetPte->resize(560, 60);
    LbSpCreation = new SpeedButton("LbSpCreation", QString(), Client);
    LbSpCreation->resize(260, 40);
    LbSpChargerCourbe = new SpeedButton("LbSpChargerCourbe", QString(), Client);
    LbSpChargerCourbe->resize(260, 40);
    LbSpTransfertSeul = new SpeedButton("LbSpTransfertSeul", QString(), Client);
    LbSpTransfertSeul->resize(560, 44);
    LbSpNvlObjet = new SpeedButton("LbSpNvlObjet", QString(), Client);
    LbSpNvlObjet->resize(560, 44);

    LblTravauxEnCours = MakeLabel(Client, "LblTravauxEnCours", {}, QRect(0, 0, 300, 28));
    QFont busyFont = LblTravauxEnCours->font();
    busyFont.setPointSize(busyFont.pointSize() + 4);
    busyFont.setBold(true);
    LblTravauxEnCours->setFont(busyFont);
    LblTravauxEnCours->setStyleSheet("color: #b00000;");
    LblTravauxEnCours->hide();
    LblTempsMiniVueFinal = MakeLabel(Client, "LblTempsMiniVueFinal", {}, QRect(0, 0, 560, 20));
    LblTempsMiniVueFinal->setAlignment(Qt::AlignCenter);
    LblTempsMiniVueFinal->hide();

    // Right column: steps, background, display, actions.
    PnlDockOrgEtapes = host(Client, "PnlDockOrgEtapes", QRect(0, 0, 221, 160));
    PnRefaire = group(PnlDockOrgEtapes, "PnRefaire");
    LblRefaireTout = MakeLabelButton(PnRefaire, "PnlRefaireTout", "LblRefaireTout", {},
                                     QColor(0xF5, 0xDD, 0xD8), QRect(6, 4, 209, 28));
    LblEtapeAvant = MakeLabelButton(PnRefaire, "PnlEtapeAvant", "LblEtapeAvant", {}, kButtonColour,
                                    QRect(6, 36, 102, 40));
    LblEtapeApres = MakeLabelButton(PnRefaire, "PnlEtapeApres", "LblEtapeApres", {}, kButtonColour,
                                    QRect(113, 36, 102, 40));
    PnlCoordSouris = MakePanel(PnRefaire, "PnlCoordSouris", QRect(6, 80, 209, 22));
    LblSouris = MakeLabel(PnlCoordSouris, "LblSouris", {}, QRect(0, 2, 50, 18));
    LblCoordPourCent = MakeLabel(PnlCoordSouris, "LblCoordPourCent", {}, QRect(50, 2, 159, 18));
    PnlEditionPC = MakePanel(PnRefaire, "PnlEditionPC", QRect(6, 104, 209, 52));

    PnlDockFondOrg = host(Client, "PnlDockFondOrg", QRect(0, 162, 221, 190));
    PnlFondEtCourbe = group(PnlDockFondOrg, "PnlFondEtCourbe");

    PnlDockAffichageOrg = host(Client, "PnlDockAffichageOrg", QRect(0, 354, 221, 328));
    GbxAffichage = new QGroupBox(PnlDockAffichageOrg);
    GbxAffichage->setObjectName("GbxAffichage");
    GbxAffichage->setGeometry(PnlDockAffichageOrg->rect());

    // Low enough that the right column ends within the smallest client height (870).
    PnlDockOKtoutOrg = host(Client, "PnlDockOKtoutOrg", QRect(0, 684, 221, 186));
    PnlOKtout = group(PnlDockOKtoutOrg, "PnlOKtout");
    LblRefairePoints = MakeLabelButton(PnlOKtout, "PnlRefairePoints", "LblRefairePoints", {},
                                       kButtonColour, QRect(6, 4, 209, 28));
    LblStopMarquage = MakeLabelButton(PnlOKtout, "PnlStopMarquage", "LblStopMarquage", {},
                                      kActionColour, QRect(6, 36, 209, 36));
    LblCadre = MakeLabelButton(PnlOKtout, "PnlCadre", "LblCadre", {}, kButtonColour,
                               QRect(6, 36, 102, 28));
    LblEffacerCadre = MakeLabelButton(PnlOKtout, "PnlEffacerCadre", "LblEffacerCadre", {},
                                      kButtonColour, QRect(113, 36, 102, 28));
    RdgCadreOuPoints =
        new RadioGroup("RdgCadreOuPoints", QString(), {QString(), QString()}, 2, PnlOKtout);
    RdgCadreOuPoints->setGeometry(6, 64, 209, 44);
    LblOKcourbe = MakeLabelButton(PnlOKtout, "PnlOKcourbe", "LblOKcourbe", {}, kActionColour,
                                  QRect(6, 110, 209, 36));
    LblEnregistrerCourbe =
        MakeLabelButton(PnlOKtout, "PnlEnregistrerCourbe", "LblEnregistrerCourbe", {},
                        kActionColour, QRect(6, 148, 209, 36));
    PnlRefairePoints = qobject_cast<QFrame*>(LblRefairePoints->parentWidget());
    PnlStopMarquage = qobject_cast<QFrame*>(LblStopMarquage->parentWidget());
    PnlCadre = qobject_cast<QFrame*>(LblCadre->parentWidget());
    PnlEffacerCadre = qobject_cast<QFrame*>(LblEffacerCadre->parentWidget());
    PnlOKcourbe = qobject_cast<QFrame*>(LblOKcourbe->parentWidget());
    PnlEnregistrerCourbe = qobject_cast<QFrame*>(LblEnregistrerCourbe->parentWidget());

    PnlDockPointsSurCourbeOrg = host(Client, "PnlDockPointsSurCourbeOrg", QRect(0, 0, 223, 179));
    PnlPointsSurCourbe = group(PnlDockPointsSurCourbeOrg, "PnlPointsSurCourbe");

    // Below the work area: the time and parameter panels and the point chooser.
    PnlDockParasOrg = host(Client, "PnlDockParasOrg", QRect(0, 0, 1140, 204));
    PnlPourDockGbxPara = MakePanel(PnlDockParasOrg, "PnlPourDockGbxPara", QRect(0, 0, 611, 204));
    GbxParaSurQuoi = new QGroupBox(PnlPourDockGbxPara);
    GbxParaSurQuoi->setObjectName("GbxParaSurQuoi");
    GbxParaSurQuoi->setGeometry(PnlPourDockGbxPara->rect());
    PnlPourDockLePoint = MakePanel(PnlDockParasOrg, "PnlPourDockLePoint", QRect(612, 0, 525, 204));
    PnlLePoint = new PointChooser(PnlPourDockLePoint);
    // Right of the parameter panels and the help button's step-4 place.
    GbxInfoParaPoint = new QGroupBox(Client);
    GbxInfoParaPoint->setObjectName("GbxInfoParaPoint");
    GbxInfoParaPoint->setGeometry(1266, 0, 221, 178);
    ChBxTangenteAuPoint = new QCheckBox(Client);
    ChBxTangenteAuPoint->setObjectName("ChBxTangenteAuPoint");
    ChBxTangenteAuPoint->setGeometry(1142, 0, 124, 20);
    LblAngletangente = MakeLabel(Client, "LblAngletangente", {}, QRect(1142, 20, 124, 36));
    LblAngletangente->setWordWrap(true);

    PnlDockAideOrg = host(Client, "PnlDockAideOrg", QRect(0, 893, 110, 40));
    PnlAide = group(PnlDockAideOrg, "PnlAide");
    LblAide = MakeLabelButton(PnlAide, "PnlAideBouton", "LblAide", {}, kButtonColour,
                              PnlAide->rect().adjusted(3, 3, -3, -3));
    PnlDockOrgExtras = host(Client, "PnlDockOrgExtras", QRect(111, 893, 110, 40));
    PnlExtras = group(PnlDockOrgExtras, "PnlExtras");
    LblExtras = MakeLabelButton(PnlExtras, "PnlExtrasBouton", "LblExtras", QStringLiteral("Extras"),
                                kButtonColour, PnlExtras->rect().adjusted(3, 3, -3, -5));
    ShpTemoinExtra = MakePanel(PnlExtras, "ShpTemoinExtra", QRect(3, 36, 104, 3));
    ShpTemoinExtra->setStyleSheet("background: #d81e1e;");
    ShpTemoinExtra->hide();

    RegisterCaptions({
        {"LbliTempsCePoint", -1, QString::fromUtf8("ce point, temps absolu / relatif : "),
         QStringLiteral("this point, absolute / relative time : ")},
        {"LbliQpara", -1, QString::fromUtf8("nombre d'enregistrements :"),
         QStringLiteral("number of records :")},
        {"LbliChoisirParties", -1, QStringLiteral("Parties"), QStringLiteral("Parts")},
        {"LblExtras", -1, QStringLiteral("Extras"), QStringLiteral("Extras")},
        {"ChBxTangenteAuPoint", -1, QStringLiteral("voir la tangente"),
         QStringLiteral("see the tangent")},
    });
}

void TForm1::connectWorkflow()
{
    connect(LbSpCreation, &QPushButton::clicked, this, &TForm1::LbSpCreationClick);
    connect(LblOKcourbe, &ClickLabel::clicked, this, &TForm1::LblOKcourbeClick);
    connect(LblEtapeAvant, &ClickLabel::clicked, this, &TForm1::LblEtapeAvantClick);
    connect(LblEtapeApres, &ClickLabel::clicked, this, &TForm1::LblEtapeApresClick);
    connect(LblRefaireTout, &ClickLabel::clicked, this, &TForm1::LblRefaireToutClick);
    connect(LblRefairePoints, &ClickLabel::clicked, this, &TForm1::LblRefairePointsClick);
    connect(LblStopMarquage, &ClickLabel::clicked, this, [this] { editor->StopMarking(); });

    // LblAideClick, AproposClick, LblExtrasClick: each window opens modally.
    connect(LblAide, &ClickLabel::clicked, this, [this] {
        const WorkingState& s = ctx_.state;
        if (FAide) FAide->showPage(s.CurrentStep, s.InfoMessage, s.Language);
    });
    connect(Apropos, &QAction::triggered, this, [this] {
        if (FApropos) FApropos->showFor(ctx_.state.Language);
    });
    connect(LblExtras, &ClickLabel::clicked, this, [this] {
        if (!FExtras) return;
        FExtras->setWindowModality(Qt::ApplicationModal);
        FExtras->show();
    });
    // Their press feedback: 21-pixel characters, 20 while pressed.
    for (ClickLabel* l : {LblAide, LblExtras}) {
        QFont f = l->font();
        f.setPixelSize(21);
        l->setFont(f);
    }

    // The chooser's buttons mean one thing in step 4 and another in step 5.
    PointChooser* c = PnlLePoint;
    auto inTimes = [this] { return ctx_.state.TimeStepActive != 0; };
    connect(c->LblVarDep, &ClickLabel::clicked, this,
            [=, this] { inTimes() ? times->DebutClick() : parameters->DebutClick(); });
    connect(c->LblVarFin, &ClickLabel::clicked, this,
            [=, this] { inTimes() ? times->FinClick() : parameters->FinClick(); });
    connect(c->LblVarSave, &ClickLabel::clicked, this,
            [=, this] { inTimes() ? times->SaveTimes() : parameters->SaveRange(); });
    connect(c->LblVarAnnule, &ClickLabel::clicked, this,
            [=, this] { inTimes() ? times->CancelTimes() : parameters->CancelRange(); });
    connect(c->LblParaAnnuleTout, &ClickLabel::clicked, this, [this] {
        if (!ctx_.state.TimeStepActive) parameters->CancelAllClick();
    });
    connect(c->LblParaFini, &ClickLabel::clicked, this,
            [=, this] { inTimes() ? times->FinishClick() : parameters->FinishClick(); });
    connect(c->TbMontrePoint, &TrackBar::positionChanged, this, &TForm1::TbMontrePointChange);
    auto arrow = [this](int which) {
        WorkingState& s = ctx_.state;
        if (!s.KeyPointTrackActive) return;
        TrackBar* tb = PnlLePoint->TbMontrePoint;
        if (which == 0)
            tb->setPosition(s.TimeStepActive ? 1 : 0);
        else if (which == 2)
            tb->setPosition(s.KeyPointCount - 1);
        else
            tb->setPosition(tb->min() + (tb->max() - tb->min()) / 2);
    };
    connect(c->ImgFG_haut, &QToolButton::clicked, this, [=] { arrow(0); });
    connect(c->ImgCentreHaut, &QToolButton::clicked, this, [=] { arrow(1); });
    connect(c->ImgFD_haut, &QToolButton::clicked, this, [=] { arrow(2); });
}

QSize TForm1::clientSize() const
{
    if (clientOverride_.isValid()) return clientOverride_;
    return Client->size();
}

void TForm1::setInfoMessage(int message)
{
    ctx_.state.InfoMessage = message;
    LbInfos->setText(message > 0 ? Message(message, ctx_.state.Language) : QString());
    FitLabelText(LbInfos);
}

void TForm1::showBusy(bool on)
{
    LblTravauxEnCours->setVisible(on);
    if (on) {
        LblTravauxEnCours->raise();
        LblTravauxEnCours->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void TForm1::showParasPanel(bool on)
{
    PnlDockParasOrg->setVisible(on);
    fitDisplayPanel(!on);
}

void TForm1::fitDisplayPanel(bool whole)
{
    // Beside the time and parameter panels the display group shows its first check box only:
    // its host ends there, which leaves the right column free below it for the info group.
    int height = PnlDockAffichageOrg->property("wholeHeight").toInt();
    if (!height) {
        height = PnlDockAffichageOrg->height();
        PnlDockAffichageOrg->setProperty("wholeHeight", height);
    }
    if (!whole)
        if (auto* first = GbxAffichage->findChild<QWidget*>("ChbxAffichePc"))
            height = first->geometry().bottom() + 1 + 4;
    PnlDockAffichageOrg->resize(PnlDockAffichageOrg->width(), height);
    GbxAffichage->resize(GbxAffichage->width(), height);
}

void TForm1::placeStartControls()
{
    const QSize c = clientSize();
    PnMessages->setGeometry(c.width() / 2 - PnMessages->width() / 2, c.height() / 6,
                            PnMessages->width(), PnMessages->height());
    RdgChoixEcran->move(c.width() / 2 - RdgChoixEcran->width() / 2, PnMessages->y() + 40);
    LbSpCreation->move(c.width() / 2 - LbSpCreation->width() / 2, RdgChoixEcran->y() + 70);
    LbSpChargerCourbe->move(LbSpCreation->x(), LbSpCreation->y() + 3 * LbSpCreation->height());
    messagesGeometry_ = PnMessages->geometry();
}

void TForm1::hideWorkflowControls()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             PnlDockOrgEtapes, PnlDockAffichageOrg, PnlDockFondOrg, PnlDockParasOrg,
             PnlDockOKtoutOrg, PnlDockPointsSurCourbeOrg, PnRefaire, PnlCoordSouris, PnMessages,
             GbxAffichage, GbxInfoParaPoint, RdgChoixEcran, LbSpCreation, LbSpChargerCourbe,
             PnlEnregistrerCourbe, PnlOKcourbe, PnlRefairePoints, PnlStopMarquage, PnlCadre,
             PnlEffacerCadre, LbSpNvlObjet, LbSpTransfertSeul, RdgCadreOuPoints, PnlDockAideOrg,
             ImgDessin, PnlDockOrgExtras, LblTempsMiniVueFinal,
             // They live beside the parameter panels and only mean something from step 5 on.
             ChBxTangenteAuPoint, LblAngletangente})
        w->hide();
    LbSpChargerObjetPte->show();
}

void TForm1::FormCreate()
{
    WorkingState& s = ctx_.state;
    s.ProgramFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    s.KeyPointsPerPart.fill(0);
    placeStartControls();
    editor->ApplyDisplayDefaults();
    s.CurrentStep = 0;
    hideWorkflowControls();
    s.ShowTangentAtPoint = ChBxTangenteAuPoint->isChecked();
    setWindowTitle(Message(msg::MainCaption, s.Language));
}

void TForm1::FormActivate()
{
    const QSize c = clientSize();
    LbSpChargerObjetPte->move(c.width() / 2 - LbSpChargerObjetPte->width() / 2, c.height() / 3);
    LblTravauxEnCours->move(LbSpChargerObjetPte->x(),
                            LbSpChargerObjetPte->y() + LbSpChargerObjetPte->height() + 80);
}

void TForm1::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!activated_) {
        activated_ = true;
        placeStartControls();
        FormActivate();
    }
}

void TForm1::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // The start screen follows the window (un-maximizing, for one); from step 2 on the work
    // area keeps the size it was built with.
    if (!activated_ || ctx_.state.CurrentStep > 1) return;
    placeStartControls();
    FormActivate();
    if (ctx_.state.CurrentStep == 1) placeStep1Controls();
}

void TForm1::ObjectAcquired()
{
    LbSpCreationClick();
    EnterStep1();
}

void TForm1::EnterStep1()
{
    WorkingState& s = ctx_.state;
    s.SelectedControlPoint = -1;
    for (QWidget* w : std::initializer_list<QWidget*>{ImgDessin,
                                                      PnlDockOrgEtapes,
                                                      PnRefaire,
                                                      PnlCoordSouris,
                                                      PnlDockParasOrg,
                                                      PnlDockOrgExtras,
                                                      PnlDockPointsSurCourbeOrg,
                                                      PnlStopMarquage,
                                                      PnlCadre,
                                                      GbxAffichage,
                                                      PnlDockAffichageOrg,
                                                      PnlDockFondOrg,
                                                      GbxInfoParaPoint,
                                                      PnlRefairePoints,
                                                      PnlOKcourbe,
                                                      PnlEffacerCadre,
                                                      LbSpTransfertSeul,
                                                      LbSpNvlObjet,
                                                      PnlEnregistrerCourbe,
                                                      PnlDockOKtoutOrg,
                                                      LbSpChargerObjetPte,
                                                      LblTempsMiniVueFinal,
                                                      ChBxTangenteAuPoint,
                                                      LblAngletangente})
        w->hide();
    if (Fparametres) Fparametres->PnlLbxSauve->hide();
    s.ShownKeyPoint = -1;
    s.KeyPointTrackActive = 0;
    PnlLePoint->TbMontrePoint->setPosition(-1);

    placeStep1Controls();
    LbInfos->setStyleSheet("color: #00a800;");
    LbSpChargerCourbe->show();

    if (s.CurrentStep != 2) {
        s.WorkAreaBuilt = 0;
        s.MarkingStarted = 0;
        s.CurveConfirmed = 0;
        s.TimesDone = 0;
        s.ParametersDone = 0;
        s.Parameters.RangeRecordCount = 0;
        s.KeyPointListBuilt = 0;
        s.FramePresent = 0;
    }
    s.NewPartKeyPoints = 20;
    s.CurrentStep = 1;
    setInfoMessage(1);
    if (auto* l = findChild<QLabel*>("LblAngleRelTang")) l->clear();
    for (QWidget* w :
         std::initializer_list<QWidget*>{PnlDockAideOrg, RdgChoixEcran, PnMessages, LbSpCreation})
        w->show();
    s.CurveEdited = 0;
    s.TimesMatchCurve = 0;
    s.CurveFromFile = 0;
}

void TForm1::placeStep1Controls()
{
    PnMessages->setGeometry(messagesGeometry_);
    LbInfos->setGeometry(8, (PnMessages->height() - LbInfos->height()) / 2,
                         PnMessages->width() - 16, LbInfos->height());
    PnlDockAideOrg->move(
        LbSpCreation->x() + LbSpCreation->width() / 2 - PnlDockAideOrg->width() / 2,
        LbSpCreation->y() + LbSpCreation->height() + 20);
}

void TForm1::BuildWorkArea()
{
    WorkingState& s = ctx_.state;
    s.ScreenRatio = ScreenFormatAt(s.ScreenFormatIndex).ratio;
    const QSize c = clientSize();
    const QSize size =
        ComputeWorkAreaSize(c.width(), c.height(), s.ScreenRatio, s.WorkOnMainWindowOnly != 0);
    const int w = size.width();
    const int h = size.height();
    s.WorkAreaWidth = w;
    s.WorkAreaHeight = h;
    s.WorkAreaCentreX = w / 2;
    s.WorkAreaCentreY = h / 2;
    ImgDessin->setGeometry(0, 0, w, h);
    editor->PrepareBackgrounds();
    s.RefWidth = w;
    s.RefHeight = h;
    s.RefCentreX = w / 2;
    s.RefCentreY = h / 2;

    PnMessages->setGeometry(0, h, w, 30);
    PnlDockParasOrg->move(0, h + PnMessages->height());
    PnlDockOrgEtapes->move(w, 0);
    PnlDockFondOrg->move(w, PnlDockOrgEtapes->height() + 2);
    PnlDockAffichageOrg->move(w, PnlDockFondOrg->geometry().bottom() + 1 + 2);
    PnlDockOKtoutOrg->move(w, PnlDockAffichageOrg->geometry().bottom() + 1 + 2);
    // Beside the help button's step-4 place and the tangent check box under it, level with the
    // panels, so that it fits within the height that the panels get below the work area. A
    // narrower window has no room there: the group goes in the right column, under the display
    // panel's first check box, the only part of it that step 5 shows (fitDisplayPanel).
    const int besideHelp = PnlDockParasOrg->width() + ChBxTangenteAuPoint->width() + 2;
    if (besideHelp + GbxInfoParaPoint->width() <= c.width())
        GbxInfoParaPoint->move(besideHelp, PnlDockParasOrg->y());
    else
        GbxInfoParaPoint->move(w, PnlDockAffichageOrg->y() + 32);
    PnlDockPointsSurCourbeOrg->move(w - PnlDockPointsSurCourbeOrg->width(),
                                    PnMessages->geometry().bottom() + 1 + 1);
    PlaceHelpPanel(2);
    const int tw = LbSpTransfertSeul->width();
    const int tx = tw > w ? 0 : (w - tw) / 2;
    // Below the work area, the buttons leave room for the duration line above them, so that it
    // does not cover the message line.
    const int belowArea = PnlDockParasOrg->y() + 10 + LblTempsMiniVueFinal->height() + 10;
    LbSpTransfertSeul->move(tx, s.WorkOnMainWindowOnly ? belowArea : (h / 3) * 2);
    LbSpNvlObjet->move(tx, LbSpTransfertSeul->geometry().bottom() + 1);
    LblTempsMiniVueFinal->move(LbSpTransfertSeul->x() + (tw - LblTempsMiniVueFinal->width()) / 2,
                               LbSpTransfertSeul->y() - 10 - LblTempsMiniVueFinal->height());
}

void TForm1::PlaceHelpPanel(int layout)
{
    const WorkingState& s = ctx_.state;
    if (layout == 2) {
        PnlDockAideOrg->move(PnlDockPointsSurCourbeOrg->x() - PnlAide->width(),
                             PnlDockPointsSurCourbeOrg->y());
    } else if (layout == 3) {
        // Below the whole message line, not just its text, so that the button does not cover it.
        PnlDockAideOrg->move(PnlDockParasOrg->width(), PnMessages->height() + s.WorkAreaHeight);
    } else if (layout == 6) {
        // The extras button comes right of the help button; both end at the work area's right
        // edge, so that neither covers the action panel beside it.
        PnlDockAideOrg->move(s.WorkAreaWidth - PnlDockAideOrg->width() - PnlDockOrgExtras->width(),
                             PnMessages->height() + s.WorkAreaHeight);
    } else {
        PnlDockAideOrg->move(s.WorkAreaWidth - PnlDockAideOrg->width(),
                             PnMessages->height() + s.WorkAreaHeight);
    }
    if (layout != 6) {
        PnlDockOrgExtras->hide();
        if (layout == 3) placeTangentDisplay();
        return;
    }
    PnlDockOrgExtras->move(PnlDockAideOrg->x() + PnlDockAideOrg->width(), PnlDockAideOrg->y());
    placeTangentDisplay();
    PnlDockOrgExtras->show();
}

void TForm1::placeTangentDisplay()
{
    // Under the help button, in steps 4 to 6 alike.
    const int left = PnlDockAideOrg->x();
    const int top = PnlDockAideOrg->geometry().bottom() + 1 + 4;
    ChBxTangenteAuPoint->move(left, top);
    LblAngletangente->move(left, top + ChBxTangenteAuPoint->height());
}

void TForm1::LbSpCreationClick()
{
    WorkingState& s = ctx_.state;
    editor->SelectControlPoint(s.SelectedControlPoint, -1);
    editor->EraseSelectionCircle();
    if (s.WorkAreaBuilt && RdgChoixEcran->itemIndex() == s.ScreenFormatIndex) {
        PnMessages->setGeometry(0, s.WorkAreaHeight, s.WorkAreaWidth, 30);
    } else {
        s.ScreenFormatIndex = std::max(0, RdgChoixEcran->itemIndex());
        if (s.WorkAreaBuilt) {
            s.MarkingStarted = 0;
            s.CurveConfirmed = 0;
            s.TimesDone = 0;
            s.ParametersDone = 0;
            s.FramePresent = 0;
        }
        BuildWorkArea();
        s.WorkAreaBuilt = 1;
    }
    LbInfos->setGeometry(8, (PnMessages->height() - LbInfos->height()) / 2,
                         PnMessages->width() - 16, LbInfos->height());
    EnterStep2();
    if (Fparametres) {
        Fparametres->selectStore("LbxListeKP");
        Fparametres->PnlLbxSauve->show();
    }
    PnlDockAffichageOrg->hide();
}

void TForm1::EnterStep2()
{
    WorkingState& s = ctx_.state;
    s.CurrentStep = 2;
    setInfoMessage(2);
    fitDisplayPanel(true);
    for (QWidget* w : std::initializer_list<QWidget*>{
             RdgChoixEcran, LbSpCreation, PnlCadre, PnlDockPointsSurCourbeOrg, PnlRefairePoints,
             RdgCadreOuPoints, LbSpTransfertSeul, LbSpNvlObjet, LbSpChargerCourbe, PnlOKcourbe,
             PnlEffacerCadre, PnlEnregistrerCourbe})
        w->hide();
    for (const char* name : {"ChBxFermerCourbe", "RdgModeAff", "RdgActionsTangentes",
                             "RdgTangentes", "PnlRetourPC", "PnlVoir"})
        if (auto* w = findChild<QWidget*>(name)) w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{
             ImgDessin, PnlDockOrgEtapes, PnRefaire, PnlCoordSouris, PnlStopMarquage, GbxAffichage,
             PnlDockAffichageOrg, PnlDockFondOrg, PnlFondEtCourbe, PnlDockAideOrg, PnlAide,
             PnlDockOKtoutOrg, PnlOKtout, PnMessages})
        w->show();
    if (auto* w = findChild<QWidget*>("RdgFond")) w->show();
    if (auto* c = findChild<QCheckBox*>("ChbxAffichePc")) c->setChecked(true);
    if (auto* r = findChild<RadioGroup*>("RdgActionsTangentes")) r->setItemIndex(0);
    ImgDessin->setCursor(Qt::ArrowCursor);
    s.FrameDrawing = 0;
    s.FrameEditing = 0;
    s.HighlightSelectedParts = 1;
    s.MarkingActive = 1;
    if (!s.MarkingStarted) {
        s.ControlPointCount = 0;
        s.PartCount = 0;
    }
    // Marking goes on from the end: a closed curve is opened first (its end steps beside the
    // start), so new points are not pulled onto the start and a new curve starts open.
    editor->OpenCurve();
    if (s.MarkingStarted) {
        editor->RedrawMarking();
    } else {
        s.CurveDrawable = 0;
        editor->PaintBackground();
        // A new curve shows what the first one showed: no mouse position yet, the point
        // editing panel, and a next step that works (step 6 disables it).
        LblCoordPourCent->clear();
        PnlEditionPC->show();
    }
    LblEtapeApres->setEnabled(true);
    if (auto* r = findChild<RadioGroup*>("RdgModeAff")) r->setItemIndex(1);
    if (auto* c = findChild<QCheckBox*>("ChbxAffichePc")) c->setChecked(true);
    if (auto* r = findChild<RadioGroup*>("RdgTangentes")) r->setItemIndex(2);
    ctx_.stores.LbxCollecter = Step1Section(s, QDate::currentDate());
    s.MarkingStarted = 1;
    PlaceHelpPanel(2);
}

void TForm1::LblOKcourbeClick()
{
    WorkingState& s = ctx_.state;
    Stores& st = ctx_.stores;
    if (!LblOKcourbe->isEnabled()) return;
    s.HoverControlPoint = -1;
    PnlEditionPC->hide();
    ChBxTangenteAuPoint->hide();
    LblAngletangente->hide();
    editor->EraseSelectionCircle();
    s.SelectedControlPoint = -1;
    if (auto* l = findChild<QLabel*>("Lblpci")) l->clear();

    bool isNew = !s.CurveConfirmed;
    if (s.CurveConfirmed && s.KeyPointCount != s.KeyPointCountAtOK && s.TimesMatchCurve) {
        const QString text = Message(msg::CurveHad, s.Language) +
                             QString::number(s.KeyPointCountAtOK) +
                             Message(msg::CurveHadTail, s.Language);
        if (!ctx_.dialogs.warningOkCancel(text)) return;
        s.KeyPointListBuilt = 0;
        s.CurveConfirmed = 0;
        s.TimesDone = 0;
        s.ParametersDone = 0;
        isNew = true;
    }
    editor->PointsPerPartChanged();
    s.FrameEditing = 0;
    s.FrameDragging = 0;
    s.FrameDrawing = 0;
    st.LbxCollecter << Steps23Section(s);
    if (auto* c = findChild<QCheckBox*>("ChbxAffichePc")) c->setChecked(false);
    s.HighlightSelectedParts = 0;

    const int n = s.KeyPointCount;
    const bool resize = isNew || int(s.KeyPointTimes.size()) != n;
    if (resize) {
        bool ok = false;
        const int t1 = s.Acquisition.FirstKeyPointTimeText.toInt(&ok);
        const int d = DefaultDelay(n);
        s.KeyPointTimes.assign(std::size_t(n), {d, d});
        s.KeyPointTimes[0] = {ok ? t1 : 0, ok ? t1 : 0};
        s.Times.SavedDelays.assign(std::size_t(n), 0);
        s.Times.Distances.assign(std::size_t(n), 0);
        s.KeyPointCountAtOK = n;
        s.TimesMatchCurve = 1;
        // The new time section has no records yet, whatever the old one counted.
        s.Times.TimeRecordCount = 0;
        st.LbxColTemps = NewTimeSection(QString::number(s.KeyPointTimes[0][0]), n);
        s.Times.AcquiredFirstTimeText = QString::number(s.KeyPointTimes[0][0]);
        times->ResetTemoin();  // no time setting saved yet for these times
    } else {
        for (auto& row : s.KeyPointTimes) row[1] = row[0];
        s.Times.AcquiredFirstTimeText = QString::number(s.KeyPointTimes[0][0]);
    }
    s.Times.FirstTimeChanged = 0;
    if (auto* e = findChild<QLineEdit*>("EdtTemps1st"))
        e->setText(QString::number(s.KeyPointTimes[0][0]));

    const KeyPointTangent tangent = ComputeKeyPointAngles(s);
    LblAngletangente->setText(tangent.label);
    for (int i = 0; i < std::min(tangent.badPointCountMessages, 1); ++i)
        ctx_.dialogs.information(BadPointCountMessage);
    s.Parameters.AngleOffset = s.Acquisition.ObjectAngleValue - s.KeyPointAngles[0];
    auto* decalage = findChild<RadioGroup*>("RdgDecalage");
    s.Parameters.RotationZeroOffset =
        decalage && decalage->itemIndex() == 1 ? s.Parameters.AngleOffset : 0;

    times->EnterTimeStep();
    times->RefreshTotal();
    s.CurveConfirmed = 1;
    PnlDockOKtoutOrg->hide();
    PnlDockAffichageOrg->hide();
    PnlDockOrgExtras->hide();
}

void TForm1::LblEtapeAvantClick()
{
    WorkingState& s = ctx_.state;
    editor->EraseTangentSegments();
    LblTempsMiniVueFinal->hide();
    switch (s.CurrentStep) {
        case 1:
            editor->ApplyDisplayDefaults();
            s.CurrentStep = 0;
            s.CurveDrawable = 0;
            hideWorkflowControls();
            s.WorkAreaBuilt = 0;
            s.MarkingStarted = 0;
            s.CurveConfirmed = 0;
            s.TimesDone = 0;
            s.ParametersDone = 0;
            s.KeyPointListBuilt = 0;
            setInfoMessage(0);
            break;
        case 2:
            EnterStep1();
            break;
        case 3:
            EnterStep2();
            PnlEditionPC->hide();
            editor->EraseSelectionCircle();
            s.KeyPointCountAtOK = s.KeyPointCount;
            s.TimesMatchCurve = 1;
            PnlDockAffichageOrg->hide();
            break;
        case 4: {
            PnlEditionPC->show();
            // Off the part boxes, which the step-4 place of the help button covers.
            PlaceHelpPanel(2);
            times->LeaveTimeStep();
            s.TimeStepActive = 0;
            showParasPanel(false);
            RemoveSteps23Section(ctx_.stores.LbxCollecter);
            s.MarkingActive = 0;
            s.ControlPointDragging = 0;
            for (const char* name : {"PnlTout", "PnlRien"})
                if (auto* w = findChild<QWidget*>(name)) w->setVisible(s.PartCount > 1);
            for (QWidget* w : std::initializer_list<QWidget*>{
                     PnlDockPointsSurCourbeOrg, GbxAffichage, PnlDockAffichageOrg, PnlDockFondOrg,
                     PnlRefairePoints, PnlDockAideOrg, PnlCadre, PnlOKcourbe, PnlDockOKtoutOrg})
                w->show();
            for (const char* name : {"PnlVoir", "PnlRetourPC", "RdgModeAff", "ChBxFermerCourbe",
                                     "RdgActionsTangentes"})
                if (auto* w = findChild<QWidget*>(name)) w->show();
            PnlStopMarquage->hide();
            if (auto* c = findChild<QCheckBox*>("ChbxAffichePc")) c->setChecked(true);
            if (auto* r = findChild<RadioGroup*>("RdgTangentes")) {
                r->setItemIndex(2);
                r->show();
            }
            s.CurrentStep = 3;
            setInfoMessage(3);
            editor->EnterStep3Frame();
            editor->RedrawWorkArea();
            ctx_.stores.LbxTempsKP = TimeListLines(s);
            break;
        }
        case 5:
            ChBxTangenteAuPoint->hide();
            LblAngletangente->hide();
            ChBxTangenteAuPoint->setChecked(false);
            if (PnlLePoint->LblVarAnnule->isEnabled()) parameters->CancelRange();
            times->EnterTimeStep();
            PnlDockAffichageOrg->hide();
            break;
        case 6:
            if (FExtras) FExtras->DropOptions();
            ctx_.stores.LbxPoucet.clear();
            ctx_.stores.LbxCaillou.clear();
            parameters->EnterParameterStep();
            // The help button goes back to its step-5 place, off the tangent check box.
            PlaceHelpPanel(3);
            LbSpTransfertSeul->hide();
            LbSpNvlObjet->hide();
            PnlEnregistrerCourbe->hide();
            PnlDockOKtoutOrg->hide();
            PnlDockOrgExtras->hide();
            break;
        default:
            break;
    }
}

void TForm1::LblEtapeApresClick()
{
    WorkingState& s = ctx_.state;
    switch (s.CurrentStep) {
        case 2:
            editor->StopMarking();
            break;
        case 3:
            if (LblOKcourbe->isEnabled()) LblOKcourbeClick();
            break;
        case 4:
        case 5:
            if (PnlLePoint->LblParaFini->isEnabled())
                s.TimeStepActive ? times->FinishClick() : parameters->FinishClick();
            break;
        default:
            break;
    }
}

void TForm1::LblRefaireToutClick()
{
    WorkingState& s = ctx_.state;
    editor->EraseTangentSegments();
    if (FExtras) FExtras->ResetExtras();
    ctx_.stores.LbxPoucet.clear();
    ctx_.stores.LbxCaillou.clear();
    EnterStep1();
    PnlDockAideOrg->hide();
    s.CurrentStep = 1;
    LblEtapeAvantClick();
}

void TForm1::LblRefairePointsClick()
{
    WorkingState& s = ctx_.state;
    // Through the editor, so that the selected point's percent fields go with the selection.
    editor->SelectControlPoint(s.SelectedControlPoint, -1);
    editor->EraseSelectionCircle();
    s.MarkingStarted = 0;
    s.FramePresent = 0;
    // Without the frame, percents are measured in the whole work area again.
    SetReferenceToWorkArea(s);
    EnterStep2();
    PnlDockAffichageOrg->hide();  // as for a curve created from step 1
    s.KeyPointListBuilt = 0;
}

void TForm1::TbMontrePointChange()
{
    WorkingState& s = ctx_.state;
    if (!s.KeyPointTrackActive) return;
    const int i = PnlLePoint->TbMontrePoint->position();
    editor->MoveKeyPointCross(i);
    PnlLePoint->LblPointSelect->setText(QString::number(i + 1));
    times->ShowPointTime(i);
    if (s.CurrentStep == 5) parameters->ShowKeyPointValues(i);
    if (s.CurrentStep == 4 || s.CurrentStep == 5) exchange->UnselectKeyPointBlock();
    editor->ShowTangent(i);
}

void TForm1::applyQtLanguage()
{
    // Qt speaks English by itself; for French its own translations give the message box buttons
    // and the file dialogs.
    qtTranslator_.reset();
    if (ctx_.state.Language == 1) return;
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral("qtbase_fr"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get()))
        qtTranslator_ = std::move(translator);
}

void TForm1::ApplyLanguage()
{
    WorkingState& s = ctx_.state;
    applyQtLanguage();
    setInfoMessage(s.InfoMessage);
    LbSpChargerCourbe->setText(Message(9, s.Language));
    setWindowTitle(Message(msg::MainCaption, s.Language));
    QList<QWidget*> windows{this};
    for (QWidget* w : {static_cast<QWidget*>(FAide), static_cast<QWidget*>(FApropos),
                       static_cast<QWidget*>(FtraitePhoto), static_cast<QWidget*>(Fparametres),
                       static_cast<QWidget*>(FExtras)})
        if (w) windows << w;
    for (const CaptionEntry& e : AllCaptions()) {
        const QString text = QString(s.Language == 1 ? e.english : e.french).replace('\r', '\n');
        QObject* target = nullptr;
        for (QWidget* w : windows) {
            if (w->objectName() == e.target)
                target = w;
            else
                target = w->findChild<QObject*>(e.target);
            if (target) break;
        }
        if (!target) {
            for (QMenu* m : {Fichier, Langage})
                if (m->objectName() == e.target) target = m;
            if (Apropos->objectName() == e.target) target = Apropos;
        }
        if (!target) continue;
        if (auto* rg = qobject_cast<RadioGroup*>(target)) {
            if (e.item < 0)
                rg->setTitle(text);
            else
                rg->setItemText(e.item, text);
        } else if (e.item >= 0) {
            continue;
        } else if (auto* l = qobject_cast<QLabel*>(target)) {
            l->setText(text);
        } else if (auto* b = qobject_cast<QAbstractButton*>(target)) {
            b->setText(text);
        } else if (auto* g = qobject_cast<QGroupBox*>(target)) {
            g->setTitle(text);
        } else if (auto* m = qobject_cast<QMenu*>(target)) {
            m->setTitle(text);
        } else if (auto* a = qobject_cast<QAction*>(target)) {
            a->setText(text);
        } else if (auto* w = qobject_cast<QWidget*>(target); w && w->isWindow()) {
            w->setWindowTitle(text);
        }
    }
    French->setChecked(s.Language == 0);
    English->setChecked(s.Language == 1);
    editor->ApplyLanguage();
    times->ApplyLanguage();
    parameters->ApplyLanguage();
    // Some captions are longer in one language than the label made for them.
    for (QWidget* w : windows)
        for (QLabel* l : w->findChildren<QLabel*>()) FitLabelText(l);
}

void TForm1::closeEvent(QCloseEvent* e)
{
    if (!ctx_.dialogs.questionYesNo(Message(msg::QuitQuestion, ctx_.state.Language))) {
        e->ignore();
        return;
    }
    ProgramSettings settings;
    settings.language = ctx_.state.Language;
    settings.workOnMainWindowOnly = ctx_.state.WorkOnMainWindowOnly;
    settings.mainWindowState = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    settings.mainLeft = x();
    settings.mainTop = y();
    settings.mainWidth = width();
    settings.mainHeight = height();
    if (Fparametres) {
        settings.secondWindowLeft = Fparametres->x();
        settings.secondWindowTop = Fparametres->y();
    }
    const QString error = WriteProgramSettings(settingsPath(), settings, ctx_.state.Language);
    if (!error.isEmpty()) ctx_.dialogs.error(error);
    e->accept();
}

void TForm1::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_W && (e->modifiers() & Qt::ControlModifier)) {
        if (!ctx_.state.WorkOnMainWindowOnly && Fparametres)
            Fparametres->setVisible(!Fparametres->isVisible());
        return;
    }
    QMainWindow::keyPressEvent(e);
}

}  // namespace tramoline
