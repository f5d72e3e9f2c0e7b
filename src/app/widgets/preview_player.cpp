/*
 * Keeps the time of a motion preview and draws the object at that time. While playing, a timer
 * calls tick, which works the time out from an anchor (a time and the clock reading taken with
 * it); whatever breaks the steady run, such as a seek, a new speed or a held slider, must set a
 * new anchor. The course comes from the working state and the lists, and is read again when a
 * snapshot of those inputs differs. PreviewOverlay lies over the work area and repaints on
 * poseChanged.
 */
#include "widgets/preview_player.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace tramoline {

namespace {

// Speeds are kept in halves so that tick can work in whole numbers; the order is that of the speed
// index.
constexpr int kHalfSpeeds[] = {1, 2, 4};  // 0.5×, 1×, 2× in halves
constexpr int kDefaultTickMs = 16;

int ScreenTickMs()
{
    // At 60 Hz this gives 1000 / 60 = 16 ms. With no screen, or a reported rate under 20 Hz, the
    // default serves.
    if (const QScreen* s = QGuiApplication::primaryScreen(); s && s->refreshRate() >= 20)
        return std::max(1, int(1000 / s->refreshRate()));
    return kDefaultTickMs;
}

}  // namespace

PreviewPlayer::PreviewPlayer(QObject* parent, PreviewClock* clock)
    : QObject(parent), clock_(clock), timer_(new QTimer(this))
{
    // A clock passed in is not owned and must outlive the player; ownClock_ is filled only when
    // none was given.
    if (!clock_) {
        ownClock_ = std::make_unique<ElapsedClock>();
        clock_ = ownClock_.get();
    }
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &PreviewPlayer::tick);
}

PreviewPlayer::~PreviewPlayer() = default;

void PreviewPlayer::setSource(const WorkingState* state, const Stores* stores)
{
    state_ = state;
    stores_ = stores;
    readCourse(readInputs());
}

void PreviewPlayer::refresh()
{
    readCourse(readInputs());
}

PreviewPlayer::Inputs PreviewPlayer::readInputs() const
{
    Inputs in;
    if (!state_ || !stores_) return in;
    const WorkingState& s = *state_;
    in.times = s.KeyPointTimes;
    // The clamp keeps the copy below inside the array. The unclamped count still goes into
    // geometry, so a change of it is noticed.
    const int n = std::clamp(s.KeyPointCount, 0, KeyPointCapacity);
    in.pixels.assign(s.KeyPointPixels.begin(), s.KeyPointPixels.begin() + n);
    // Shared copies: comparing them is immediate while nobody wrote to the lists.
    in.blocks = stores_->LbxListeKP;
    in.object = stores_->LbxAcquiClipboard;
    in.opacity = s.Acquisition.ObjectOpacity;
    in.angle = s.Acquisition.ObjectAngle;
    in.scaleX = s.Acquisition.ObjectScaleX;
    in.scaleY = s.Acquisition.ObjectScaleY;
    in.geometry = {s.WorkAreaWidth, s.WorkAreaHeight, s.FramePresent, s.FrameLeft,
                   s.FrameTop,      s.FrameRight,     s.FrameBottom,  s.KeyPointCount};
    in.screenRatio = s.ScreenRatio;
    in.listBuilt = s.KeyPointListBuilt;
    return in;
}

void PreviewPlayer::refreshIfChanged()
{
    // Before step 4 nothing shows it; play() and seek() read it when it serves again.
    if (!state_ || !stores_ || !active_) return;
    Inputs in = readInputs();
    if (in == inputs_) return;
    readCourse(std::move(in));
}

void PreviewPlayer::readCourse(Inputs inputs)
{
    // Stored before any signal goes out: a listener that leads back to refreshIfChanged then finds
    // equal inputs and does not read the course again.
    inputs_ = std::move(inputs);
    if (state_ && stores_) {
        result_ = ReadCurrentPreviewCourse(*state_, *stores_);
        objectSize_ =
            PreviewObjectSize(ObjectAspect(stores_->LbxAcquiClipboard, state_->ScreenRatio),
                              PreviewReferenceSize(*state_));
    } else {
        result_ = PreviewResult{};
        objectSize_ = QSizeF();
    }
    // A failed reading leaves an empty course, whose duration of 0 also ends a running playback
    // through setDuration.
    if (!result_.ok()) result_.course = PreviewCourse{};
    const std::int64_t d = result_.course.duration();
    setDuration(int(std::clamp<std::int64_t>(d, 0, std::numeric_limits<int>::max())));
    emit poseChanged();
}

void PreviewPlayer::setActive(bool active)
{
    if (active == active_) return;
    if (!active) {
        stop();
        // What it was read from is stale by the time it serves again; holding it would keep
        // the old lists alive and make the next check compare them line by line.
        inputs_ = Inputs{};
    }
    active_ = active;
    emit poseChanged();
}

void PreviewPlayer::setDuration(int ms)
{
    ms = std::max(0, ms);
    if (ms == duration_) return;
    duration_ = ms;
    // The time never stays beyond the end. At 800 ms with a new length of 500, the time becomes
    // 500 and, if playing, playback finishes below.
    if (time_ > duration_) {
        setTime(duration_);
        anchor();
    }
    emit durationChanged(duration_);
    if (playing_ && time_ >= duration_) finish();
}

int PreviewPlayer::speedIndex() const
{
    return int(std::find(std::begin(kHalfSpeeds), std::end(kHalfSpeeds), halves_) -
               std::begin(kHalfSpeeds));
}

void PreviewPlayer::setSpeedIndex(int index)
{
    const int halves = kHalfSpeeds[std::clamp(index, 0, 2)];
    if (halves == halves_) return;
    // The time reached so far was played at the old speed.
    if (playing_) tick();
    halves_ = halves;
    // The new speed counts from here only; with the old anchor it would also apply to the time
    // already played.
    anchor();
    emit speedChanged(speedIndex());
}

void PreviewPlayer::setTickInterval(int ms)
{
    // 0 means the interval follows the primary screen.
    tickInterval_ = std::max(0, ms);
    if (timer_->isActive()) timer_->setInterval(tickInterval_ > 0 ? tickInterval_ : ScreenTickMs());
}

void PreviewPlayer::play()
{
    if (playing_ || !active_) return;
    refreshIfChanged();
    if (duration_ <= 0) return;
    if (time_ >= duration_) setTime(0);
    // Anchored after the possible return to 0, so that the time spent paused is not counted as
    // played.
    anchor();
    shown_ = true;
    playing_ = true;
    timer_->start(tickInterval_ > 0 ? tickInterval_ : ScreenTickMs());
    emit playingChanged(true);
}

void PreviewPlayer::pause()
{
    if (!playing_) return;
    // Brings the time up to this moment; otherwise what was played since the last timer tick would
    // be lost.
    tick();
    if (!playing_) return;  // the tick reached the end
    playing_ = false;
    timer_->stop();
    emit playingChanged(false);
}

void PreviewPlayer::stop()
{
    const bool was = playing_;
    playing_ = false;
    shown_ = false;
    timer_->stop();
    // Set directly, since setTime would announce it. It must be 0 before rewound is emitted:
    // PreviewBar then moves its slider to 0, and a different time here would make that a seek,
    // which shows the object again.
    time_ = 0;
    anchor();
    emit rewound();
    emit poseChanged();
    if (was) emit playingChanged(false);
}

void PreviewPlayer::seek(int ms)
{
    // Comes first so that the clamp below uses the length of the current course.
    refreshIfChanged();
    shown_ = true;
    setTime(std::clamp(ms, 0, duration_));
    anchor();
    // Needed even when the time did not change, because shown_ may just have turned true.
    emit poseChanged();
}

void PreviewPlayer::setHeld(bool held)
{
    held_ = held;
    anchor();
}

void PreviewPlayer::tick()
{
    if (!playing_) return;
    refreshIfChanged();
    if (!playing_) return;  // a shorter course ended it
    if (held_) {
        // The anchor follows the clock while the slider is held, so playing goes on from the
        // slider's place without a jump.
        anchor();
        return;
    }
    const qint64 elapsed = std::max<qint64>(0, clock_->now() - anchorNow_);
    // Worked out from the anchor rather than added up tick by tick, so late ticks and rounding do
    // not accumulate. From an anchor at 1000 ms, 300 ms later gives 1000 + 300 * 4 / 2 = 1600 at
    // 2× and 1150 at 0.5×.
    const qint64 t = anchorTime_ + elapsed * halves_ / 2;
    if (t >= duration_) {
        setTime(duration_);
        finish();
        return;
    }
    setTime(int(t));
}

void PreviewPlayer::finish()
{
    playing_ = false;
    timer_->stop();
    emit playingChanged(false);
}

void PreviewPlayer::setTime(int ms)
{
    if (ms == time_) return;
    // Stored before the signals: PreviewBar sets its slider in answer, and the slider's change
    // finds the time already equal and does not seek.
    time_ = ms;
    emit timeChanged(ms);
    emit poseChanged();
}

void PreviewPlayer::anchor()
{
    anchorTime_ = time_;
    anchorNow_ = clock_->now();
}

PreviewPose PreviewPlayer::pose() const
{
    return PoseAt(result_.course, time_);
}

QSizeF PreviewPlayer::objectSize() const
{
    return objectSize_;
}

void PreviewPlayer::paint(QPainter& painter)
{
    if (!active_) return;
    // Reading here lets a repaint show changed inputs even while nothing plays.
    refreshIfChanged();
    if (!shown_ || !hasCourse()) return;
    DrawPreviewObject(painter, pose(), objectSize_);
}

PreviewOverlay::PreviewOverlay(PreviewPlayer* player, QWidget* over)
    : QWidget(over), player_(player)
{
    setObjectName(QStringLiteral("PnlPreviewObject"));
    // Clicks and drags go through to the widget underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(over->rect());
    over->installEventFilter(this);
    // update only schedules a repaint, so several pose changes in a row are drawn once.
    connect(player, &PreviewPlayer::poseChanged, this, qOverload<>(&QWidget::update));
    raise();
}

bool PreviewOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        // A child added later would cover the object.
        if (event->type() == QEvent::ChildAdded) raise();
    }
    // The event is only observed, so the work area still handles its own resizes.
    return QWidget::eventFilter(watched, event);
}

void PreviewOverlay::paintEvent(QPaintEvent*)
{
    if (!player_) return;
    QPainter p(this);
    player_->paint(p);
}

}  // namespace tramoline
