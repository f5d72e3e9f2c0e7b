#include "edit_history.h"

#include "bezier.h"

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

namespace {

// The key points per part stay as they are now: counted and sampled again on the curve put
// back.
void PutBack(const WorkSnapshot& work, WorkingState& state, Stores& stores)
{
    RestoreSnapshot(work, state, stores, RestoreScope::CurveEdit);
    RecountKeyPoints(state);
    SampleKeyPoints(state);
}

}  // namespace

void SnapshotCommand::undo()
{
    PutBack(before_, state_, stores_);
    done_ = false;
}

void SnapshotCommand::redo()
{
    if (done_) return;
    PutBack(after_, state_, stores_);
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

// Which window each group is in; which window is active is no part of it.
bool SameGroups(const DockState& a, const DockState& b)
{
    return a.ParasOnMainWindow == b.ParasOnMainWindow &&
           a.StepPanelOnMainWindow == b.StepPanelOnMainWindow &&
           a.BackgroundPanelOnMainWindow == b.BackgroundPanelOnMainWindow &&
           a.ActionPanelOnMainWindow == b.ActionPanelOnMainWindow &&
           a.DisplayPanelOnMainWindow == b.DisplayPanelOnMainWindow &&
           a.PartsPanelOnMainWindow == b.PartsPanelOnMainWindow &&
           a.HelpButtonOnMainWindow == b.HelpButtonOnMainWindow &&
           a.ExtrasButtonOnMainWindow == b.ExtrasButtonOnMainWindow;
}

// What a change of the work is for a pending wipe: the lists, the curve, the times, the
// parameters, the object and its extras, the step, the language and where the groups are
// (the screen that comes back holds its captions and its groups). The pointer's hover, the
// selection and which window is active are not.
bool SameWork(const WorkSnapshot& a, const WorkingState& y, const Stores& lists)
{
    const WorkingState& x = a.State;
    return a.Lists == lists && SameCurve(x, y) && x.CurrentStep == y.CurrentStep &&
           x.Language == y.Language && SameGroups(x.Dock, y.Dock) &&
           x.WorkOnMainWindowOnly == y.WorkOnMainWindowOnly &&
           x.KeyPointCount == y.KeyPointCount &&
           x.KeyPointTimes == y.KeyPointTimes && x.Times == y.Times &&
           x.Parameters == y.Parameters && x.Acquisition == y.Acquisition &&
           x.Extras == y.Extras && x.ScreenFormatIndex == y.ScreenFormatIndex;
}

}  // namespace

bool EditHistory::endGesture()
{
    if (depth_ == 0) return false;
    if (--depth_ > 0) return false;
    std::unique_ptr<WorkSnapshot> before = std::move(before_);
    if (wiping_) return false;  // the wipe's own doing, undone with it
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

bool EditHistory::unchangedSinceWipe() const
{
    return wipe_ && afterWipe_ && SameWork(*afterWipe_, state_, stores_);
}

bool EditHistory::wipeUndoable() const
{
    return unchangedSinceWipe();
}

bool EditHistory::canUndo() const
{
    if (wipe_) return unchangedSinceWipe();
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
        if (!unchangedSinceWipe()) {
            forgetWipe();
            return false;
        }
        RestoreSnapshot(*wipe_, state_, stores_, RestoreScope::Work);
        wipe_.reset();
        afterWipe_.reset();
        announce(true);
        return true;
    }
    if (!canUndo()) return false;
    stack_.undo();
    announce(false);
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
    announce(false);
    return true;
}

void EditHistory::announce(bool wholeWork)
{
    emit restored(wholeWork);
    emit changed();
}

void EditHistory::clear()
{
    cancelGesture();
    stack_.clear();
    wipe_.reset();
    afterWipe_.reset();
    emit changed();
}

bool EditHistory::saveBeforeWipe(bool stepBack)
{
    cancelGesture();
    wiping_ = true;
    if (stepBack && runOfStepsBack_ && unchangedSinceWipe()) return false;
    // The commands on the stack belong to the work before the wipe this one replaces.
    if (wipe_) stack_.clear();
    wipe_ = TakeSnapshot(state_, stores_);
    afterWipe_.reset();
    runOfStepsBack_ = stepBack;
    return true;
}

void EditHistory::wipeDone()
{
    wiping_ = false;
    if (!wipe_) return;
    // A click that began a run and changed nothing (back in the start screen) is no wipe.
    if (!afterWipe_ && SameWork(*wipe_, state_, stores_)) {
        wipe_.reset();
        emit changed();
        return;
    }
    afterWipe_ = TakeSnapshot(state_, stores_);
    emit changed();
}

void EditHistory::forgetWipe()
{
    if (!wipe_) return;
    wipe_.reset();
    afterWipe_.reset();
    stack_.clear();
    emit changed();
}

void EditHistory::workChanged()
{
    if (wipe_) emit changed();
}

void EditHistory::stepChanged()
{
    emit changed();
}

}  // namespace tramoline
