#pragma once
// The work area `ImgDessin`: an image of the work-area size, repainted from the state.

#include <QImage>
#include <QWidget>

namespace tramoline {

struct WorkingState;

class WorkArea : public QWidget {
    Q_OBJECT
public:
    WorkArea(WorkingState& state, QWidget* parent);
    QImage& image() { return image_; }
    void resizeImage(int width, int height);

signals:
    void mousePressed(QMouseEvent* e);
    void mouseMoved(QMouseEvent* e);
    void mouseReleased(QMouseEvent* e);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override { emit mousePressed(e); }
    void mouseMoveEvent(QMouseEvent* e) override { emit mouseMoved(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { emit mouseReleased(e); }

private:
    WorkingState& state_;
    QImage image_;
};

}  // namespace tramoline
