/*
 * Rewrites the acquired object text in place so that it carries new key point blocks, then joins
 * it into clipboard text. AssembleOutputObject first saves the trace model from the unedited text,
 * then overwrites the speed lines with SpeedList's value, removes the old blocks and puts the new
 * ones, indented by two more blanks, where the topmost old one stood. The result replaces
 * stores.LbxAcquiClipboard, which ClipboardText reads, so an assembly must come before the text is
 * fetched.
 */
#include "output_object.h"

#include "keypoint_blocks.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace tramoline {

namespace {

const QLatin1StringView kPanSpeed("  PanSpeed=");
const QLatin1StringView kRotateSpeed("  RotateSpeed=");
const QLatin1StringView kZoomSpeed("  ZoomSpeed=");
const QLatin1StringView kBlockStart("  object KeyPoint");
const QLatin1StringView kTimePrefix("  Time=");

void AppendInteger(QString& out, std::int64_t v)
{
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room. to_chars writes no terminator, so the length comes from res.ptr.
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(QLatin1StringView(buf, res.ptr - buf));
}

// The value of a block's Time line, as written.
QStringView TimeValue(const QString& line)
{
    // The view points into `line`, which must outlive it. "  Time=1500" gives "1500"; a line
    // without "=" gives an empty view, and so an empty field in the speed list.
    if (line.startsWith(kTimePrefix)) return QStringView(line).mid(kTimePrefix.size());
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QStringView() : QStringView(line).mid(eq + 1);
}

int FindSpeedLine(const QStringList& text)
{
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text[i].startsWith(kPanSpeed)) return int(i);
    return -1;
}

}  // namespace

// With Plain, three points, an offset of 1000 and delays 0, 500 and 700, the times are 1000, 1500
// and 2200 and the result is "3;1000;1500;2200;1;0;2;0;1;0;1;".
QString SpeedList(const WorkingState& state, const QStringList& blocks, OutputMode mode)
{
    // Whole blocks only: the division drops the lines of an incomplete last block, so the Time
    // lookups below stay inside the list.
    const qsizetype available = blocks.size() / KeyPointBlockLines;
    int n = 0;
    switch (mode) {
        case OutputMode::Plain:
            // Plain takes its times from KeyPointPixels and not from `blocks`, so the bound here
            // is the capacity, not the number of blocks.
            n = std::clamp(state.KeyPointCount, 0, KeyPointCapacity);
            break;
        case OutputMode::Reversed:
            n = int(std::clamp<qsizetype>(state.KeyPointCount, 0, available));
            break;
        case OutputMode::Partial:
            n = int(std::clamp<qsizetype>(state.Extras.RemainingKeyPoints, 0, available));
            break;
    }
    QString out;
    out.reserve(qsizetype(n) * 8 + 32);
    AppendInteger(out, n);
    out.append(QLatin1Char(';'));
    if (mode == OutputMode::Plain) {
        std::int64_t t = state.Acquisition.SlideTimeOffset;
        for (int k = 0; k < n; ++k) {
            t += state.KeyPointPixels[std::size_t(k)].Delay;
            AppendInteger(out, t);
            out.append(QLatin1Char(';'));
        }
    } else {
        for (int k = 0; k < n; ++k) {
            out.append(TimeValue(blocks[qsizetype(k) * KeyPointBlockLines + BlockTimeLine]));
            out.append(QLatin1Char(';'));
        }
    }
    out.append(QLatin1StringView("1;0;"));
    AppendInteger(out, std::int64_t(n) - 1);
    out.append(QLatin1StringView(";0;1;0;1;"));
    return out;
}

QStringList TraceModel(const QStringList& text)
{
    QStringList model;
    qsizetype first = -1;
    for (qsizetype i = 0; i < text.size() && first < 0; ++i)
        if (text[i].startsWith(QLatin1StringView("object"))) first = i;
    if (first < 0) return model;
    // Without a "  end" line the model is the object through the last line, and the search for
    // closing lines below finds nothing left to add.
    qsizetype childEnd = text.size() - 1;
    for (qsizetype i = first; i < text.size(); ++i) {
        if (text[i] == QLatin1StringView("  end")) {
            childEnd = i;
            break;
        }
    }
    model = text.mid(first, childEnd - first + 1);
    for (qsizetype i = childEnd + 1; i < text.size(); ++i) {
        if (text[i].startsWith(QLatin1StringView("  ReplaceWith")) ||
            text[i] == QLatin1StringView("end")) {
            model.append(text.mid(i));
            break;
        }
    }
    return model;
}

void AssembleOutputObject(const WorkingState& state, Stores& stores, const QStringList& blocks,
                          OutputMode mode)
{
    const QStringList source = blocks;  // shared copy: `blocks` may be edited below
    QStringList& text = stores.LbxAcquiClipboard;
    // Must precede every edit below: the model keeps the speed lines and blocks as they stood on
    // entry.
    stores.LbxObjetOrgCaillou = TraceModel(text);

    // The three speed lines, whatever the two after "  PanSpeed=" held.
    const int s = FindSpeedLine(text);
    if (s >= 0) {
        const QString value = SpeedList(state, source, mode);
        const QString lines[3] = {kPanSpeed + value, kRotateSpeed + value, kZoomSpeed + value};
        for (int j = 0; j < 3; ++j) {
            // The size is read again at each step, so a speed line near the end of the text makes
            // the list grow by just the lines it lacks.
            if (s + j < text.size())
                text[s + j] = lines[j];
            else
                text.append(lines[j]);
        }
    }

    // The old blocks, found from the second-to-last line upwards: each one found takes the 13
    // lines from it that are still there. `kept` holds the surviving lines after the scan
    // position, the nearest on top, so one pass gives what repeated deletions would.
    const qsizetype n = text.size();
    std::vector<qsizetype> kept;
    kept.reserve(std::size_t(n));
    // The last line goes in untested, so it never counts as the start of a block.
    if (n > 0) kept.push_back(n - 1);
    qsizetype firstBlock = -1;
    for (qsizetype i = n - 2; i >= 0; --i) {
        if (text[i].startsWith(kBlockStart)) {
            const std::size_t drop = std::min<std::size_t>(KeyPointBlockLines - 1, kept.size());
            kept.resize(kept.size() - drop);
            firstBlock = i;
        } else {
            kept.push_back(i);
        }
    }
    // A text without blocks gets the new ones before its closing lines.
    qsizetype insertAt = firstBlock;
    if (insertAt < 0) {
        insertAt = n;
        for (qsizetype i = std::max(s + 3, 1); i < n; ++i) {
            if (text[i].startsWith(QLatin1StringView("  ReplaceWith")) ||
                text[i] == QLatin1StringView("end")) {
                insertAt = i;
                break;
            }
        }
    }

    QStringList out;
    out.reserve(qsizetype(kept.size()) + source.size());
    auto k = kept.rbegin();
    // `kept` was filled from the bottom up, so the reverse iterator gives the lines in text order.
    // `k` stops at the insertion point and goes on from there after the new blocks.
    for (; k != kept.rend() && *k < insertAt; ++k) out.append(text[*k]);
    const qsizetype base = out.size();
    const QLatin1StringView indent("  ");
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QString& line = source[i];
        // Most property lines repeat from block to block: share the indented copy.
        if (i >= KeyPointBlockLines) {
            const QString& above = source[i - KeyPointBlockLines];
            if (line.isSharedWith(above) || line == above) {
                // Copied to a local first, because the append may move the storage that at()
                // refers to.
                QString shared = out.at(base + i - KeyPointBlockLines);
                out.append(std::move(shared));
                continue;
            }
        }
        out.append(indent + line);
    }
    for (; k != kept.rend(); ++k) out.append(text[*k]);
    // `kept` holds indices into the old text, so the replacement has to wait until its last line
    // has been copied.
    text = std::move(out);
}

QString JoinWithCrLf(std::initializer_list<const QStringList*> lists)
{
    // The first pass adds up the exact length, two characters per line for CR LF, so the second
    // fills the string without growing it. The pointers must not be null.
    qsizetype size = 0;
    for (const QStringList* l : lists)
        for (const QString& line : *l) size += line.size() + 2;
    QString out;
    out.reserve(size);
    const QLatin1StringView crlf("\r\n");
    for (const QStringList* l : lists) {
        for (const QString& line : *l) {
            out.append(line);
            out.append(crlf);
        }
    }
    return out;
}

QString ClipboardText(const WorkingState& state, const Stores& stores)
{
    if (state.Extras.AppliedTraces)
        return JoinWithCrLf({&stores.LbxAcquiClipboard, &stores.LbxPoucet});
    return JoinWithCrLf({&stores.LbxAcquiClipboard});
}

}  // namespace tramoline
