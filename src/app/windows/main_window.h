#pragma once
// The main window `TForm1`: the work area, the host panels of the control groups, the step
// workflow, and the composition of the subsystem controllers.

#include <QMainWindow>
#include <QRect>

#include <memory>

#include "workflow/app_context.h"

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QTranslator;

namespace tramoline {

class ClickLabel;
class PointChooser;
class RadioGroup;
class SpeedButton;
class TFAide;
class TFApropos;
class TFExtras;
class TFtraitePhoto;
class WorkArea;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1(WorkingState& state, Stores& stores, UserDialogs& dialogs);
    ~TForm1() override;

    AppContext& context() { return ctx_; }

    // The other windows, created after the main one in this order; the second window's
    // creation reads the settings file.
    void createOtherWindows();
    // Where the settings file is read and written (beside the program unless set).
    QString settingsPath() const;
    void setSettingsPath(const QString& path) { settingsPath_ = path; }
    TFAide* FAide = nullptr;
    TFApropos* FApropos = nullptr;
    TFtraitePhoto* FtraitePhoto = nullptr;
    TFparametres* Fparametres = nullptr;
    TFExtras* FExtras = nullptr;

    // --- Step workflow -------------------------------------------------------------------
    void FormCreate();
    void FormActivate();
    void EnterStep1();
    void EnterStep2();
    void LbSpCreationClick();
    void LblOKcourbeClick();
    void LblEtapeAvantClick();
    void LblEtapeApresClick();
    void LblRefaireToutClick();
    void LblRefairePointsClick();
    // A successful acquisition from the start screen.
    void ObjectAcquired();
    // Sizes the work area for the chosen format and lays the panels out around it.
    void BuildWorkArea();
    // Places the help button for steps 2-3 (2), step 4 (3) or step 6 (6, which also offers
    // the extras button).
    void PlaceHelpPanel(int layout);
    // Sets InfoMessage and the information line.
    void setInfoMessage(int message);
    // Shows the busy label and lets the interface repaint once before the work.
    void showBusy(bool on);
    // The time/parameter host panel (and the chooser).
    void showParasPanel(bool on);
    // TbMontrePoint moved (steps 4 and 5).
    void TbMontrePointChange();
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
    ClickLabel* LblCadre = nullptr;
    ClickLabel* LblEffacerCadre = nullptr;
    RadioGroup* RdgCadreOuPoints = nullptr;
    ClickLabel* LblOKcourbe = nullptr;
    ClickLabel* LblEnregistrerCourbe = nullptr;
    QFrame* PnlRefairePoints = nullptr;
    QFrame* PnlStopMarquage = nullptr;
    QFrame* PnlCadre = nullptr;
    QFrame* PnlEffacerCadre = nullptr;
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

    QMenu* Fichier = nullptr;
    QAction* Commencer = nullptr;
    QMenu* Langage = nullptr;
    QAction* French = nullptr;
    QAction* English = nullptr;
    QMenu* Options = nullptr;
    QAction* VoirF2 = nullptr;
    QAction* Apropos = nullptr;

    // The controllers, in the order they are built.
    std::unique_ptr<CurveEditor> editor;
    std::unique_ptr<AcquisitionController> acquisition;
    std::unique_ptr<ObjectExchange> exchange;
    std::unique_ptr<TimePanel> times;
    std::unique_ptr<ParameterPanel> parameters;
    std::unique_ptr<CurveFileController> curveFile;

    // Sets every caption of the current language on all windows.
    void ApplyLanguage();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildControls();
    void buildMenu();
    void connectWorkflow();
    void hideWorkflowControls();
    void placeTangentDisplay();
    void placeStartControls();
    void placeStep1Controls();
    void fitDisplayPanel(bool whole);
    void applyQtLanguage();

    AppContext ctx_;
    QRect messagesGeometry_;
    QSize clientOverride_;
    QString settingsPath_;
    std::unique_ptr<QTranslator> qtTranslator_;  // Qt's own texts in the current language
    bool activated_ = false;
};

}  // namespace tramoline
