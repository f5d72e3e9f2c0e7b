/*
 * Builds the main window, creates the controllers of the program's steps and wires them to each
 * other, to the controls and to the secondary windows. The controllers share one context, holding
 * the working state, the stores, the dialogs and plain pointers to the controllers, while this
 * window owns them through its unique_ptr members. The constructor must finish before
 * createOtherWindows, which adds the second window, docking and captions. After that, clicks go to
 * the controllers or the workflow, which call back into the window for the information line, the
 * busy label and the panels. Closing asks first, then saves the settings.
 */
#include "windows/main_window.h"

#include "steps/acquisition_controller.h"
#include "bezier.h"
#include "captions.h"
#include "curve_description.h"
#include "curve_geometry.h"
#include "edit_history.h"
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
#include "widgets/screen_snapshot.h"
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
#include <QListView>
#include <QToolButton>
#include <QTranslator>
#include <QMenuBar>
#include <QRadioButton>

namespace tramoline {

QString AppContext::text(int message) const
{
    return Message(message, state.Language);
}

// The order of construction matters: controls first, then controllers, then the workflow, then the
// connections that use it. notifier_ is declared before ctx_ in the class, so it already exists
// when ctx_ is built from it.
TForm1::TForm1(WorkingState& state, Stores& stores, UserDialogs& dialogs)
    : QMainWindow(nullptr), ctx_{state, stores, dialogs, notifier_}
{
    setObjectName("Form1");
    ctx_.program = this;
    // Small enough for any screen: the client area scrolls below its own minimum.
    setMinimumSize(480, 360);
    buildMenu();
    buildControls();
    buildPreview();

    editor = std::make_unique<CurveEditor>(ctx_);
    acquisition = std::make_unique<AcquisitionController>(ctx_);
    exchange = std::make_unique<ObjectExchange>(ctx_);
    times = std::make_unique<TimePanel>(ctx_);
    parameters = std::make_unique<ParameterPanel>(ctx_);
    // Fparametres is still null here. The lambda captures `this` and reads the member when called,
    // so it gives the second window once that has been made.
    curveFile = std::make_unique<CurveFileController>(
        ctx_,
        [this] {
            return QList<QWidget*>{this, Fparametres};
        },
        ImgDessin, Client);
    // Plain pointers for the controllers to reach one another; the unique_ptr members keep the
    // ownership. ctx_.steps follows in buildWorkflow.
    ctx_.editor = editor.get();
    ctx_.acquisition = acquisition.get();
    ctx_.exchange = exchange.get();
    ctx_.times = times.get();
    ctx_.parameters = parameters.get();

    // Before the workflow, which is handed the frame tools the editor builds.
    editor->build(
        {ImgDessin, PnlEditionPC, PnlFondEtCourbe, GbxAffichage, PnlPointsSurCourbe, PnlOKtout});
    // Copied from the editor after its build, because buildWorkflow puts these members in its
    // widget table; taken earlier they would still be null.
    PnlCadre = editor->PnlCadre;
    PnlEffacerCadre = editor->PnlEffacerCadre;
    RdgCadreOuPoints = editor->RdgCadreOuPoints;
    connect(ChBxTangenteAuPoint, &QCheckBox::toggled, editor.get(),
            &CurveEditor::ShowTangentAtPoint);
    connect(editor.get(), &CurveEditor::tangentLabelChanged, LblAngletangente, &QLabel::setText);
    connect(editor.get(), &CurveEditor::pointerPercentChanged, LblCoordPourCent, &QLabel::setText);
    // Must come before the connections below that use workflow.get().
    buildWorkflow();
    // Lets the acquisition ask the parameter panel about the rotation when it needs the answer,
    // without knowing that panel.
    acquisition->setObjectAtOriginQuery([this] { return parameters->rotationFromObjectAngle(); });
    connect(times.get(), &TimePanel::timeStepShown, editor.get(), &CurveEditor::showTimeStepTools);
    connect(times.get(), &TimePanel::timeStepShown, workflow.get(), &StepWorkflow::timeStepShown);
    connect(times.get(), &TimePanel::finalTimeTextChanged, LblTempsMiniVueFinal, &QLabel::setText);
    // A time typed: the paused preview follows too (a saved one reaches it through the lists).
    connect(times.get(), &TimePanel::timesTyped, preview_.get(), &PreviewPlayer::refreshIfChanged);
    connect(times.get(), &TimePanel::personalRangeCancelled, parameters.get(),
            &ParameterPanel::hideRangeFields);
    connect(LbSpChargerObjetPte, &QPushButton::clicked, acquisition.get(),
            &AcquisitionController::LbSpChargerObjetPteClick);
    connect(LbSpTransfertSeul, &QPushButton::clicked, exchange.get(),
            &ObjectExchange::LbSpTransfertSeulClick);
    connect(LbSpNvlObjet, &QPushButton::clicked, exchange.get(),
            &ObjectExchange::LbSpNvlObjetClick);
    times->build(GbxParaSurQuoi, PnlLePoint, ImgDessin);
    parameters->build(GbxParaSurQuoi, GbxInfoParaPoint, PnlLePoint, ImgDessin);
    parameters->setTimeGroup(times->timeGroup());
    connect(parameters.get(), &ParameterPanel::displayShown, this, [this] {
        designatedHost(PnlDockAffichageOrg)->show();
        GbxAffichage->show();
    });
    connect(parameters.get(), &ParameterPanel::tangentDisplayReset, this,
            [this] { ChBxTangenteAuPoint->setChecked(false); });
    connect(parameters.get(), &ParameterPanel::tangentToolsShown, this, [this] {
        hideHosts(PnlDockOrgExtras);
        ChBxTangenteAuPoint->show();
        LblAngletangente->show();
    });
    connect(parameters.get(), &ParameterPanel::tangentAngleShown, LblAngletangente,
            &QLabel::setText);
    connect(LblEnregistrerCourbe, &ClickLabel::clicked, curveFile.get(),
            &CurveFileController::SaveCurve);
    connect(LbSpChargerCourbe, &QPushButton::clicked, curveFile.get(),
            &CurveFileController::LoadCurve);
    buildHistory();
    // Comes last because it uses the display defaults of the editor and the workflow's start
    // screen, so both must be built and connected.
    FormCreate();
}

// Defined here, where the controllers' classes are complete: the header only declares them, and
// unique_ptr needs the full type to delete its object.
TForm1::~TForm1() = default;

// To be called once, after the constructor: it uses the editor, the workflow and the history, and
// a second call would make another second window and double the connections.
void TForm1::createOtherWindows()
{
    // The photo's labels open its window, made then.
    connect(editor->LblChoisirPhoto, &ClickLabel::clicked, this,
            [this] { photoWindow()->ChoosePhoto(); });
    connect(editor->LblTraiter, &ClickLabel::clicked, this,
            [this] { photoWindow()->OpenPhotoProcessing(); });
    Fparametres = new TFparametres(ctx_.state, ctx_.stores, this);
    // The keys of undo and redo work in the second window too, where the groups may be.
    Fparametres->addAction(history_->undoAction());
    Fparametres->addAction(history_->redoAction());
    ctx_.second = Fparametres;
    connect(&notifier_, &StoreNotifier::storeChanged, Fparametres, &TFparametres::refreshStore);
    connect(&notifier_, &StoreNotifier::storeLinesChanged, Fparametres,
            &TFparametres::refreshLines);
    connect(&notifier_, &StoreNotifier::storeLinesAppended, Fparametres,
            &TFparametres::refreshAppended);
    // The saved lists' panel follows the steps: hidden on entering the format step, shown again
    // with the key point list selected when a curve is started.
    connect(workflow.get(), &StepWorkflow::formatStepEntered, Fparametres->PnlLbxSauve,
            &QWidget::hide);
    connect(workflow.get(), &StepWorkflow::curveStarted, Fparametres, [this] {
        Fparametres->selectStore("LbxListeKP");
        Fparametres->PnlLbxSauve->show();
    });
    // The key point list's drawing and clicks come with its view, made when first shown.
    connect(Fparametres, &TFparametres::listMade, this, [this](const QString& name, QListView* view) {
        // The signal carries the name of the list just made; the others need no special view.
        // Storing the view in keyPointList_ here is what keyPointList() relies on.
        if (name != QLatin1String("LbxListeKP")) return;
        keyPointList_ = new KeyPointListView(ctx_, view, Fparametres->model(name),
                                             PnlLePoint->TbMontrePoint);
        connect(workflow.get(), &StepWorkflow::keyPointListUnselected, keyPointList_,
                &KeyPointListView::unselect);
        connect(&notifier_, &StoreNotifier::keyPointListChanged, keyPointList_,
                &KeyPointListView::refresh);
        connect(keyPointList_, &KeyPointListView::keyPointClicked, parameters.get(),
                &ParameterPanel::ShowClickedKeyPoint);
    });
    buildDocking();
    // Runs once the second window exists, so that its captions are set with those of the main one.
    ApplyLanguage();
}

// Made at the first request and then reused; as a child of the main window it is deleted by Qt.
// The language is not passed here, since showPage receives it at each opening.
TFAide* TForm1::helpWindow()
{
    if (!FAide) FAide = new TFAide(this);
    return FAide;
}

TFApropos* TForm1::aboutWindow()
{
    if (!FApropos) FApropos = new TFApropos(this);
    return FApropos;
}

TFtraitePhoto* TForm1::photoWindow()
{
    if (FtraitePhoto) return FtraitePhoto;
    // The signals are connected once, at creation; the early return above keeps later calls from
    // connecting them again.
    FtraitePhoto = new TFtraitePhoto(ctx_.state, ctx_.stores, ctx_.dialogs, this);
    // The background choice's own handler repaints the work area with the chosen background.
    connect(FtraitePhoto, &TFtraitePhoto::backgroundChanged, editor->RdgFond, &RadioGroup::clicked);
    connect(FtraitePhoto, &TFtraitePhoto::storeChanged, &notifier_, &StoreNotifier::changed);
    return FtraitePhoto;
}

TFExtras* TForm1::extrasWindow()
{
    if (FExtras) return FExtras;
    // Until it is made, the extras hold their defaults: only this window changes them, so
    // dropping or resetting them before has nothing to do.
    FExtras = new TFExtras(ctx_.state, ctx_.stores, ctx_.dialogs, this);
    // The workflow signals reach the extras from here on: leaving the output step drops their
    // options, a restart resets them.
    connect(workflow.get(), &StepWorkflow::outputLeft, FExtras, &TFExtras::DropOptions);
    connect(workflow.get(), &StepWorkflow::restarted, FExtras, &TFExtras::ResetExtras);
    connect(FExtras, &TFExtras::witnessChanged, ShpTemoinExtra, &QWidget::setVisible);
    connect(FExtras, &TFExtras::busyChanged, this, &TForm1::showBusy);
    connect(FExtras, &TFExtras::closed, this, &QWidget::setWindowTitle);
    // Applying extras changes the information line to message 7, then announces six stores by name
    // so that the views following them are read again.
    connect(FExtras, &TFExtras::applied, this, [this] {
        setInfoMessage(7);
        for (const char* name : {"LbxAcquiClipboard", "LbxObjetOrgCaillou", "LbxKPinverse",
                                 "LbxListeKPpartielle", "LbxPoucet", "LbxCaillou"})
            notifier_.changed(QLatin1StringView(name));
    });
    return FExtras;
}

// Asking the second window for the list makes its view, which emits listMade; the handler in
// createOtherWindows then sets keyPointList_. That is why the result of list() is not used. Before
// the second window exists this returns null.
KeyPointListView* TForm1::keyPointList()
{
    if (!keyPointList_ && Fparametres) Fparametres->list(QStringLiteral("LbxListeKP"));
    return keyPointList_;
}

QString TForm1::settingsPath() const
{
    return SettingsWritePath(ctx_.state.ProgramFolder);
}

// Hands the workflow the window's widgets in a table indexed by StepWidget, so that it can show
// and hide them without knowing this class. A new StepWidget value needs a row here too, or its
// slot keeps what w{} gave it. The members must already be filled, since their pointers are copied
// now.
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
        {W::PnlEdition, PnlEdition},
    };
    for (const auto& [which, widget] : named) w[std::size_t(which)] = widget;
    // The editor is passed twice because it fills two of the workflow's controller slots.
    workflow = std::make_unique<StepWorkflow>(
        ctx_, *this, w,
        StepControllers{editor.get(), editor.get(), times.get(), parameters.get(), PnlLePoint,
                        RdgChoixEcran});
    ctx_.steps = workflow.get();
    StepWorkflow* f = workflow.get();
    connect(LbSpCreation, &QPushButton::clicked, f, &StepWorkflow::LbSpCreationClick);
    connect(LblOKcourbe, &ClickLabel::clicked, f, &StepWorkflow::LblOKcourbeClick);
    connect(LblEtapeApres, &ClickLabel::clicked, f, &StepWorkflow::LblEtapeApresClick);
    // Each of these can lose work in one click: Ctrl+Z right after brings it back.
    connect(LblEtapeAvant, &ClickLabel::clicked, this,
            [this] { wipeWith(&StepWorkflow::LblEtapeAvantClick, true); });
    connect(LblRefaireTout, &ClickLabel::clicked, this,
            [this] { wipeWith(&StepWorkflow::LblRefaireToutClick); });
    connect(LblRefairePoints, &ClickLabel::clicked, this,
            [this] { wipeWith(&StepWorkflow::LblRefairePointsClick); });
    connect(LblStopMarquage, &ClickLabel::clicked, this, [this] { editor->StopMarking(); });

    // LblAideClick, AproposClick, LblExtrasClick: each window opens modally.
    connect(LblAide, &ClickLabel::clicked, this, [this] {
        const WorkingState& s = ctx_.state;
        helpWindow()->showPage(s.CurrentStep, s.InfoMessage, s.Language);
    });
    connect(Apropos, &QAction::triggered, this,
            [this] { aboutWindow()->showFor(ctx_.state.Language); });
    connect(LblExtras, &ClickLabel::clicked, this, [this] {
        TFExtras* extras = extrasWindow();
        extras->setWindowModality(Qt::ApplicationModal);
        extras->show();
    });
    // Their press feedback: 21-pixel characters, 20 while pressed.
    for (ClickLabel* l : {LblAide, LblExtras}) {
        QFont f = l->font();
        f.setPixelSize(21);
        l->setFont(f);
    }

    // The chooser's buttons mean one thing in step 4 and another in step 5.
    PointChooser* c = PnlLePoint;
    // The chooser gets a function rather than a fixed client, so the choice between the time and
    // parameter panels follows TimeStepActive as it is at each call.
    c->setClientSource([this]() -> RangeClient* {
        if (ctx_.state.TimeStepActive) return times.get();
        return parameters.get();
    });
    connect(c->TbMontrePoint, &TrackBar::positionChanged, this, &TForm1::keyPointShown);
    // Moves the key point slider to its first (0), middle (1) or last (2) position. In the time
    // step the first position is 1, otherwise 0. With a range of 0 to 9 and ten key points, the
    // middle is 0 + 9 / 2 = 4 and the last is 9. Nothing moves while the slider is not active.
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

// Besides the text, this is where the preview and the history hear of a new step. The history is
// told once per change, by comparing with historyStep_, so repeating a message within a step, as
// ApplyLanguage does, leaves it alone. The message number is kept for the help window and for a
// later change of language; 0 or less empties the line.
void TForm1::setInfoMessage(int message)
{
    // Every entry into a step sets its information line.
    followStepWithPreview();
    if (history_ && ctx_.state.CurrentStep != historyStep_) {
        historyStep_ = ctx_.state.CurrentStep;
        history_->stepChanged();
    }
    ctx_.state.InfoMessage = message;
    LbInfos->setText(message > 0 ? Message(message, ctx_.state.Language) : QString());
    FitLabelTextWhenShown(LbInfos);
}

// Holds are counted, so they can be nested: after two calls with true, one with false leaves the
// depth at 1 and showBusy still does nothing. Each true needs its matching false.
void TForm1::holdBusy(bool held)
{
    busyHeld_ += held ? 1 : -1;
}

// While a hold is on, requests to show and to hide are both ignored, and the label stays as it
// was.
void TForm1::showBusy(bool on)
{
    if (busyHeld_ > 0) return;
    // Already on screen (a long work inside another): painted once is enough, and running the
    // event loop again in the middle of that work would only hand it events before it is over.
    const bool shown = LblTravauxEnCours->isVisible();
    LblTravauxEnCours->setVisible(on);
    // The caller's long work will keep the event loop from running, so the label is painted at
    // once. Clicks and keys are left in the queue, so that they cannot start another action in the
    // middle of that work.
    if (on) {
        LblTravauxEnCours->raise();
        if (shown) return;
        LblTravauxEnCours->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

// Puts the working state and the screen in their starting condition. The program folder ends with
// a slash, so a file name can be appended directly. The tangent flag is read from the check box
// after the start screen is shown, which keeps the two in agreement.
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

// Brings back the panels put aside during marking, and removes the one that stops it. Each is
// looked up through designatedHost, because its group may have been moved to the second window.
void TForm1::markingStopped()
{
    // The hosts where the groups stand now, as the workflow shows them.
    for (QWidget* w : std::initializer_list<QWidget*>{
             PnlEditionPC, PnlDockPointsSurCourbeOrg, PnlPointsSurCourbe, GbxAffichage,
             PnlDockAffichageOrg, PnlDockFondOrg, PnlFondEtCourbe, PnlRefairePoints, PnlDockAideOrg,
             PnlAide, PnlOKcourbe, PnlDockOKtoutOrg})
        designatedHost(w)->show();
    PnlStopMarquage->hide();
}

void TForm1::keyPointShown()
{
    workflow->keyPointShown();
}

void TForm1::setNextStepEnabled(bool on)
{
    LblEtapeApres->setEnabled(on);
}

// Destroying a QTranslator also removes it from the application, so the reset drops the former
// language first. If the French file cannot be loaded or installed, the local pointer frees the
// translator and Qt's texts stay in English. Moving the pointer afterwards does not move the
// installed object.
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

// Sets the texts again in the current language, on the windows that exist so far. It may run
// before some parts are made, hence the null checks on the preview and the history. The labels are
// fitted last, once the captions and the controllers' own texts are in place.
void TForm1::ApplyLanguage()
{
    WorkingState& s = ctx_.state;
    applyQtLanguage();
    setInfoMessage(s.InfoMessage);
    LbSpChargerCourbe->setText(Message(9, s.Language));
    setWindowTitle(Message(msg::MainCaption, s.Language));
    QList<QWidget*> windows{this};
    // The casts give the braced list a single element type, as the loop needs; windows not yet
    // opened are null and are skipped.
    for (QWidget* w : {static_cast<QWidget*>(FAide), static_cast<QWidget*>(FApropos),
                       static_cast<QWidget*>(FtraitePhoto), static_cast<QWidget*>(Fparametres),
                       static_cast<QWidget*>(FExtras)})
        if (w) windows << w;
    ApplyCaptions(windows, s.Language);
    French->setChecked(s.Language == 0);
    English->setChecked(s.Language == 1);
    if (PnlPreview) PnlPreview->setLanguage(s.Language);
    if (history_) {
        history_->undoAction()->setText(Caption("LblAnnulerEdition", s.Language));
        history_->redoAction()->setText(Caption("LblRetablirEdition", s.Language));
    }
    editor->ApplyLanguage();
    times->ApplyLanguage();
    parameters->ApplyLanguage();
    if (history_) history_->workChanged();  // a pending wipe's screen has the other captions
    // Some captions are longer in one language than the label made for them.
    for (QWidget* w : windows)
        for (QLabel* l : w->findChildren<QLabel*>()) FitLabelTextWhenShown(l);
}

// A "no" ignores the event before anything is saved or hidden, so the program goes on unchanged.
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
    // A visible second window gives its present position; otherwise the one remembered in the
    // docking state is saved. This test has to come before the window is hidden below.
    if (Fparametres && Fparametres->isVisible()) {
        settings.secondWindowLeft = Fparametres->x();
        settings.secondWindowTop = Fparametres->y();
    }
    settings.workOnMainWindowOnly = s.WorkOnMainWindowOnly;
    // Saved as 2 for maximized, 1 for minimized and 0 for normal. Maximized is tested first, so a
    // window that is both gives 2.
    settings.mainWindowState = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    settings.mainLeft = x();
    settings.mainTop = y();
    settings.mainWidth = width();
    settings.mainHeight = height();
    // The program closes whatever happens; a failure is said once, with every path tried.
    const QString error = SaveProgramSettings(s.ProgramFolder, settings, s.Language);
    // An empty string means the settings were saved.
    if (!error.isEmpty()) ctx_.dialogs.error(error);
    if (Fparametres) Fparametres->hide();
    e->accept();
}

}  // namespace tramoline
