#include "widgets/preview_bar.h"

#include "captions.h"
#include "timing.h"
#include "widgets/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPolygonF>
#include <QScreen>
#include <QSlider>
#include <QToolButton>

#include <algorithm>

namespace tramoline {

namespace {

// The play and pause signs, drawn here: the style's own icons are looked up in the icon themes
// on disk first, which costs the start of the program several milliseconds for a bar that only
// step 4 shows.
QIcon MediaIcon(bool pause, const QColor& colour)
{
    return DrawnIcon([=](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        if (pause) {
            p.drawRect(QRectF(3.5, 3, 3, 10));
            p.drawRect(QRectF(9.5, 3, 3, 10));
        } else {
            p.drawPolygon(QPolygonF{QPointF(4, 2.5), QPointF(13, 8), QPointF(4, 13.5)});
        }
    });
}

}  // namespace

PreviewBar::PreviewBar(QWidget* parent, PreviewClock* clock)
    : QFrame(parent), player_(new PreviewPlayer(this, clock))
{
    build();
}

PreviewBar::PreviewBar(PreviewPlayer* player, QWidget* parent) : QFrame(parent), player_(player)
{
    build();
}

void PreviewBar::build()
{
    setObjectName(QStringLiteral("PnlPreview"));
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
    LblPreviewTime->setAlignment(Qt::AlignCenter);
    CbxPreviewSpeed = new QComboBox(this);
    CbxPreviewSpeed->setObjectName(QStringLiteral("CbxPreviewSpeed"));
    for (int i = 0; i < 3; ++i) CbxPreviewSpeed->addItem(QString());
    CbxPreviewSpeed->setCurrentIndex(1);

    // Narrow enough for the main window's right column: the buttons, then the slider, then
    // the time.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(2);
    grid->addWidget(LbliPreview, 0, 0);
    grid->addWidget(BtnPreviewPlay, 0, 1);
    grid->addWidget(CbxPreviewSpeed, 0, 2);
    grid->addWidget(TbPreviewTime, 1, 0, 1, 3);
    grid->addWidget(LblPreviewTime, 2, 0, 1, 3);
    grid->setColumnStretch(0, 1);

    connect(BtnPreviewPlay, &QToolButton::clicked, this,
            [this] { player_->isPlaying() ? pause() : play(); });
    connect(TbPreviewTime, &QSlider::valueChanged, this, &PreviewBar::sliderChanged);
    // While the user holds the slider, the time is where the slider is.
    connect(TbPreviewTime, &QSlider::sliderPressed, player_, [this] { player_->setHeld(true); });
    connect(TbPreviewTime, &QSlider::sliderReleased, player_, [this] { player_->setHeld(false); });
    connect(CbxPreviewSpeed, &QComboBox::currentIndexChanged, player_,
            &PreviewPlayer::setSpeedIndex);

    connect(player_, &PreviewPlayer::timeChanged, this, [this](int ms) {
        TbPreviewTime->setValue(ms);  // sliderChanged sees the time the player already has
        showTime();
        emit timeChanged(ms);
    });
    connect(player_, &PreviewPlayer::rewound, this, [this] {
        TbPreviewTime->setValue(0);  // already the time: nothing is announced
        showTime();
    });
    connect(player_, &PreviewPlayer::durationChanged, this, &PreviewBar::showDuration);
    connect(player_, &PreviewPlayer::speedChanged, CbxPreviewSpeed, &QComboBox::setCurrentIndex);
    connect(player_, &PreviewPlayer::playingChanged, this, [this](bool playing) {
        showPlaying();
        emit playingChanged(playing);
    });

    CbxPreviewSpeed->setCurrentIndex(player_->speedIndex());
    showDuration(player_->duration());
    TbPreviewTime->setValue(player_->time());
    setLanguage(0);
}

PreviewBar::~PreviewBar() = default;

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
    // The button keeps one width for both of its captions, so nothing beside it moves; it is
    // measured with its icon, which the first call does not have yet.
    BtnPreviewPlay->setIcon(MediaIcon(false, palette().color(QPalette::ButtonText)));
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

void PreviewBar::showDuration(int ms)
{
    TbPreviewTime->setMaximum(ms);
    showTime();
}

void PreviewBar::play()
{
    // Ticks at the refresh of the screen the bar is on.
    if (const QScreen* s = screen(); s && s->refreshRate() >= 20)
        player_->setTickInterval(std::max(1, int(1000 / s->refreshRate())));
    player_->play();
}

void PreviewBar::pause()
{
    player_->pause();
}

void PreviewBar::sliderChanged(int value)
{
    if (value != player_->time()) player_->seek(value);
}

void PreviewBar::showPlaying()
{
    const bool playing = player_->isPlaying();
    BtnPreviewPlay->setText(
        Caption(QLatin1StringView(playing ? "PreviewBar.pause" : "PreviewBar.play"), language_));
    BtnPreviewPlay->setIcon(MediaIcon(playing, palette().color(QPalette::ButtonText)));
}

void PreviewBar::showTime()
{
    LblPreviewTime->setText(DurationText(player_->time()).trimmed() + QStringLiteral(" / ") +
                            DurationText(player_->duration()).trimmed());
}

}  // namespace tramoline
