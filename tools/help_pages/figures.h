#pragma once
// Small drawings of the program's controls for the help pages, in the program's own colours.

#include <QPainter>
#include <QString>
#include <QStringList>

namespace helppages {

// Draws the figure `kind` with its labels at the top of `box` (its width is used, the height is
// what the figure needs). Returns the height drawn, or -1 when the kind is unknown or the
// labels are too few; `error` then says why.
int DrawFigure(QPainter& p, const QString& kind, const QStringList& args, const QRect& box,
               QString& error);

// The height the figure would take in a box of that width, without drawing; -1 as above.
int FigureHeight(const QString& kind, const QStringList& args, int width, QString& error);

}  // namespace helppages
