#pragma once
// The help window `TFAide`: one full-window picture per step and language, and "OK".

#include <QDialog>
#include <QHash>
#include <QPixmap>

class QLabel;
class QPushButton;

namespace tramoline {

// A picture that comes with the program (":/help/<role>.jpg"), decoded with libjpeg; a null
// pixmap when it is missing or not a JPEG.
QPixmap LoadWindowPicture(const QString& role);

class TFAide : public QDialog {
    Q_OBJECT
public:
    explicit TFAide(QWidget* parent = nullptr);

    // The role of the picture for the step, the information line and the language (0 French,
    // 1 English); empty before step 1.
    static QString pictureFor(int step, int infoMessage, int language);
    // Hides every picture, shows the one of the table (none before step 1) and opens the window
    // modally; "OK" or the close box closes it.
    void showPage(int step, int infoMessage, int language);

    // The picture that shows `role`, by its name (`ImgT2fr` ...).
    QLabel* picture(const QString& role) const { return pictures_.value(role); }
    QPushButton* BtnOK = nullptr;

    static const QStringList& roles();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QHash<QString, QLabel*> pictures_;
};

}  // namespace tramoline
