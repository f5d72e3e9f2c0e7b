/*
 * Supplies the small controls and helpers that windows are built from, and fills in their
 * captions. RadioGroup and ClickLabel report through clicked(), TrackBar through
 * positionChanged(). DrawnIcon wraps a drawing function in an icon engine that runs it for each
 * pixmap requested. ApplyCaptions finds its targets by object name, so an object without one gets
 * no caption, and it hands item texts to RadioGroup. Colours and the base size of a fitted font
 * are stored on the widget itself, as its palette and a property.
 */
#include "widgets/widgets.h"

#include "captions.h"

#include <QAction>
#include <QApplication>
#include <QIconEngine>
#include <QStyleOption>
#include <QGroupBox>
#include <QMenu>
#include <QMultiHash>
#include <QSet>

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>

namespace tramoline {

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setCursor(Qt::PointingHandCursor);
}

void ClickLabel::setPressed(bool pressed)
{
    // The guard keeps the font steps paired: 12 becomes 11 on press and 12 again on release, while
    // a repeated call would shift the size for good.
    if (pressed == pressed_) return;
    pressed_ = pressed;
    QFont f = font();
    const int step = pressed ? -1 : 1;
    if (f.pixelSize() > 0)
        f.setPixelSize(f.pixelSize() + step);
    else
        f.setPointSizeF(f.pointSizeF() + step);
    setFont(f);
    if (auto* panel = qobject_cast<QFrame*>(parentWidget()))
        panel->setFrameShadow(pressed ? QFrame::Sunken : QFrame::Raised);
}

void ClickLabel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && isEnabled()) setPressed(true);
    QLabel::mousePressEvent(e);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e)
{
    // Read before setPressed(false) clears it. The label pops up wherever the button is let go,
    // but only a release inside it counts as a click.
    const bool wasPressed = pressed_;
    setPressed(false);
    QLabel::mouseReleaseEvent(e);
    if (wasPressed && e->button() == Qt::LeftButton && isEnabled() && rect().contains(e->pos()))
        emit clicked();
}

void ClickLabel::changeEvent(QEvent* e)
{
    // A label disabled while held would otherwise stay sunken; with pressed_ cleared, the release
    // that follows does not click either.
    if (e->type() == QEvent::EnabledChange && !isEnabled()) setPressed(false);
    QLabel::changeEvent(e);
}

ClickLabel* MakeLabelButton(QWidget* parent, const QString& panelName, const QString& labelName,
                            const QString& text, const QColor& colour, const QRect& geometry)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(panelName);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(2);
    SetBackgroundColour(panel, colour);
    panel->setGeometry(geometry);
    auto* label = new ClickLabel(text, panel);
    label->setObjectName(labelName);
    // Clears the 2 pixel frame by one more pixel: a 100 by 30 panel gets a 94 by 24 label at (3,
    // 3). There is no layout, so resizing the panel later does not resize the label.
    label->setGeometry(panel->rect().adjusted(3, 3, -3, -3));
    return label;
}

RadioGroup::RadioGroup(const QString& name, const QString& caption, const QStringList& items,
                       int columns, QWidget* parent)
    : QGroupBox(caption, parent)
{
    setObjectName(name);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setSpacing(2);
    const int cols = std::max(1, columns);
    // Rounded up: 5 items in 2 columns make 3 rows, items 0 to 2 on the left, 3 and 4 on the
    // right.
    const int rows = (int(items.size()) + cols - 1) / cols;
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setObjectName(name + "_" + QString::number(i));
        // Items fill the columns top to bottom, as the platform's radio group lays them out.
        grid->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
        buttons_.append(b);
        // QRadioButton::clicked comes from a click and not from setChecked, so the loop in
        // setItemIndex does not call back here.
        connect(b, &QRadioButton::clicked, this, [this, i] { setItemIndex(i); });
    }
}

// Serves both the user's click and calls from code, and emits clicked() for either, but only when
// the index changes. -1 leaves no item chosen; any other index outside the list is ignored.
void RadioGroup::setItemIndex(int index)
{
    if (index < -1 || index >= buttons_.size()) return;
    if (index == index_) {
        if (index >= 0) buttons_[index]->setChecked(true);
        return;
    }
    index_ = index;
    for (int i = 0; i < buttons_.size(); ++i) {
        // Qt does not let the checked button of an exclusive set be unchecked, so each button
        // leaves the set while it is written. Without this, -1 could not clear the choice.
        buttons_[i]->setAutoExclusive(false);
        buttons_[i]->setChecked(i == index);
        buttons_[i]->setAutoExclusive(true);
    }
    // Emitted last, so that a handler finds index_ and the buttons already in agreement.
    emit clicked();
}

void RadioGroup::setItemText(int index, const QString& text)
{
    if (QRadioButton* b = buttons_.value(index)) b->setText(text);
}

QString RadioGroup::itemText(int index) const
{
    QRadioButton* b = buttons_.value(index);
    return b ? b->text() : QString();
}

TrackBar::TrackBar(const QString& name, Qt::Orientation o, QWidget* parent) : QSlider(o, parent)
{
    setObjectName(name);
    setTickPosition(QSlider::TicksBelow);
    connect(this, &QSlider::valueChanged, this, &TrackBar::positionChanged);
}

void TrackBar::setMin(int value)
{
    // QSlider would raise the maximum to match; here the call is ignored instead. To move 0..10 to
    // 20..30, set the maximum first or use setRange.
    if (value > maximum()) return;
    QSlider::setMinimum(value);
}

void TrackBar::setMax(int value)
{
    if (value < minimum()) return;
    QSlider::setMaximum(value);
}

void TrackBar::setRange(int lo, int hi)
{
    if (lo > hi) return;
    QSlider::setRange(lo, hi);
}

void TrackBar::setPosition(int value)
{
    setValue(std::clamp(value, minimum(), maximum()));
}

SpeedButton::SpeedButton(const QString& name, const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setObjectName(name);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    // Painted here rather than by a style sheet: a sheet would bring the style sheet machinery
    // to every start for four buttons.
    setAttribute(Qt::WA_Hover);
}

void SpeedButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool hot = isEnabled() && underMouse();
    QColor face(0xF3, 0xF6, 0xFA);
    if (isDown())
        face = QColor(0xC3, 0xD6, 0xEE);
    else if (hot)
        face = QColor(0xDC, 0xE8, 0xF7);
    p.setPen(hot ? QColor(0x3B, 0x78, 0xC4) : QColor(0x9A, 0xA7, 0xB8));
    p.setBrush(face);
    // The half pixel inset puts the one pixel outline on pixel centres, where antialiasing keeps
    // it sharp and inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    if (keyboardFocus_ && hasFocus()) {
        p.setPen(QPen(QColor(0x3B, 0x78, 0xC4), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5), 2, 2);
    }
    style()->drawItemText(&p, rect().adjusted(6, 6, -6, -6),
                          Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), text(),
                          QPalette::ButtonText);
}

void SpeedButton::focusInEvent(QFocusEvent* e)
{
    // Not for the focus a window gives its first button, nor a click's.
    keyboardFocus_ = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason;
    QPushButton::focusInEvent(e);
}

void SpeedButton::focusOutEvent(QFocusEvent* e)
{
    keyboardFocus_ = false;
    QPushButton::focusOutEvent(e);
}

ColourMark::ColourMark(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
}

void ColourMark::setColours(const QColor& fill, const QColor& border)
{
    if (fill == fill_ && border == border_) return;
    fill_ = fill;
    border_ = border;
    update();
}

void ColourMark::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (fill_.isValid()) p.fillRect(rect(), fill_);
    p.setPen(border_);
    p.setBrush(Qt::NoBrush);
    // drawRect reaches one pixel beyond the size it is given: a 20 pixel wide mark passes 19 to
    // outline columns 0 to 19.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

namespace {

// Draws the picture at the size asked for, when it is asked for: most of these icons (the overflow
// sign of every tool bar and menu bar) are never shown, and drawing them all at start brought in
// the stroker and its math tables for nothing.
class DrawnIconEngine : public QIconEngine {
public:
    explicit DrawnIconEngine(std::function<void(QPainter&)> draw) : draw_(std::move(draw)) {}
    QIconEngine* clone() const override { return new DrawnIconEngine(draw_); }
    QString key() const override { return QStringLiteral("tramoline.drawn"); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // rect is in logical pixels: a side of 16 at a ratio of 1.5 needs a 24 pixel picture to be
        // sharp on the screen.
        const qreal dpr = painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * dpr, mode, state, dpr));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal) override
    {
        const int side = std::min(size.width(), size.height());
        if (side <= 0) return {};
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        {
            // The inner block ends this painter before the pixmap is read or returned.
            QPainter p(&pixmap);
            p.setRenderHint(QPainter::Antialiasing);
            // The drawing function works in 16 by 16 units whatever the size; a 24 pixel side
            // scales them by 1.5.
            p.scale(side / qreal(kSide), side / qreal(kSide));
            draw_(p);
        }
        // The greyed and highlighted forms, as the style makes them for any icon.
        if (mode != QIcon::Normal) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            const QPixmap generated =
                QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
            // A style may return no picture for a mode; the normal one then serves.
            if (!generated.isNull()) return generated;
        }
        return pixmap;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

private:
    static constexpr int kSide = 16;
    std::function<void(QPainter&)> draw_;
};

}  // namespace

QIcon DrawnIcon(std::function<void(QPainter&)> draw)
{
    return QIcon(new DrawnIconEngine(std::move(draw)));
}

void SetTextColour(QWidget* w, const QColor& colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    w->setPalette(pal);
}

// A child widget normally leaves its background to its parent, so the Window colour shows only
// with autoFillBackground on. Setting the palette also marks it as the widget's own, which is what
// ScreenSnapshot checks before recording it.
void SetBackgroundColour(QWidget* w, const QColor& colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QFrame* MakePanel(QWidget* parent, const QString& name, const QRect& geometry, QFrame::Shadow bevel)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setGeometry(geometry);
    if (bevel != QFrame::Plain) {
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(bevel);
    }
    return panel;
}

// Tries sizes from the label's first size down to 6 in half points until the text fits. That first
// size is kept in a property, so the font can grow back: from 9, a long text may end at 7, and a
// short one set later returns to 9.
void FitLabelText(QLabel* label)
{
    QFont font = label->font();
    QVariant base = label->property("fitBasePointSize");
    if (!base.isValid()) {
        if (font.pointSizeF() <= 0) return;
        base = font.pointSizeF();
        label->setProperty("fitBasePointSize", base);
    }
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                      -label->margin(), -label->margin());
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QString text = label->text();
    // If no size fits, the last one tried stays, 6 for a base of 9. With a base below 6 the loop
    // does not run and the font is unchanged.
    for (qreal size = base.toReal(); size >= 6.0; size -= 0.5) {
        font.setPointSizeF(size);
        if (text.isEmpty() || room.contains(QFontMetrics(font).boundingRect(room, flags, text)))
            break;
    }
    label->setFont(font);
}

namespace {

// Fits a label at its next Show event, once.
class FitOnShow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            if (auto* label = qobject_cast<QLabel*>(watched)) FitLabelText(label);
        }
        return false;
    }
};

}  // namespace

void FitLabelTextWhenShown(QLabel* label)
{
    // One filter serves all waiting labels. The application owns it, and the QPointer turns null
    // when it is deleted, so a later call makes a new one.
    static QPointer<FitOnShow> fitter;
    if (label->isVisible()) {
        if (fitter) label->removeEventFilter(fitter);
        FitLabelText(label);
        return;
    }
    if (!fitter) fitter = new FitOnShow(QCoreApplication::instance());
    // Installed again, a filter still runs once per event.
    label->installEventFilter(fitter);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

namespace {

void applyCaption(QObject* target, const CaptionEntry& e, int language)
{
    // A carriage return in the table becomes a line break in the caption. Any language but 1 gives
    // French.
    const QString text = QString(language == 1 ? e.english : e.french).replace('\r', '\n');
    // Comes before the QGroupBox test because a RadioGroup is one too, and that branch could not
    // reach its items. An item below 0 means the group's title.
    if (auto* rg = qobject_cast<RadioGroup*>(target)) {
        if (e.item < 0)
            rg->setTitle(text);
        else
            rg->setItemText(e.item, text);
    } else if (e.item >= 0) {
        return;
    } else if (auto* l = qobject_cast<QLabel*>(target)) {
        l->setText(text);
    } else if (auto* b = qobject_cast<QAbstractButton*>(target)) {
        b->setText(text);
    } else if (auto* g = qobject_cast<QGroupBox*>(target)) {
        g->setTitle(text);
    } else if (auto* m = qobject_cast<QMenu*>(target)) {
        m->setTitle(text);
    } else if (auto* a = qobject_cast<QAction*>(target)) {
        a->setText(text);
    } else if (auto* w = qobject_cast<QWidget*>(target); w && w->isWindow()) {
        w->setWindowTitle(text);
    }
}

}  // namespace

void ApplyCaptions(const QList<QWidget*>& windows, int language)
{
    QMultiHash<QString, CaptionEntry> byTarget;
    for (const CaptionEntry& e : AllCaptions()) byTarget.insert(e.target, e);
    QSet<QString> done;
    auto visit = [&](QObject* o) {
        const QString name = o->objectName();
        // The first object met with a name takes its captions, a window before its children; a
        // later one of the same name, even in another window, is left as it is.
        if (name.isEmpty() || done.contains(name) || !byTarget.contains(name)) return;
        done.insert(name);
        const QList<CaptionEntry> entries = byTarget.values(name);
        // values() gives the last inserted first: keep the table's order.
        for (auto it = entries.crbegin(); it != entries.crend(); ++it)
            applyCaption(o, *it, language);
    };
    for (QWidget* w : windows) {
        visit(w);
        // Asks for QObject rather than QWidget, since a QAction is not a widget and would be
        // missed.
        for (QObject* o : w->findChildren<QObject*>()) visit(o);
    }
}

}  // namespace tramoline
