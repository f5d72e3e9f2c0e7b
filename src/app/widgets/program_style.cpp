/*
 * Answers two of the style's queries itself and passes the rest to a Fusion style owned by the
 * proxy. A check box's label spacing depends on a property of its parent widget, and an overflow
 * icon takes its colour from the palette of the widget that asks. That icon goes out as a drawing
 * function through DrawnIcon, so nothing is painted until a pixmap is needed.
 */
#include "widgets/program_style.h"

#include "widgets/widgets.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>

namespace tramoline {

namespace {

// "»" pointing right, or down for a vertical bar.
QIcon OverflowSign(bool down, const QColor& colour)
{
    return DrawnIcon([=](QPainter& p) {
        p.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (down) {
            // Maps (x, y) to (16 - y, x): the tip at (7.5, 8) lands at (8, 7.5) and points down
            // inside the same 16 by 16 square.
            p.translate(16, 0);
            p.rotate(90);
        }
        QPainterPath path;
        for (qreal x : {4.0, 8.5}) {
            path.moveTo(x, 4.5);
            path.lineTo(x + 3.5, 8);
            path.lineTo(x, 11.5);
        }
        p.drawPath(path);
    });
}

}  // namespace

ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int ProgramStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const
{
    if (metric == PM_CheckBoxLabelSpacing && widget && widget->parentWidget() &&
        widget->parentWidget()->property(kCompactChecks).toBool())
        return 3;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return OverflowSign(icon == SP_ToolBarVerticalExtensionButton,
                            (widget ? widget->palette() : standardPalette())
                                .color(QPalette::ButtonText));
    return QProxyStyle::standardIcon(icon, option, widget);
}

void InstallProgramStyle()
{
    QApplication::setStyle(new ProgramStyle);
}

}  // namespace tramoline
