#include "number_text.h"

#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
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

QString FormatNumber(long double v)
{
    // An extended value beyond the double range has no digits to write either.
    const double d = double(v);
    if (!std::isfinite(d)) return QStringLiteral("0");
    // 40 exact-enough decimals of the double, then a decimal rounding at the sixth.
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(d), std::chars_format::fixed, 40);
    if (res.ec != std::errc()) return QStringLiteral("0");
    std::string digits(buf, res.ptr);
    const auto point = digits.find('.');
    std::string intPart = digits.substr(0, point);
    std::string frac = digits.substr(point + 1, 6);
    const bool up = digits[point + 7] >= '5';
    std::string all = intPart + frac;
    if (up) {
        int i = int(all.size()) - 1;
        while (i >= 0 && all[i] == '9') all[i--] = '0';
        if (i < 0)
            all.insert(all.begin(), '1');
        else
            ++all[i];
    }
    intPart = all.substr(0, all.size() - 6);
    frac = all.substr(all.size() - 6);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    const bool zero = intPart.find_first_not_of('0') == std::string::npos && frac.empty();
    std::string out = (d < 0 && !zero) ? "-" : "";
    out += intPart;
    if (!frac.empty()) out += "." + frac;
    return QString::fromLatin1(out.c_str());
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

std::optional<long double> ParseNumberText(const QString& s)
{
    QString t = s.trimmed();
    for (int i = 0; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('.') || t[i] == QLatin1Char(',')) {
            t[i] = QLatin1Char('.');
            break;
        }
    }
    if (t.startsWith(QLatin1Char('+'))) t.remove(0, 1);
    const QByteArray bytes = t.toLatin1();
    if (bytes.isEmpty() || t.contains(QLatin1Char(' '))) return std::nullopt;
    long double value = 0;
    const char* end = bytes.constData() + bytes.size();
    if (!ReadLongDouble(bytes.constData(), end, value) || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> ParseIntText(const QString& s)
{
    const QByteArray bytes = s.trimmed().toLatin1();
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    if (begin != end && *begin == '+') ++begin;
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
