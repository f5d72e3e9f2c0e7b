#include "widgets/preview_bar.h"

#include "captions.h"
#include "timing.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace tramoline {

namespace {

constexpr int kHalfSpeeds[] = {1, 2, 4};  // 0.5×, 1×, 2× in halves
constexpr int kDefaultTickMs = 16;

// The widest text the time can take for a course of `duration` ms: every part of a duration
// at most that long, with its most digits.
QString WidestDurationText(int duration)
{
    if (duration >= 3600000)
        return QString(QString::number(duration / 3600000).size(), QLatin1Char('8')) +
               QStringLiteral(" h 88 min 88 s 888 ms");
    if (duration >= 60000) return QStringLiteral("88 min 88 s 888 ms");
    if (duration >= 1000) return QStringLiteral("88 s 888 ms");
    return QStringLiteral("888 ms");
}

}  // namespace

PreviewBar::PreviewBar(QWidget* parent, PreviewClock* clock)
    : QFrame(parent), clock_(clock), timer_(new QTimer(this))
{
    setObjectName(QStringLiteral("PnlPreview"));
    if (!clock_) {
        ownClock_ = std::make_unique<ElapsedClock>();
        clock_ = ownClock_.get();
    }
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &PreviewBar::tick);

    LbliPreview = new QLabel(this);
    LbliPreview->setObjectName(QStringLiteral("LbliPreview"));
    BtnPreviewPlay = new QToolButton(this);
    BtnPreviewPlay->setObjectName(QStringLiteral("BtnPreviewPlay"));
    BtnPreviewPlay->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    TbPreviewTime = new QSlider(Qt::Horizontal, this);
    TbPreviewTime->setObjectName(QStringLiteral("TbPreviewTime"));
    TbPreviewTime->setRange(0, 0);
    TbPreviewTime->setSingleStep(100);
    TbPreviewTime->setPageStep(1000);
    LblPreviewTime = new QLabel(this);
    LblPreviewTime->setObjectName(QStringLiteral("LblPreviewTime"));
    LblPreviewTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CbxPreviewSpeed = new QComboBox(this);
    CbxPreviewSpeed->setObjectName(QStringLiteral("CbxPreviewSpeed"));
    for (int i = 0; i < 3; ++i) CbxPreviewSpeed->addItem(QString());
    CbxPreviewSpeed->setCurrentIndex(1);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    row->addWidget(LbliPreview);
    row->addWidget(BtnPreviewPlay);
    row->addWidget(TbPreviewTime, 1);
    row->addWidget(LblPreviewTime);
    row->addWidget(CbxPreviewSpeed);

    connect(BtnPreviewPlay, &QToolButton::clicked, this, [this] { playing_ ? pause() : play(); });
    connect(TbPreviewTime, &QSlider::valueChanged, this, &PreviewBar::sliderChanged);
    connect(CbxPreviewSpeed, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The time reached so far was played at the old speed.
        if (playing_) tick();
        halves_ = kHalfSpeeds[std::clamp(index, 0, 2)];
        anchor();
    });

    setLanguage(0);
}

PreviewBar::~PreviewBar() = default;

double PreviewBar::speed() const
{
    return halfSpeeds() / 2.0;
}

int PreviewBar::halfSpeeds() const
{
    return halves_;
}

void PreviewBar::setSpeedIndex(int index)
{
    CbxPreviewSpeed->setCurrentIndex(std::clamp(index, 0, 2));
}

void PreviewBar::setLanguage(int language)
{
    language_ = language == 1 ? 1 : 0;
    LbliPreview->setText(Caption(QStringLiteral("PreviewBar.title"), language_));
    CbxPreviewSpeed->setToolTip(Caption(QStringLiteral("PreviewBar.speed"), language_));
    for (int i = 0; i < 3; ++i)
        CbxPreviewSpeed->setItemText(i, Caption(QStringLiteral("PreviewBar.speed"), language_, i));
    // The button keeps one width for both of its captions, so nothing beside it moves.
    const QString play = Caption(QStringLiteral("PreviewBar.play"), language_);
    const QString pause = Caption(QStringLiteral("PreviewBar.pause"), language_);
    BtnPreviewPlay->setMinimumWidth(0);
    BtnPreviewPlay->setText(play);
    int width = BtnPreviewPlay->sizeHint().width();
    BtnPreviewPlay->setText(pause);
    width = std::max(width, BtnPreviewPlay->sizeHint().width());
    BtnPreviewPlay->setMinimumWidth(width);
    showPlaying();
    showTime();
}

void PreviewBar::setDuration(int ms)
{
    duration_ = std::max(0, ms);
    const QString widest = WidestDurationText(duration_);
    LblPreviewTime->setMinimumWidth(
        LblPreviewTime->fontMetrics().horizontalAdvance(widest + QStringLiteral(" / ") + widest) +
        4);
    // A shorter course brings the slider back, and sliderChanged announces the new time.
    TbPreviewTime->setMaximum(duration_);
    showTime();
}

void PreviewBar::play()
{
    if (playing_ || duration_ <= 0) return;
    if (time_ >= duration_) setTime(0);
    anchor();
    playing_ = true;
    int interval = kDefaultTickMs;
    if (const QScreen* s = screen(); s && s->refreshRate() >= 20)
        interval = std::max(1, int(1000 / s->refreshRate()));
    timer_->start(interval);
    showPlaying();
    emit playingChanged(true);
}

void PreviewBar::pause()
{
    if (!playing_) return;
    tick();
    if (!playing_) return;  // the tick reached the end
    playing_ = false;
    timer_->stop();
    showPlaying();
    emit playingChanged(false);
}

void PreviewBar::stop()
{
    const bool was = playing_;
    playing_ = false;
    timer_->stop();
    time_ = 0;
    TbPreviewTime->setValue(0);  // already the time: nothing is announced
    anchor();
    showPlaying();
    showTime();
    if (was) emit playingChanged(false);
}

void PreviewBar::tick()
{
    if (!playing_) return;
    // While the user holds the slider, the time is where the slider is.
    if (TbPreviewTime->isSliderDown()) {
        anchor();
        return;
    }
    const qint64 elapsed = std::max<qint64>(0, clock_->now() - anchorNow_);
    const qint64 t = anchorTime_ + elapsed * halfSpeeds() / 2;
    if (t >= duration_) {
        setTime(duration_);
        playing_ = false;
        timer_->stop();
        showPlaying();
        emit playingChanged(false);
        return;
    }
    setTime(int(t));
}

void PreviewBar::setTime(int ms)
{
    if (ms == time_) return;
    time_ = ms;
    TbPreviewTime->setValue(ms);  // sliderChanged sees the time it already has
    showTime();
    emit timeChanged(ms);
}

void PreviewBar::anchor()
{
    anchorTime_ = time_;
    anchorNow_ = clock_->now();
}

void PreviewBar::sliderChanged(int value)
{
    if (value == time_) return;
    time_ = value;
    anchor();
    showTime();
    emit timeChanged(value);
}

void PreviewBar::showPlaying()
{
    BtnPreviewPlay->setText(
        Caption(QLatin1StringView(playing_ ? "PreviewBar.pause" : "PreviewBar.play"), language_));
    BtnPreviewPlay->setIcon(
        style()->standardIcon(playing_ ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
}

void PreviewBar::showTime()
{
    LblPreviewTime->setText(DurationText(time_).trimmed() + QStringLiteral(" / ") +
                            DurationText(duration_).trimmed());
}

}  // namespace tramoline
