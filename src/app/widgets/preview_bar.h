#pragma once
// The bar under the work area that plays the preview of the motion: play / pause, a time
// slider that scrubs, the time as durations are shown, and the speed (0.5×, 1×, 2×). It shows
// and drives a PreviewPlayer, which keeps the time and draws the object.

#include <QFrame>

#include "widgets/preview_player.h"

class QComboBox;
class QLabel;
class QSlider;
class QToolButton;

namespace tramoline {

class PreviewBar : public QFrame {
    Q_OBJECT
public:
    // With a player of its own; `clock` (not owned, may be null) is given to it.
    explicit PreviewBar(QWidget* parent = nullptr, PreviewClock* clock = nullptr);
    // Showing `player`, which must outlive the bar.
    PreviewBar(PreviewPlayer* player, QWidget* parent);
    ~PreviewBar() override;

    PreviewPlayer* player() const { return player_; }

    // The player's, for a bar used alone: the length of the course in ms.
    void setDuration(int ms) { player_->setDuration(ms); }
    int duration() const { return player_->duration(); }
    int time() const { return player_->time(); }
    bool isPlaying() const { return player_->isPlaying(); }
    // 0.5, 1 or 2.
    double speed() const { return player_->speed(); }
    void setSpeedIndex(int index);  // 0 0.5×, 1 1×, 2 2×

    // 0 French, 1 English.
    void setLanguage(int language);

    void play();
    void pause();
    // Stops playing and goes back to the start without announcing a time: the step changed.
    void stop() { player_->stop(); }
    void tick() { player_->tick(); }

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
    void build();
    void sliderChanged(int value);
    void showDuration(int ms);
    void showPlaying();
    void showTime();

    PreviewPlayer* player_;
    int language_ = 0;
};

}  // namespace tramoline
