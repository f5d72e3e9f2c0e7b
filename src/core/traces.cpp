/*
 * Turns the trace panel's typed settings into finished trace objects. The number check reads the
 * texts without touching the state; the settings check then holds them against the kept key points
 * and records them in Extras, which the build reads afterwards. The build walks the chosen key
 * points, and for each one copies the model into LbxCaillou, overlays that key point's block from
 * the output list, adds the timed key points and speed lines, and appends the result to LbxPoucet.
 * Failures travel back as message numbers, with 0 for success.
 */
#include "traces.h"

#include "extras.h"
#include "keypoint_blocks.h"
#include "messages.h"
#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace tramoline {

namespace {

// The leading spaces are part of each match, so a line indented differently is not found. kGuid
// has none because its indentation may vary.
const QLatin1StringView kPanSpeed("  PanSpeed=");
const QLatin1StringView kRotateSpeed("  RotateSpeed=");
const QLatin1StringView kZoomSpeed("  ZoomSpeed=");
const QLatin1StringView kKeyPoint("  object KeyPoint");
const QLatin1StringView kGuid("GUID=");
const QLatin1StringView kTraceTime("    Time=");

// Starts at index 1 to pass over the object's own header line; -1 when no line matches.
qsizetype FirstFrom1(const QStringList& lines, QLatin1StringView prefix)
{
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (lines[i].startsWith(prefix)) return i;
    return -1;
}

// Needs at least one leading space: "GUID=" in the first column is refused.
bool IsGuidLine(const QString& line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i] == QLatin1Char(' ')) ++i;
    return i > 0 && QStringView(line).mid(i).startsWith(kGuid);
}

// The number must fill the whole trimmed text: "12a", an empty text or a value beyond 64 bits
// gives nullopt rather than a partial result.
std::optional<std::int64_t> ReadInt64(QStringView text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    std::int64_t v = 0;
    const char* end = bytes.constData() + bytes.size();
    const auto res = std::from_chars(bytes.constData(), end, v);
    if (bytes.isEmpty() || res.ec != std::errc() || res.ptr != end) return std::nullopt;
    return v;
}

// Count, times, then a fixed tail holding count - 1: times 105 and 110 give
// "2;105;110;1;0;1;0;1;0;1;".
QString SpeedValue(std::initializer_list<std::int64_t> times)
{
    QString out = QString::number(times.size()) + QLatin1Char(';');
    for (std::int64_t t : times) out += QString::number(t) + QLatin1Char(';');
    out += QLatin1StringView("1;0;") + QString::number(qsizetype(times.size()) - 1) +
           QLatin1StringView(";0;1;0;1;");
    return out;
}

// A copy of lines k..k+12 inserted at `at`, renamed and given its opacity and time.
void InsertKeyPoint(QStringList& lines, const QStringList& block, qsizetype at, int number,
                    int opacity, std::int64_t time)
{
    // Inserting at `at + j` keeps the block's order; the header, time and opacity are then
    // overwritten at offsets 0, 1 and 3, so the block must keep that layout.
    for (qsizetype j = 0; j < block.size(); ++j) lines.insert(at + j, block[j]);
    lines[at] = QStringLiteral("  object KeyPoint%1:KeyPoint").arg(number);
    lines[at + 1] = kTraceTime + QString::number(time);
    lines[at + 3] = QStringLiteral("    Opacity=%1").arg(opacity);
}

}  // namespace

int CheckTraceNumbers(const TraceEntries& entries)
{
    if (!ParseIntText(entries.spacing)) return msg::TraceSpacingBad;
    // The durations are tested for limited traces alone; otherwise unreadable texts there are let
    // through.
    if (entries.visibility == 1) {
        const std::optional<int> visible = ParseIntText(entries.visibleTime);
        if (!visible || *visible < 0) return msg::TraceVisibleTimeBad;
        const std::optional<int> fade = ParseIntText(entries.fadeTime);
        if (!fade || *fade < 0) return msg::TraceFadeTimeBad;
    }
    if (!ParseIntText(entries.first)) return msg::FirstTraceBad;
    if (!ParseIntText(entries.last)) return msg::LastTraceBad;
    return 0;
}

int CheckTraceSettings(WorkingState& state, const TraceEntries& entries)
{
    ExtrasState& x = state.Extras;
    const int n = state.KeyPointCount;
    const int s = x.DeletedAtStart;
    const int e = x.DeletedAtEnd;
    const std::optional<int> f = ParseIntText(entries.first);
    // Numbers here still count the key points deleted at the start: with 100 key points, 10
    // deleted at the start and 5 at the end, 11 to 95 is accepted.
    if (!f || *f <= s || *f > n - e) return msg::FirstTraceBad;
    x.FirstTrace = *f;
    const std::optional<int> l = ParseIntText(entries.last);
    if (!l || *f > *l || *l > n - e) return msg::LastTraceBad;
    x.LastTrace = *l;
    const std::optional<int> sp = ParseIntText(entries.spacing);
    // The upper bound is half the usable key points, rounded down but at least 1: 9 usable allow 1
    // to 4, and 0 or 1 usable still allow 1.
    if (!sp || *sp < 1 || *sp > std::max(x.UsableKeyPoints / 2, 1)) return msg::TraceSpacingBad;
    x.AppliedTraces = 1;
    x.TraceSpacing = *sp;
    x.TraceVisibility = entries.visibility == 1 ? 1 : 0;
    // Only limited traces need the durations; a text that does not read keeps the last value.
    if (const std::optional<int> v = ParseIntText(entries.visibleTime); v && *v >= 0)
        x.TraceVisibleTime = *v;
    if (const std::optional<int> v = ParseIntText(entries.fadeTime); v && *v >= 0)
        x.TraceFadeTime = *v;
    return 0;
}

QString NewGuidText(const GuidSource& guid)
{
    // An empty source counts as one giving a null GUID; both end in an empty text.
    const QUuid id = guid ? guid() : QUuid();
    if (id.isNull()) return {};
    return id.toString(QUuid::WithBraces).toUpper();
}

// BuildTraceObject indexes the model on the strength of this test, so loosening a condition here
// means adding bounds checks there.
bool TraceModelUsable(const QStringList& model)
{
    if (model.size() < 2 || !IsGuidLine(model[1])) return false;
    const qsizetype p = FirstFrom1(model, kPanSpeed);
    if (p < 0 || p + 2 >= model.size()) return false;
    const bool speeds =
        (model[p + 1].startsWith(kRotateSpeed) && model[p + 2].startsWith(kZoomSpeed)) ||
        (model[p + 1].startsWith(kZoomSpeed) && model[p + 2].startsWith(kRotateSpeed));
    const qsizetype k = FirstFrom1(model, kKeyPoint);
    // Without a key point k is -1, which fails k > p + 2 before the list is indexed. The same
    // condition keeps the speed lines ahead of the insertions.
    return speeds && k > p + 2 && k + KeyPointBlockLines - 1 < model.size() &&
           model[k + KeyPointBlockLines - 1] == QLatin1StringView("  end");
}

int BuildTraceObject(const WorkingState& state, Stores& stores, int k, int a,
                     const GuidSource& guid)
{
    const QStringList& model = stores.LbxObjetOrgCaillou;
    const QStringList& blocks = OutputListBlocks(state, stores);
    const qsizetype b = qsizetype(a) - 1;
    if (!TraceModelUsable(model)) return msg::TraceModelBad;
    // Key point a occupies block a - 1, and that block must lie wholly inside the output list.
    if (b < 0 || (b + 1) * KeyPointBlockLines > blocks.size()) return msg::FirstTraceBad;
    const qsizetype p = FirstFrom1(model, kPanSpeed);
    const qsizetype key = FirstFrom1(model, kKeyPoint);

    QStringList& trace = stores.LbxCaillou;
    trace = model;
    // The part from the colon on is kept: for k = 3, "object abc:T" becomes "object caillou3:T".
    const qsizetype colon = trace[0].indexOf(QLatin1Char(':'));
    trace[0] = QStringLiteral("object caillou") + QString::number(k) +
               (colon < 0 ? QString() : trace[0].mid(colon));
    // The GUID line keeps the model's indentation.
    const qsizetype g = trace[1].indexOf(kGuid) + kGuid.size();
    trace[1] = trace[1].left(g) + NewGuidText(guid);

    // The header is rewritten and the model's closing "  end" stays; the eleven lines between come
    // from the output list, two spaces deeper to suit the nesting.
    trace[key] = QStringLiteral("  object KeyPoint1:KeyPoint");
    for (int j = 1; j <= 11; ++j)
        trace[key + j] = QLatin1StringView("  ") + blocks[b * KeyPointBlockLines + j];
    trace[key + 3] = QStringLiteral("    Opacity=0");
    // An unreadable time counts as 0.
    const std::int64_t v =
        ReadInt64(QStringView(trace[key + 1]).mid(kTraceTime.size())).value_or(0);
    // Taken once the block is complete, as the source of the later key points, which differ from
    // it in name, time and opacity.
    const QStringList first = trace.mid(key, KeyPointBlockLines);

    const qsizetype after = key + KeyPointBlockLines;
    InsertKeyPoint(trace, first, after, 2, 100, v + 5);
    QString speed;
    // Opacity goes from 0 at v to 100 at v + 5. Limited traces hold it until `shown`, then drop to
    // 0 at `gone`: v = 1000, visible 2000 and fade 500 give 3010 and 3510.
    if (state.Extras.TraceVisibility == 1) {
        const std::int64_t shown = v + 10 + state.Extras.TraceVisibleTime;
        const std::int64_t gone = shown + state.Extras.TraceFadeTime;
        InsertKeyPoint(trace, first, after + KeyPointBlockLines, 3, 100, shown);
        InsertKeyPoint(trace, first, after + 2 * KeyPointBlockLines, 4, 0, gone);
        speed = SpeedValue({v + 5, v + 10, shown, gone});
    } else {
        speed = SpeedValue({v + 5, v + 10});
    }
    // The speed lines lie before the key point, so the insertions above left them in place.
    trace[p] = kPanSpeed + speed;
    // The model may have zoom before rotate; the trace gets pan, rotate, zoom in either case.
    trace[p + 1] = kRotateSpeed + speed;
    trace[p + 2] = kZoomSpeed + speed;
    stores.LbxPoucet.append(trace);
    return 0;
}

int BuildTraces(const WorkingState& state, Stores& stores, const GuidSource& guid)
{
    const ExtrasState& x = state.Extras;
    // Cleared before the model test, so that every failure leaves the list empty.
    stores.LbxPoucet.clear();
    if (!TraceModelUsable(stores.LbxObjetOrgCaillou)) return msg::TraceModelBad;
    const int s = std::max(0, x.DeletedAtStart);
    const int spacing = std::max(1, x.TraceSpacing);
    int j = 1;
    // The first pass runs even if LastTrace is smaller. First 3, last 14, spacing 5 gives 3, 8 and
    // 13; the 64-bit counter lets the last step exceed the int range without overflow.
    for (std::int64_t a = x.FirstTrace; a == x.FirstTrace || a <= x.LastTrace; a += spacing, ++j) {
        // FirstTrace counts the key points deleted at the start while the output list does not,
        // hence a - s: with 10 deleted, 12 reads block number 2.
        const int message = BuildTraceObject(state, stores, j, int(a - s), guid);
        if (message != 0) {
            stores.LbxPoucet.clear();
            return message;
        }
    }
    return 0;
}

}  // namespace tramoline
