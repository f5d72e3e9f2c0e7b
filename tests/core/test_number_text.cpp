/*
 * Pins down how numbers become text and how text becomes numbers. One group feeds FormatNumber and
 * TwoDecimalsText values at or next to rounding halves, and sets FormatNumber against
 * FormatNumberPlain as the reference. The other reads texts with ParseNumberText,
 * ParseNumberTextAsDouble and ParseIntText, and compares plain decimals with the standard library
 * bit by bit. The steps of one ulp and the ten-byte comparison assume an 80-bit long double. The
 * default QLocale and the C library's LC_NUMERIC are shared by the whole process, so the order of
 * setting, reading and restoring them matters.
 */
#include <QtTest>

#include "number_text.h"
#include "parameters.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <limits>
#include <random>

using namespace tramoline;

class TestNumberText : public QObject {
    Q_OBJECT
private slots:
    // The expected form has at most six decimals, no trailing zeros and no exponent. A value that
    // rounds to nothing loses its sign as well, so -0.0000004 and -0.0 both give 0.
    void formatNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("12.5") << 12.5 << "12.5";
        QTest::newRow("100") << 100.0 << "100";
        QTest::newRow("-3.25") << -3.25 << "-3.25";
        QTest::newRow("rounds") << 0.1234567 << "0.123457";
        QTest::newRow("tiny negative") << -0.0000004 << "0";
        // 0.1953125 is 25/128 and so exact in binary: a true tie between 0.195312 and 0.195313.
        // Rounding to even would give the lower one.
        QTest::newRow("exact tie goes away from zero") << 0.1953125 << "0.195313";
        QTest::newRow("negative tie") << -0.1953125 << "-0.195313";
        QTest::newRow("carry") << 9.9999996 << "10";
        QTest::newRow("just below a half") << 0.0000004999 << "0";
        QTest::newRow("percent") << -55.5555555555 << "-55.555556";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
    }
    void formatNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(FormatNumber(value), text);
    }

    // Values one extended ulp beside a decimal half are rounded from themselves, not from the
    // nearest double (which may sit on the other side of the half).
    void roundsTheExtendedValue_data()
    {
        QTest::addColumn<long double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        const long double half6 = 1.0000005L;  // the nearest extended lies below the half
        // Steps toward zero, so a negated below() is again the neighbour with the smaller
        // magnitude; above() likewise steps away from zero, as the values used here are positive
        // and less than 10.
        const auto below = [](long double v) { return std::nextafter(v, 0.0L); };
        const auto above = [](long double v) { return std::nextafter(v, 10.0L); };
        QTest::newRow("1.0000005 below") << half6 << 6 << "1";
        QTest::newRow("1.0000005 two below") << below(half6) << 6 << "1";
        QTest::newRow("1.0000005 above") << above(half6) << 6 << "1.000001";
        QTest::newRow("-1.0000005 below") << -half6 << 6 << "-1";
        QTest::newRow("-1.0000005 above") << -above(half6) << 6 << "-1.000001";
        // 0.1953125 is an exact binary half at six decimals.
        QTest::newRow("tie - ulp") << below(0.1953125L) << 6 << "0.195312";
        QTest::newRow("tie + ulp") << above(0.1953125L) << 6 << "0.195313";
        QTest::newRow("-tie - ulp") << -below(0.1953125L) << 6 << "-0.195312";
        QTest::newRow("-tie + ulp") << -above(0.1953125L) << 6 << "-0.195313";
        QTest::newRow("2 dec 1.125 - ulp") << below(1.125L) << 2 << "1.12";
        QTest::newRow("2 dec 1.125 + ulp") << above(1.125L) << 2 << "1.13";
        QTest::newRow("2 dec 1.125") << 1.125L << 2 << "1.13";
        QTest::newRow("2 dec -1.125 - ulp") << -below(1.125L) << 2 << "-1.12";
        QTest::newRow("2 dec -1.125 + ulp") << -above(1.125L) << 2 << "-1.13";
        QTest::newRow("2 dec 0.005 + ulp") << above(0.005L) << 2 << "0.01";
        // With two decimals the zeros are kept, unlike in FormatNumber, and the minus sign goes
        // when nothing is left of the value.
        QTest::newRow("2 dec -0.005 - ulp") << -below(0.005L) << 2 << "0.00";
    }
    void roundsTheExtendedValue()
    {
        QFETCH(long double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        // The default locale is shared by the whole process; fixing it keeps the result free of
        // what another test has set.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(decimals == 6 ? FormatNumber(value) : TwoDecimalsText(value), text);
    }

    // Values that an acquired object can carry but that have no double: no digits to read.
    void formatNumberBeyondTheDoubleRange()
    {
        QCOMPARE(FormatNumber(std::numeric_limits<long double>::max()), QString("0"));
        QCOMPARE(FormatNumber(-1e400L), QString("0"));
        QCOMPARE(FormatNumber(std::numeric_limits<long double>::infinity()), QString("0"));
        // 1e300 still fits a double and is written out in full: 301 characters, no exponent.
        QCOMPARE(FormatNumber(1e300L).size(), 301);
    }

    // The integer writer against the digit-by-digit one: odd values, both sides of the 2^63
    // boundary where it hands over, and every tie at six decimals near the curve's range.
    void writerMatchesPlain_data()
    {
        QTest::addColumn<long double>("value");
        // Here the steps go toward the lower and upper ends of the range, so for a negative v
        // below() has the larger magnitude. The bound 1e4000 needs an extended long double, since
        // a double ends near 1.8e308.
        const auto below = [](long double v) { return std::nextafter(v, -1e4000L); };
        const auto above = [](long double v) { return std::nextafter(v, 1e4000L); };
        const long double two63 = 0x1p63L;
        const long double cases[] = {0.0L, -0.0L, 1e6L, -1e6L, below(1e6L), above(-1e6L),
                                     999999.9999995L, -999999.9999995L, 0.0000005L, -0.0000005L,
                                     below(0.0000005L), above(0.0000005L), 0.0078125L,
                                     -0.0078125L, 1.0000005L, 9.9999995L, -9.9999995L,
                                     0.1953125L, 123456789.123456789L, below(two63), two63,
                                     -two63, above(two63), 1e300L, -1e300L,
                                     std::numeric_limits<long double>::denorm_min(),
                                     std::numeric_limits<long double>::min(), 1e-30L, 2.5e-6L,
                                     -55.5555555555L, 66.75L, 100.124844L};
        // Twenty-one significant digits tell neighbouring values with 64-bit significands apart,
        // so the row name identifies the value.
        for (long double v : cases) QTest::addRow("%.21Lg", v) << v;
        for (long double v : cases) {
            QTest::addRow("%.21Lg - ulp", v) << below(v);
            QTest::addRow("%.21Lg + ulp", v) << above(v);
        }
    }
    void writerMatchesPlain()
    {
        QFETCH(long double, value);
        QCOMPARE(FormatNumber(value), FormatNumberPlain(value));
    }

    void writerMatchesPlainOnSweeps()
    {
        int compared = 0;
        const auto check = [&](long double v) {
            // Counted before the comparison, so the total at the end shows that the loops ran in
            // full.
            ++compared;
            const QString fast = FormatNumber(v);
            const QString plain = FormatNumberPlain(v);
            if (fast != plain)
                QFAIL(qPrintable(QString::asprintf("%.21Lg: ", v) + fast + " != " + plain));
        };
        // The exact ties (odd multiples of 1/128) and their neighbours.
        for (int i = -3000; i <= 3000; ++i) {
            // An odd n over 128 equals n * 78125 / 10^7 and so has a 5 as its seventh and last
            // decimal: 1/128 = 0.0078125. Each one is an exact tie at six decimals.
            const long double tie = static_cast<long double>(2 * i + 1) / 128;
            check(tie);
            check(std::nextafter(tie, -1e6L));
            check(std::nextafter(tie, 1e6L));
        }
        // Positions as the blocks compute them, on odd and even work areas and frames.
        for (int size : {1, 2, 3, 748, 801, 1329, 1550, 1919}) {
            // Percent per pixel as a double, with the product then taken in extended precision.
            // For 801 the factor is 100 / 400.5, and d = -400 gives about -99.875156.
            const double factor = 100.0 / (double(size) / 2.0);
            for (int d = -3000; d <= 3000; ++d) check(static_cast<long double>(d) * factor);
        }
        // Random significands over a wide range of exponents, both signs.
        std::mt19937_64 random(20);
        for (int i = 0; i < 40000; ++i) {
            // Setting the top bit gives a full 64-bit significand, which the extended type holds
            // exactly.
            const std::uint64_t bits = random() | (std::uint64_t(1) << 63);
            // Exponents run from -100 to 19, and ldexp puts the value between 2^(exponent - 1) and
            // 2^exponent: below 524288 at the top, far under the sixth decimal at the bottom.
            const int exponent = int(random() % 120) - 100;
            const long double v = std::ldexp(static_cast<long double>(bits), exponent - 64);
            check(i % 2 ? -v : v);
        }
        // Three checks for each of 6001 ties make 18003; the eight sizes add 6001 each.
        QCOMPARE(compared, 18003 + 8 * 6001 + 40000);
    }

    void readsEitherSeparator()
    {
        // French makes the comma the user's separator. ToUserDecimal changes the first separator
        // and leaves the second, while NormalizeNumberText answers with a point under either
        // locale.
        QLocale::setDefault(QLocale(QLocale::French));
        QCOMPARE(ToUserDecimal("1.5.2"), "1,5.2");
        QCOMPARE(NormalizeNumberText("12,50"), "12.5");
        QCOMPARE(NormalizeNumberText("1,2345678"), "1.234568");
        QLocale::setDefault(QLocale(QLocale::English));
        QCOMPARE(ToUserDecimal("12,5"), "12.5");
        QCOMPARE(NormalizeNumberText("12.50"), "12.5");
        QCOMPARE(*ParseNumberText(" 0,7 "), 0.7L);
        // Starts true so that the false seen afterwards must come from the call, which hands back
        // the unreadable text unchanged.
        bool ok = true;
        QCOMPARE(NormalizeNumberText("1a", &ok), "1a");
        QVERIFY(!ok);
        QVERIFY(!ParseNumberText("").has_value());
        QVERIFY(!ParseNumberText("1e999999").has_value());
        QCOMPARE(*ParseIntText("-42"), -42);
        QVERIFY(!ParseIntText("4.2").has_value());
        // Eleven digits exceed the 32-bit maximum of 2147483647; the reader must refuse rather
        // than wrap.
        QVERIFY(!ParseIntText("99999999999").has_value());
        QLocale::setDefault(QLocale::c());
    }

    // Qt or the user may give the C library a locale with a decimal comma: the reading of
    // number texts must not follow it.
    void readsAlikeUnderADecimalCommaCLocale()
    {
        // Copied into a string because a later setlocale call may overwrite what the returned
        // pointer refers to.
        const std::string before = std::setlocale(LC_NUMERIC, nullptr);
        const char* comma = nullptr;
        for (const char* name : {"fr_FR.UTF-8", "de_DE.UTF-8", "French_France.1252"}) {
            // setlocale returns null for a locale that is not installed. The separator is checked
            // as well, since the test depends on the comma and not on the name.
            if (std::setlocale(LC_NUMERIC, name) && *std::localeconv()->decimal_point == ',') {
                comma = name;
                break;
            }
        }
        if (!comma) QSKIP("no C library locale with a decimal comma on this machine");
        // All readings are taken first and the old locale is put back before the checks: a failing
        // check leaves the function at once, and the comma locale would stay active for later
        // tests.
        const auto point = ParseNumberText("0.7");
        const auto commaText = ParseNumberText("0,7");
        // strtold accepts hexadecimal, so a reader built on it has to turn such texts down itself.
        const bool hex = ParseNumberText("0x10").has_value();
        const bool huge = ParseNumberText("1e999999").has_value();
        std::setlocale(LC_NUMERIC, before.c_str());
        QVERIFY2(point && commaText, comma);
        QCOMPARE(*point, 0.7L);
        QCOMPARE(*commaText, 0.7L);
        QVERIFY(!hex);
        QVERIFY(!huge);
    }

    // Plain decimal texts are read by a shortcut, in extended precision and into a double; every
    // value must be the library's to the bit, and every other text must still be judged as the
    // library judges it.
    void plainDecimalsReadAsTheLibraryDoes()
    {
        // The reference reader takes a copy it can edit: the library wants a point here, and
        // from_chars accepts no leading plus. A text counts as read when the end pointer reaches
        // its last character.
        const auto library = [](QString t) -> std::optional<long double> {
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            if (t.startsWith(QLatin1Char('+'))) t.remove(0, 1);
            const QByteArray b = t.toLatin1();
#if defined(__MINGW32__)
            // There from_chars reads a long double through a double; strtold is exact.
            char* stop = nullptr;
            const long double v = std::strtold(b.constData(), &stop);
            if (stop != b.constData() + b.size()) return std::nullopt;
#else
            long double v = 0;
            const auto r = std::from_chars(b.constData(), b.constData() + b.size(), v);
            if (r.ec != std::errc() || r.ptr != b.constData() + b.size()) return std::nullopt;
#endif
            return v;
        };
        // An 80-bit value fills ten bytes and the rest of the object is padding with no defined
        // content. Comparing bytes also separates -0 from 0, which == treats as equal.
        const auto sameBits = [](long double a, long double b) {
            return std::memcmp(&a, &b, 10) == 0;
        };
        QStringList texts = {"0", "-0", "+7", "12,5", "-3.25", "0.1", "0.0000000000000000001",
                             "9999999999999999999", "999999999.9999999999", "1234567890123456789",
                             "0.3333333333333333333", "1000000", "-1000000.000001", "007.50"};
        std::mt19937_64 random(20261222);
        for (int k = 0; k < 20000; ++k) {
            const int digits = 1 + int(random() % 19);
            QString t = random() % 2 ? QStringLiteral("-") : QString();
            for (int d = 0; d < digits; ++d) t += QLatin1Char(char('0' + random() % 10));
            if (digits > 1 && random() % 4) {
                // The separator lands between two digits, never at an end. For -1234, with digits
                // = 4 and at = 2, the index is 5 - 4 + 2 = 3 and the text becomes -12.34.
                const int at = 1 + int(random() % std::uint64_t(digits - 1));
                t.insert(t.size() - digits + at, random() % 2 ? QLatin1Char('.') : QLatin1Char(','));
            }
            texts << t;
        }
        // The double reader: up to 15 digits, the correctly rounded double, the library's to
        // the bit.
        const auto libraryDouble = [](QString t) {
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            if (t.startsWith(QLatin1Char('+'))) t.remove(0, 1);
            const QByteArray b = t.toLatin1();
            double v = 0;
            std::from_chars(b.constData(), b.constData() + b.size(), v);
            return v;
        };
        for (const QString& t : std::as_const(texts)) {
            const auto fast = ParseNumberText(t);
            const auto ref = library(t);
            QVERIFY2(fast && ref, qPrintable(t));
            QVERIFY2(sameBits(*fast, *ref), qPrintable(t));
            // Beyond 15 digits, the extended value rounded to a double.
            const auto asDouble = ParseNumberTextAsDouble(t);
            // Leading zeros count as digits; sign and separator do not. Beyond 15 digits the
            // expected value is rounded twice, to extended and then to double, which can end one
            // step away from rounding the text directly.
            const qsizetype digits =
                std::count_if(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
            const double refDouble = digits <= 15 ? libraryDouble(t) : double(*ref);
            QVERIFY2(asDouble && std::memcmp(&*asDouble, &refDouble, sizeof(double)) == 0,
                     qPrintable(t));
        }
        // Texts the shortcut leaves alone keep their meaning.
        QCOMPARE(*ParseNumberText("12345678901234567890.5"), 12345678901234567890.5L);
        QCOMPARE(*ParseNumberText(" 2.5 "), 2.5L);
        QCOMPARE(*ParseNumberText(".5"), 0.5L);
        QCOMPARE(*ParseNumberText("1e3"), 1000.0L);
        QCOMPARE(*ParseNumberText("1,"), 1.0L);
        QCOMPARE(*ParseNumberTextAsDouble(u"12345678901234567890.5"), 12345678901234567890.5);
        QCOMPARE(*ParseNumberTextAsDouble(u" 2.5 "), 2.5);
        QCOMPARE(*ParseNumberTextAsDouble(u"1e3"), 1000.0);
        // The whole text is refused for a second separator, a sign without digits or after them,
        // or an inner blank; reading the valid start and dropping the rest would not do.
        for (const char* bad : {"1.2.3", "1,2,3", "-", "1-", "5 5", "abc"}) {
            QVERIFY2(!ParseNumberText(QString::fromLatin1(bad)).has_value(), bad);
            QVERIFY2(!ParseNumberTextAsDouble(QString::fromLatin1(bad)).has_value(), bad);
        }
    }

    // One sign at most, in both readers.
    void signs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<double>("value");
        QTest::newRow("+5") << "+5" << true << 5.0;
        QTest::newRow("-5") << "-5" << true << -5.0;
        // Removing a leading plus before a library call would turn this into a valid -5, so the
        // second sign has to be noticed.
        QTest::newRow("+-5") << "+-5" << false << 0.0;
        QTest::newRow("-+5") << "-+5" << false << 0.0;
        QTest::newRow("++5") << "++5" << false << 0.0;
        QTest::newRow("--5") << "--5" << false << 0.0;
        QTest::newRow("+") << "+" << false << 0.0;
        QTest::newRow(" +-5 ") << " +-5 " << false << 0.0;
    }
    void signs()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(double, value);
        const auto real = ParseNumberText(text);
        const auto whole = ParseIntText(text);
        QCOMPARE(real.has_value(), number);
        QCOMPARE(whole.has_value(), number);
        // The value column has no meaning for refused texts, whose optionals are empty and must
        // not be dereferenced.
        if (number) {
            QCOMPARE(double(*real), value);
            QCOMPARE(*whole, int(value));
        }
    }
};

QTEST_GUILESS_MAIN(TestNumberText)
#include "test_number_text.moc"
