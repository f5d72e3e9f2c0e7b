// Undo and redo of the curve edits of steps 2 and 3 and the one-shot undo of a wipe: the
// history, its keys and buttons, and what the windows show again after one.

#include "windows/main_window.h"

#include "captions.h"
#include "edit_history.h"
#include "steps/curve_editor.h"
#include "widgets/preview_player.h"
#include "widgets/screen_snapshot.h"
#include "widgets/widgets.h"
#include "windows/extras_window.h"
#include "windows/windows.h"
#include "workflow/step_workflow.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QTimer>

namespace tramoline {

void TForm1::buildHistory()
{
    history_ = std::make_unique<EditHistory>(ctx_.state, ctx_.stores);
    addAction(history_->undoAction());
    addAction(history_->redoAction());
    editor->setHistory(history_.get());
    connect(LblAnnulerEdition, &ClickLabel::clicked, history_.get(), &EditHistory::undo);
    connect(LblRetablirEdition, &ClickLabel::clicked, history_.get(), &EditHistory::redo);
    connect(history_.get(), &EditHistory::changed, this, [this] {
        LblAnnulerEdition->setEnabled(history_->canUndo());
        LblRetablirEdition->setEnabled(history_->canRedo());
    });
    connect(history_.get(), &EditHistory::restored, this, &TForm1::showRestoredWork);
    // A list written outside a gesture (a time or a range saved) ends a pending wipe's undo.
    connect(&notifier_, &StoreNotifier::storeChanged, history_.get(), &EditHistory::workChanged);
    // A confirmed curve (by hand or from a file) starts anew: no way back into its editing.
    connect(workflow.get(), &StepWorkflow::curveConfirmed, history_.get(), &EditHistory::clear);
    LblAnnulerEdition->setEnabled(false);
    LblRetablirEdition->setEnabled(false);
}

void TForm1::wipeWith(void (StepWorkflow::*click)(), bool stepBack)
{
    // The screen is taken with the work, at the first click of a run.
    if (history_->saveBeforeWipe(stepBack))
        wipeScreen_ = std::make_unique<ScreenSnapshot>(
            QList<QWidget*>{this, Fparametres, FExtras});
    (workflow.get()->*click)();
    history_->wipeDone();
}

void TForm1::followInputForUndo(const QEvent* e)
{
    const QEvent::Type type = e->type();
    if (type != QEvent::MouseButtonRelease && type != QEvent::KeyRelease &&
        type != QEvent::Wheel)
        return;
    if (!history_ || !history_->wipePending() || wipeCheckQueued_) return;
    wipeCheckQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        wipeCheckQueued_ = false;
        history_->workChanged();
    });
}

void TForm1::showRestoredWork(bool wholeWork)
{
    const WorkingState& s = ctx_.state;
    // The lists first: their views' scroll bars come back with the screen.
    for (const QString& store : Stores::Names()) notifier_.changed(store);
    notifier_.keyPointListReset();
    if (wholeWork && wipeScreen_) {
        wipeScreen_->restore();
        wipeScreen_.reset();
        // The start screen follows the window's size, which may have changed since.
        if (s.CurrentStep <= 1) {
            placeStartControls();
            if (s.CurrentStep == 1) placeStep1Controls();
        }
    }
    if (!wholeWork || s.CurrentStep == 2 || s.CurrentStep == 3) {
        editor->showRestoredWork();
    } else if (s.WorkAreaBuilt) {
        if (s.CurveDrawable)
            editor->RedrawWorkArea();
        else
            editor->PaintBackground();
        if (s.ShownKeyPoint >= 0) {
            editor->MoveKeyPointCross(s.ShownKeyPoint);
            editor->ShowTangent(s.ShownKeyPoint);
        }
    }
    setInfoMessage(s.InfoMessage);
    if (preview_) preview_->refresh();
}

}  // namespace tramoline
