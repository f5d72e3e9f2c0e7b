#include "work_area.h"

#include "working_state.h"

#include <QPainter>

namespace tramoline {

WorkArea::WorkArea(WorkingState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setObjectName("ImgDessin");
    setMouseTracking(true);
}

void WorkArea::resizeImage(int width, int height)
{
    image_ = QImage(width, height, QImage::Format_RGB32);
    image_.fill(Qt::white);
    resize(width, height);
}

void WorkArea::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

}  // namespace tramoline
