/*
 * Shows a fixed-size modal window holding two picture labels stacked at the same place, of which
 * showFor leaves one visible. A picture is loaded the first time its language is asked for and
 * then stays in its label. The labels' mouse events pass through eventFilter, where releasing the
 * left button closes the window, while keyPressEvent keeps Escape from doing so.
 */
#include "windows/about_window.h"

#include "captions.h"
#include "windows/help_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace tramoline {

namespace {
constexpr QSize kClientSize(500, 300);
}

TFApropos::TFApropos(QWidget* parent) : QDialog(parent)
{
    setObjectName("FApropos");
    setFixedSize(kClientSize);
    setModal(true);
    for (QLabel** target : {&ImgAproposFr, &ImgAproposEng}) {
        auto* l = new QLabel(this);
        l->setGeometry(QRect(QPoint(0, 0), kClientSize));
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        l->hide();
        *target = l;
    }
    ImgAproposFr->setObjectName("ImgAproposFr");
    ImgAproposEng->setObjectName("ImgAproposEng");
}

void TFApropos::showFor(int language)
{
    // The menu item's caption names the window in each language.
    setWindowTitle(Caption("Apropos", language == 1 ? 1 : 0));
    QLabel* shown = language == 1 ? ImgAproposEng : ImgAproposFr;
    QLabel* hidden = language == 1 ? ImgAproposFr : ImgAproposEng;
    hidden->hide();
    // The label's object name is what selects the picture, so renaming a label in the constructor
    // changes what is asked for here.
    if (shown->pixmap().isNull()) shown->setPixmap(LoadWindowPicture(shown->objectName()));
    shown->show();
    show();
    activateWindow();
}

bool TFApropos::eventFilter(QObject* watched, QEvent* e)
{
    if ((watched == ImgAproposFr || watched == ImgAproposEng) &&
        e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void TFApropos::keyPressEvent(QKeyEvent* e)
{
    // Only a click on the picture and the close box close the window.
    if (e->key() == Qt::Key_Escape) {
        // QDialog would answer Escape with reject(), so the event ends here.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace tramoline
