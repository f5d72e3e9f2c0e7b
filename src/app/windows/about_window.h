#pragma once
// The about window `TFApropos`: one picture per language, closed by a click on it.

#include <QDialog>

class QLabel;

namespace tramoline {

class TFApropos : public QDialog {
    Q_OBJECT
public:
    explicit TFApropos(QWidget* parent = nullptr);

    // Caption and picture of the language (0 French, 1 English), then opens the window modally.
    void showFor(int language);

    QLabel* ImgAproposFr = nullptr;
    QLabel* ImgAproposEng = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace tramoline
