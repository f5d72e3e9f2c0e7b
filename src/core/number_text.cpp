#include "number_text.h"

#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace tramoline {

namespace {

// The whole of [begin, end) as a long double, in the C locale's syntax.
bool ReadLongDouble(const char* begin, const char* end, long double& value)
{
#if defined(__MINGW32__)
    // MinGW's libstdc++ reads a long double through a double here (no uselocale), which loses
    // the extended digits. Its C library's strtold is exact; from_chars still decides what is
    // a number, and strtold gets the C library's decimal point.
    double check = 0;
    const auto res = std::from_chars(begin, end, check, std::chars_format::general);
    if (res.ptr != end || (res.ec != std::errc() && res.ec != std::errc::result_out_of_range))
        return false;
    std::string text(begin, end);
    const char point = *std::localeconv()->decimal_point;
    if (point != '.') std::replace(text.begin(), text.end(), '.', point);
    char* stop = nullptr;
    errno = 0;
    value = std::strtold(text.c_str(), &stop);
    return errno != ERANGE && stop == text.c_str() + text.size();
#else
    const auto res = std::from_chars(begin, end, value, std::chars_format::general);
    return res.ec == std::errc() && res.ptr == end;
#endif
}

}  // namespace

std::string RoundedDigits(long double v, int decimals, bool* negative)
{
    // 80 decimals of the extended value itself: its exact expansion as far as a tie at six
    // decimals can depend on it (a double would decide from its own neighbour).
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, 80);
    if (res.ec != std::errc()) {
        *negative = false;
        return std::string(std::size_t(decimals) + 1, '0');
    }
    const std::string digits(buf, res.ptr);
    const auto point = digits.find('.');
    std::string all = digits.substr(0, point) + digits.substr(point + 1, std::size_t(decimals));
    if (digits[point + 1 + std::size_t(decimals)] >= '5') {
        int i = int(all.size()) - 1;
        while (i >= 0 && all[std::size_t(i)] == '9') all[std::size_t(i--)] = '0';
        if (i < 0)
            all.insert(all.begin(), '1');
        else
            ++all[std::size_t(i)];
    }
    const bool zero = all.find_first_not_of('0') == std::string::npos;
    *negative = v < 0 && !zero;
    return all;
}

QString FormatNumberPlain(long double v)
{
    // An extended value beyond the double range has no digits to write either.
    if (!std::isfinite(double(v))) return QStringLiteral("0");
    bool negative = false;
    const std::string all = RoundedDigits(v, 6, &negative);
    const std::string intPart = all.substr(0, all.size() - 6);
    std::string frac = all.substr(all.size() - 6);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    std::string out = negative ? "-" : "";
    out += intPart;
    if (!frac.empty()) out += "." + frac;
    return QString::fromLatin1(out.c_str());
}

char* WriteNumber(char* out, long double v)
{
    if (!std::isfinite(double(v))) {
        *out++ = '0';
        return out;
    }
    // |v| = m * 2^(e - 64) with a 64-bit m holds exactly while the significand has at most 64
    // bits; then |v| * 10^6 = m * 10^6 / 2^(64 - e) is rounded in integers, the remainder
    // against the exact half, which is what the 80 decimals of RoundedDigits decide.
#if defined(__SIZEOF_INT128__)
    if constexpr (std::numeric_limits<long double>::radix == 2 &&
                  std::numeric_limits<long double>::digits <= 64) {
        int e = 0;
        const long double f = std::frexp(std::fabs(v), &e);  // in [0.5, 1), or 0
        if (e < 64) {
            const auto m = static_cast<std::uint64_t>(f * 0x1p64L);
            const int shift = 64 - e;  // >= 1
            unsigned __int128 q = 0;
            if (shift < 128) {
                const unsigned __int128 p = static_cast<unsigned __int128>(m) * 1000000u;
                q = p >> shift;
                const unsigned __int128 rest = p - (q << shift);
                if (rest >= (static_cast<unsigned __int128>(1) << (shift - 1))) ++q;
            }  // else |v| * 10^6 < 2^84 / 2^128: rounds to 0
            if (q == 0) {
                *out++ = '0';
                return out;
            }
            if (v < 0) *out++ = '-';
            const auto whole = static_cast<std::uint64_t>(q / 1000000u);
            auto frac = static_cast<std::uint32_t>(q % 1000000u);
            out = std::to_chars(out, out + 24, whole).ptr;
            if (frac != 0) {
                *out++ = '.';
                int digits = 6;
                while (frac % 10 == 0) {
                    frac /= 10;
                    --digits;
                }
                for (int i = digits - 1; i >= 0; --i) {
                    out[i] = char('0' + frac % 10);
                    frac /= 10;
                }
                out += digits;
            }
            return out;
        }
    }
#endif
    const QByteArray plain = FormatNumberPlain(v).toLatin1();
    return std::copy(plain.begin(), plain.end(), out);
}

QString FormatNumber(long double v)
{
    char buf[NumberTextCapacity];
    return QString::fromLatin1(buf, WriteNumber(buf, v) - buf);
}

int RoundedInt(long double v)
{
    if (std::isnan(v)) return 0;
    // rint rounds ties to even in the default rounding mode, without the cost of nearbyint's
    // saving and restoring of the floating-point environment.
    const long double r = std::rint(v);
    if (r >= static_cast<long double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= static_cast<long double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(r);
}

QString ToUserDecimal(const QString& s)
{
    QString out = s;
    for (int i = 0; i < out.size(); ++i) {
        if (out[i] == QLatin1Char('.') || out[i] == QLatin1Char(',')) {
            out.replace(i, 1, QLocale().decimalPoint());
            break;
        }
    }
    return out;
}

namespace {

// A plain decimal text: an optional sign, digits, at most one "." or "," between digits, at
// most `maxDigits` digits. Its digits as an integer and the count of them after the point.
struct PlainParts {
    std::uint64_t digits = 0;
    int decimals = 0;
    bool negative = false;
};

std::optional<PlainParts> scanPlainDecimal(QStringView s, int maxDigits)
{
    PlainParts p;
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
        p.negative = s[i] == QLatin1Char('-');
        ++i;
    }
    int count = 0;
    bool point = false;
    bool digitBefore = false;
    for (; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (++count > maxDigits) return std::nullopt;
            p.digits = p.digits * 10 + (c - u'0');
            if (point)
                ++p.decimals;
            else
                digitBefore = true;
        } else if ((c == u'.' || c == u',') && !point && digitBefore) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digitBefore || (point && p.decimals == 0)) return std::nullopt;
    return p;
}

#if !defined(__MINGW32__)
// A plain decimal of 19 digits at most read without the library's parser: its digits and the
// power of ten below them are both exact in extended precision, so the one rounding of their
// quotient is the correctly rounded value, the library's to the bit. Anything else, or on MinGW
// where the x87 precision is the runtime's choice, is left to the library.
std::optional<long double> PlainDecimal(QStringView s)
{
    static constexpr long double kPowers[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                              1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                              1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L};
    const std::optional<PlainParts> p = scanPlainDecimal(s, 19);
    if (!p) return std::nullopt;
    const long double v = static_cast<long double>(p->digits) / kPowers[p->decimals];
    return p->negative ? -v : v;
}
#endif

}  // namespace

std::optional<long double> ParseNumberText(QStringView s)
{
#if !defined(__MINGW32__)
    if (const std::optional<long double> plain = PlainDecimal(s)) return plain;
#endif
    QString t = s.trimmed().toString();
    for (int i = 0; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('.') || t[i] == QLatin1Char(',')) {
            t[i] = QLatin1Char('.');
            break;
        }
    }
    // One sign at most: "+-5" is not a number.
    if (t.startsWith(QLatin1Char('+'))) {
        t.remove(0, 1);
        if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) return std::nullopt;
    }
    const QByteArray bytes = t.toLatin1();
    if (bytes.isEmpty() || t.contains(QLatin1Char(' '))) return std::nullopt;
    long double value = 0;
    const char* end = bytes.constData() + bytes.size();
    if (!ReadLongDouble(bytes.constData(), end, value) || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long double> ParseNumberText(const QString& s)
{
    return ParseNumberText(QStringView(s));
}

std::optional<double> ParseNumberTextAsDouble(QStringView s)
{
    // Up to 15 digits, and 10^15 at most below them: both exact doubles.
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (const std::optional<PlainParts> p = scanPlainDecimal(s, 15)) {
        const double v = double(p->digits) / kPowers[p->decimals];
        return p->negative ? -v : v;
    }
    const std::optional<long double> v = ParseNumberText(s);
    if (!v) return std::nullopt;
    return double(*v);
}

std::optional<int> ParseIntText(const QString& s)
{
    const QByteArray bytes = s.trimmed().toLatin1();
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && (*begin == '-' || *begin == '+')) return std::nullopt;
    }
    int value = 0;
    const auto res = std::from_chars(begin, end, value);
    if (bytes.isEmpty() || res.ec != std::errc() || res.ptr != end) return std::nullopt;
    return value;
}

QString NormalizeNumberText(const QString& s, bool* ok)
{
    const std::optional<long double> v = ParseNumberText(s);
    if (ok) *ok = v.has_value();
    return v ? FormatNumber(*v) : s;
}

}  // namespace tramoline
