#pragma once
// Step 5: the parameter ranges (GbxParaSurQuoi's fields, GbxInfoParaPoint) and the step-5
// meaning of the point chooser's buttons.

#include <QHash>
#include <QList>

#include "workflow/controller.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

namespace tramoline {

class RadioGroup;
struct RangePanel;

// The input rules of a number field: the key filter of decimal (or opacity) fields, the Ctrl
// shortcuts with the paste check, and a click that selects the whole text. One instance serves
// any number of fields.
class NumberFieldFilter : public QObject {
    Q_OBJECT
public:
    enum class Kind { Integer, Decimal, DecimalNoMinus };
    explicit NumberFieldFilter(QObject* parent = nullptr) : QObject(parent) {}
    void install(QLineEdit* field, Kind kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QObject*, Kind> kinds_;
};

// The character a decimal field takes for the typed `c` (a "." or "," becomes `separator`), or
// a null QChar when the key is refused.
QChar FilterDecimalKey(const QString& text, int caret, QChar c, bool allowMinus, QChar separator);
// A number in the user's notation: it reads as a number and holds no other separator.
bool IsUserNumber(const QString& text);

class ParameterPanel : public Controller {
    Q_OBJECT
public:
    explicit ParameterPanel(AppContext& ctx);
    // Creates the check boxes and fields in GbxParaSurQuoi and the labels of GbxInfoParaPoint.
    void build();
    // Enters step 5: from step 4 ("Terminé") or back from step 6 ("Etape précédente").
    void EnterParameterStep();
    void DebutClick();
    void FinClick();
    // "Enregistrer".
    void SaveRange();
    // Whether the last SaveRange recorded its range (a replayed record may be refused).
    bool LastSaveRecorded() const { return lastSaveRecorded_; }
    void CancelRange();
    void CancelAllClick();
    void FinishClick();  // "Terminé" in step 5
    // The values stored in key point `index`, in the info group.
    void ShowKeyPointValues(int index);
    void ApplyLanguage();

    void UpdateFieldVisibility();
    void ValidatePanel();
    void ChBxAngleRotationClick();
    void RdgDecalageClick();

    // --- Controls in GbxParaSurQuoi --------------------------------------------------------
    QCheckBox* ChbxOpacite = nullptr;
    QCheckBox* ChBxZoomX = nullptr;
    QCheckBox* ChBxZoomY = nullptr;
    QCheckBox* ChBxEgal = nullptr;
    QCheckBox* ChBxRotation = nullptr;
    QCheckBox* ChBxCentreX = nullptr;
    QCheckBox* ChBxCentreY = nullptr;
    QCheckBox* ChBxCentreEgal = nullptr;
    QCheckBox* ChBxAngleRotation = nullptr;
    RadioGroup* RdgDecalage = nullptr;
    QFrame* PnParaDeb = nullptr;
    QFrame* PnParaFin = nullptr;
    QLabel* LbliListeDeb = nullptr;
    QLabel* LbliListeFin = nullptr;
    QLineEdit* EdtOpaDeb = nullptr;
    QLineEdit* EdtOpaFin = nullptr;
    QLineEdit* EdtZoomXdeb = nullptr;
    QLineEdit* EdtZoomXfin = nullptr;
    QLineEdit* EdtZoomYdeb = nullptr;
    QLineEdit* EdtZoomYfin = nullptr;
    QLineEdit* EdtRotDeb = nullptr;
    QLineEdit* EdtRotFin = nullptr;
    QLineEdit* EdtCentreXDeb = nullptr;
    QLineEdit* EdtCentreXFin = nullptr;
    QLineEdit* EdtCentreYDeb = nullptr;
    QLineEdit* EdtCentreYFin = nullptr;
    QFrame* Pn3D = nullptr;
    QCheckBox* ChBx3D = nullptr;
    QFrame* PnCoche3D = nullptr;
    QCheckBox* ChBx3DX = nullptr;
    QCheckBox* ChBx3DY = nullptr;
    QCheckBox* ChBx3DZ = nullptr;
    QFrame* Pn3Ddeb = nullptr;
    QFrame* Pn3Dfin = nullptr;
    QLabel* Lbl3DiDebut = nullptr;
    QLabel* Lbl3DiFin = nullptr;
    QLineEdit* Edt3DXdeb = nullptr;
    QLineEdit* Edt3DXfin = nullptr;
    QLineEdit* Edt3DYdeb = nullptr;
    QLineEdit* Edt3DYfin = nullptr;
    QLineEdit* Edt3DZdeb = nullptr;
    QLineEdit* Edt3DZfin = nullptr;

    // --- Controls in GbxInfoParaPoint ------------------------------------------------------
    QLabel* LblVOpacity = nullptr;
    QLabel* LblVZoomX = nullptr;
    QLabel* LblVZoomY = nullptr;
    QLabel* LblVRotation = nullptr;
    QLabel* LblVCentreX = nullptr;
    QLabel* LblVCentreY = nullptr;
    QLabel* LblV3DX = nullptr;
    QLabel* LblV3DY = nullptr;
    QLabel* LblV3DZ = nullptr;
    QLabel* LbliValeursEnreg = nullptr;
    QLabel* LbliAngleRelatif = nullptr;
    QLabel* LblAngleRelTang = nullptr;
    QLabel* LbliPosPoint = nullptr;
    QLabel* LblXY = nullptr;
    QFrame* ShpPointActuel = nullptr;

private:
    enum class Target { StartFields, EndFields, Info };
    void showValues(int k, Target target);
    void showInfoValues(int k);
    RangePanel readPanel() const;
    void untickAll();
    void enterCommon();
    void setStep5WidgetsVisible(bool on);
    void opacityChanged(QLineEdit* field, QString& last);
    void coupleFields(QLineEdit* from, QLineEdit* to, QCheckBox* equal);
    void pairToggled(QCheckBox* self, QCheckBox* partner, QCheckBox* equal);
    void equalToggled(bool on, QCheckBox* x, QCheckBox* y, QLineEdit* xs, QLineEdit* xe,
                      QLineEdit* ys, QLineEdit* ye);
    void setButtons(bool debut, bool fin, bool annule, bool save, bool fini);
    void setFiniEnabled(bool on);
    void showChooser(bool on);
    void repaintWorkArea();
    void refreshRelativeRotation();

    NumberFieldFilter* filter_ = nullptr;
    QList<QWidget*> step5Widgets_;  // the direct children of GbxParaSurQuoi made here
    QWidget* timeGroup_ = nullptr;  // GbxTemps, which shares GbxParaSurQuoi
    bool lastSaveRecorded_ = false;
    // A relative rotation as shown in its field and as it was before the two-decimal rounding.
    struct ExactRotation {
        QString shown;
        QString exact;
    };
    ExactRotation rotDebShown_;
    ExactRotation rotFinShown_;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tramoline
