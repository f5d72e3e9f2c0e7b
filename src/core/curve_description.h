#pragma once
// The lines of the curve description that the step workflow writes into LbxCollecter and the
// first lines of LbxColTemps. The same lines make the first sections of a curve file.

#include <QDate>
#include <QString>
#include <QStringList>

#include "working_state.h"

namespace tramoline {

namespace line {
inline const QString Separator = QStringLiteral("-----");
inline const QString Step1Title = QStringLiteral("=== Etape 1 ===");
inline const QString Steps23Title = QStringLiteral("=== Etape 2 et 3 ===");
inline const QString Step4Title = QStringLiteral("=== Etape 4 le temps ===");
}  // namespace line

// "0.00000" with the decimal separator of the default locale.
QString PercentText(long double value);

// The six lines written each time step 2 is entered.
QStringList Step1Section(const WorkingState& state, const QDate& date);

// The block appended when the curve is confirmed: title, parts, points, frame, parts, closing.
QStringList Steps23Section(const WorkingState& state);

// Removes the "=== Etape 2 et 3 ===" line and every line after it (search from the second line).
void RemoveSteps23Section(QStringList& collecter);

// "temps 1er point: (t)".
QString FirstTimeLine(const QString& timeText);
// The four lines of a freshly set-up time section for `keyPointCount` key points.
QStringList NewTimeSection(const QString& firstTimeText, int keyPointCount);
// The delay given to every key point of a new curve.
int DefaultDelay(int keyPointCount);

}  // namespace tramoline
