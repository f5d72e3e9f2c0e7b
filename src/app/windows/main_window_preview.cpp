// The preview of the motion in the main window: the bar that plays it, where it stands, and
// when it serves.

#include "windows/main_window.h"

#include "widgets/preview_bar.h"
#include "widgets/preview_player.h"
#include "widgets/widgets.h"
#include "widgets/work_area.h"
#include "windows/windows.h"

#include <QFrame>

namespace tramoline {

namespace {
// In the right column, between the information group that step 5 may put there and the help
// button's place of steps 4 and 5; in the second window, under the groups.
constexpr int kPreviewTop = 566;
constexpr int kPreviewHeight = 68;
const QRect kPreviewInSecondWindow(0, 782, 448, kPreviewHeight);
// The undo and redo buttons beside it there: under the message line of a work area built for
// the second window there is no room.
const QPoint kEditionInSecondWindow(456, 790);
}  // namespace

void TForm1::buildPreview()
{
    preview_ = std::make_unique<PreviewPlayer>();
    preview_->setSource(&ctx_.state, &ctx_.stores);
    PnlDockPreview =
        MakePanel(Client, "PnlDockPreview", QRect(0, kPreviewTop, 221, kPreviewHeight));
    PnlPreview = new PreviewBar(preview_.get(), PnlDockPreview);
    PnlPreview->setObjectName("PnlPreview");
    PnlPreview->setGeometry(PnlDockPreview->rect());
    PnlDockPreview->hide();
    new PreviewOverlay(preview_.get(), ImgDessin);
    // Times and parameters land in the key point blocks: the paused preview reads them again.
    connect(&notifier_, &StoreNotifier::keyPointListChanged, preview_.get(),
            &PreviewPlayer::refreshIfChanged);
    connect(&notifier_, &StoreNotifier::storeChanged, preview_.get(),
            &PreviewPlayer::refreshIfChanged);
    connect(&notifier_, &StoreNotifier::storeLinesChanged, preview_.get(),
            &PreviewPlayer::refreshIfChanged);
}

void TForm1::placePreview()
{
    if (!PnlDockPreview) return;
    const bool second = Fparametres && !ctx_.state.WorkOnMainWindowOnly;
    QWidget* parent = second ? static_cast<QWidget*>(Fparametres) : Client;
    const bool shown = !PnlDockPreview->isHidden();
    if (PnlDockPreview->parentWidget() != parent) PnlDockPreview->setParent(parent);
    QRect place = kPreviewInSecondWindow;
    if (!second) {
        const QSize client = clientSize();
        const int column = client.width() - ctx_.state.WorkAreaWidth;
        const int needed = std::max(PnlPreview->minimumSizeHint().width(), 221);
        if (column >= needed) {
            // As wide as the panels of the column above it, not the whole column (a 4/3 work
            // area leaves a wide one).
            place = QRect(ctx_.state.WorkAreaWidth, kPreviewTop, needed, kPreviewHeight);
        } else {
            // A work area built while the groups were in the second window fills the width:
            // the bar goes to the window's bottom right corner, where it can still be used.
            place = QRect(client.width() - needed, client.height() - kPreviewHeight, needed,
                          kPreviewHeight);
        }
    }
    PnlDockPreview->setGeometry(place);
    PnlPreview->setGeometry(PnlDockPreview->rect());
    PnlDockPreview->setVisible(shown);
    PnlDockPreview->raise();

    const bool editionShown = !PnlEdition->isHidden();
    if (PnlEdition->parentWidget() != parent) PnlEdition->setParent(parent);
    PnlEdition->move(second ? kEditionInSecondWindow
                            : QPoint(8, PnMessages->geometry().bottom() + 1 + 8));
    PnlEdition->setVisible(editionShown);
}

void TForm1::followStepWithPreview()
{
    if (!preview_) return;
    const int step = ctx_.state.CurrentStep;
    if (step == previewStep_) return;
    previewStep_ = step;
    preview_->stop();
    preview_->setActive(step >= 4);
    PnlDockPreview->setVisible(step >= 4);
}

}  // namespace tramoline
