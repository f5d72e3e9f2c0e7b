#pragma once
// The main window `TForm1`: the work area, the host panels of the control groups, the step
// workflow, and the composition of the subsystem controllers.

#include <QMainWindow>
#include <QRect>

#include <memory>

#include "workflow/app_context.h"
#include "workflow/program_link.h"
#include "workflow/store_notifier.h"

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QTranslator;

namespace tramoline {

class AcquisitionController;
class ClickLabel;
class CurveEditor;
class CurveFileController;
class ObjectExchange;
class ParameterPanel;
class TimePanel;
class KeyPointListView;
class EditHistory;
class PanelDocking;
class PreviewBar;
class PreviewPlayer;
class ScreenSnapshot;
class PointChooser;
class RadioGroup;
class SpeedButton;
class StepWorkflow;
class TFAide;
class TFApropos;
class TFparametres;
class TFExtras;
class TFtraitePhoto;
class WorkArea;

class TForm1 : public QMainWindow, public ProgramLink {
    Q_OBJECT
public:
    TForm1(WorkingState& state, Stores& stores, UserDialogs& dialogs);
    ~TForm1() override;

    AppContext& context() { return ctx_; }
    // Announces the store changes; the second window's views follow it.
    StoreNotifier& notifier() { return notifier_; }
    // The view of LbxListeKP in the second window, made when first asked for (once that window
    // exists).
    KeyPointListView* keyPointList();

    // The second window, created after the main one; its creation reads the settings file.
    void createOtherWindows();
    // Where the settings file is written: beside the program, or in the user's configuration
    // folder when the program's folder takes no file.
    QString settingsPath() const;
    TFparametres* Fparametres = nullptr;
    // The windows that open on a click, each made the first time it is asked for; each takes
    // the current language when made or when shown.
    TFAide* helpWindow();
    TFApropos* aboutWindow();
    TFtraitePhoto* photoWindow();
    TFExtras* extrasWindow();

    // --- The window's part of the steps (StepWorkflow drives them) ----------------------------
    void FormCreate();
    void FormActivate();
    // What the controllers may ask of the window (ProgramLink).
    void objectAcquired() override;
    void markingStopped() override;
    void buildWorkArea() override;
    void placeHelpPanel(HelpPlace place) override;
    // Sets InfoMessage and the information line.
    void setInfoMessage(int message) override;
    void showBusy(bool on) override;
    void holdBusy(bool held) override;
    void showParasPanel(bool on) override;
    void setNextStepEnabled(bool on) override;
    // TbMontrePoint moved (steps 4 and 5).
    void keyPointShown() override;
    void setCaption(const QString& caption) override { setWindowTitle(caption); }
    void placeFormatStep() override;
    void placeMessagesUnderWorkArea() override;
    void placeInfoLine() override;
    void fitDisplayPanel(bool whole) override;
    // The client area the work area is sized from.
    QSize clientSize() const;
    void setClientSizeOverride(const QSize& size) { clientOverride_ = size; }

    // --- Controls ------------------------------------------------------------------------
    QWidget* Client = nullptr;  // the client area; panels are placed on it in pixels
    WorkArea* ImgDessin = nullptr;
    QFrame* PnMessages = nullptr;
    QLabel* LbInfos = nullptr;
    QLabel* LblTravauxEnCours = nullptr;
    QLabel* LblTempsMiniVueFinal = nullptr;
    SpeedButton* LbSpChargerObjetPte = nullptr;
    SpeedButton* LbSpCreation = nullptr;
    SpeedButton* LbSpChargerCourbe = nullptr;
    SpeedButton* LbSpTransfertSeul = nullptr;
    SpeedButton* LbSpNvlObjet = nullptr;
    RadioGroup* RdgChoixEcran = nullptr;

    // Host panels in the main window and the groups they hold.
    QFrame* PnlDockOrgEtapes = nullptr;
    QFrame* PnRefaire = nullptr;
    ClickLabel* LblRefaireTout = nullptr;
    ClickLabel* LblEtapeAvant = nullptr;
    ClickLabel* LblEtapeApres = nullptr;
    QFrame* PnlCoordSouris = nullptr;
    QLabel* LblSouris = nullptr;
    QLabel* LblCoordPourCent = nullptr;
    QFrame* PnlEditionPC = nullptr;  // filled by the curve editor

    QFrame* PnlDockFondOrg = nullptr;
    QFrame* PnlFondEtCourbe = nullptr;  // filled by the curve editor

    QFrame* PnlDockAffichageOrg = nullptr;
    QGroupBox* GbxAffichage = nullptr;  // filled by the curve editor

    QFrame* PnlDockOKtoutOrg = nullptr;
    QFrame* PnlOKtout = nullptr;
    ClickLabel* LblRefairePoints = nullptr;
    ClickLabel* LblStopMarquage = nullptr;
    RadioGroup* RdgCadreOuPoints = nullptr;  // the curve editor's, built in PnlOKtout
    ClickLabel* LblOKcourbe = nullptr;
    ClickLabel* LblEnregistrerCourbe = nullptr;
    QFrame* PnlRefairePoints = nullptr;
    QFrame* PnlStopMarquage = nullptr;
    QFrame* PnlCadre = nullptr;         // the curve editor's
    QFrame* PnlEffacerCadre = nullptr;  // the curve editor's
    QFrame* PnlOKcourbe = nullptr;
    QFrame* PnlEnregistrerCourbe = nullptr;

    QFrame* PnlDockPointsSurCourbeOrg = nullptr;
    QFrame* PnlPointsSurCourbe = nullptr;  // filled by the curve editor

    QFrame* PnlDockParasOrg = nullptr;
    QFrame* PnlPourDockGbxPara = nullptr;
    QGroupBox* GbxParaSurQuoi = nullptr;  // filled by the time and parameter panels
    QFrame* PnlPourDockLePoint = nullptr;
    PointChooser* PnlLePoint = nullptr;
    QGroupBox* GbxInfoParaPoint = nullptr;  // filled by the parameter panel
    QCheckBox* ChBxTangenteAuPoint = nullptr;
    QLabel* LblAngletangente = nullptr;

    QFrame* PnlDockAideOrg = nullptr;
    QFrame* PnlAide = nullptr;
    ClickLabel* LblAide = nullptr;
    QFrame* PnlDockOrgExtras = nullptr;
    QFrame* PnlExtras = nullptr;
    ClickLabel* LblExtras = nullptr;
    QFrame* ShpTemoinExtra = nullptr;  // under LblExtras while extras are applied

    // The preview of the motion (steps 4 to 6), in the right column, or in the second window
    // with the groups.
    QFrame* PnlDockPreview = nullptr;
    // Undo and redo of the curve edits (steps 2 and 3), under the message line.
    QFrame* PnlEdition = nullptr;
    ClickLabel* LblAnnulerEdition = nullptr;
    ClickLabel* LblRetablirEdition = nullptr;
    EditHistory* history() const { return history_.get(); }
    PreviewBar* PnlPreview = nullptr;
    PreviewPlayer* preview() const { return preview_.get(); }

    QMenu* Fichier = nullptr;
    QAction* Commencer = nullptr;
    QMenu* Langage = nullptr;
    QAction* French = nullptr;
    QAction* English = nullptr;
    QMenu* Options = nullptr;
    QAction* Parametres = nullptr;
    QAction* VoirF2 = nullptr;
    QAction* F2MilieuEcran1 = nullptr;
    QAction* Apropos = nullptr;

    // The controllers, in the order they are built.
    std::unique_ptr<CurveEditor> editor;
    std::unique_ptr<AcquisitionController> acquisition;
    std::unique_ptr<ObjectExchange> exchange;
    std::unique_ptr<TimePanel> times;
    std::unique_ptr<ParameterPanel> parameters;
    std::unique_ptr<CurveFileController> curveFile;
    std::unique_ptr<StepWorkflow> workflow;

    // Sets every caption of the current language on all windows.
    void ApplyLanguage();

    // --- The second window (menu "Options" and Ctrl+W) -------------------------------------
    // Moves the eight groups to the other window.
    void ParametresClick();
    // Shows the second window, or hides it while it is the active one.
    void VoirF2Click();
    // Hides the second window while it is the active one, shows it otherwise.
    void toggleSecondWindow();
    // Puts the second window back in the middle of the first screen (not shown).
    void F2MilieuEcran1Click();
    // The host that stands for a main-window host now (the second window's while its group is
    // there).
    QWidget* designatedHost(QWidget* mainHost) const;
    // Hides a main-window host and its second-window host.
    void hideHosts(QWidget* mainHost);

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Ctrl+W in either window, before its controls see it.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void buildMenu();
    void buildWorkflow();
    // Reads the settings and prepares the moves between the windows.
    void buildDocking();
    void buildPreview();
    void buildHistory();
    void placeTangentDisplay();
    void placeStartControls();
    void placeStep1Controls();
    // The preview bar and the undo buttons, in the main window or with the groups.
    void placePreview();
    // The preview stops at every change of step and serves from step 4 on.
    void followStepWithPreview();
    // After an undo or a redo: every view reads the work again; `wholeWork`, a wipe was
    // undone and the screen it left comes back.
    void showRestoredWork(bool wholeWork);
    // A click that wipes the work in one go, made undoable once; `stepBack` for "Etape
    // précédente", whose runs come back as a whole.
    void wipeWith(void (StepWorkflow::*click)(), bool stepBack = false);
    // An input may change the work outside a gesture (a slider, a typed time): a pending wipe's
    // undo and its buttons are checked again once the input's own handlers have run.
    void followInputForUndo(const QEvent* e);
    void applyQtLanguage();

    StoreNotifier notifier_;
    AppContext ctx_;
    TFAide* FAide = nullptr;
    TFApropos* FApropos = nullptr;
    TFtraitePhoto* FtraitePhoto = nullptr;
    TFExtras* FExtras = nullptr;
    KeyPointListView* keyPointList_ = nullptr;
    QRect messagesGeometry_;
    QSize clientOverride_;
    std::unique_ptr<PanelDocking> docking_;
    std::unique_ptr<PreviewPlayer> preview_;
    int previewStep_ = -1;  // the step the preview was last set up for
    std::unique_ptr<EditHistory> history_;
    std::unique_ptr<ScreenSnapshot> wipeScreen_;  // the windows as the pending wipe found them
    bool wipeCheckQueued_ = false;
    int historyStep_ = -1;  // the step the history last heard of
    int busyHeld_ = 0;      // holdBusy's depth
    std::unique_ptr<QTranslator> qtTranslator_;  // Qt's own texts in the current language
    bool activated_ = false;
};

}  // namespace tramoline
