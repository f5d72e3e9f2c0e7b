/*
 * Builds the key point chooser at fixed positions and turns clicks on its label buttons into calls
 * on a RangeClient. The client is looked up at the moment of the click through clientSource_, so
 * the chooser keeps no pointer to a step. In the other direction, showChosenStart, showChosenEnd
 * and showPicker only change what is shown and enabled; they do not call the client. Key points
 * are counted from 0 in the arguments and from 1 in the texts.
 */
#include "widgets/point_chooser.h"

#include "widgets/widgets.h"

#include <QLabel>
#include <QToolButton>

namespace tramoline {

namespace {

QToolButton* makeArrow(QWidget* parent, const QString& name, Qt::ArrowType type, int x)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setArrowType(type);
    b->setAutoRaise(true);
    // With x at 0, 42 and 84, the arrows stand 16 pixels apart and the last ends at 84 + 26 = 110,
    // the width of PnlGroupeFleches.
    b->setGeometry(x, 0, 26, 22);
    return b;
}

}  // namespace

PointChooser::PointChooser(QWidget* parent) : QFrame(parent)
{
    setObjectName("PnlLePoint");
    setFrameShape(QFrame::StyledPanel);
    setGeometry(0, 0, 525, 204);

    TbMontrePoint = new TrackBar("TbMontrePoint", Qt::Horizontal, this);
    TbMontrePoint->setGeometry(10, 34, 505, 30);
    TbMontrePoint->setRange(0, 0);

    PnlGroupeFleches = MakePanel(this, "PnlGroupeFleches", QRect(207, 8, 110, 24));
    ImgFG_haut = makeArrow(PnlGroupeFleches, "ImgFG_haut", Qt::LeftArrow, 0);
    ImgCentreHaut = makeArrow(PnlGroupeFleches, "ImgCentreHaut", Qt::DownArrow, 42);
    ImgFD_haut = makeArrow(PnlGroupeFleches, "ImgFD_haut", Qt::RightArrow, 84);

    LblDeplaceCurseur = MakeLabel(this, "LblDeplaceCurseur", {}, QRect(10, 66, 260, 18));
    LblPointSelect = MakeLabel(this, "LblPointSelect", {}, QRect(275, 66, 60, 18));
    // font() gives a copy, so the bold version has to be set back on the label.
    QFont bold = LblPointSelect->font();
    bold.setBold(true);
    LblPointSelect->setFont(bold);
    LbliTempsCePoint = MakeLabel(this, "LbliTempsCePoint", {}, QRect(10, 86, 230, 18));
    LblTempsPointActuel = MakeLabel(this, "LblTempsPointActuel", {}, QRect(240, 86, 275, 18));

    const QColor buttonColour(0xD8, 0xE6, 0xF5);
    LblVarDep = MakeLabelButton(this, "PnDepartPara", "LblVarDep", {}, buttonColour,
                                QRect(10, 112, 90, 32));
    LblVarFin =
        MakeLabelButton(this, "PnFinPara", "LblVarFin", {}, buttonColour, QRect(106, 112, 90, 32));
    LblVarSave = MakeLabelButton(this, "PnOKPara", "LblVarSave", {}, QColor(0xCC, 0xEE, 0xCC),
                                 QRect(202, 112, 110, 32));
    LblVarAnnule = MakeLabelButton(this, "PnAnnulePara", "LblVarAnnule", {},
                                   QColor(0xF5, 0xDD, 0xD8), QRect(318, 112, 90, 32));
    LblParaAnnuleTout = MakeLabelButton(this, "PnAnnulerTout", "LblParaAnnuleTout", {},
                                        QColor(0xF5, 0xDD, 0xD8), QRect(318, 150, 90, 32));
    // Covers both button rows: it ends at 112 + 70 = 182, like "Annuler tout" at 150 + 32.
    LblParaFini = MakeLabelButton(this, "PnParaFini", "LblParaFini", {}, QColor(0xFF, 0xE7, 0xA0),
                                  QRect(414, 112, 100, 70));
    // MakeLabelButton hands back the label, and the panel around it is the label's parent. Both
    // are kept because they serve differently: the label is enabled or disabled, the panel is
    // shown or hidden.
    PnDepartPara = qobject_cast<QFrame*>(LblVarDep->parentWidget());
    PnFinPara = qobject_cast<QFrame*>(LblVarFin->parentWidget());
    PnOKPara = qobject_cast<QFrame*>(LblVarSave->parentWidget());
    PnAnnulePara = qobject_cast<QFrame*>(LblVarAnnule->parentWidget());
    PnAnnulerTout = qobject_cast<QFrame*>(LblParaAnnuleTout->parentWidget());
    PnParaFini = qobject_cast<QFrame*>(LblParaFini->parentWidget());

    // Same x and width as the "Début" and "Fin" buttons, so each chosen number is centred under
    // its button.
    LblChoixDep = MakeLabel(this, "LblChoixDep", {}, QRect(10, 148, 90, 18));
    LblChoixFin = MakeLabel(this, "LblChoixFin", {}, QRect(106, 148, 90, 18));
    LblChoixDep->setAlignment(Qt::AlignCenter);
    LblChoixFin->setAlignment(Qt::AlignCenter);
    LbliQpara = MakeLabel(this, "LbliQpara", {}, QRect(10, 184, 170, 18));
    LblQpara = MakeLabel(this, "LblQpara", "0", QRect(182, 184, 40, 18));
    LbliValide = MakeLabel(this, "LbliValide", {}, QRect(230, 184, 290, 18));

    connect(LblVarDep, &ClickLabel::clicked, this,
            [this] { toClient(&RangeClient::rangeStartClicked); });
    connect(LblVarFin, &ClickLabel::clicked, this,
            [this] { toClient(&RangeClient::rangeEndClicked); });
    connect(LblVarSave, &ClickLabel::clicked, this,
            [this] { toClient(&RangeClient::rangeSaveClicked); });
    connect(LblVarAnnule, &ClickLabel::clicked, this,
            [this] { toClient(&RangeClient::rangeCancelClicked); });
    connect(LblParaAnnuleTout, &ClickLabel::clicked, this,
            [this] { toClient(&RangeClient::rangeCancelAllClicked); });
    connect(LblParaFini, &ClickLabel::clicked, this,
            [this] { toClient(&RangeClient::rangeFinishClicked); });
}

void PointChooser::showChosenStart(int start)
{
    // The trackbar counts from 0, the labels from 1. With start = 4, LblChoixDep shows 5, the
    // trackbar stands at 5, which is also its new minimum, and LblPointSelect shows 6, the point
    // after the start.
    TbMontrePoint->setPosition(start + 1);
    LblChoixDep->setText(QString::number(start + 1));
    LblChoixDep->show();
    TbMontrePoint->setMin(start + 1);
    LblPointSelect->setText(QString::number(start + 2));
    // Only the label is disabled: the panel of "Début" stays as it was, and a second start can't
    // be taken until the label is enabled again.
    LblVarDep->setEnabled(false);
    LblVarAnnule->setEnabled(true);
    LblVarFin->setEnabled(true);
    PnAnnulePara->show();
}

void PointChooser::showChosenEnd(int end)
{
    // Counted from 0 like the start: end = 7 shows as 8.
    LblChoixFin->setText(QString::number(end + 1));
    LblChoixFin->show();
    LblVarFin->setEnabled(false);
    LblVarAnnule->setEnabled(true);
    PnFinPara->show();
    // "Enregistrer" appears only here, once both ends are chosen; showChosenStart leaves its panel
    // alone.
    PnOKPara->show();
}

void PointChooser::toClient(void (RangeClient::*action)())
{
    // With no source set, or a source that returns null, the click does nothing.
    if (RangeClient* client = clientSource_ ? clientSource_() : nullptr) (client->*action)();
}

void PointChooser::showPicker(bool on)
{
    // The list type is spelled out because the members have different pointer types. The arrows
    // need no entry of their own: they are children of PnlGroupeFleches and go with it.
    for (QWidget* w :
         std::initializer_list<QWidget*>{TbMontrePoint, PnlGroupeFleches, LblPointSelect,
                                         LblDeplaceCurseur, LbliTempsCePoint, LblTempsPointActuel})
        w->setVisible(on);
}

}  // namespace tramoline
