#include "windows/main_window.h"

#include "steps/acquisition_controller.h"
#include "bezier.h"
#include "captions.h"
#include "curve_description.h"
#include "curve_geometry.h"
#include "steps/curve_editor.h"
#include "steps/curve_file_controller.h"
#include "steps/keypoint_list_view.h"
#include "messages.h"
#include "steps/object_exchange.h"
#include "steps/parameter_panel.h"
#include "widgets/point_chooser.h"
#include "settings_location.h"
#include "steps/time_panel.h"
#include "widgets/widgets.h"
#include "widgets/panel_docking.h"
#include "widgets/preview_bar.h"
#include "widgets/preview_player.h"
#include "windows/windows.h"
#include "widgets/work_area.h"
#include "workflow/step_workflow.h"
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
    : QMainWindow(nullptr), ctx_{state, stores, dialogs, notifier_}
{
    setObjectName("Form1");
    ctx_.form = this;
    ctx_.program = this;
    setMinimumSize(1280, 900);
    buildMenu();
    buildControls();
    buildPreview();

    editor = std::make_unique<CurveEditor>(ctx_);
    acquisition = std::make_unique<AcquisitionController>(ctx_);
    exchange = std::make_unique<ObjectExchange>(ctx_);
    times = std::make_unique<TimePanel>(ctx_);
    parameters = std::make_unique<ParameterPanel>(ctx_);
    curveFile = std::make_unique<CurveFileController>(
        ctx_, [this] { return QList<QWidget*>{this, Fparametres}; }, ImgDessin,
        PnlLePoint->TbMontrePoint);
    ctx_.editor = editor.get();
    ctx_.acquisition = acquisition.get();
    ctx_.exchange = exchange.get();
    ctx_.times = times.get();
    ctx_.parameters = parameters.get();

    buildWorkflow();
    acquisition->setObjectAtOriginQuery([this] { return parameters->rotationFromObjectAngle(); });
    connect(times.get(), &TimePanel::timeStepShown, editor.get(), &CurveEditor::showTimeStepTools);
    connect(times.get(), &TimePanel::personalRangeCancelled, parameters.get(),
            &ParameterPanel::hideRangeFields);
    editor->build();
    connect(LbSpChargerObjetPte, &QPushButton::clicked, acquisition.get(),
            &AcquisitionController::LbSpChargerObjetPteClick);
    connect(LbSpTransfertSeul, &QPushButton::clicked, exchange.get(),
            &ObjectExchange::LbSpTransfertSeulClick);
    connect(LbSpNvlObjet, &QPushButton::clicked, exchange.get(), &ObjectExchange::LbSpNvlObjetClick);
    times->build();
    parameters->build();
    parameters->setTimeGroup(times->timeGroup());
    connect(LblEnregistrerCourbe, &ClickLabel::clicked, curveFile.get(),
            &CurveFileController::SaveCurve);
    connect(LbSpChargerCourbe, &QPushButton::clicked, curveFile.get(),
            &CurveFileController::LoadCurve);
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
    connect(FtraitePhoto, &TFtraitePhoto::storeChanged, &notifier_, &StoreNotifier::changed);
    Fparametres = new TFparametres(ctx_.state, ctx_.stores, this);
    ctx_.second = Fparametres;
    connect(&notifier_, &StoreNotifier::storeChanged, Fparametres, &TFparametres::refreshStore);
    connect(workflow.get(), &StepWorkflow::formatStepEntered, Fparametres->PnlLbxSauve,
            &QWidget::hide);
    connect(workflow.get(), &StepWorkflow::curveStarted, Fparametres, [this] {
        Fparametres->selectStore("LbxListeKP");
        Fparametres->PnlLbxSauve->show();
    });
    keyPointList_ = new KeyPointListView(ctx_, Fparametres->list(QStringLiteral("LbxListeKP")));
    workflow->setKeyPointList(keyPointList_);
    connect(&notifier_, &StoreNotifier::keyPointListChanged, keyPointList_,
            &KeyPointListView::refresh);
    connect(keyPointList_, &KeyPointListView::keyPointClicked, parameters.get(),
            &ParameterPanel::ShowClickedKeyPoint);
    buildDocking();
    FExtras = new TFExtras(ctx_.state, ctx_.stores, ctx_.dialogs, this);
    connect(workflow.get(), &StepWorkflow::outputLeft, FExtras, &TFExtras::DropOptions);
    connect(workflow.get(), &StepWorkflow::restarted, FExtras, &TFExtras::ResetExtras);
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
            notifier_.changed(QLatin1StringView(name));
    });
    ApplyLanguage();
    if (!ctx_.state.WorkOnMainWindowOnly) {
        // The groups were in the second window when the program last closed.
        ctx_.state.WorkOnMainWindowOnly = 1;
        ParametresClick();
    }
}

QString TForm1::settingsPath() const
{
    return SettingsWritePath(ctx_.state.ProgramFolder);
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
    Parametres = Options->addAction(QString::fromUtf8("Ouvrir une seconde fenêtre"), this,
                                    &TForm1::ParametresClick);
    Parametres->setObjectName("Parametres");
    Parametres->setCheckable(true);
    VoirF2 = Options->addAction(QString::fromUtf8("Voir la seconde fenêtre (Ctrl W)"), this,
                                &TForm1::VoirF2Click);
    VoirF2->setObjectName("VoirF2");
    VoirF2->setEnabled(false);
    F2MilieuEcran1 = Options->addAction(QString::fromUtf8("Seconde fenêtre au milieu de l'écran"),
                                        this, &TForm1::F2MilieuEcran1Click);
    F2MilieuEcran1->setObjectName("F2MilieuEcran1");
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

void TForm1::buildWorkflow()
{
    using W = StepWidget;
    StepWidgets w{};
    const std::pair<W, QWidget*> named[] = {
        {W::ImgDessin, ImgDessin},
        {W::PnMessages, PnMessages},
        {W::RdgChoixEcran, RdgChoixEcran},
        {W::LbSpChargerObjetPte, LbSpChargerObjetPte},
        {W::LbSpCreation, LbSpCreation},
        {W::LbSpChargerCourbe, LbSpChargerCourbe},
        {W::LbSpTransfertSeul, LbSpTransfertSeul},
        {W::LbSpNvlObjet, LbSpNvlObjet},
        {W::LblTempsMiniVueFinal, LblTempsMiniVueFinal},
        {W::PnlDockOrgEtapes, PnlDockOrgEtapes},
        {W::PnRefaire, PnRefaire},
        {W::PnlCoordSouris, PnlCoordSouris},
        {W::LblCoordPourCent, LblCoordPourCent},
        {W::PnlEditionPC, PnlEditionPC},
        {W::PnlDockFondOrg, PnlDockFondOrg},
        {W::PnlFondEtCourbe, PnlFondEtCourbe},
        {W::PnlDockAffichageOrg, PnlDockAffichageOrg},
        {W::GbxAffichage, GbxAffichage},
        {W::PnlDockOKtoutOrg, PnlDockOKtoutOrg},
        {W::PnlOKtout, PnlOKtout},
        {W::PnlRefairePoints, PnlRefairePoints},
        {W::PnlStopMarquage, PnlStopMarquage},
        {W::PnlCadre, PnlCadre},
        {W::PnlEffacerCadre, PnlEffacerCadre},
        {W::RdgCadreOuPoints, RdgCadreOuPoints},
        {W::PnlOKcourbe, PnlOKcourbe},
        {W::LblOKcourbe, LblOKcourbe},
        {W::PnlEnregistrerCourbe, PnlEnregistrerCourbe},
        {W::PnlDockPointsSurCourbeOrg, PnlDockPointsSurCourbeOrg},
        {W::PnlDockParasOrg, PnlDockParasOrg},
        {W::GbxInfoParaPoint, GbxInfoParaPoint},
        {W::ChBxTangenteAuPoint, ChBxTangenteAuPoint},
        {W::LblAngletangente, LblAngletangente},
        {W::PnlDockAideOrg, PnlDockAideOrg},
        {W::PnlAide, PnlAide},
        {W::PnlDockOrgExtras, PnlDockOrgExtras},
    };
    for (const auto& [which, widget] : named) w[std::size_t(which)] = widget;
    workflow = std::make_unique<StepWorkflow>(
        ctx_, *this, w,
        StepControllers{editor.get(), times.get(), parameters.get(), PnlLePoint, RdgChoixEcran});
    ctx_.steps = workflow.get();
    StepWorkflow* f = workflow.get();
    connect(LbSpCreation, &QPushButton::clicked, f, &StepWorkflow::LbSpCreationClick);
    connect(LblOKcourbe, &ClickLabel::clicked, f, &StepWorkflow::LblOKcourbeClick);
    connect(LblEtapeAvant, &ClickLabel::clicked, f, &StepWorkflow::LblEtapeAvantClick);
    connect(LblEtapeApres, &ClickLabel::clicked, f, &StepWorkflow::LblEtapeApresClick);
    connect(LblRefaireTout, &ClickLabel::clicked, f, &StepWorkflow::LblRefaireToutClick);
    connect(LblRefairePoints, &ClickLabel::clicked, f, &StepWorkflow::LblRefairePointsClick);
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
    c->setClientSource([this]() -> RangeClient* {
        if (ctx_.state.TimeStepActive) return times.get();
        return parameters.get();
    });
    connect(c->TbMontrePoint, &TrackBar::positionChanged, this, &TForm1::keyPointShown);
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

void TForm1::setInfoMessage(int message)
{
    // Every entry into a step sets its information line.
    followStepWithPreview();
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

void TForm1::FormCreate()
{
    WorkingState& s = ctx_.state;
    s.ProgramFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    s.KeyPointsPerPart.fill(0);
    placeStartControls();
    editor->ApplyDisplayDefaults();
    workflow->showStart();
    s.ShowTangentAtPoint = ChBxTangenteAuPoint->isChecked();
    setWindowTitle(Message(msg::MainCaption, s.Language));
}

void TForm1::objectAcquired()
{
    workflow->objectAcquired();
}

void TForm1::keyPointShown()
{
    workflow->keyPointShown();
}

void TForm1::setNextStepEnabled(bool on)
{
    LblEtapeApres->setEnabled(on);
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
    ApplyCaptions(windows, s.Language);
    French->setChecked(s.Language == 0);
    English->setChecked(s.Language == 1);
    if (PnlPreview) PnlPreview->setLanguage(s.Language);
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
    const WorkingState& s = ctx_.state;
    ProgramSettings settings;
    settings.language = s.Language;
    settings.parasOnMainWindow = s.Dock.ParasOnMainWindow;
    settings.secondWindowLeft = s.Dock.SecondWindowLeft;
    settings.secondWindowTop = s.Dock.SecondWindowTop;
    if (Fparametres && Fparametres->isVisible()) {
        settings.secondWindowLeft = Fparametres->x();
        settings.secondWindowTop = Fparametres->y();
    }
    settings.workOnMainWindowOnly = s.WorkOnMainWindowOnly;
    settings.mainWindowState = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    settings.mainLeft = x();
    settings.mainTop = y();
    settings.mainWidth = width();
    settings.mainHeight = height();
    // The program closes whatever happens; a failure is said once, with every path tried.
    const QString error = SaveProgramSettings(s.ProgramFolder, settings, s.Language);
    if (!error.isEmpty()) ctx_.dialogs.error(error);
    if (Fparametres) Fparametres->hide();
    e->accept();
}

}  // namespace tramoline
