/*
 * Turns the texts and boxes of a range panel into a checked record and writes that record into the
 * key point blocks, interpolating between the two ends. SavePanelRange tests the magnitude limit
 * and hands over to SaveRange, which builds the record, refuses it if any part is unusable, logs
 * it as text lines and calls ApplyRange. ApplyRange takes its input from
 * st.Parameters.CurrentRange, so that field must be filled first. The remaining functions go the
 * other way, reading values back from a block and formatting them for display.
 */
#include "parameters.h"

#include "number_text.h"
#include "working_state.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace tramoline {

namespace {

const QString kOpacity = QStringLiteral("  Opacity=");
const QString kAngle = QStringLiteral("  Angle=");
const QString kScaleX = QStringLiteral("  ScaleX=");
const QString kScaleY = QStringLiteral("  ScaleY=");
const QString kCenterPos = QStringLiteral("  CenterPos=");
const QString kAngleX = QStringLiteral("  AngleX=");
const QString kAngleY = QStringLiteral("  AngleY=");
const QString kZPos = QStringLiteral("  ZPos=");

QString pair(const QString& a, const QString& b)
{
    return QStringLiteral("(") + a + QStringLiteral("/") + b + QStringLiteral(")");
}

QString truth(bool v)
{
    return v ? QStringLiteral("vrai") : QStringLiteral("faux");
}

bool isNumber(const QString& s)
{
    return ParseParameterValue(s).has_value();
}

// The text after `prefix`; a line without it gives the text after its first "=".
QString valueAfter(const QString& line, const QString& prefix)
{
    if (line.startsWith(prefix)) return line.mid(prefix.size());
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.mid(eq + 1);
}

// True when block k lies wholly inside the list. As blocks are contiguous, a check of the last
// block of a range covers the earlier ones; the capacity test also bounds k for the per-point
// arrays.
bool blocksExist(const QStringList& blocks, int k)
{
    return k >= 0 && k < KeyPointCapacity && qsizetype(k + 1) * block::Size <= blocks.size();
}

// v with `decimals` fixed decimals, halves away from zero on the exact value, "." as point.
std::string fixedDigits(long double v, int decimals, bool* negative)
{
    // The test is made in double, so a long double too large for a double is also shown as 0.
    if (!std::isfinite(double(v))) v = 0;
    return RoundedDigits(v, decimals, negative);
}

}  // namespace

// Finite means finite as a double: a number that only an extended type can hold is refused, since
// it would turn infinite when converted.
std::optional<long double> ParseParameterValue(const QString& text)
{
    const auto v = ParseNumberText(text);
    if (!v || !std::isfinite(double(*v))) return std::nullopt;
    return v;
}

QStringList Step5Header()
{
    return {Step5Title, RecordEnd};
}

// Replaces the first locale separator and leaves the rest as typed. Where the locale uses ".",
// "12.5" becomes "12,5"; where it uses ",", the text is unchanged.
QString Step5Value(const QString& typed)
{
    QString out = typed;
    const QString sep = QLocale().decimalPoint();
    const qsizetype at = out.indexOf(sep);
    if (at >= 0) out.replace(at, sep.size(), QStringLiteral(","));
    return out;
}

RangePanel InitialRangePanel()
{
    RangePanel p;
    const QString hundred = QStringLiteral("100");
    const QString zero = QStringLiteral("0");
    for (QString* t : {&p.OpaDeb, &p.OpaFin, &p.ZoomXdeb, &p.ZoomXfin, &p.ZoomYdeb, &p.ZoomYfin})
        *t = hundred;
    for (QString* t :
         {&p.RotDeb, &p.RotFin, &p.CentreXDeb, &p.CentreXFin, &p.CentreYDeb, &p.CentreYFin,
          &p.Edt3DXdeb, &p.Edt3DXfin, &p.Edt3DYdeb, &p.Edt3DYfin, &p.Edt3DZdeb, &p.Edt3DZfin})
        *t = zero;
    return p;
}

// Copies texts for ticked parameters only; the others keep the defaults of TParametres. Nothing is
// checked here, neither the numbers nor the range, so the result has to pass RecordApplicable
// before use.
TParametres MakeRangeRecord(const RangePanel& p, int start, int end)
{
    TParametres r;
    r.StartPoint = start;
    r.EndPoint = end;
    r.HasOpacity = p.Opacity;
    if (p.Opacity) {
        r.OpacityStart = p.OpaDeb;
        r.OpacityEnd = p.OpaFin;
    }
    r.HasZoomX = p.ZoomX;
    if (p.ZoomX) {
        r.ZoomXStart = Step5Value(p.ZoomXdeb);
        r.ZoomXEnd = Step5Value(p.ZoomXfin);
    }
    r.HasZoomY = p.ZoomY;
    if (p.ZoomY) {
        r.ZoomYStart = Step5Value(p.ZoomYdeb);
        r.ZoomYEnd = Step5Value(p.ZoomYfin);
    }
    // Copied whether or not a zoom box is ticked. The code that uses it pairs it with HasZoomX or
    // HasZoomY.
    r.ZoomEqual = p.ZoomEqual;
    r.HasRotation = p.Rotation;
    if (p.Rotation) {
        r.RotationStart = Step5Value(p.RotDeb);
        r.RotationEnd = Step5Value(p.RotFin);
        r.AddTangentAngle = p.AddTangentAngle;
        // False only when the tangent angle is added and item 1 is chosen; without the tangent
        // angle the choice has no effect.
        r.ZeroIsTangent = !(p.AddTangentAngle && p.DecalageIndex == 1);
    }
    r.HasCentreX = p.CentreX;
    if (p.CentreX) {
        r.CentreXStart = Step5Value(p.CentreXDeb);
        r.CentreXEnd = Step5Value(p.CentreXFin);
    }
    r.HasCentreY = p.CentreY;
    if (p.CentreY) {
        r.CentreYStart = Step5Value(p.CentreYDeb);
        r.CentreYEnd = Step5Value(p.CentreYFin);
    }
    r.CentreEqual = p.CentreEqual;
    r.Has3D = p.ThreeD;
    if (p.ThreeD) {
        r.Has3DX = p.ThreeDX;
        r.Has3DY = p.ThreeDY;
        r.Has3DZ = p.ThreeDZ;
        if (p.ThreeDX) {
            r.Angle3DXStart = Step5Value(p.Edt3DXdeb);
            r.Angle3DXEnd = Step5Value(p.Edt3DXfin);
        }
        if (p.ThreeDY) {
            r.Angle3DYStart = Step5Value(p.Edt3DYdeb);
            r.Angle3DYEnd = Step5Value(p.Edt3DYfin);
        }
        if (p.ThreeDZ) {
            r.ZPosStart = Step5Value(p.Edt3DZdeb);
            r.ZPosEnd = Step5Value(p.Edt3DZfin);
        }
    }
    // A 3D box ticked without an axis changes nothing, so it is cleared here. RecordHasParameters
    // relies on this, as it looks at Has3D and not at the axes.
    if (!r.Has3DX && !r.Has3DY && !r.Has3DZ) r.Has3D = 0;
    return r;
}

// Takes the same panel as MakeRangeRecord and gives one text line per ticked parameter, between
// the range line and RecordEnd. Points 2 to 5 with opacity 0 to 100 give "Début-Fin : (2/5)",
// "1-Opacité : (0/100)" and the end line.
QStringList RangeRecordLines(const RangePanel& p, int start, int end)
{
    QStringList out;
    out << QStringLiteral("Début-Fin : (%1/%2)").arg(start).arg(end);
    if (p.Opacity) out << QStringLiteral("1-Opacité : ") + pair(p.OpaDeb, p.OpaFin);
    if (p.ZoomX) {
        out << QStringLiteral("2-ZoomX : ") + pair(Step5Value(p.ZoomXdeb), Step5Value(p.ZoomXfin));
        // Written only along with the X line, so a Y line on its own carries no equality flag.
        out << QStringLiteral("ZoomEgal : ") + truth(p.ZoomEqual);
    }
    // The zoom Y end goes in as typed; the reader takes either separator.
    if (p.ZoomY) out << QStringLiteral("3-ZoomY : ") + pair(Step5Value(p.ZoomYdeb), p.ZoomYfin);
    if (p.Rotation) {
        const QString with = p.AddTangentAngle ? QStringLiteral("Oui") : QStringLiteral("Non");
        // Empty without the tangent angle, so the line then ends in two blanks after "Non".
        const QString zero = !p.AddTangentAngle     ? QString()
                             : p.DecalageIndex == 0 ? QStringLiteral("0=Tangente")
                                                    : QStringLiteral("0=DécalageOrigine");
        out << QStringLiteral("4-rotation : ") + pair(Step5Value(p.RotDeb), Step5Value(p.RotFin)) +
                   QStringLiteral("  avec angle : ") + with + QStringLiteral("  ") + zero;
    }
    if (p.CentreX) {
        out << QStringLiteral("5-centreX : ") +
                   pair(Step5Value(p.CentreXDeb), Step5Value(p.CentreXFin));
        out << QStringLiteral("CentreEgal : ") + truth(p.CentreEqual);
    }
    if (p.CentreY)
        out << QStringLiteral("6-centreY : ") +
                   pair(Step5Value(p.CentreYDeb), Step5Value(p.CentreYFin));
    if (p.ThreeD) {
        if (p.ThreeDX)
            out << QStringLiteral("7-3DX : ") +
                       pair(Step5Value(p.Edt3DXdeb), Step5Value(p.Edt3DXfin));
        if (p.ThreeDY)
            out << QStringLiteral("8-3DY : ") +
                       pair(Step5Value(p.Edt3DYdeb), Step5Value(p.Edt3DYfin));
        if (p.ThreeDZ)
            out << QStringLiteral("9-3DZ : ") +
                       pair(Step5Value(p.Edt3DZdeb), Step5Value(p.Edt3DZfin));
    }
    out << RecordEnd;
    return out;
}

bool RecordHasParameters(const TParametres& r)
{
    return r.HasOpacity || r.HasZoomX || r.HasZoomY || r.HasRotation || r.HasCentreX ||
           r.HasCentreY || r.Has3D;
}

// Gives the first offending text in the order listed below, or an empty string. A value exactly at
// the limit passes, and text that is no number is left for RecordApplicable to refuse. Opacity is
// not tested. Y values are skipped under an equality flag because ApplyRange does not use them
// then.
QString ValueBeyondLimit(const TParametres& r)
{
    const auto beyond = [](bool has, const QString& a, const QString& b) -> QString {
        if (!has) return {};
        for (const QString* t : {&a, &b}) {
            const auto v = ParseParameterValue(*t);
            if (v && std::fabs(*v) > ParameterMagnitudeLimit) return *t;
        }
        return {};
    };
    for (const QString& t : {beyond(r.HasZoomX, r.ZoomXStart, r.ZoomXEnd),
                             beyond(r.HasZoomY && !r.ZoomEqual, r.ZoomYStart, r.ZoomYEnd),
                             beyond(r.HasRotation, r.RotationStart, r.RotationEnd),
                             beyond(r.HasCentreX, r.CentreXStart, r.CentreXEnd),
                             beyond(r.HasCentreY && !r.CentreEqual, r.CentreYStart, r.CentreYEnd),
                             beyond(r.Has3D && r.Has3DX, r.Angle3DXStart, r.Angle3DXEnd),
                             beyond(r.Has3D && r.Has3DY, r.Angle3DYStart, r.Angle3DYEnd),
                             beyond(r.Has3D && r.Has3DZ, r.ZPosStart, r.ZPosEnd)})
        if (!t.isEmpty()) return t;
    return {};
}

bool RecordApplicable(const TParametres& r, const WorkingState& st, const Stores& stores)
{
    if (!ValueBeyondLimit(r).isEmpty()) return false;
    const int s = r.StartPoint;
    const int e = r.EndPoint;
    // At least two distinct points are needed, which also keeps the divisor in ApplyRange above
    // zero, and every block up to the end point must be there.
    if (s < 0 || e <= s || e >= st.KeyPointCount || !blocksExist(stores.LbxListeKP, e))
        return false;
    auto both = [](bool has, const QString& a, const QString& b) {
        return !has || (isNumber(a) && isNumber(b));
    };
    // The start must be an integer while the end may be any number, matching how ApplyRange parses
    // the two.
    if (r.HasOpacity && (!ParseIntText(r.OpacityStart) || !isNumber(r.OpacityEnd))) return false;
    // The conditions mirror those of ApplyRange, so a parameter it would silently skip for a bad
    // number refuses the record beforehand, and no record is applied in part.
    return both(r.HasZoomX, r.ZoomXStart, r.ZoomXEnd) &&
           both(r.HasZoomY && !r.ZoomEqual, r.ZoomYStart, r.ZoomYEnd) &&
           both(r.HasRotation, r.RotationStart, r.RotationEnd) &&
           both(r.HasCentreX, r.CentreXStart, r.CentreXEnd) &&
           both(r.HasCentreY && !r.CentreEqual, r.CentreYStart, r.CentreYEnd) &&
           both(r.Has3D && r.Has3DX, r.Angle3DXStart, r.Angle3DXEnd) &&
           both(r.Has3D && r.Has3DY, r.Angle3DYStart, r.Angle3DYEnd) &&
           both(r.Has3D && r.Has3DZ, r.ZPosStart, r.ZPosEnd);
}

// Both checks come before the first change, so a refused or empty record leaves the blocks, the
// record lines and the counter untouched. CurrentRange has to be set before ApplyRange, which
// reads it from there.
SaveResult SaveRange(WorkingState& st, Stores& stores, const RangePanel& panel)
{
    const TParametres r = MakeRangeRecord(panel, st.RangeStart, st.RangeEnd);
    // A record without any parameter line could not be read back from a curve file.
    if (!RecordHasParameters(r)) return SaveResult::NothingTicked;
    if (!RecordApplicable(r, st, stores)) return SaveResult::Refused;
    stores.LbxColParametres << RangeRecordLines(panel, r.StartPoint, r.EndPoint);
    st.Parameters.CurrentRange = r;
    ApplyRange(st, stores);
    st.Parameters.RangeRecordCount += 1;
    return SaveResult::Saved;
}

SaveResult SavePanelRange(WorkingState& st, Stores& stores, const RangePanel& panel,
                          QString* beyond)
{
    // Tested ahead of SaveRange, which would only answer Refused; here the caller learns the
    // offending text. This return leaves LastSaveRecorded as the previous save set it. `beyond`
    // may be null and is written in this case only.
    const QString bad = ValueBeyondLimit(MakeRangeRecord(panel, st.RangeStart, st.RangeEnd));
    if (!bad.isEmpty()) {
        if (beyond) *beyond = bad;
        return SaveResult::BeyondLimit;
    }
    const SaveResult result = SaveRange(st, stores, panel);
    st.Parameters.LastSaveRecorded = result == SaveResult::Saved;
    return result;
}

void ApplyRange(WorkingState& st, Stores& stores)
{
    const TParametres& r = st.Parameters.CurrentRange;
    QStringList& b = stores.LbxListeKP;
    const int s = r.StartPoint;
    const int e = r.EndPoint;
    // After this guard n is at least 1, and every block from s to e can be indexed.
    if (s < 0 || e <= s || !blocksExist(b, e)) return;
    const int n = e - s;
    auto at = [&](int i, int offset) -> QString& { return b[qsizetype(i) * block::Size + offset]; };

    // Calls write(i, v) for every key point strictly inside the range, v accumulated in
    // extended precision from a towards bv.
    auto inside = [&](long double a, long double bv, auto write) {
        // From 100 to 200 over points 2 to 6, n is 4 and the step 25, so points 3, 4 and 5 get
        // 125, 150 and 175. Adjacent ends give no call. The end value is never taken from this
        // sum, so its rounding error does not reach the last point.
        long double v = a;
        for (int i = s + 1; i <= e - 1; ++i) {
            v = v + (bv - a) / n;
            write(i, v);
        }
    };
    // Ends normalised, the key points in between in the six-decimal form.
    auto texts = [&](const QString& A, const QString& B, auto write) {
        // Both ends are parsed before the first write, so one bad text leaves all the lines of
        // this parameter as they were.
        const auto a = ParseParameterValue(A);
        const auto bv = ParseParameterValue(B);
        if (!a || !bv) return;
        write(s, NormalizeNumberText(A));
        inside(*a, *bv, [&](int i, long double v) { write(i, FormatNumber(v)); });
        write(e, NormalizeNumberText(B));
    };
    auto setLine = [&](int offset, const QString& prefix) {
        // `offset` and `prefix` are copied because they are gone once setLine returns. `at` is
        // held by reference, so the closure must not outlive this call of ApplyRange.
        return [&, offset, prefix](int i, const QString& text) { at(i, offset) = prefix + text; };
    };
    // Replaces one or both coordinates of a "x,y" line. A null `x` keeps the old X and a null `y`
    // pointer the old Y: "  CenterPos=10,20" with a null `x` and "35" for `y` becomes "
    // CenterPos=10,35". The first comma splits the pair, so the values themselves must use a
    // decimal point.
    auto centre = [&](int i, const QString& x, const QString* y) {
        QString& line = at(i, block::CenterPos);
        const QString rest = valueAfter(line, kCenterPos);
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        const QString oldX = comma < 0 ? rest : rest.left(comma);
        const QString oldY = comma < 0 ? QString() : rest.mid(comma + 1);
        line = kCenterPos + (x.isNull() ? oldX : x) + QStringLiteral(",") + (y ? *y : oldY);
    };

    if (r.HasOpacity) {
        const auto a = ParseIntText(r.OpacityStart);
        const auto bv = ParseParameterValue(r.OpacityEnd);
        if (a && bv) {
            at(s, block::Opacity) = kOpacity + r.OpacityStart;
            // The two ends keep their text as given; the points between are rounded to integers.
            // From 0 to 100 over three steps they are 33 and 67.
            inside(*a, *bv, [&](int i, long double v) {
                // A replayed end can be any number; the bound keeps the integer conversion defined.
                const long double r = std::nearbyint(std::clamp(v, -1e15L, 1e15L));
                at(i, block::Opacity) = kOpacity + QString::number(qint64(r));
            });
            at(e, block::Opacity) = kOpacity + r.OpacityEnd;
        }
    }
    if (r.HasRotation) {
        if (r.AddTangentAngle) {
            const auto a = ParseParameterValue(r.RotationStart);
            const auto bv = ParseParameterValue(r.RotationEnd);
            if (a && bv) {
                const long double zero = st.Parameters.RotationZeroOffset;
                // Only the relative angle is interpolated; each point then adds its own tangent
                // angle and the common zero offset. A relative 20 at a point whose angle is 45,
                // with an offset of 5, is written as 70. The ends go through the same sum, so
                // their typed text is not kept.
                auto write = [&](int i, long double v) {
                    at(i, block::Angle) =
                        kAngle +
                        FormatNumber(v + static_cast<long double>(st.KeyPointAngles[i]) + zero);
                };
                write(s, *a);
                inside(*a, *bv, write);
                write(e, *bv);
            }
        } else {
            texts(r.RotationStart, r.RotationEnd, setLine(block::Angle, kAngle));
        }
    }
    if (r.HasZoomX) {
        texts(r.ZoomXStart, r.ZoomXEnd, [&](int i, const QString& t) {
            at(i, block::ScaleX) = kScaleX + t;
            // With the equality flag the X values also fill the Y line, and the Y step below is
            // skipped so that it cannot overwrite them.
            if (r.ZoomEqual) at(i, block::ScaleY) = kScaleY + t;
        });
    }
    if (r.HasZoomY && !r.ZoomEqual)
        texts(r.ZoomYStart, r.ZoomYEnd, setLine(block::ScaleY, kScaleY));
    if (r.HasCentreX) {
        texts(r.CentreXStart, r.CentreXEnd,
              [&](int i, const QString& t) { centre(i, t, r.CentreEqual ? &t : nullptr); });
    }
    if (r.HasCentreY && !r.CentreEqual) {
        texts(r.CentreYStart, r.CentreYEnd,
              [&](int i, const QString& t) { centre(i, QString(), &t); });
    }
    if (r.Has3D) {
        if (r.Has3DX) texts(r.Angle3DXStart, r.Angle3DXEnd, setLine(block::AngleX, kAngleX));
        if (r.Has3DY) texts(r.Angle3DYStart, r.Angle3DYEnd, setLine(block::AngleY, kAngleY));
        if (r.Has3DZ) texts(r.ZPosStart, r.ZPosEnd, setLine(block::ZPos, kZPos));
    }
}

// Gives the values of block k as display texts, or nothing when the block is not wholly in the
// list. Opacity is passed on as written; the others go through ToUserDecimal. A line without "="
// gives an empty value.
std::optional<KeyPointValues> ReadKeyPointValues(const QStringList& blocks, int k)
{
    if (!blocksExist(blocks, k)) return std::nullopt;
    auto line = [&](int offset) { return blocks[qsizetype(k) * block::Size + offset]; };
    KeyPointValues v;
    v.Opacity = valueAfter(line(block::Opacity), kOpacity);
    v.Rotation = ToUserDecimal(valueAfter(line(block::Angle), kAngle));
    v.ZoomX = ToUserDecimal(valueAfter(line(block::ScaleX), kScaleX));
    v.ZoomY = ToUserDecimal(valueAfter(line(block::ScaleY), kScaleY));
    const QString centre = valueAfter(line(block::CenterPos), kCenterPos);
    const qsizetype comma = centre.indexOf(QLatin1Char(','));
    // Without a comma the whole text counts as X and Y is empty.
    v.CentreX = ToUserDecimal(comma < 0 ? centre : centre.left(comma));
    v.CentreY = ToUserDecimal(comma < 0 ? QString() : centre.mid(comma + 1));
    v.Angle3DX = ToUserDecimal(valueAfter(line(block::AngleX), kAngleX));
    v.Angle3DY = ToUserDecimal(valueAfter(line(block::AngleY), kAngleY));
    v.ZPos = ToUserDecimal(valueAfter(line(block::ZPos), kZPos));
    return v;
}

QString TwoDecimalsText(long double v)
{
    bool negative = false;
    const std::string all = fixedDigits(v, 2, &negative);
    // The digits come without a point, the last two being the decimals: 12.5 arrives as "1250" and
    // is cut into "12" and "50". The sign is reported apart from the digits.
    const std::string intPart = all.substr(0, all.size() - 2);
    QString out = QString::fromLatin1((negative ? "-" : "") + intPart);
    out += QLocale().decimalPoint();
    out += QString::fromLatin1(all.substr(all.size() - 2).c_str());
    return out;
}

// Undoes the sum ApplyRange writes for a rotation relative to the tangent: a block angle of 70
// with tangent 45 and offset 5 shows as 20 with two decimals. Text that is no number gives a null
// string.
QString RelativeRotationText(const QString& rotation, long double tangentAngle,
                             long double zeroOffset)
{
    const auto v = ParseParameterValue(rotation);
    if (!v) return QString();
    return TwoDecimalsText(*v - tangentAngle - zeroOffset);
}

bool OpacityTextKept(const QString& text)
{
    // Up to two characters cannot exceed 100, so they pass unparsed. Longer text is turned down
    // only when it is an integer above 100: "100" stays, "101" does not, and text that is no
    // integer stays too.
    if (text.size() < 3) return true;
    const auto v = ParseIntText(text);
    return !(v && *v > 100);
}

ShownRotation ExactRelativeRotation(const QString& shown, const QString& rotation,
                                    long double tangentAngle, long double zeroOffset)
{
    ShownRotation out{shown, shown};
    const auto value = ParseParameterValue(rotation);
    if (!value) return out;
    const QString exact = ToUserDecimal(FormatNumber(*value - tangentAngle - zeroOffset));
    // Values are compared, not texts, so "20" and a shown "20" with two zero decimals count as
    // equal and the shown text stays. When rounding to two decimals lost something, the exact text
    // is kept beside the shown one.
    if (ParseParameterValue(exact) != ParseParameterValue(shown)) out.exact = exact;
    return out;
}

QString PointPositionText(const WorkingState& st, int k)
{
    if (k < 0 || k >= KeyPointCapacity) return QString();
    const KeyPointPixel& p = st.KeyPointPixels[std::size_t(k)];
    // Positions are percentages of the half size, measured from the reference centre: with a width
    // of 800, a centre at 400 and X at 600, the result is 200 / 400 * 100 = 50. A zero width or
    // height gives 0 and avoids the division.
    const long double hw = st.RefWidth / 2.0L;
    const long double hh = st.RefHeight / 2.0L;
    const long double x = hw != 0 ? (p.X - st.RefCentreX) / hw * 100 : 0;
    const long double y = hh != 0 ? (p.Y - st.RefCentreY) / hh * 100 : 0;
    return QStringLiteral("X=") + TwoDecimalsText(x) + QStringLiteral("%  Y=") +
           TwoDecimalsText(y) + QStringLiteral("%");
}

QString GeneralNumberText(long double v)
{
    // The value is narrowed to double and given at most 15 significant digits, so very large or
    // small values appear with an exponent. QString::number writes "." whatever the locale, hence
    // the replacement after it.
    QString t = QString::number(double(v), 'g', 15);
    return t.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

}  // namespace tramoline
