// Undo and redo of the curve edits of steps 2 and 3: the history, its keys and buttons, and
// what the window shows again after one; Escape.

#include "windows/main_window.h"

#include "captions.h"
#include "edit_history.h"
#include "steps/curve_editor.h"
#include "widgets/preview_player.h"
#include "widgets/widgets.h"
#include "workflow/step_workflow.h"

#include <QAction>
#include <QFrame>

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
    // A confirmed curve (by hand or from a file) starts anew: no way back into its editing.
    connect(workflow.get(), &StepWorkflow::curveConfirmed, history_.get(), &EditHistory::clear);
    LblAnnulerEdition->setEnabled(false);
    LblRetablirEdition->setEnabled(false);
}

void TForm1::showRestoredWork()
{
    editor->showRestoredWork();
    setInfoMessage(ctx_.state.InfoMessage);
    for (const QString& store : Stores::Names()) notifier_.changed(store);
    notifier_.keyPointListReset();
    if (preview_) preview_->refresh();
}

}  // namespace tramoline
