#pragma once
// The photo under the work area: choosing it ("Choisir une photo") and the processing window
// `TFtraitePhoto` ("Traitement d'une photo"), which derives the processed background from it.
// The window works on the state it is given and says by a signal when the work area must be
// painted again; it touches no other window's widgets.

#include <QImage>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace tramoline {

struct Stores;
struct WorkingState;
class UserDialogs;

class TFtraitePhoto : public QWidget {
    Q_OBJECT
public:
    TFtraitePhoto(WorkingState& state, Stores& stores, UserDialogs& dialogs,
                  QWidget* parent = nullptr);

    // "Choisir une photo": asks for a picture file, checks its proportions, stretches it over
    // the work area and processes it; a file that cannot be read leaves the previous photo.
    void ChoosePhoto();
    // "Traitement de la photo": sizes the preview and shows the window (modal).
    void OpenPhotoProcessing();
    // ProcessedPhotoBitmap from PhotoBitmap with the checked effects, shown in the preview.
    void ProcessPhoto();
    // Loads `path` as the photo, as ChoosePhoto does once the file is chosen.
    bool LoadPhotoFile(const QString& path);

    QLabel* ImgTraiter = nullptr;
    QFrame* PnlTransfos = nullptr;
    QCheckBox* ChbxMonochrome = nullptr;
    QCheckBox* ChbxAttenuation = nullptr;
    QCheckBox* ChbxTrait = nullptr;
    QLabel* ImgArcEnCiel = nullptr;
    QLabel* LblCliquerCouleur = nullptr;
    QFrame* PnlChoixCouleur = nullptr;
    QFrame* PnlSliver = nullptr;
    QPushButton* BtnOKTraitePhoto = nullptr;

    // The hue strip as drawn: row y is the pure hue of y degrees.
    const QImage& hueStrip() const { return strip_; }

signals:
    // The work area must be painted again with the chosen background ("OK", or a new photo
    // while the photo or the processed photo is shown).
    void backgroundChanged();
    // A store list gained lines (the photo information lines of LbxColParametres).
    void storeChanged(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPreview();
    void showChosenColour();
    void colourSquareClicked(QRgb colour);
    void ChbxMonochromeClick();
    void BtnOKTraitePhotoClick();

    WorkingState& st_;
    Stores& stores_;
    UserDialogs& dialogs_;
    QImage strip_;
};

}  // namespace tramoline
