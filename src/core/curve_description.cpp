/*
 * Builds the text lines that describe a curve, from the saved screen format and work area size to
 * the control points, frame, parts and time section. The functions keep no state of their own:
 * they read a WorkingState or plain values and return lines, which the caller joins in order.
 * RemoveSteps23Section cuts the tail of such a list, so a confirmed curve can be written again
 * after the first section. The punctuation of the lines matters, because the curve file reader
 * finds its values by it.
 */
#include "curve_description.h"

#include "work_area_size.h"

#include <QLocale>

#include <algorithm>

namespace tramoline {

QString PercentText(long double value)
{
    QString s = QString::number(double(value), 'f', 5);
    // A tiny negative such as -0.000001 rounds to "-0.00000": eight characters with six zeros, so
    // everything but the sign and the point is zero.
    if (s.startsWith('-') && s.count('0') == s.size() - 2)  // "-0.00000"
        s.remove(0, 1);
    return s.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

QStringList Step1Section(const WorkingState& state, const QDate& date)
{
    const QChar bs('\\');
    return {
        QStringLiteral("Fait le ") + QLocale().toString(date, QLocale::ShortFormat),
        line::Separator,
        line::Step1Title,
        QStringLiteral("format : ") + QLatin1String(ScreenFormatAt(state.ScreenFormatIndex).name),
        QStringLiteral("taille : /%1x%2").arg(state.WorkAreaWidth).arg(state.WorkAreaHeight) + bs,
        line::Separator};
}

QStringList Steps23Section(const WorkingState& state)
{
    const QChar bs('\\');
    QStringList out;
    out << line::Steps23Title << QStringLiteral("parties= /%1").arg(state.PartCount) + bs;
    // The count is clamped so that a bad value cannot index past the control point arrays.
    const int n = std::clamp(state.ControlPointCount, 0, ControlPointCapacity);
    for (int i = 0; i < n; ++i) {
        const Point p = state.ControlPoints[i];
        // A zero width gives 0 percent instead of a division by zero; X = 320 in a width of 800
        // gives 40.
        const long double px =
            state.WorkAreaWidth ? static_cast<long double>(p.X) / state.WorkAreaWidth * 100 : 0;
        const long double py =
            state.WorkAreaHeight ? static_cast<long double>(p.Y) / state.WorkAreaHeight * 100 : 0;
        out << QStringLiteral("point %1 (%2x%3)  %[%4x%5]  Etat : /%6")
                       .arg(i + 1)
                       .arg(p.X)
                       .arg(p.Y)
                       .arg(PercentText(px), PercentText(py))
                       .arg(state.ControlPointKinds[i]) +
                   bs;
    }
    if (state.FramePresent)
        out << QStringLiteral("cadre : %1,%2,%3,%4,")
                   .arg(state.FrameLeft)
                   .arg(state.FrameTop)
                   .arg(state.FrameRight)
                   .arg(state.FrameBottom);
    else
        out << QStringLiteral("cadre : ---");
    // Parts are numbered from 0 here, while the points above are numbered from 1.
    for (int p = 0; p < std::clamp(state.PartCount, 0, MaxParts); ++p)
        out << QStringLiteral("partie (%1) [%2]").arg(p).arg(state.KeyPointsPerPart[p]);
    out << (state.CurveClosed ? QStringLiteral("Fermer la courbe : oui")
                              : QStringLiteral("Fermer la courbe : non"));
    return out;
}

void RemoveSteps23Section(QStringList& collecter)
{
    const int at = collecter.indexOf(line::Steps23Title, 1);
    if (at >= 0) collecter.erase(collecter.begin() + at, collecter.end());
}

QString FirstTimeLine(const QString& timeText)
{
    return QStringLiteral("temps 1er point: (") + timeText + QLatin1Char(')');
}

int DefaultDelay(int keyPointCount)
{
    // 40 key points get 5500 / 40 = 137 each; 56 would get 98 and are raised to 100.
    return std::max(100, keyPointCount > 0 ? 5500 / keyPointCount : 5500);
}

QStringList NewTimeSection(const QString& firstTimeText, int keyPointCount)
{
    const int d = DefaultDelay(keyPointCount);
    return {line::Step4Title, FirstTimeLine(firstTimeText),
            QStringLiteral("début/fin : (1,%1) choix temps +0").arg(keyPointCount - 1),
            QStringLiteral("temps : (%1/%1)  vitesse : -0").arg(d)};
}

}  // namespace tramoline
