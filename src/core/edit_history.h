#pragma once
// Undo and redo of the curve edits of steps 2 and 3, one command per gesture, and the one-shot
// undo of a click that wipes the work ("Tout recommencer", "Refaire la courbe", going back to
// the start). Commands hold the work before and after their gesture (WorkSnapshot); undo and
// redo put one of them back into the live state and announce it, and the views show it again.

#include <QObject>
#include <QString>
#include <QUndoCommand>
#include <QUndoStack>

#include <memory>
#include <optional>

#include "snapshot.h"

class QAction;

namespace tramoline {

// One gesture's change of the work.
class SnapshotCommand : public QUndoCommand {
public:
    SnapshotCommand(const QString& text, WorkSnapshot before, WorkSnapshot after,
                    WorkingState& state, Stores& stores);
    void undo() override;
    void redo() override;
    // The step it was made in: it is only undone or redone in that step.
    int step() const { return step_; }

private:
    WorkSnapshot before_;
    WorkSnapshot after_;
    WorkingState& state_;
    Stores& stores_;
    int step_;
    bool done_ = true;  // pushed after the fact: the first redo finds the work already done
};

class EditHistory : public QObject {
    Q_OBJECT
public:
    // A command holds two copies of the work (22 KB each and the time rows, some 60 KB at most
    // for the whole command); the oldest go beyond this, so the stack stays within about 12 MB.
    static constexpr int UndoLimit = 200;

    // `state` and `stores` are the live work; both must outlive the history.
    EditHistory(WorkingState& state, Stores& stores, QObject* parent = nullptr);
    ~EditHistory() override;

    // A gesture: what changes between begin and end is one command (a mark, a whole drag, a
    // break, a close, a percent field's edit, a frame drawn or cleared). Nested begins join the
    // outer gesture. end returns whether a command was pushed: not when nothing changed, and
    // not when the step changed during the gesture (it would cross a step boundary).
    void beginGesture(const QString& text = {});
    bool endGesture();
    // Ends the gesture without a command; the work is left as it is.
    void cancelGesture();
    bool inGesture() const { return depth_ > 0; }
    // begin, `edit`, end.
    template <class Edit>
    bool record(const QString& text, Edit&& edit)
    {
        beginGesture(text);
        edit();
        return endGesture();
    }

    // A pending wipe first; otherwise the stack, in the step its command was made in.
    bool canUndo() const;
    bool canRedo() const;
    // Return whether the work was changed (then restored() was emitted). A gesture in progress
    // is ended first.
    bool undo();
    bool redo();

    // The curve confirmed ("OK, courbe terminée") or replaced by a load: no way back.
    void clear();
    // Commands on the stack and the next to redo.
    int count() const { return stack_.count(); }
    int index() const { return stack_.index(); }
    const QUndoStack& stack() const { return stack_; }

    // Before a click that wipes the work; wipeDone() after it. Until the work next changes,
    // undo brings back the work as it was before it, in its step, with the commands it had.
    // A run of steps back (`stepBack`, clicks of "Etape précédente") with no change in between
    // comes back as a whole: the first one's work is kept. Gestures made by the click itself
    // (a curve opened on the way back) are part of it. Returns whether this click began a new
    // run (its work was taken).
    bool saveBeforeWipe(bool stepBack = false);
    void wipeDone();
    // Whether a wipe can be undone: one is pending and the work has not changed since.
    bool wipeUndoable() const;
    // A wipe is pending, whether or not the work has changed since.
    bool wipePending() const { return wipe_.has_value(); }
    // The work after a wipe was changed by something else than a gesture (a new object, a new
    // curve): the wipe and the commands of the wiped work are dropped.
    void forgetWipe();
    // The work may have changed outside a gesture (a store list written): whether a wipe can
    // still be undone may have changed with it.
    void workChanged();

    // Ctrl+Z; Ctrl+Y and Ctrl+Shift+Z. Enabled while there is something to undo or redo.
    // Without text: the caller gives them theirs.
    QAction* undoAction() const { return undoAction_; }
    QAction* redoAction() const { return redoAction_; }

    // The step changed: what can be undone may have changed with it.
    void stepChanged();

signals:
    // The work was replaced by an undo or a redo: everything shown must be read again from it.
    // `wholeWork`: a wipe was undone, and the step may be another one.
    void restored(bool wholeWork);
    // canUndo() or canRedo() may have changed.
    void changed();

private:
    const SnapshotCommand* commandAt(int i) const;
    void announce(bool wholeWork);
    // The work left by the last wipe, unchanged.
    bool unchangedSinceWipe() const;

    WorkingState& state_;
    Stores& stores_;
    QUndoStack stack_;
    int depth_ = 0;
    QString gestureText_;
    std::unique_ptr<WorkSnapshot> before_;
    std::optional<WorkSnapshot> wipe_;
    std::optional<WorkSnapshot> afterWipe_;
    bool runOfStepsBack_ = false;  // the pending wipe is a run of steps back
    bool wiping_ = false;          // between saveBeforeWipe and wipeDone
    QAction* undoAction_;
    QAction* redoAction_;
};

}  // namespace tramoline
