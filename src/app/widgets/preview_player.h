#pragma once
// The preview's time and course: plays the key point course against a clock (0.5×, 1×, 2×),
// scrubs, follows the working state while it runs, and paints the object at the time reached.
// Widgets show it (PreviewBar) or draw it (paint(), PreviewOverlay); it owns none of them.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "preview.h"
#include "working_state.h"

class QPainter;
class QTimer;

namespace tramoline {

// Where the player reads the passing time, in ms; tests give it a clock they move by hand.
class PreviewClock {
public:
    virtual ~PreviewClock() = default;
    virtual qint64 now() const = 0;
};

class ElapsedClock final : public PreviewClock {
public:
    ElapsedClock() { timer_.start(); }
    qint64 now() const override { return timer_.elapsed(); }

private:
    QElapsedTimer timer_;
};

class PreviewPlayer : public QObject {
    Q_OBJECT
public:
    // `clock` is not owned and must outlive the player; without one the player keeps its own.
    explicit PreviewPlayer(QObject* parent = nullptr, PreviewClock* clock = nullptr);
    ~PreviewPlayer() override;

    // The work the course is read from (ReadCurrentPreviewCourse); not owned. Null: no course.
    // While playing, every tick reads it again when what the course depends on has changed.
    void setSource(const WorkingState* state, const Stores* stores);
    // Reads the course again now (after a change while paused, so that a repaint shows it).
    void refresh();
    // Reads the course again only when what it is read from has changed: cheap enough to
    // follow every edit of the times and parameters, paused or playing.
    void refreshIfChanged();
    // Why the course could not be read (None while it could, or without a source).
    PreviewRefusal refusal() const { return result_.refusal; }
    const PreviewCourse& course() const { return result_.course; }
    bool hasCourse() const { return !result_.course.Poses.empty(); }

    // Off: stopped, nothing painted, play() does nothing (before step 4).
    void setActive(bool active);
    bool isActive() const { return active_; }

    // The length in ms. Set by the course when there is a source; a time beyond a shorter
    // length is brought back to it and announced.
    void setDuration(int ms);
    int duration() const { return duration_; }
    int time() const { return time_; }
    bool isPlaying() const { return playing_; }
    int speedIndex() const;  // 0 0.5×, 1 1×, 2 2×
    double speed() const { return halves_ / 2.0; }
    void setSpeedIndex(int index);
    // The timer's interval in ms; by default the primary screen's refresh.
    void setTickInterval(int ms);

    void play();   // from the start again when it stands at the end
    void pause();  // holds the time reached
    // Stops and goes back to the start without announcing a time: the step changed.
    void stop();
    // Goes to `ms` (within 0..duration); playing goes on from there.
    void seek(int ms);
    // While held (the user holds the slider) ticks do not move the time.
    void setHeld(bool held);
    // Moves the time on by what the clock says since the last anchor, times the speed; at the
    // end it stops there. The timer calls it at the screen's refresh.
    void tick();

    // The object at the time reached, and its size at zoom 100.
    PreviewPose pose() const;
    QSizeF objectSize() const;
    // Draws the object at the time reached onto a painter in work-area pixels; nothing while
    // inactive or without a course. The painter's state is left as it was.
    void paint(QPainter& painter);

signals:
    // The time to show: while playing, when seeking, when a shorter course cuts it.
    void timeChanged(int ms);
    void playingChanged(bool playing);
    void durationChanged(int ms);
    void speedChanged(int index);
    // Back at 0 by stop(), not announced as a time.
    void rewound();
    // What paint() draws has changed: repaint.
    void poseChanged();

private:
    // What the course is read from; equal inputs give the same course.
    struct Inputs {
        std::vector<std::array<std::int32_t, 2>> times;
        std::vector<KeyPointPixel> pixels;
        QStringList blocks;
        QStringList object;
        QString opacity, angle, scaleX, scaleY;
        std::array<std::int32_t, 8> geometry{};  // work area, frame, key point count
        float screenRatio = 0;
        Flag listBuilt = 0;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    Inputs readInputs() const;
    void readCourse(Inputs inputs);
    void setTime(int ms);
    void anchor();
    void finish();

    std::unique_ptr<PreviewClock> ownClock_;
    PreviewClock* clock_;
    QTimer* timer_;
    const WorkingState* state_ = nullptr;
    const Stores* stores_ = nullptr;
    Inputs inputs_;
    PreviewResult result_;
    QSizeF objectSize_;
    bool active_ = true;
    int tickInterval_ = 0;  // 0: from the screen
    int halves_ = 2;        // the speed in halves: 1, 2 or 4
    int duration_ = 0;
    int time_ = 0;
    bool playing_ = false;
    bool held_ = false;
    // The object is drawn once played or scrubbed, not over the curve of a step just entered.
    bool shown_ = false;
    // Playing runs from time anchorTime_ at clock anchorNow_.
    int anchorTime_ = 0;
    qint64 anchorNow_ = 0;
};

// A transparent layer over a widget (the work area) that draws the player's object, so the
// widget's own painting stays as it is. It follows the widget's size and lets the mouse through.
class PreviewOverlay : public QWidget {
    Q_OBJECT
public:
    PreviewOverlay(PreviewPlayer* player, QWidget* over);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    QPointer<PreviewPlayer> player_;
};

}  // namespace tramoline
