#include "edit_history.h"

#include <QAction>
#include <QKeySequence>

#include <utility>

namespace tramoline {

SnapshotCommand::SnapshotCommand(const QString& text, WorkSnapshot before, WorkSnapshot after,
                                 WorkingState& state, Stores& stores)
    : QUndoCommand(text),
      before_(std::move(before)),
      after_(std::move(after)),
      state_(state),
      stores_(stores),
      step_(before_.State.CurrentStep)
{
}

void SnapshotCommand::undo()
{
    RestoreSnapshot(before_, state_, stores_, RestoreScope::CurveEdit);
    done_ = false;
}

void SnapshotCommand::redo()
{
    if (done_) return;
    RestoreSnapshot(after_, state_, stores_, RestoreScope::CurveEdit);
    done_ = true;
}

EditHistory::EditHistory(WorkingState& state, Stores& stores, QObject* parent)
    : QObject(parent),
      state_(state),
      stores_(stores),
      undoAction_(new QAction(this)),
      redoAction_(new QAction(this))
{
    stack_.setUndoLimit(UndoLimit);
    undoAction_->setObjectName(QStringLiteral("ActUndo"));
    redoAction_->setObjectName(QStringLiteral("ActRedo"));
    undoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    redoAction_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(undoAction_, &QAction::triggered, this, [this] { undo(); });
    connect(redoAction_, &QAction::triggered, this, [this] { redo(); });
    connect(this, &EditHistory::changed, this, [this] {
        undoAction_->setEnabled(canUndo());
        redoAction_->setEnabled(canRedo());
    });
    emit changed();
}

EditHistory::~EditHistory() = default;

void EditHistory::beginGesture(const QString& text)
{
    if (depth_++ > 0) return;
    gestureText_ = text;
    before_ = std::make_unique<WorkSnapshot>(TakeSnapshot(state_, stores_));
}

namespace {

// What an edit of the curve changes: its points and their kinds, its parts, its closing and
// its frame. A gesture that only hovers or selects makes no command.
bool SameCurve(const WorkingState& a, const WorkingState& b)
{
    return a.ControlPointCount == b.ControlPointCount && a.ControlPoints == b.ControlPoints &&
           a.ControlPointKinds == b.ControlPointKinds && a.PartCount == b.PartCount &&
           a.KeyPointsPerPart == b.KeyPointsPerPart && a.CurveClosed == b.CurveClosed &&
           a.AllTangentsAligned == b.AllTangentsAligned && a.FramePresent == b.FramePresent &&
           a.FrameLeft == b.FrameLeft && a.FrameTop == b.FrameTop && a.FrameRight == b.FrameRight &&
           a.FrameBottom == b.FrameBottom;
}

}  // namespace

bool EditHistory::endGesture()
{
    if (depth_ == 0) return false;
    if (--depth_ > 0) return false;
    std::unique_ptr<WorkSnapshot> before = std::move(before_);
    WorkSnapshot after = TakeSnapshot(state_, stores_);
    if (SameCurve(after.State, before->State) ||
        after.State.CurrentStep != before->State.CurrentStep)
        return false;
    // The wiped work's commands would bring it back under the new one.
    if (wipe_) forgetWipe();
    stack_.push(
        new SnapshotCommand(gestureText_, std::move(*before), std::move(after), state_, stores_));
    emit changed();
    return true;
}

void EditHistory::cancelGesture()
{
    depth_ = 0;
    before_.reset();
}

const SnapshotCommand* EditHistory::commandAt(int i) const
{
    return static_cast<const SnapshotCommand*>(stack_.command(i));
}

bool EditHistory::canUndo() const
{
    if (wipe_) return true;
    const SnapshotCommand* c = commandAt(stack_.index() - 1);
    return c && c->step() == state_.CurrentStep;
}

bool EditHistory::canRedo() const
{
    if (wipe_) return false;
    const SnapshotCommand* c = commandAt(stack_.index());
    return c && c->step() == state_.CurrentStep;
}

bool EditHistory::undo()
{
    if (inGesture()) {
        depth_ = 1;
        endGesture();
    }
    if (wipe_) {
        RestoreSnapshot(*wipe_, state_, stores_, RestoreScope::Work);
        wipe_.reset();
        announce();
        return true;
    }
    if (!canUndo()) return false;
    stack_.undo();
    announce();
    return true;
}

bool EditHistory::redo()
{
    if (inGesture()) {
        depth_ = 1;
        endGesture();
    }
    if (!canRedo()) return false;
    stack_.redo();
    announce();
    return true;
}

void EditHistory::announce()
{
    emit restored();
    emit changed();
}

void EditHistory::clear()
{
    cancelGesture();
    stack_.clear();
    wipe_.reset();
    emit changed();
}

void EditHistory::saveBeforeWipe()
{
    cancelGesture();
    if (!wipe_) wipe_ = TakeSnapshot(state_, stores_);
    emit changed();
}

void EditHistory::forgetWipe()
{
    if (!wipe_) return;
    wipe_.reset();
    stack_.clear();
    emit changed();
}

void EditHistory::stepChanged()
{
    emit changed();
}

}  // namespace tramoline
