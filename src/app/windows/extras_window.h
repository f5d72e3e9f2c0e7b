#pragma once
// The extras window `TFExtras`: reversing the course, deleting key points at its start and end,
// and leaving traces. It works on the working state and the store lists through core, puts the
// object on the clipboard itself, and tells the main window by signals what to show.

#include <QDialog>

#include "traces.h"
#include "working_state.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace tramoline {

class ClickLabel;
class RadioGroup;
class SpeedButton;
class TrackBar;
class UserDialogs;

class TFExtras : public QDialog {
    Q_OBJECT
public:
    TFExtras(WorkingState& state, Stores& stores, UserDialogs& dialogs, QWidget* parent = nullptr);

    // "Appliquer et sortir" and "Annuler".
    void ApplyExtras();
    void CancelExtras();
    // "Tout Recommencer": every option off, nothing applied, the course forwards again.
    void ResetExtras();
    // Back from step 6 to step 5: the deletion and the traces are dropped, the witness hidden;
    // a reversal stays and follows the blocks.
    void DropOptions();
    // Fills LblTemps1erPoint and LblTempsDerPoint.
    void ShowKeptTimes();
    // The captions of the current language.
    void applyLanguage();
    // Where GUIDs come from (tests make them deterministic).
    void setGuidSource(GuidSource source) { guid_ = std::move(source); }
    // The main window's caption after the window is closed.
    QString mainCaption() const;

    QGroupBox* GbxActionsCourbeIntacte;
    QFrame* PnlInverse;
    QCheckBox* ChbxInverserCourbe;
    RadioGroup* Rdg_inverse180_OuPas;
    QFrame* PnlSup;
    QCheckBox* ChBxSupKP;
    QFrame* PnlSupVoir;
    QCheckBox* ChBxRecalerTemps;
    QLabel* LbliResteKP;
    QLabel* LblResteKP;
    QLabel* LbliSupDeb;
    TrackBar* TbrSupDeb;
    QLabel* LblSupDeb;
    QLabel* LbiSupFin;
    TrackBar* TbrSupFin;
    QLabel* LblSupFin;
    QFrame* PnlVoisSup;
    QFrame* ShpSupDeb;
    QFrame* ShpSupFin;
    QLabel* LbliTemps1erPoint;
    QLabel* LblTemps1erPoint;
    QLabel* LbliTempsDerPoint;
    QLabel* LblTempsDerPoint;
    QFrame* PnlCailloux;
    QLabel* LbliKpUtilisables;
    QLabel* LblKpUtilisables;
    QCheckBox* ChbxLaisserTraces;
    QFrame* PnlTracesSuivant;
    QLabel* LblTousLes;
    QLineEdit* EdtTraces;
    QLabel* LblpointsCles;
    QLabel* Lbl1ereTrace;
    QLineEdit* Edt1ereTrace;
    QLabel* LblDerTrace;
    QLineEdit* EdtDerTrace;
    QFrame* PnlTraceVisible;
    RadioGroup* RgTraces;
    QFrame* PnlDureeTrace;
    QLabel* LblVisible100;
    QLineEdit* EdtDureeVisible;
    QLabel* LblDisparitionSur;
    QLineEdit* EdtDureeExtinction;
    QFrame* PnlExtrasAppliquer;
    ClickLabel* LblExtrasAppliquer;
    SpeedButton* LbSpAnnulerExtras;

signals:
    // The red bar under the main window's "Extras" button.
    void witnessChanged(bool shown);
    // The busy label of the main window.
    void busyChanged(bool busy);
    // The output object was assembled again (and put on the clipboard).
    void applied();
    // The window closed; `caption` is the main window's new caption.
    void closed(const QString& caption);

protected:
    void showEvent(QShowEvent* e) override;
    void done(int result) override;
    void reject() override;

private:
    void buildControls();
    void connectControls();
    void TbrSupDebChange();
    void TbrSupFinChange();
    void ChBxSupKPClick();
    void ChbxLaisserTracesClick();
    void showDeletionStart();
    void showDeletionEnd();
    void showRemaining();
    TraceEntries traceEntries() const;
    void showMessage(int message);
    void putObjectOnClipboard();

    WorkingState& st_;
    Stores& stores_;
    UserDialogs& dialogs_;
    GuidSource guid_ = QUuid::createUuid;
    bool applying_ = false;
};

}  // namespace tramoline
