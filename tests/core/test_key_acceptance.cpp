/*
 * Checks the rules that decide what a number field accepts, using plain strings and no widget.
 * Three questions are put to the code under test: which character a typed key becomes, what text a
 * paste leaves behind, and whether a text reads as a number with the user's decimal separator.
 * Typing is judged loosely, since a half-written number must be possible, while a paste is judged
 * as a whole text. Rows name their rule with a string, which a helper turns into the rule value,
 * and they pass the separator explicitly so that the results don't hang on the machine's locale.
 */
#include <QtTest>

#include "key_acceptance.h"

using namespace tramoline;

namespace {

// The rules by name, so that a row says which field it is about.
NumberRule rule(const QString& name)
{
    // An unknown name ends the program through qFatal, which does not return, so a misspelt row
    // cannot quietly run under another rule.
    if (name == "digits") return DigitsRule;
    if (name == "opacity") return OpacityRule;
    if (name == "zoom") return UnsignedDecimalRule;
    if (name == "decimal") return DecimalRule;
    if (name == "percent") return PercentRule;
    qFatal("unknown rule");
}

}  // namespace

class TestKeyAcceptance : public QObject {
    Q_OBJECT
private slots:
    // The caret counts characters of the kept text from 0: with "12", 0 is before the 1, 1 between
    // the digits and 2 at the end. The last column holds the character to insert, which may differ
    // from the key pressed.
    void typedKey_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("taken");  // empty: refused
        // Digits go anywhere, in every field.
        QTest::newRow("digits: digit") << "digits"
                                       << "12" << 1 << "7"
                                       << ","
                                       << "7";
        QTest::newRow("digits: letter") << "digits"
                                        << "12" << 2 << "a"
                                        << ","
                                        << "";
        QTest::newRow("digits: point") << "digits"
                                       << "12" << 2 << "."
                                       << ","
                                       << "";
        QTest::newRow("digits: minus") << "digits"
                                       << "" << 0 << "-"
                                       << ","
                                       << "";
        QTest::newRow("digits: blank") << "digits"
                                       << "1" << 1 << " "
                                       << ","
                                       << "";
        // U+0663 is the Arabic-Indic digit three. Unicode classes it as a digit, so a test such as
        // QChar::isDigit would let it through; the rule has to compare with 0 to 9.
        QTest::newRow("digits: non-ASCII digit") << "digits"
                                                 << "1" << 1 << "\u0663"
                                                 << ","
                                                 << "";
        QTest::newRow("opacity: digit") << "opacity"
                                        << "" << 0 << "0"
                                        << "."
                                        << "0";
        QTest::newRow("opacity: comma") << "opacity"
                                        << "1" << 1 << ","
                                        << "."
                                        << "";
        // The caret is at the start, where a signed field would take the minus, so the refusal
        // comes from the rule and not from the position.
        QTest::newRow("opacity: minus") << "opacity"
                                        << "1" << 0 << "-"
                                        << "."
                                        << "";
        // The separator: typed as "." or ",", written as the user's.
        QTest::newRow("decimal: point becomes comma") << "decimal"
                                                      << "12" << 2 << "."
                                                      << ","
                                                      << ",";
        // Typed between the digits, the comma comes back as a point and the field would read
        // "1.2".
        QTest::newRow("decimal: comma becomes point") << "decimal"
                                                      << "12" << 1 << ","
                                                      << "."
                                                      << ".";
        // U+066B is the Arabic decimal separator. It is neither a point nor a comma, and is
        // accepted because it is the separator passed in.
        QTest::newRow("decimal: the user's own") << "decimal"
                                                 << "12" << 1 << "\u066B"
                                                 << "\u066B"
                                                 << "\u066B";
        QTest::newRow("decimal: second separator") << "decimal"
                                                   << "1,2" << 3 << ","
                                                   << ","
                                                   << "";
        // The point already in the text counts as a separator although this user's is the comma.
        // Looking for the user's own character alone would allow "1.2,".
        QTest::newRow("decimal: second, other kind") << "decimal"
                                                     << "1.2" << 3 << ","
                                                     << ","
                                                     << "";
        // A separator needs a digit just before the caret. Here nothing precedes it; in the next
        // row a minus does; in the one after, caret 2 in "-12" follows the 1 and gives "-1,2".
        QTest::newRow("decimal: separator first") << "decimal"
                                                  << "12" << 0 << "."
                                                  << ","
                                                  << "";
        QTest::newRow("decimal: separator after the sign") << "decimal"
                                                           << "-12" << 1 << "."
                                                           << ","
                                                           << "";
        QTest::newRow("decimal: separator after a digit") << "decimal"
                                                          << "-12" << 2 << "."
                                                          << ","
                                                          << ",";
        QTest::newRow("decimal: separator on empty") << "decimal"
                                                     << "" << 0 << ","
                                                     << ","
                                                     << "";
        // The minus: first, once.
        QTest::newRow("decimal: minus first") << "decimal"
                                              << "12" << 0 << "-"
                                              << ","
                                              << "-";
        QTest::newRow("decimal: minus on empty") << "decimal"
                                                 << "" << 0 << "-"
                                                 << ","
                                                 << "-";
        // The same text takes a minus at caret 0, so position alone decides here.
        QTest::newRow("decimal: minus inside") << "decimal"
                                               << "12" << 1 << "-"
                                               << ","
                                               << "";
        // Caret 0 is the right place, but the text already begins with a sign and would become
        // "--12".
        QTest::newRow("decimal: second minus") << "decimal"
                                               << "-12" << 0 << "-"
                                               << ","
                                               << "";
        QTest::newRow("decimal: plus") << "decimal"
                                       << "12" << 0 << "+"
                                       << ","
                                       << "";
        // The exponent form is kept out of decimal fields by key as well as by paste, although
        // "12e3" would read as a number.
        QTest::newRow("decimal: letter e") << "decimal"
                                           << "12" << 2 << "e"
                                           << ","
                                           << "";
        // A digit before the sign is a key like another: the panel's check refuses the text.
        QTest::newRow("decimal: digit before the sign") << "decimal"
                                                        << "-1" << 0 << "3"
                                                        << ","
                                                        << "3";
        // Zoom differs from the decimal rule by its sign: the separator passes here and the minus
        // in the next row does not.
        QTest::newRow("zoom: separator") << "zoom"
                                         << "100" << 3 << ","
                                         << ","
                                         << ",";
        QTest::newRow("zoom: no minus") << "zoom"
                                        << "100" << 0 << "-"
                                        << ","
                                        << "";
        QTest::newRow("percent: separator") << "percent"
                                            << "-5" << 2 << "."
                                            << "."
                                            << ".";
        QTest::newRow("percent: minus") << "percent"
                                        << "5" << 0 << "-"
                                        << "."
                                        << "-";
        // Caret 1 follows a digit, so position is no obstacle. The point further on is what rules
        // the comma out, which shows that the search covers the text on both sides of the caret.
        QTest::newRow("percent: second separator") << "percent"
                                                   << "5.2" << 1 << ","
                                                   << "."
                                                   << "";
    }
    void typedKey()
    {
        QFETCH(QString, rule);
        QFETCH(QString, kept);
        QFETCH(int, caret);
        QFETCH(QString, key);
        QFETCH(QString, separator);
        QFETCH(QString, taken);
        // The QFETCH variable named rule hides the helper function, hence the ::rule. The calls to
        // at(0) need a non-empty key and separator in each row. A null character means refusal and
        // is turned into an empty string to match the column.
        const QChar c = AcceptedKey(::rule(rule), kept, caret, key.at(0), separator.at(0));
        QCOMPARE(c.isNull() ? QString() : QString(c), taken);
    }

    // The rows give the whole text as it would stand after the paste, not the pasted piece. Where
    // the paste is refused, the last column is a mere filler that the test does not compare.
    void pastedText_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("result");  // the field's text with the paste in place
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("left");  // what the field then holds
        QTest::newRow("digits: digits") << "digits"
                                        << "102500"
                                        << "," << true << "102500";
        QTest::newRow("digits: letter") << "digits"
                                        << "10a"
                                        << "," << false << "";
        QTest::newRow("digits: empty") << "digits"
                                       << ""
                                       << "," << false << "";
        QTest::newRow("digits: sign") << "digits"
                                      << "-5"
                                      << "," << false << "";
        QTest::newRow("digits: blank") << "digits"
                                       << " 5"
                                       << "," << false << "";
        // The digits rule sets no int32 limit, so eleven nines pass unchanged. The opacity row
        // that follows has the same text and refuses it, since it exceeds 2147483647.
        QTest::newRow("digits: beyond int32") << "digits"
                                              << "99999999999"
                                              << "," << true << "99999999999";
        QTest::newRow("opacity: beyond int32") << "opacity"
                                               << "99999999999"
                                               << "," << false << "";
        // The largest int32 value is itself accepted, which fixes the limit as inclusive.
        QTest::newRow("opacity: int32") << "opacity"
                                        << "2147483647"
                                        << "," << true << "2147483647";
        QTest::newRow("opacity: separator") << "opacity"
                                            << "5,5"
                                            << "," << false << "";
        // A foreign separator is rewritten, not refused: "2.5" is left as "2,5" for a comma user.
        QTest::newRow("decimal: point becomes comma") << "decimal"
                                                      << "2.5"
                                                      << "," << true << "2,5";
        QTest::newRow("decimal: comma becomes point") << "decimal"
                                                      << "-2,5"
                                                      << "." << true << "-2.5";
        QTest::newRow("decimal: the user's kept") << "decimal"
                                                  << "2,5"
                                                  << "," << true << "2,5";
        // Point and comma count together, so one of each is already too many. Converting first and
        // counting later must not turn this into a valid text.
        QTest::newRow("decimal: two separators") << "decimal"
                                                 << "1,2.3"
                                                 << "," << false << "";
        QTest::newRow("decimal: two foreign separators") << "decimal"
                                                         << "1.2.3"
                                                         << "," << false << "";
        QTest::newRow("decimal: letter") << "decimal"
                                         << "1a"
                                         << "," << false << "";
        QTest::newRow("decimal: exponent") << "decimal"
                                           << "1e5"
                                           << "." << false << "";
        // The number in front is good, but the line break is not trimmed away: one stray character
        // refuses the paste. The blanks in the next row are treated the same way.
        QTest::newRow("decimal: line break") << "decimal"
                                             << "2.5\n"
                                             << "," << false << "";
        QTest::newRow("decimal: blanks") << "decimal"
                                         << " 2.5 "
                                         << "," << false << "";
        // A minus typed into an empty field is accepted as the start of a number. Pasted, it would
        // be the complete text, and that is not a number.
        QTest::newRow("decimal: lone minus") << "decimal"
                                             << "-"
                                             << "," << false << "";
        QTest::newRow("decimal: minus inside") << "decimal"
                                               << "1-2"
                                               << "," << false << "";
        // Four hundred nines contain nothing but digits, so the character check has no objection.
        // The value is beyond the largest double, about 1.8e308, and the range refuses it.
        QTest::newRow("decimal: beyond a double")
            << "decimal" << QString(400, '9') << "." << false << "";
        QTest::newRow("decimal: empty") << "decimal"
                                        << ""
                                        << "," << false << "";
        QTest::newRow("zoom: minus") << "zoom"
                                     << "-2"
                                     << "," << false << "";
        QTest::newRow("zoom: decimal") << "zoom"
                                       << "2.5"
                                       << "," << true << "2,5";
        // The percent fields take whatever reads as a number.
        QTest::newRow("percent: exponent") << "percent"
                                           << "1e5"
                                           << "." << true << "1e5";
        // The separator is converted but the blanks stay: " 2,5 " becomes " 2.5 ", not "2.5". The
        // decimal rule refuses blanks outright.
        QTest::newRow("percent: blanks") << "percent"
                                         << " 2,5 "
                                         << "." << true << " 2.5 ";
        // The plus survives in the result, whereas a decimal field refuses it as a typed key.
        QTest::newRow("percent: plus") << "percent"
                                       << "+3"
                                       << "," << true << "+3";
        QTest::newRow("percent: letter") << "percent"
                                         << "3a"
                                         << "," << false << "";
        QTest::newRow("percent: two separators") << "percent"
                                                 << "1.2,3"
                                                 << "," << false << "";
    }
    void pastedText()
    {
        QFETCH(QString, rule);
        QFETCH(QString, result);
        QFETCH(QString, separator);
        QFETCH(bool, taken);
        QFETCH(QString, left);
        // An empty optional stands for a refused paste, which keeps refusal distinct from any text
        // the field could be left with.
        const std::optional<QString> got = AcceptedPaste(::rule(rule), result, separator.at(0));
        QCOMPARE(got.has_value(), taken);
        if (got) QCOMPARE(*got, left);
    }

    // Nothing is converted here, unlike in a paste: a text written with the other separator is
    // simply not a number for this user. "2.5" fails with a comma and passes with a point.
    void userNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("number");
        QTest::newRow("comma user") << "2,5"
                                    << "," << true;
        QTest::newRow("point for a comma user") << "2.5"
                                                << "," << false;
        QTest::newRow("point user") << "2.5"
                                    << "." << true;
        QTest::newRow("comma for a point user") << "2,5"
                                                << "." << false;
        QTest::newRow("integer") << "-12"
                                 << "," << true;
        QTest::newRow("empty") << ""
                               << "," << false;
        QTest::newRow("not a number") << "x"
                                      << "." << false;
        // The form is a valid exponent number, but 1e400 overflows a double, so a correct spelling
        // is not enough.
        QTest::newRow("beyond a double") << "1e400"
                                         << "." << false;
    }
    void userNumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(bool, number);
        QCOMPARE(IsUserNumber(text, separator.at(0)), number);
    }
};

// This defines a main of its own, so the test must be built as a separate program from other tests
// that do the same.
QTEST_APPLESS_MAIN(TestKeyAcceptance)
#include "test_key_acceptance.moc"
