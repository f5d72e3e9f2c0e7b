#pragma once
// Number texts: the object's six-decimal form, the user's decimal separator, and reading.

#include <QString>

#include <optional>
#include <string>

namespace tramoline {

// Six decimals, "." as the point, halves away from zero on the exact value; trailing zeros and a
// lone point removed; a value that rounds to zero is "0".
QString FormatNumber(long double v);
// FormatNumber's characters written from `out`, which has room for NumberTextCapacity of them;
// returns the end. No allocation where the value is below 2^63.
constexpr int NumberTextCapacity = 330;
char* WriteNumber(char* out, long double v);
// FormatNumber digit by digit from RoundedDigits: the reference the fast writer is checked
// against, and its path for values beyond 2^63.
QString FormatNumberPlain(long double v);
// The digits of |v| rounded at `decimals` decimals, halves away from zero on the exact extended
// value, without the point ("12.345" at two decimals gives "1235"); *negative tells the sign of a
// result that is not zero. `v` must be finite and within the double range.
std::string RoundedDigits(long double v, int decimals, bool* negative);

// `v` rounded to the nearest integer, ties to even; saturated to the int range, NaN gives 0.
int RoundedInt(long double v);

// The first "." or "," of `s` replaced by the user interface's decimal separator.
QString ToUserDecimal(const QString& s);

// Reads a number text whose first "." or "," is its decimal point (leading and trailing blanks
// allowed), in extended precision, independently of the C library's locale.
std::optional<long double> ParseNumberText(QStringView s);
std::optional<long double> ParseNumberText(const QString& s);
// The same read into a double, for what needs no more (the preview's poses): a plain decimal of
// up to 15 digits is one correctly rounded division, anything else ParseNumberText's value.
std::optional<double> ParseNumberTextAsDouble(QStringView s);
// Reads a whole integer text (optional sign, decimal digits) into int32.
std::optional<int> ParseIntText(const QString& s);

// ToUserDecimal, read as a number, written with FormatNumber: "12,50" gives "12.5".
// A text that is not a number is returned unchanged with *ok false.
QString NormalizeNumberText(const QString& s, bool* ok = nullptr);

}  // namespace tramoline
