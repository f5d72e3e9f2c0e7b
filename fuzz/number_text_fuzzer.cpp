// The number texts of the fields, the object and the curve file. A text that reads prints, in
// the object's six-decimal form and in the curve file's 15-digit form, to a text that reads
// back to a value printing the same text again; the user's separator changes nothing; an
// integer reads as the same number; rounding to int32 never overflows.
//
// Input: the text in UTF-8.

#include "fuzz_check.h"

#include "number_text.h"
#include "timing.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <cstring>
#include <limits>

using namespace tramoline;

namespace {

bool SameReading(const std::optional<long double>& a, const std::optional<long double>& b)
{
    if (a.has_value() != b.has_value()) return false;
    return !a || std::memcmp(&*a, &*b, 10) == 0 || *a == *b;
}

void CheckValue(long double v)
{
    // The object's form: "-"? digits, up to six decimals without trailing zeros, no "-0".
    static const QRegularExpression form(QStringLiteral("^-?[0-9]+(\\.[0-9]{0,5}[1-9])?$"));
    const QString f = FormatNumber(v);
    FUZZ_CHECK(form.match(f).hasMatch());
    FUZZ_CHECK(f != QLatin1String("-0"));
    const auto back = ParseNumberText(f);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK_EQUAL(FormatNumber(*back), f);
    // Written from the nearest double: half a unit of the sixth decimal plus one of the double.
    const long double ulp = std::fabs(v) * 0x1p-52L;
    if (std::fabs(double(v)) < 1e12L) FUZZ_CHECK(std::fabs(*back - v) <= 5.000001e-7L + ulp);

    // The curve file's form, with the locale's separator: the reader takes it back.
    const QString g = GeneralRealText(v);
    const auto gBack = ParseNumberText(g);
    FUZZ_CHECK(gBack.has_value());
    FUZZ_CHECK_EQUAL(GeneralRealText(*gBack), g);

    // Times are rounded into int32, ties to even, clamped.
    const std::int32_t r = RoundToInt32(v);
    const long double nearest = std::nearbyint(v);
    if (nearest > std::numeric_limits<std::int32_t>::min() &&
        nearest < std::numeric_limits<std::int32_t>::max())
        FUZZ_CHECK(r == std::int32_t(nearest));
    else
        FUZZ_CHECK(r == (v < 0 ? std::numeric_limits<std::int32_t>::min()
                               : std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QLocale french(QLocale::French, QLocale::France);
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    QLocale::setDefault(french);
    const std::optional<long double> v = ParseNumberText(s);
    bool ok = false;
    const QString normal = NormalizeNumberText(s, &ok);
    FUZZ_CHECK(ok == v.has_value());
    if (!ok) FUZZ_CHECK_EQUAL(normal, s);
    else FUZZ_CHECK_EQUAL(normal, FormatNumber(*v));

    // The first "." or "," is the point, whichever separator the user has.
    for (const QLocale* l : {&french, &english}) {
        QLocale::setDefault(*l);
        FUZZ_CHECK(SameReading(ParseNumberText(ToUserDecimal(s)), v));
        if (v) CheckValue(*v);
    }

    if (const std::optional<int> i = ParseIntText(s)) {
        FUZZ_CHECK(v && *v == *i);
        FUZZ_CHECK(ParseIntText(QString::number(*i)) == i);
    }
    // Durations of any int32 time read from a field.
    if (const std::optional<int> i = ParseIntText(s); i && *i >= 0)
        FUZZ_CHECK(!DurationText(*i).isEmpty());
    return 0;
}
