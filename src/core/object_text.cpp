#include "object_text.h"

#include "messages.h"
#include "number_text.h"
#include "timing.h"

#include <cstdint>
#include <limits>

namespace tramoline {

namespace {

constexpr QLatin1StringView kTimePrefix{"    Time="};

// Offsets from a block's name line.
constexpr int kTimeOffset = 1;
constexpr int kOriginOffset = 2;
constexpr int kOpacityOffset = 3;
constexpr int kAngleOffset = 4;
constexpr int kScaleXOffset = 5;
constexpr int kScaleYOffset = 6;
constexpr int kCenterPosOffset = 8;
constexpr int kAngleXOffset = 9;
constexpr int kAngleYOffset = 10;
constexpr int kZPosOffset = 11;
constexpr int kEndOffset = 12;

// The time given to a first key point whose time cannot be derived.
constexpr std::int32_t kGuessedFirstTime = 2000;

// Exact prefix test, inlined: the checks run over every line of texts of several megabytes.
inline bool hasPrefix(const QString& line, QLatin1StringView prefix)
{
    const qsizetype n = prefix.size();
    if (line.size() < n) return false;
    const QChar* c = line.constData();
    const char* p = prefix.data();
    for (qsizetype i = 0; i < n; ++i)
        if (c[i].unicode() != char16_t(static_cast<unsigned char>(p[i]))) return false;
    return true;
}

QString lineAt(const QStringList& lines, qsizetype i)
{
    return i >= 0 && i < lines.size() ? lines[i] : QString();
}

// The text after the first "="; empty when there is none.
QString valueOf(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.mid(eq + 1);
}

// A Time line's value: the line without its "    Time=" prefix, whatever those nine characters
// hold.
std::optional<int> timeOf(const QString& line)
{
    // A Time line indented otherwise: the text after its "=".
    const QStringView trimmed = QStringView(line).trimmed();
    if (trimmed.startsWith(QLatin1StringView("Time=")) && !hasPrefix(line, kTimePrefix))
        return ParseIntText(trimmed.mid(5).toString());
    return ParseIntText(QStringView(line).mid(std::min<qsizetype>(9, line.size())).toString());
}

std::optional<std::int32_t> toInt32(std::int64_t v)
{
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(v);
}

// The CenterPos texts: x between the first "=" and the first ",", y after the first ",".
void splitCentre(const QString& line, QString& x, QString& y)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 0) {
        x = eq < 0 ? QString() : line.mid(eq + 1);
        y = QString();
        return;
    }
    x = eq >= 0 && eq < comma ? line.mid(eq + 1, comma - eq - 1) : QString();
    y = line.mid(comma + 1);
}

// A block line other than its name: indented (a line at column 0 is the object's own "object"
// or "end", or an empty line), whatever the depth.
inline bool isIndented(const QString& line)
{
    return !line.isEmpty() && (line.front() == QLatin1Char(' ') || line.front() == QLatin1Char('\t'));
}

inline bool isEndLine(const QString& line)
{
    return isIndented(line) && QStringView(line).trimmed() == QLatin1StringView("end");
}

// Every block must be its name line, eleven property lines and an indented "end": the output
// replaces blocks 13 lines at a time, so any other shape would cut into the lines around it.
// The lines are read by position, so their indentation and trailing blanks do not matter; what
// must not fall inside a block is another block's name, an end, a line at column 0 or the
// speed line that the output rewrites.
AcquisitionRefusal checkBlocks(const QStringList& lines, qsizetype speedLine)
{
    const qsizetype n = lines.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (!hasPrefix(lines[i], kKeyPointPrefix)) continue;
        for (int k = 1; k < kEndOffset; ++k) {
            if (i + k >= n) return AcquisitionRefusal::KeyPointBlockCutShort;
            const QString& line = lines[i + k];
            if (!isIndented(line) || isEndLine(line) || hasPrefix(line, kKeyPointPrefix) ||
                i + k == speedLine)
                return AcquisitionRefusal::KeyPointBlockWrongLength;
        }
        if (i + kEndOffset >= n) return AcquisitionRefusal::KeyPointBlockCutShort;
        if (!isEndLine(lines[i + kEndOffset])) return AcquisitionRefusal::KeyPointBlockWrongLength;
        i += kEndOffset;
    }
    return AcquisitionRefusal::None;
}

AcquisitionResult refuse(AcquisitionRefusal why, WorkingState&)
{
    return AcquisitionResult{why, false};
}

}  // namespace

const QStringList& OriginTexts()
{
    static const QStringList texts{
        QStringLiteral("Origin=SlideBegin"), QStringLiteral("Origin=PrevEffectEnd"),
        QStringLiteral("Origin=NextEffectBegin"), QStringLiteral("Origin=SlideEnd")};
    return texts;
}

std::int32_t OriginIndex(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    const QStringList& texts = OriginTexts();
    for (int i = 0; i < texts.size(); ++i)
        if (trimmed == texts[i]) return i;
    return OriginNone;
}

qsizetype CountObjectLines(QStringView text, qsizetype atMost)
{
    const qsizetype n = text.size();
    const QChar* data = text.data();
    qsizetype count = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < n && count < atMost; ++i) {
        const char16_t c = data[i].unicode();
        if (c != u'\r' && c != u'\n') continue;
        ++count;
        if (c == u'\r' && i + 1 < n && data[i + 1].unicode() == u'\n') ++i;
        start = i + 1;
    }
    if (count < atMost && start < n) ++count;
    return count;
}

QStringList SplitObjectLines(QStringView text)
{
    QStringList lines;
    lines.reserve(CountObjectLines(text, kMaxObjectLines));
    const qsizetype n = text.size();
    const QChar* data = text.data();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i].unicode();
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.mid(start, i - start).toString());
        if (c == u'\r' && i + 1 < n && data[i + 1].unicode() == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(text.mid(start).toString());
    return lines;
}

int AcquisitionResult::refusalMessage() const
{
    switch (refusal) {
        case AcquisitionRefusal::None:
            return 0;
        case AcquisitionRefusal::SeveralTopLevelObjects:
            return msg::SeveralObjects;
        case AcquisitionRefusal::FirstTimeOutOfRange:
            return msg::FirstTimeOutOfRange;
        case AcquisitionRefusal::TextTooLarge:
            return msg::ObjectTextTooLarge;
        default:
            return msg::NotPteObject;
    }
}

AcquisitionResult AcquireObject(const std::optional<QString>& clipboardText, bool keepValues,
                                bool objectAtOrigin, WorkingState& state, Stores& stores)
{
    using R = AcquisitionRefusal;

    // Everything is read into a copy and committed only when the whole text is accepted.
    if (!clipboardText) return refuse(R::NoText, state);
    // Size, line count and header are checked on the text itself: only an object is split.
    const QStringView text(*clipboardText);
    if (text.size() > kMaxObjectTextLength) return refuse(R::TextTooLarge, state);
    if (CountObjectLines(text, kMinObjectLines) < kMinObjectLines)
        return refuse(R::TooFewLines, state);
    qsizetype firstEnd = 0;
    while (firstEnd < text.size() && text[firstEnd] != u'\r' && text[firstEnd] != u'\n') ++firstEnd;
    if (!text.first(firstEnd).contains(kHeaderMarker)) return refuse(R::NoHeaderMarker, state);
    if (CountObjectLines(text, kMaxObjectLines + 1) > kMaxObjectLines)
        return refuse(R::TextTooLarge, state);
    QStringList lines = SplitObjectLines(text);
    const qsizetype n = lines.size();

    int topLevelObjects = 0;
    qsizetype objectLine = -1;
    for (qsizetype i = 0; i < n; ++i) {
        if (!hasPrefix(lines[i], kTopLevelObjectPrefix)) continue;
        ++topLevelObjects;
        objectLine = i;
    }
    if (topLevelObjects >= 2) return refuse(R::SeveralTopLevelObjects, state);

    AcquisitionState acq = state.Acquisition;

    qsizetype speedLine = -1;
    for (qsizetype i = 1; i < n && speedLine < 0; ++i)
        if (hasPrefix(lines[i], kPanSpeedPrefix)) speedLine = i;
    if (speedLine < 0) return refuse(R::NoPanSpeedLine, state);
    acq.PanSpeedLine = std::int32_t(speedLine);

    const QString& speed = lines[speedLine];
    const qsizetype firstSemicolon = speed.indexOf(QLatin1Char(';'));
    const qsizetype t1End =
        firstSemicolon < 0 ? -1 : speed.indexOf(QLatin1Char(';'), firstSemicolon + 2);
    if (t1End < 0) return refuse(R::FirstSpeedTimeNotInteger, state);
    const std::optional<int> t1 =
        ParseIntText(speed.mid(firstSemicolon + 1, t1End - firstSemicolon - 1));
    if (!t1) return refuse(R::FirstSpeedTimeNotInteger, state);
    acq.PanSpeedFirstTime = *t1;

    qsizetype block1 = -1;
    for (qsizetype i = speedLine + 1; i < n && block1 < 0; ++i)
        if (hasPrefix(lines[i], kKeyPointPrefix)) block1 = i;
    if (block1 < 0) return refuse(R::NoKeyPointBlock, state);
    if (block1 == n - 1) return refuse(R::FirstBlockIsLastLine, state);

    const std::optional<int> firstTime = timeOf(lines[block1 + kTimeOffset]);
    if (!firstTime) return refuse(R::FirstBlockTimeNotInteger, state);
    const std::optional<std::int32_t> offset = toInt32(std::int64_t(*t1) - *firstTime);
    if (!offset) return refuse(R::TimeOutOfRange, state);
    acq.SlideTimeOffset = *offset;
    acq.FirstKeyPointTime = *firstTime;
    const QString acquiredTimeText = QString::number(*firstTime);

    // An origin that matches none keeps the index of the previous object.
    const std::int32_t origin1 = OriginIndex(lineAt(lines, block1 + kOriginOffset));
    if (origin1 != OriginNone) acq.FirstKeyPointOrigin = origin1;

    if (acq.FirstKeyPointOrigin == OriginSlideBegin) {
        acq.FirstTimeCertain = true;
    } else {
        qsizetype block2 = -1;
        for (qsizetype i = block1 + kTimeOffset + 2; i < n - 1 && block2 < 0; ++i)
            if (hasPrefix(lines[i], kKeyPointPrefix)) block2 = i;
        acq.FirstTimeCertain = false;
        if (block2 < 0) {
            acq.FirstKeyPointTime = kGuessedFirstTime;
        } else {
            acq.FirstKeyPointOrigin = OriginNone;
            const std::int32_t origin2 = OriginIndex(lineAt(lines, block2 + kOriginOffset));
            if (origin2 != OriginNone) acq.FirstKeyPointOrigin = origin2;
            if (acq.FirstKeyPointOrigin != OriginSlideBegin) {
                acq.FirstKeyPointTime = kGuessedFirstTime;
            } else {
                // The first time follows from the second block's and the gap t2 - t1.
                const std::optional<int> secondTime = timeOf(lines[block2 + kTimeOffset]);
                if (!secondTime) return refuse(R::SecondBlockTimeNotInteger, state);
                const qsizetype s1 = firstSemicolon;
                const qsizetype s2 = s1 < 0 ? -1 : speed.indexOf(QLatin1Char(';'), s1 + 1);
                const qsizetype s3 = s2 < 0 ? -1 : speed.indexOf(QLatin1Char(';'), s2 + 1);
                if (s3 < 0) return refuse(R::SpeedFieldMissing, state);
                const std::optional<int> f1 = ParseIntText(speed.mid(s1 + 1, s2 - s1 - 1));
                if (!f1) return refuse(R::FirstSpeedTimeNotInteger, state);
                const std::optional<int> f2 = ParseIntText(speed.mid(s2 + 1, s3 - s2 - 1));
                if (!f2) return refuse(R::SecondSpeedTimeNotInteger, state);
                const std::optional<std::int32_t> off2 = toInt32(std::int64_t(*f2) - *secondTime);
                const std::optional<std::int32_t> first =
                    off2 ? toInt32(std::int64_t(*f1) - *off2) : std::nullopt;
                if (!first) return refuse(R::TimeOutOfRange, state);
                acq.SlideTimeOffset = *off2;
                acq.FirstKeyPointTime = *first;
            }
        }
    }

    // The output needs the object line, the three speed lines ahead of the blocks, and whole
    // blocks.
    if (topLevelObjects == 0) return refuse(R::NoTopLevelObject, state);
    if (block1 <= speedLine + 2) return refuse(R::SpeedLinesOverlapBlock, state);
    // The output writes the speed lines over the two lines after "  PanSpeed=": the object
    // line must not be one of them.
    if (objectLine > speedLine && objectLine <= speedLine + 2)
        return refuse(R::SpeedLinesOverlapObject, state);
    if (const R blocks = checkBlocks(lines, speedLine); blocks != R::None) return refuse(blocks, state);
    // The new blocks go where the first old one stood: one before the speed lines would put
    // them there, and the output would have no block after its speed lines.
    for (qsizetype i = 0; i < speedLine; ++i)
        if (hasPrefix(lines[i], kKeyPointPrefix)) return refuse(R::BlockBeforeSpeedLines, state);

    // The step-4 field, the blocks and the curve file hold a first time of 0..300000 ms only.
    if (acq.FirstKeyPointTime < 0 || acq.FirstKeyPointTime > MaxFirstKeyPointTime)
        return refuse(R::FirstTimeOutOfRange, state);
    acq.FirstKeyPointTimeText = QString::number(acq.FirstKeyPointTime);

    acq.ObjectAngle = valueOf(lines[block1 + kAngleOffset]);
    const std::optional<long double> angle = ParseNumberText(acq.ObjectAngle);
    if (!angle) return refuse(R::AngleNotNumber, state);
    acq.ObjectAngleValue = *angle;

    if (keepValues) {
        acq.ObjectOpacity = valueOf(lines[block1 + kOpacityOffset]);
        acq.ObjectScaleX = valueOf(lines[block1 + kScaleXOffset]);
        acq.ObjectScaleY = valueOf(lines[block1 + kScaleYOffset]);
        acq.ObjectScaleEqual = acq.ObjectScaleX == acq.ObjectScaleY;
        splitCentre(lines[block1 + kCenterPosOffset], acq.ObjectCentreX, acq.ObjectCentreY);
        acq.ObjectCentreEqual = acq.ObjectCentreX == acq.ObjectCentreY;
        acq.ObjectAngleX = valueOf(lines[block1 + kAngleXOffset]);
        acq.ObjectAngleY = valueOf(lines[block1 + kAngleYOffset]);
        acq.ObjectZPos = valueOf(lines[block1 + kZPosOffset]);
    } else {
        state.Parameters.AngleOffset = acq.ObjectAngleValue - state.KeyPointAngles[0];
        state.Parameters.RotationZeroOffset = objectAtOrigin ? state.Parameters.AngleOffset : 0;
    }

    state.Acquisition = std::move(acq);
    state.Times.AcquiredFirstTimeText = acquiredTimeText;
    stores.LbxAcquiClipboard = std::move(lines);
    return AcquisitionResult{R::None, !state.Acquisition.FirstTimeCertain};
}

}  // namespace tramoline
