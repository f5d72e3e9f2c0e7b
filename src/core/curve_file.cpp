/*
 * Turns curve descriptions into Windows-1252 file bytes and back, and parses the lines into
 * geometry, time operations and parameter ranges. ParseCurveFile reads the sections in file order,
 * each one starting at the index where the previous one ended, and a single replay budget runs
 * through the time and parameter sections. Parsing touches no WorkingState; ApplyCurveGeometry
 * later rescales the saved geometry to the current work area and stores it. The functions near the
 * end check the parsed operations against the real key point count and keep replayed delays within
 * their bounds.
 */
#include "curve_file.h"

#include "curve_description.h"
#include "number_text.h"
#include "work_area_size.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tramoline {

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 marks the five bytes the code page leaves undefined, which
// stand for the control character of the same code.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

// Bytes outside 0x80 to 0x9F equal their Unicode code. Inside that range 0x80 becomes U+20AC,
// while the undefined 0x81 becomes U+0081, so no byte is lost in decoding.
char16_t DecodeByte(unsigned char b)
{
    if (b < 0x80 || b >= 0xA0) return char16_t(b);
    const char16_t c = kHighControls[b - 0x80];
    return c ? c : char16_t(b);
}

// The inverse of DecodeByte: each decoded byte encodes back to itself. A character with no place
// in the code page becomes "?", which cannot be undone.
char EncodeCodePoint(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    for (int i = 0; i < 32; ++i) {
        const char16_t t = kHighControls[i];
        // A zero entry matches the control character of its own position, so U+0081 gives 0x81.
        // U+0080 does not match, since that position holds the euro sign.
        if (t ? t == c : c == char32_t(0x80 + i)) return char(0x80 + i);
    }
    return '?';
}

QString LocaleSeparator()
{
    return QLocale().decimalPoint();
}

const QChar kBackslash('\\');

std::optional<int> IntOf(const QString& text)
{
    return ParseIntText(text);
}

bool StartsWith(const QString& s, const char* prefix)
{
    return s.startsWith(QLatin1String(prefix));
}

// The character after the first occurrence of `c` at or after `from`; null when there is none.
QChar CharAfter(const QString& line, QChar c, int from = 0)
{
    const int at = line.indexOf(c, from);
    return at >= 0 && at + 1 < line.size() ? line[at + 1] : QChar();
}

}  // namespace

// --- Bytes ------------------------------------------------------------------------------------

QByteArray EncodeWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    // Going through UCS-4 makes a surrogate pair one code point, so it yields a single "?" and not
    // two.
    for (char32_t c : text.toUcs4()) out.append(EncodeCodePoint(c));
    return out;
}

QString DecodeWindows1252(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(DecodeByte(static_cast<unsigned char>(bytes[i])));
    return out;
}

QByteArray CurveFileBytes(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines) {
        out += EncodeWindows1252(l);
        // The last line gets its line break too, which lets SplitCurveFileLines return the same
        // number of lines, empty ones included.
        out += "\r\n";
    }
    return out;
}

QStringList SplitCurveFileLines(const QByteArray& bytes)
{
    const QString text = DecodeWindows1252(bytes);
    QStringList lines;
    qsizetype begin = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        lines << text.mid(begin, i - begin);
        // Takes CR LF as one break; without this step each such pair would add an empty line. A
        // lone CR or a lone LF also ends a line.
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
        begin = i + 1;
    }
    // Text after the last break still counts as a line, but a final break adds no empty one.
    if (begin < n) lines << text.mid(begin);
    return lines;
}

// --- Photo information lines -----------------------------------------------------------------

QStringList PhotoInfoLines(float screenRatio, long double photoRatio)
{
    // Widened once, so the printed ratio and the difference start from the same single-precision
    // value. The difference is positive when the photo's ratio is the larger.
    const long double r = screenRatio;
    return {QStringLiteral("RapportHV = ") + GeneralRealText(r),
            QStringLiteral("RapportHVphoto = ") + GeneralRealText(photoRatio),
            QStringLiteral("différence = ") + GeneralRealText(photoRatio - r)};
}

// --- Reader helpers ---------------------------------------------------------------------------

QString TextBetween(const QString& line, QChar open, QChar close)
{
    // The first occurrence of each character counts, wherever it stands in the line. If the
    // closing one comes first, or both are the same character, the result is empty.
    const int a = line.indexOf(open);
    const int b = line.indexOf(close);
    if (a < 0 || b < 0 || a >= b) return {};
    QString out = line.mid(a + 1, b - a - 1);
    // Both "." and "," become the separator of the default locale, so a file saved under one
    // locale reads under another: "(12.5)" gives "12,5" where the comma is the decimal point.
    const QString sep = LocaleSeparator();
    QString result;
    result.reserve(out.size());
    for (QChar c : out) {
        if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            result += sep;
        else
            result += c;
    }
    return result;
}

namespace {
// The two texts of a pair, or nothing when the characters are not in order.
std::optional<std::pair<QString, QString>> PairTexts(const QString& line, QChar open, QChar middle,
                                                     QChar close)
{
    const int a = line.indexOf(open);
    const int m = line.indexOf(middle);
    const int b = line.indexOf(close);
    // The three first occurrences must come in order, so a middle character standing earlier in
    // the line spoils the pair. "(12/34)" gives "12" and "34".
    if (a < 0 || m < 0 || b < 0 || a >= m || b <= m) return std::nullopt;
    return std::pair{line.mid(a + 1, m - a - 1), line.mid(m + 1, b - m - 1)};
}
}  // namespace

std::optional<std::pair<int, int>> ParseIntPair(const QString& line, QChar open, QChar middle,
                                                QChar close)
{
    const auto texts = PairTexts(line, open, middle, close);
    if (!texts) return std::nullopt;
    const auto x = IntOf(texts->first);
    const auto y = IntOf(texts->second);
    if (!x || !y) return std::nullopt;
    return std::pair{*x, *y};
}

std::optional<std::pair<long double, long double>> ParseRealPair(const QString& line, QChar open,
                                                                 QChar middle, QChar close)
{
    const auto texts = PairTexts(line, open, middle, close);
    if (!texts) return std::nullopt;
    // ParseNumberText takes the first "." or "," as the decimal point, as the reader must.
    const auto x = ParseNumberText(texts->first);
    const auto y = ParseNumberText(texts->second);
    if (!x || !y) return std::nullopt;
    return std::pair{*x, *y};
}

// --- Geometry ---------------------------------------------------------------------------------

int CurveGeometry::keyPointCount() const
{
    // One starting key point plus those of each part: two parts of 20 give 41. Indices therefore
    // run from 0 to 40.
    int n = 1;
    for (int p = 0; p < partCount && p < MaxParts; ++p) n += keyPointsPerPart[p];
    return n;
}

namespace {
bool ValidKind(int k)
{
    // A kind is either a plain value from 0 to KindEnd or the same value with KindAligned added;
    // removing the offset lets one upper bound test both forms.
    const int base = k >= KindAligned ? k - KindAligned : k;
    return k >= 0 && base <= KindEnd;
}

// The four values of "cadre : l,t,r,b,", each followed by ",".
std::optional<std::array<std::int32_t, 4>> FrameValues(const QString& text)
{
    std::array<std::int32_t, 4> v{};
    int from = 0;
    for (int i = 0; i < 4; ++i) {
        // The fourth value needs its comma as well: "10,20,300,400," passes, the same text without
        // the last comma does not. After it, blanks alone are accepted.
        const int comma = text.indexOf(QLatin1Char(','), from);
        if (comma < 0) return std::nullopt;
        const auto x = IntOf(text.mid(from, comma - from));
        if (!x) return std::nullopt;
        v[std::size_t(i)] = *x;
        from = comma + 1;
    }
    if (!text.mid(from).trimmed().isEmpty()) return std::nullopt;
    return v;
}
}  // namespace

std::optional<CurveGeometry> ParseCurveGeometry(const QStringList& lines, int start)
{
    CurveGeometry g;
    const int n = int(lines.size());
    int h = -1;
    // Looks for the first separator at or after the start. The title, format and size are then
    // read at fixed distances from it, so these lines must stay together in this order.
    for (int i = std::max(0, start); i < n - 1; ++i) {
        if (lines[i] == line::Separator) {
            h = i;
            break;
        }
    }
    if (h < 0 || h + 3 >= n) return std::nullopt;

    // Skips the nine characters of "format : ". An unknown format name does not refuse the file;
    // the last format in the table is used.
    const int format = ScreenFormatIndexOf(lines[h + 2].mid(9));
    g.formatIndex = format >= 0 ? format : ScreenFormatCount - 1;

    const QString& size = lines[h + 3];
    // From "/800x600\" this takes 800, then 600 between the "x" and the backslash. Both must be
    // positive, because Rescale divides by them.
    const auto w = IntOf(TextBetween(size, QLatin1Char('/'), QLatin1Char('x')));
    const auto ht = IntOf(TextBetween(size, QLatin1Char('x'), kBackslash));
    if (!w || !ht || *w <= 0 || *ht <= 0) return std::nullopt;
    g.savedWidth = *w;
    g.savedHeight = *ht;

    // Lines between the size and the parts line are passed over unread, which covers the second
    // separator and the section title.
    int i = h + 4;
    while (i < n && !StartsWith(lines[i], "parties")) ++i;
    if (i >= n) return std::nullopt;
    const auto parts = IntOf(TextBetween(lines[i], QLatin1Char('/'), kBackslash));
    if (!parts || *parts < 1 || *parts > MaxParts) return std::nullopt;
    g.partCount = *parts;
    ++i;

    for (; i < n && StartsWith(lines[i], "point"); ++i) {
        if (int(g.points.size()) >= ControlPointCapacity) return std::nullopt;
        const QString& l = lines[i];
        // The first "x" in the line is the one inside the parentheses, so the percentages further
        // on are ignored and the coordinates alone place the point.
        const auto x = IntOf(TextBetween(l, QLatin1Char('('), QLatin1Char('x')));
        const auto y = IntOf(TextBetween(l, QLatin1Char('x'), QLatin1Char(')')));
        const auto k = IntOf(TextBetween(l, QLatin1Char('/'), kBackslash));
        if (!x || !y || !k || !ValidKind(*k)) return std::nullopt;
        g.points.push_back({*x, *y});
        g.kinds.push_back(*k);
    }
    // Neighbouring parts share an end point, so each part adds three points to the first one: one
    // part needs 4, two parts need 7.
    if (int(g.points.size()) != 3 * g.partCount + 1) return std::nullopt;

    if (i >= n || !StartsWith(lines[i], "cadre : ")) return std::nullopt;
    const QString& frame = lines[i];
    g.framePresent = frame.size() > 8 && frame[8] != QLatin1Char('-');
    if (g.framePresent) {
        // The differences are taken in 64 bits, since int32 edges of opposite sign could overflow
        // when subtracted.
        const auto v = FrameValues(frame.mid(8));
        // A frame is never smaller than 10 x 10: percents are measured in it.
        if (!v || std::int64_t((*v)[2]) - (*v)[0] < 10 || std::int64_t((*v)[3]) - (*v)[1] < 10)
            return std::nullopt;
        g.frame = *v;
    } else if (frame.mid(8) != RecordEnd) {
        return std::nullopt;
    }
    ++i;

    // The part lines may come in any order, but no index may repeat. As there are as many lines as
    // parts and each index is in range, every part ends up with a key point count.
    std::array<bool, MaxParts> seen{};
    for (int p = 0; p < g.partCount; ++p, ++i) {
        if (i >= n || !StartsWith(lines[i], "partie (")) return std::nullopt;
        const auto index = IntOf(TextBetween(lines[i], QLatin1Char('('), QLatin1Char(')')));
        const auto q = IntOf(TextBetween(lines[i], QLatin1Char('['), QLatin1Char(']')));
        if (!index || !q || *index < 0 || *index >= g.partCount || seen[std::size_t(*index)] ||
            *q < 10 || *q > 60)
            return std::nullopt;
        seen[std::size_t(*index)] = true;
        g.keyPointsPerPart[std::size_t(*index)] = *q;
    }

    if (i >= n || !StartsWith(lines[i], "Fermer la courbe")) return std::nullopt;
    const int colon = lines[i].indexOf(QLatin1Char(':'));
    // Skips the colon and one space, then looks for the "o" of "oui". Anything else leaves the
    // curve open and does not refuse the file.
    g.closed = colon >= 0 && colon + 2 < lines[i].size() && lines[i][colon + 2] == QLatin1Char('o');
    g.timeSectionIndex = i + 1;
    return g;
}

namespace {
// Round(v × size / saved) with the product in int32; nothing on overflow or when the result
// lies more than one work area beyond the edges.
std::optional<std::int32_t> Rescale(std::int32_t v, std::int32_t size, std::int32_t saved)
{
    // The 64-bit product can be compared with the int32 limits before it is used. X = 320 saved at
    // width 800 and shown at 1600 gives 512000 / 800 = 640.
    const std::int64_t product = std::int64_t(v) * size;
    if (product > std::numeric_limits<std::int32_t>::max() ||
        product < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    const long double q = static_cast<long double>(product) / saved;
    const long double r = std::nearbyint(q);
    // For a size of 800 the result may lie from -800 to 1600, so points somewhat outside the work
    // area are kept. The caller must have checked that the saved size is not zero.
    if (r < -static_cast<long double>(size) || r > 2.0L * size) return std::nullopt;
    return std::int32_t(r);
}
}  // namespace

bool ApplyCurveGeometry(const CurveGeometry& g, WorkingState& s)
{
    const int w = s.WorkAreaWidth;
    const int h = s.WorkAreaHeight;
    const int n = int(g.points.size());
    if (w <= 0 || h <= 0 || g.savedWidth <= 0 || g.savedHeight <= 0 || n > ControlPointCapacity ||
        n != int(g.kinds.size()) || g.partCount < 1 || g.partCount > MaxParts)
        return false;
    // Everything that can fail is computed into local arrays first. A false return therefore
    // leaves the state as it was, with no mix of old and new points.
    std::array<Point, ControlPointCapacity> points{};
    for (int i = 0; i < n; ++i) {
        const auto x = Rescale(g.points[std::size_t(i)].X, w, g.savedWidth);
        const auto y = Rescale(g.points[std::size_t(i)].Y, h, g.savedHeight);
        if (!x || !y) return false;
        points[std::size_t(i)] = {*x, *y};
    }
    std::array<std::int32_t, 4> frame{};
    if (g.framePresent) {
        for (int k = 0; k < 4; ++k) {
            // Entries 0 and 2 are left and right and scale with the width; 1 and 3 are top and
            // bottom and scale with the height.
            const bool horizontal = k % 2 == 0;
            const auto v = Rescale(g.frame[std::size_t(k)], horizontal ? w : h,
                                   horizontal ? g.savedWidth : g.savedHeight);
            if (!v) return false;
            frame[std::size_t(k)] = *v;
        }
        // Rescaled, it must still be a frame the percents can be measured in.
        if (std::int64_t(frame[2]) - frame[0] < 10 || std::int64_t(frame[3]) - frame[1] < 10)
            return false;
    }

    for (int i = 0; i < n; ++i) {
        s.ControlPoints[std::size_t(i)] = points[std::size_t(i)];
        s.ControlPointKinds[std::size_t(i)] = g.kinds[std::size_t(i)];
    }
    s.ControlPointCount = n;
    s.PartCount = g.partCount;
    s.KeyPointsPerPart = g.keyPointsPerPart;
    s.FramePresent = g.framePresent;
    if (g.framePresent) {
        s.FrameLeft = frame[0];
        s.FrameTop = frame[1];
        s.FrameRight = frame[2];
        s.FrameBottom = frame[3];
        // With a frame, the reference size and centre come from the frame; without one they are
        // those of the whole work area. The edges must be stored before these lines use them.
        s.RefWidth = s.FrameRight - s.FrameLeft;
        s.RefHeight = s.FrameBottom - s.FrameTop;
        s.RefCentreX = s.FrameLeft + s.RefWidth / 2;
        s.RefCentreY = s.FrameTop + s.RefHeight / 2;
    } else {
        s.RefWidth = w;
        s.RefHeight = h;
        s.RefCentreX = s.WorkAreaCentreX;
        s.RefCentreY = s.WorkAreaCentreY;
    }
    s.CurveClosed = g.closed;
    s.WorkAreaBuilt = 1;
    s.MarkingStarted = 1;
    // The reset comes before the flags set below, so their values stand whatever it changes.
    ResetStepFlags(s, 3);
    // Blocks of an earlier curve must not be patched: the replay builds them all anew.
    s.KeyPointListBuilt = 0;
    s.CurveDrawable = 1;
    // Runs after the part count and the key points per part have been stored.
    RecountKeyPoints(s);
    return true;
}

bool ReadCurveGeometry(const QStringList& lines, int start, WorkingState& state,
                       int* timeSectionIndex)
{
    // The section index is written on success alone, so a caller must not read it after a false
    // return.
    const auto g = ParseCurveGeometry(lines, start);
    if (!g || !ApplyCurveGeometry(*g, state)) return false;
    if (timeSectionIndex) *timeSectionIndex = g->timeSectionIndex;
    return true;
}

// --- Time and parameter sections --------------------------------------------------------------

bool ParameterRecord::empty() const
{
    for (bool b : has)
        if (b) return false;
    return true;
}

namespace {

// What the operations read so far will cost the replay, against the bounds.
class ReplayBudget {
public:
    explicit ReplayBudget(int keyPointCount) : keyPoints_(keyPointCount) {}
    // Counts an operation that changes the key points first..last (clamped to the curve);
    // false once a bound is passed.
    bool take(qint64 first, qint64 last)
    {
        // With 41 key points, a range of -5 to 100 counts as 41 changes. A reversed range counts
        // none, but still uses up one operation.
        const qint64 from = std::max<qint64>(first, 0);
        const qint64 to = std::min<qint64>(last, keyPoints_ - 1);
        changes_ += std::max<qint64>(to - from + 1, 0);
        return ++operations_ <= MaxCurveFileOperations && changes_ <= MaxCurveFileKeyPointChanges;
    }
    bool takeAll() { return take(0, keyPoints_ - 1); }

private:
    qint64 keyPoints_;
    int operations_ = 0;
    qint64 changes_ = 0;
};

// Reads the time section from its title; returns the index of the "=" line that ends it, or -1.
int ParseTimeSection(const QStringList& lines, int title, CurveFileContent& c, ReplayBudget& budget)
{
    const int n = int(lines.size());
    // Stores where reading stopped and gives the -1 that the caller tests, so each failure below
    // is a single return.
    auto fail = [&c](int at) {
        c.errorLine = at;
        return -1;
    };
    if (title < 0 || title >= n || lines[title] != line::Step4Title) return fail(title);
    if (title + 1 >= n) return fail(title + 1);
    // The loop advances before it reads, so the line right after the title, which holds the time
    // of the first point, is skipped and not checked.
    int i = title + 1;
    while (true) {
        ++i;
        if (i >= n) return fail(n);  // the section has no end
        const QString& l = lines[i];
        const QChar first = l.isEmpty() ? QChar() : l[0];
        TimeOperation op;
        op.line = i;
        if (first == QLatin1Char('D') || first == QLatin1Char('d')) {
            const auto range =
                ParseIntPair(l, QLatin1Char('('), QLatin1Char(','), QLatin1Char(')'));
            const QChar digit = CharAfter(l, QLatin1Char('+'));
            // isDigit also accepts digits of other scripts, so the upper bound keeps the
            // subtraction below within 0 to 9.
            if (!range || !digit.isDigit() || digit.unicode() > '9') return fail(i);
            op.start = range->first;
            op.end = range->second;
            const int code = digit.unicode() - '0';
            // This kind of operation takes two lines: the range and code are on the first, the
            // values on the second.
            if (++i >= n) return fail(i);
            const QString& f = lines[i];
            if (code == CodePersonal) {
                const auto t =
                    ParseIntPair(f, QLatin1Char('('), QLatin1Char('/'), QLatin1Char(')'));
                // The search starts at the closing parenthesis, so a minus sign within the delays
                // is not taken for the speed mark.
                const QChar g = CharAfter(f, QLatin1Char('-'), f.indexOf(QLatin1Char(')')));
                if (!t || g.isNull()) return fail(i);
                op.kind = TimeOperation::Kind::Personal;
                op.startDelay = t->first;
                op.endDelay = t->second;
                op.geometric = g != QLatin1Char('0');
            } else if (code == CodeConstantTime) {
                const auto d = IntOf(TextBetween(f, QLatin1Char('('), QLatin1Char(')')));
                if (!d) return fail(i);
                op.kind = TimeOperation::Kind::ConstantTime;
                op.delay = *d;
            } else if (code == CodeConstantSpeed) {
                const auto sum = IntOf(TextBetween(f, QLatin1Char('('), QLatin1Char(')')));
                const auto coef = IntOf(TextBetween(f, QLatin1Char('{'), QLatin1Char('}')));
                if (!sum || !coef) return fail(i);
                op.kind = TimeOperation::Kind::ConstantSpeed;
                op.distanceSum = *sum;
                op.coefficient = *coef;
            } else {
                op.kind = TimeOperation::Kind::OtherCode;
            }
            // A personal range changes its key points, a global tool all of them; an unknown
            // code replays nothing but still counts.
            bool within = false;
            if (op.kind == TimeOperation::Kind::Personal)
                within = budget.take(op.start, op.end);
            else if (op.kind == TimeOperation::Kind::OtherCode)
                within = budget.take(0, -1);
            else
                within = budget.takeAll();
            // Reports the first line of the operation, although the index may already stand on its
            // second.
            if (!within) return fail(op.line);
            c.times.push_back(op);
        } else if (first == QLatin1Char('P') || first == QLatin1Char('p')) {
            const auto a = ParseNumberText(TextBetween(l, QLatin1Char('('), QLatin1Char(')')));
            const auto b = ParseNumberText(TextBetween(l, QLatin1Char('['), QLatin1Char(']')));
            const auto m = ParseNumberText(TextBetween(l, QLatin1Char('{'), QLatin1Char('}')));
            if (!a || !b || !m) return fail(i);
            op.kind = TimeOperation::Kind::Proportional;
            op.factor = *a;
            op.base = *b;
            op.max = *m;
            if (!budget.takeAll()) return fail(i);
            c.times.push_back(op);
        } else if (first == QLatin1Char('R') || first == QLatin1Char('r')) {
            const auto k = IntOf(TextBetween(l, QLatin1Char('('), QLatin1Char(',')));
            const auto f = IntOf(TextBetween(l, QLatin1Char(','), QLatin1Char(')')));
            if (!k || !f) return fail(i);
            op.kind = TimeOperation::Kind::SlowDown;
            op.point = *k;
            op.strength = *f;
            op.atEnd = CharAfter(l, QLatin1Char('-')) == QLatin1Char('f');
            if (!budget.takeAll()) return fail(i);
            c.times.push_back(op);
        }
        // Lines with another first letter fall through to here and are ignored. The index of the
        // "=" line is returned, not the one after it, because that line may itself be the title
        // the parameter section looks for.
        if (lines[i].startsWith(QLatin1Char('='))) return i;
    }
}

// One parameter line of a block at `i`; returns the index of the last line it used.
int ParseParameterLine(const QStringList& lines, int i, ParameterRecord& r, bool& ok)
{
    const QString& l = lines[i];
    const int n = int(lines.size());
    const QChar first = l.isEmpty() ? QChar() : l[0];
    // Kind 0 means the line does not start with a digit from 1 to 9. Such a line stores nothing,
    // but without a "(a/b)" pair it still marks the block as faulty.
    const int kind = first.unicode() >= '1' && first.unicode() <= '9' ? first.unicode() - '0' : 0;
    if (kind == ParamOpacity) {
        const auto p = ParseIntPair(l, QLatin1Char('('), QLatin1Char('/'), QLatin1Char(')'));
        if (p) {
            // The opacity fields hold 0 to 100.
            r.has[ParamOpacity] = true;
            r.startValue[ParamOpacity] = std::clamp(p->first, 0, 100);
            r.endValue[ParamOpacity] = std::clamp(p->second, 0, 100);
        } else {
            ok = false;
        }
        return i;
    }
    const auto p = ParseRealPair(l, QLatin1Char('('), QLatin1Char('/'), QLatin1Char(')'));
    if (!p) ok = false;
    if (kind == 0) return i;
    if (p) {
        r.has[std::size_t(kind)] = true;
        r.startValue[std::size_t(kind)] = p->first;
        r.endValue[std::size_t(kind)] = p->second;
    }
    if (kind == ParamRotation) {
        // The origin option counts only together with the tangent angle, so "0=D" on a line
        // without "Oui" is ignored.
        r.addTangentAngle = l.contains(QLatin1String("Oui"));
        r.zeroIsOrigin = r.addTangentAngle && l.contains(QLatin1String("0=D"));
    }
    if (kind == ParamZoomX || kind == ParamCentreX) {
        // The next line is taken as the "Egaux" line, whatever it holds; with "vrai" the line
        // after it is the partner line, which holds the same values and is skipped. The "---"
        // that ends the block is never taken for either, or the next block would run into
        // this one.
        const int at = kind == ParamZoomX ? 11 : 13;
        std::optional<bool>& equal = kind == ParamZoomX ? r.zoomEqual : r.centreEqual;
        // Set to false before looking ahead, so a zoom or centre line at the end of its block
        // still has a definite answer.
        equal = false;
        if (i + 1 >= n || lines[i + 1] == RecordEnd) return i;
        ++i;
        equal = lines[i].size() > at && lines[i][at] == QLatin1Char('v');
        if (*equal && i + 1 < n && lines[i + 1] != RecordEnd) ++i;
    }
    return i;
}

void ParseParameterSection(const QStringList& lines, int from, CurveFileContent& c,
                           ReplayBudget& budget)
{
    const int n = int(lines.size());
    // The "---" after the title is not needed: the reading looks for "Début-Fin" lines.
    int i = int(lines.indexOf(Step5Title, from));
    if (i < 0) {
        c.errorLine = n;
        return;
    }
    bool ok = true;
    auto note = [&](int at) {
        // Keeps the first error alone. It must be called before ok is cleared, or the line would
        // not be recorded.
        if (ok && c.errorLine < 0) c.errorLine = at;
    };
    while (i < n - 1) {
        ++i;
        if (!lines[i].startsWith(QLatin1Char('D'))) continue;
        ParameterRecord r;
        r.line = i;
        const auto range =
            ParseIntPair(lines[i], QLatin1Char('('), QLatin1Char('/'), QLatin1Char(')'));
        // Without a readable range the following lines belong to no block, so reading stops here.
        // Blocks already read stay in the list.
        if (!range) {
            note(i);
            c.parametersOk = false;
            return;
        }
        r.start = range->first;
        r.end = range->second;
        if (!budget.take(r.start, r.end)) {
            note(i);
            c.parametersOk = false;
            return;
        }
        // A block ends at "---", also when it holds no parameter line.
        while (true) {
            ++i;
            if (i >= n) {
                note(n);
                c.parametersOk = false;
                return;
            }
            if (lines[i] == RecordEnd) break;
            bool lineOk = true;
            i = ParseParameterLine(lines, i, r, lineOk);
            if (!lineOk) {
                note(i);
                // A faulty parameter line does not stop the reading: the other values of the block
                // and the later blocks are still collected, but parametersOk ends up false.
                ok = false;
            }
        }
        c.ranges.push_back(r);
    }
    // Tells that the whole section was walked through, even when some lines were faulty;
    // parametersOk says whether their values could be read.
    c.rangesComplete = true;
    c.parametersOk = ok;
}

}  // namespace

CurveFileContent ParseCurveFile(const QStringList& lines)
{
    CurveFileContent c;
    c.geometry = ParseCurveGeometry(lines, 0);
    if (!c.geometry) {
        c.errorLine = 0;
        return c;
    }
    // The same budget passes through both sections, so the bounds apply to the file as a whole. It
    // needs the key point count, which is why the geometry comes first.
    ReplayBudget budget(c.geometry->keyPointCount());
    const int end = ParseTimeSection(lines, c.geometry->timeSectionIndex, c, budget);
    // The geometry and the operations read so far stay in the result, together with the error line
    // set by the time section.
    if (end < 0) return c;
    c.timesOk = true;
    ParseParameterSection(lines, end, c, budget);
    return c;
}

// --- Checks against the curve -----------------------------------------------------------------

bool TimeOperationFits(const TimeOperation& op, int keyPointCount)
{
    const int last = keyPointCount - 1;
    switch (op.kind) {
        case TimeOperation::Kind::Personal:
            // "Début" refuses the last key point and the end lies after the start.
            return op.start >= 1 && op.start < op.end && op.end <= last && op.startDelay >= 1 &&
                   op.startDelay <= MaxEditedDelay && op.endDelay >= 1 &&
                   op.endDelay <= MaxEditedDelay;
        case TimeOperation::Kind::ConstantTime:
            return last >= 1 && op.delay >= 1 && op.delay <= MaxReplayedDelay;
        case TimeOperation::Kind::ConstantSpeed:
            return last >= 1 && op.coefficient >= 1 && op.distanceSum >= 0;
        case TimeOperation::Kind::OtherCode:
            return true;
        case TimeOperation::Kind::Proportional:
            return last >= 1;
        case TimeOperation::Kind::SlowDown: {
            // With 41 key points, a slow-down at the end accepts points 13 to 37 and one at the
            // start points 3 to 20.
            if (op.strength != 3 && op.strength != 6 && op.strength != 9) return false;
            // The bounds of the tool's trackbar.
            if (op.atEnd) return op.point >= keyPointCount / 3 && op.point <= keyPointCount - 4;
            return op.point >= 3 && op.point <= keyPointCount / 2;
        }
    }
    return false;
}

bool ParameterRecordFits(const ParameterRecord& r, int keyPointCount)
{
    // Unlike a personal time range, a parameter range may start at key point 0. It must span at
    // least two key points.
    return r.start >= 0 && r.start < r.end && r.end <= keyPointCount - 1;
}

bool CurveFileFits(const CurveFileContent& c)
{
    // Tested first, since the geometry is dereferenced on the next line.
    if (!c.ok()) return false;
    const int n = c.geometry->keyPointCount();
    if (n > MaxKeyPoints) return false;
    for (const TimeOperation& op : c.times)
        if (!TimeOperationFits(op, n)) return false;
    for (const ParameterRecord& r : c.ranges)
        if (!ParameterRecordFits(r, n)) return false;
    return true;
}

std::optional<std::vector<std::int32_t>> ProportionalDelays(
    const std::vector<std::array<std::int32_t, 2>>& times, long double factor, long double base)
{
    std::vector<std::int32_t> out;
    out.reserve(times.size());
    // Starts at row 1, so the result is one shorter than the table and its entry 0 belongs to row
    // 1. An empty table gives an empty list.
    for (std::size_t k = 1; k < times.size(); ++k) {
        const long double v = std::nearbyint(times[k][1] * factor + base);
        // Written as a negated test so that a NaN is refused too. A delay of 137 with factor 1.5
        // and base 10 gives 215.5, rounded to 216; one delay out of bounds refuses the whole list.
        if (!(v >= 0 && v <= MaxReplayedDelay)) return std::nullopt;
        out.push_back(std::int32_t(v));
    }
    return out;
}

std::optional<int> ReplayedSpeedCoefficient(int savedCoefficient, int savedSum, int distanceSum,
                                            int distanceMin, int distanceMax)
{
    if (savedCoefficient < 1 || savedSum < 0 || distanceMin < 1) return std::nullopt;
    long double c = savedCoefficient;
    // Scales the coefficient by the ratio of the saved to the present distance sum: 200 saved with
    // a sum of 1000 becomes 400 when the sum is now 500. A present sum of zero keeps the saved
    // value.
    if (distanceSum > 0)
        c = std::nearbyint(static_cast<long double>(savedCoefficient) * savedSum / distanceSum);
    // Below 1 the tool's trackbars cannot give it, and a file saved with it would not load.
    if (!(c >= 1 && c <= std::numeric_limits<std::int32_t>::max())) return std::nullopt;
    // Bounds the result for the largest distance: 400 with distances from 4 to 20 gives 400 / 4 *
    // 20 = 2000. The check on distanceMin above keeps this division valid.
    if (c / distanceMin * std::max(distanceMax, 1) > MaxReplayedDelay) return std::nullopt;
    return int(c);
}

bool SlowDownFits(const std::vector<std::array<std::int32_t, 2>>& times, int point, int strength)
{
    if (point < 1 || std::size_t(point) >= times.size()) return false;
    std::int64_t total = 0;
    for (const auto& row : times) total += row[1];
    // Assumes the worst, that every row grows by the delay at the point times the strength. For 41
    // rows of 137 and strength 9 that is 5617 + 1233 * 41 = 56170, which must fit in an int32;
    // summing in 64 bits keeps the test itself from overflowing.
    const std::int64_t grown = std::int64_t(times[std::size_t(point)][1]) * strength;
    return grown >= 0 &&
           total + grown * std::int64_t(times.size()) <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace tramoline
