#pragma once
// The key point chooser `PnlLePoint`, shared by steps 4 and 5: the trackbar `TbMontrePoint`,
// its three arrows, and "Début", "Fin", "Enregistrer", "Annuler", "Annuler tout", "Terminé".
// Its buttons talk to one client at a time, the step that is active (a RangeClient).

#include <QFrame>

#include <functional>

#include "widgets/range_client.h"

class QLabel;
class QToolButton;

namespace tramoline {

class ClickLabel;
class TrackBar;

class PointChooser : public QFrame {
    Q_OBJECT
public:
    explicit PointChooser(QWidget* parent);

    // Who the buttons talk to, asked at each click.
    void setClientSource(std::function<RangeClient*()> source)
    {
        clientSource_ = std::move(source);
    }
    // The trackbar, its arrows and the lines of the shown key point.
    void showPicker(bool on);

    // "Début" took key point `start` (0-based) in step 4 or 5: the trackbar moves on to the next
    // point and can no longer go back before it; "Fin" and "Annuler" become available.
    void showChosenStart(int start);
    // "Fin" took key point `end`: the range is complete, ready to be saved or cancelled.
    void showChosenEnd(int end);

    TrackBar* TbMontrePoint;
    QFrame* PnlGroupeFleches;
    QToolButton* ImgFG_haut;
    QToolButton* ImgCentreHaut;
    QToolButton* ImgFD_haut;
    QLabel* LblPointSelect;
    QLabel* LblDeplaceCurseur;
    QLabel* LbliTempsCePoint;
    QLabel* LblTempsPointActuel;
    QLabel* LblChoixDep;
    QLabel* LblChoixFin;
    QLabel* LbliQpara;
    QLabel* LblQpara;
    QLabel* LbliValide;
    ClickLabel* LblVarDep;
    ClickLabel* LblVarFin;
    ClickLabel* LblVarSave;
    ClickLabel* LblVarAnnule;
    ClickLabel* LblParaAnnuleTout;
    ClickLabel* LblParaFini;
    // The panels of the buttons (their parents), shown and hidden by the steps.
    QFrame* PnDepartPara;
    QFrame* PnFinPara;
    QFrame* PnOKPara;
    QFrame* PnAnnulePara;
    QFrame* PnAnnulerTout;
    QFrame* PnParaFini;

private:
    void toClient(void (RangeClient::*action)());

    std::function<RangeClient*()> clientSource_;
};

}  // namespace tramoline
