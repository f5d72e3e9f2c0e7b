#pragma once
// The toolkit adapters the behaviour expects: a label on a bevelled panel that acts as a push
// button, a radio group whose index change fires its click handler, a trackbar whose impossible
// bounds are ignored, and the speed buttons.

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <QIcon>
#include <QList>

#include <functional>

class QPainter;
class QRadioButton;
class QGridLayout;

namespace tramoline {

// A label that is the face of a push button drawn by its parent panel: pressing lowers the
// panel's bevel and makes the font one point smaller; the click does the action.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(const QString& text, QWidget* parent = nullptr);
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void setPressed(bool pressed);
    bool pressed_ = false;
};

// Makes the panel `panelName` (raised bevel, `colour`) holding the label `labelName`.
// Returns the label; its parent widget is the panel.
ClickLabel* MakeLabelButton(QWidget* parent, const QString& panelName, const QString& labelName,
                            const QString& text, const QColor& colour, const QRect& geometry);

// A group of radio buttons with an item index (-1 none). setItemIndex from code emits clicked()
// when, and only when, the index changes, exactly as a user's click.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& name, const QString& caption, const QStringList& items, int columns,
               QWidget* parent = nullptr);
    int itemIndex() const { return index_; }
    void setItemIndex(int index);
    int count() const { return int(buttons_.size()); }
    void setItemText(int index, const QString& text);
    QString itemText(int index) const;
    QRadioButton* button(int index) const { return buttons_.value(index); }
signals:
    void clicked();

private:
    QList<QRadioButton*> buttons_;
    int index_ = -1;
};

// A trackbar: a new minimum above the maximum (or maximum below the minimum) is ignored; the
// position is kept inside the bounds; positionChanged fires whenever the position changes.
class TrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TrackBar(const QString& name, Qt::Orientation o = Qt::Horizontal,
                      QWidget* parent = nullptr);
    int min() const { return minimum(); }
    int max() const { return maximum(); }
    void setMin(int value);
    void setMax(int value);
    void setRange(int lo, int hi);  // both at once, lo ≤ hi
    int position() const { return value(); }
    void setPosition(int value);
signals:
    void positionChanged(int position);
};

// The speed buttons of the button pack: flat, hot-tracking, only the click is used. They paint
// their own light face (a rounded border that darkens under the mouse and when pressed).
class SpeedButton : public QPushButton {
    Q_OBJECT
public:
    SpeedButton(const QString& name, const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool keyboardFocus_ = false;  // reached by Tab: a ring shows where the keys go
};

// A small square filled with one colour inside a one-pixel border: the marks of the time tools.
// An invalid fill leaves the inside transparent.
class ColourMark : public QWidget {
    Q_OBJECT
public:
    explicit ColourMark(const QString& name, QWidget* parent = nullptr);
    // The dark border a mark has until something colours it whole.
    static QColor plainBorder() { return QColor(0x40, 0x40, 0x40); }
    void setColours(const QColor& fill, const QColor& border);
    QColor fill() const { return fill_; }
    QColor border() const { return border_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor fill_;
    QColor border_ = plainBorder();
};

// The property of a panel whose check boxes keep their text 3 pixels away (the program's style
// reads it).
inline constexpr char kCompactChecks[] = "compactChecks";

// An icon drawn by `draw` on a square of 16 × 16, antialiased, scaled to the size shown and
// drawn only when shown: `draw` must hold its own copy of what it draws with.
QIcon DrawnIcon(std::function<void(QPainter&)> draw);

// Sets the colour of the widget's text (a label's caption) on its own palette.
void SetTextColour(QWidget* w, const QColor& colour);
// Fills the widget's background with `colour` (its own palette, painted by the widget).
void SetBackgroundColour(QWidget* w, const QColor& colour);

// A plain named panel (container).
QFrame* MakePanel(QWidget* parent, const QString& name, const QRect& geometry,
                  QFrame::Shadow bevel = QFrame::Plain);

// Makes the label's font smaller, half a point at a time and down to 6 points, until its text
// fits within its contents as the label lays it out; each call starts again from the label's
// own size, so that a shorter text gets it back.
void FitLabelText(QLabel* label);

// FitLabelText now for a label on screen, otherwise when it is next shown: most labels are
// hidden at any time, and trying font sizes for all of them made every start and every change
// of language slower.
void FitLabelTextWhenShown(QLabel* label);

// Sets the captions of `language` on every object of `windows` (the windows themselves, their
// widgets, menus and actions) that the caption table names; the first object of a name, in
// the order of the windows, gets it.
void ApplyCaptions(const QList<QWidget*>& windows, int language);

// A named plain label.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry);

}  // namespace tramoline
