#pragma once
// The bar under the work area that plays the preview of the motion: play / pause, a time
// slider that scrubs, the time as durations are shown, and the speed (0.5×, 1×, 2×). It only
// keeps the time: whoever shows the object listens to timeChanged.

#include <QElapsedTimer>
#include <QFrame>

#include <memory>

class QComboBox;
class QLabel;
class QSlider;
class QTimer;
class QToolButton;

namespace tramoline {

// Where the bar reads the passing time, in ms; tests give it a clock they move by hand.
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

class PreviewBar : public QFrame {
    Q_OBJECT
public:
    // `clock` is not owned and must outlive the bar; without one the bar keeps its own.
    explicit PreviewBar(QWidget* parent = nullptr, PreviewClock* clock = nullptr);
    ~PreviewBar() override;

    // The length of the course in ms (the absolute time of its last key point). A time beyond
    // a shorter length is brought back to it and announced.
    void setDuration(int ms);
    int duration() const { return duration_; }
    int time() const { return time_; }
    bool isPlaying() const { return playing_; }
    // 0.5, 1 or 2.
    double speed() const;
    void setSpeedIndex(int index);  // 0 0.5×, 1 1×, 2 2×

    // 0 French, 1 English.
    void setLanguage(int language);

    void play();   // from the start again when it stands at the end
    void pause();  // holds the time reached
    // Stops playing and goes back to the start without announcing a time: the step changed.
    void stop();
    // Moves the time on by what the clock says since the last anchor, times the speed; at the
    // end it stops there. The bar's timer calls it at the screen's refresh.
    void tick();

    QLabel* LbliPreview;
    QToolButton* BtnPreviewPlay;
    QSlider* TbPreviewTime;
    QLabel* LblPreviewTime;
    QComboBox* CbxPreviewSpeed;

signals:
    // The time to show, while playing and when the slider is moved.
    void timeChanged(int ms);
    void playingChanged(bool playing);

private:
    void setTime(int ms);
    void anchor();
    void sliderChanged(int value);
    void showPlaying();
    void showTime();
    int halfSpeeds() const;

    std::unique_ptr<PreviewClock> ownClock_;
    PreviewClock* clock_;
    QTimer* timer_;
    int language_ = 0;
    int halves_ = 2;  // the speed in halves: 1, 2 or 4
    int duration_ = 0;
    int time_ = 0;
    bool playing_ = false;
    // Playing runs from time anchorTime_ at clock anchorNow_.
    int anchorTime_ = 0;
    qint64 anchorNow_ = 0;
};

}  // namespace tramoline
