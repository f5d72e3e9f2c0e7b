/*
 * Decides what a number field accepts, following a NumberRule. AcceptedKey judges a single
 * character by the text that stays and the caret, while AcceptedPaste judges the whole text that
 * would result. Both write the user's separator in place of the other one.
 */
#include "key_acceptance.h"

#include "number_text.h"

#include <algorithm>
#include <cmath>

namespace tramoline {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The separator a pasted text may bring in place of the user's.
QChar foreignSeparator(QChar separator)
{
    return separator == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
}

}  // namespace

QChar AcceptedKey(const NumberRule& rule, const QString& kept, int caret, QChar c, QChar separator)
{
    if (isDigit(c)) return c;
    if (rule.decimals && (c == QLatin1Char('.') || c == QLatin1Char(',') || c == separator)) {
        const bool holdsOne = kept.contains(QLatin1Char('.')) || kept.contains(QLatin1Char(',')) ||
                              kept.contains(separator);
        // In "-5" the separator is refused at caret 0 and 1 and taken at 2, giving "-5,".
        if (holdsOne || caret == 0 || (caret == 1 && kept.startsWith(QLatin1Char('-')))) return {};
        return separator;
    }
    if (rule.sign && c == QLatin1Char('-')) {
        if (kept.contains(QLatin1Char('-')) || caret != 0) return {};
        return c;
    }
    return {};
}

bool IsUserNumber(const QString& text, QChar separator)
{
    const QChar other = separator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    if (text.contains(other)) return false;
    const auto v = ParseNumberText(text);
    // A value can parse and still become infinite as a double; such a text is refused.
    return v && std::isfinite(double(*v));
}

std::optional<QString> AcceptedPaste(const NumberRule& rule, const QString& result, QChar separator)
{
    QString t = result;
    if (rule.decimals) {
        // Only the first one is exchanged: with "," as separator, "1.2.3" becomes "1,2.3", and
        // under a strict decimal rule the remaining "." makes IsUserNumber refuse it.
        const qsizetype at = t.indexOf(foreignSeparator(separator));
        if (at >= 0) t[at] = separator;
    }
    if (rule.loosePaste) {
        if (!ParseNumberText(t)) return std::nullopt;
        return t;
    }
    // Only a text the keys could have typed: no blank and no line break either (they would
    // reach the record lines of the curve file).
    const auto typeable = [&](QChar ch) {
        if (isDigit(ch)) return true;
        if (!rule.decimals) return false;
        return ch == QLatin1Char('.') || ch == QLatin1Char(',') ||
               (rule.sign && ch == QLatin1Char('-'));
    };
    // all_of is true for an empty text, so that case needs its own test.
    if (t.isEmpty() || !std::all_of(t.begin(), t.end(), typeable)) return std::nullopt;
    if (rule.decimals) {
        if (!IsUserNumber(t, separator)) return std::nullopt;
    } else if (rule.int32 && !ParseIntText(t)) {
        return std::nullopt;
    }
    return t;
}

}  // namespace tramoline
