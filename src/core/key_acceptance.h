#pragma once
// Whether a typed key or a pasted text keeps a number field valid. The field's rule is data, so
// that the time, parameter and percent fields share one check.

#include <QChar>
#include <QString>

#include <optional>

namespace tramoline {

struct NumberRule {
    bool decimals = false;  // one decimal separator: "." or "," typed, the user's written
    bool sign = false;      // a leading minus
    bool int32 = false;     // a digits-only text must also fit a 32-bit integer
    // A pasted text is taken whenever it reads as a number (blanks, "+", an exponent), not only
    // when the keys could have typed it.
    bool loosePaste = false;
};

// The fields of the program.
constexpr NumberRule DigitsRule{};                                    // times in milliseconds
constexpr NumberRule OpacityRule{false, false, true, false};          // 0..100, an int32 text
constexpr NumberRule UnsignedDecimalRule{true, false, false, false};  // zooms
constexpr NumberRule DecimalRule{true, true, false, false};           // rotation, centre, 3D
constexpr NumberRule PercentRule{true, true, false, true};  // the curve's point in percent

// The character the field takes for the typed `c`, or a null QChar when the key is refused.
// `kept` is the text that stays (a selection is replaced by the key) and `caret` where the key
// goes; a "." or "," becomes `separator`. Digits go anywhere; the separator neither first nor
// right after the sign, once; the minus only first, once.
QChar AcceptedKey(const NumberRule& rule, const QString& kept, int caret, QChar c, QChar separator);

// The text a paste leaves in the field, or none when it would not keep the field valid.
// `result` is the field's text with the pasted text in place of the selection; in a decimal
// field its first "." or "," that is not `separator` becomes `separator`.
std::optional<QString> AcceptedPaste(const NumberRule& rule, const QString& result,
                                     QChar separator);

// A number in the user's notation: it reads as a number within the double range and holds no
// separator other than `separator`.
bool IsUserNumber(const QString& text, QChar separator);

}  // namespace tramoline
