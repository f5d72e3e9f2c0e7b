/*
 * Checks the curve file from both sides: the section writers turn a WorkingState into text lines
 * and Windows-1252 bytes, and the readers split, parse and apply them again. The tests start from
 * a small state or from the rich file, alter single lines by index, and compare what comes back or
 * which line is blamed. Decimal separators depend on the default locale, a global setting that
 * cleanup() resets after each test. Some faults must refuse the file, others are skipped or
 * clamped, and the data tables mark where that border runs.
 */
#include <QtTest>

#include "curve_description.h"
#include "curve_file.h"
#include "parameters.h"
#include "timing.h"
#include "work_area_size.h"

using namespace tramoline;

namespace {

// One part of 20 key points on a 1280 × 720 work area, no frame, open.
WorkingState OnePartState()
{
    // Four control points make one part, and RecountKeyPoints turns its 20 into 21 key points,
    // numbered 0 to 20. The work area centre and the kinds must be consistent with the points,
    // because the expected text of the whole file is compared line by line.
    WorkingState s;
    s.ScreenFormatIndex = 0;
    s.WorkAreaWidth = 1280;
    s.WorkAreaHeight = 720;
    s.WorkAreaCentreX = 640;
    s.WorkAreaCentreY = 360;
    s.ControlPointCount = 4;
    s.ControlPoints[0] = {640, 360};
    s.ControlPoints[1] = {300, 50};
    s.ControlPoints[2] = {900, 600};
    s.ControlPoints[3] = {1200, 100};
    // The kinds are not in drawing order: the file shows start, first handle, second handle and
    // end as 3, 1, 2 and 4.
    s.ControlPointKinds[0] = KindStart;
    s.ControlPointKinds[1] = KindFirstHandle;
    s.ControlPointKinds[2] = KindSecondHandle;
    s.ControlPointKinds[3] = KindEnd;
    s.PartCount = 1;
    s.KeyPointsPerPart[0] = 20;
    RecountKeyPoints(s);
    return s;
}

QStringList OnePartFile(const WorkingState& s)
{
    // Tests replace lines of this list by index, so its layout matters: 3 format, 4 size, 7 part
    // count, 8 to 11 points, 12 frame, 13 key points of the part, 14 closing, 15 the title of step
    // 4, 16 to 18 the times.
    return Step1Section(s, QDate(2026, 12, 22)) + Steps23Section(s) +
           NewTimeSection(QStringLiteral("1500"), s.KeyPointCount) +
           QStringList{Step5Title, RecordEnd};
}

// The one-part curve with the frame (100,50)-(700,400).
WorkingState FramedState()
{
    WorkingState s = OnePartState();
    // The frame is 600 wide and 350 high with its centre at (400,225), which differs from the work
    // area in every value, so a reader that mixes up the two rectangles is noticed.
    s.FramePresent = 1;
    s.FrameLeft = 100;
    s.FrameTop = 50;
    s.FrameRight = 700;
    s.FrameBottom = 400;
    return s;
}

// A whole file with every kind of time and parameter line, French separators.
QStringList RichFile()
{
    WorkingState s = FramedState();
    QStringList f = Step1Section(s, QDate(2026, 12, 22)) + Steps23Section(s);
    // Each "choix temps" line opens an operation, and for the codes 0, 1 and 2 the next line
    // carries its values. The "Ralenti" and "propo" lines stand alone. Code 7 is kept as an
    // operation without values, and the two free lines after it are passed over. That makes 4 + 2
    // + 1 + 1 = 8 operations.
    f << line::Step4Title << "temps 1er point: (1500)"
      << "début/fin : (1,20) choix temps +0"
      << "temps : (261/261)  vitesse : -0"
      << "début/fin : (3,7) choix temps +0"
      << "temps : (100/500)  vitesse : --1"
      << "début/fin : (1,20) choix temps +1"
      << "constante de durée tous points : (300)"
      << "début/fin : (1,20) choix temps +2"
      << "PourCoef {120}  SommeDistances (1500)  DistMini-DistMaxi [12/140]"
      << "Ralenti -début : (5,6)"
      << "Ralenti -fin : (15,9)"
      << "propo : (1,5)  [0,2]  {3}"
      << "début/fin : (1,20) choix temps +7"
      << "whatever follows a code 7"
      << "note" << Step5Title << RecordEnd;
    // The first block mixes decimal commas and points and leaves out parameter 8, so the reader
    // cannot rely on one separator or on a full set of parameters.
    f << "Début-Fin : (0/10)"
      << "1-Opacité : (100/0)"
      << "2-ZoomX : (100/150)"
      << "ZoomEgal : vrai"
      << "3-ZoomY : (100/150)"
      << "4-rotation : (0/90)  avec angle : Oui  0=DécalageOrigine"
      << "5-centreX : (-10,5/20)"
      << "CentreEgal : faux"
      << "6-centreY : (5/6.25)"
      << "7-3DX : (0/45)"
      << "9-3DZ : (0/-100)" << RecordEnd;
    // A "RapportHV" line may stand between two blocks and is not a parameter. The last block holds
    // a range and no parameter at all, which is still a complete block.
    f << "RapportHV = 1,77777779102325"
      << "Début-Fin : (10/20)"
      << "4-rotation : (12,50/0)  avec angle : Non  " << RecordEnd;
    f << "Début-Fin : (3/5)" << RecordEnd;
    return f;
}

}  // namespace

class TestCurveFile : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this slot after each test function and each data row, also when a check has
    // failed and left the function early. Without it a French locale would leak into the next
    // test.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void onePartFileHasItsTwentyOneLines()
    {
        // The comma in the percentages comes from this locale. Point 2, for example, is 300 / 1280
        // = 23.4375 % and 50 / 720 = 6.94444 %, written with five decimals.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        // The range of the time section runs to 20 because the 21 key points count from 0 and the
        // first one has its own line.
        const WorkingState s = OnePartState();
        const QStringList f = OnePartFile(s);
        const QStringList expected = {
            "Fait le 22/12/2026",
            "-----",
            "=== Etape 1 ===",
            "format : 16/9",
            "taille : /1280x720\\",
            "-----",
            "=== Etape 2 et 3 ===",
            "parties= /1\\",
            "point 1 (640x360)  %[50,00000x50,00000]  Etat : /3\\",
            "point 2 (300x50)  %[23,43750x6,94444]  Etat : /1\\",
            "point 3 (900x600)  %[70,31250x83,33333]  Etat : /2\\",
            "point 4 (1200x100)  %[93,75000x13,88889]  Etat : /4\\",
            "cadre : ---",
            "partie (0) [20]",
            "Fermer la courbe : non",
            "=== Etape 4 le temps ===",
            "temps 1er point: (1500)",
            "début/fin : (1,20) choix temps +0",
            "temps : (261/261)  vitesse : -0",
            QString::fromUtf8("=== Etape 5 les paramètres ==="),
            "---",
        };
        QCOMPARE(f, expected);

        const QByteArray bytes = CurveFileBytes(f);
        QVERIFY(bytes.startsWith("Fait le"));  // no byte-order mark
        QVERIFY(bytes.endsWith("---\r\n"));
        // Equal counts of CR LF and of LF show that no line ends in a bare LF, and 21 of them that
        // the last line is ended too.
        QCOMPARE(bytes.count("\r\n"), 21);
        QCOMPARE(bytes.count('\n'), 21);
        // The literal is cut in two because a hexadecimal escape takes every hexadecimal digit
        // after it: in one piece, the "b" of "but" would be read as part of the escape. The "t" in
        // the next check is no such digit.
        QVERIFY(
            bytes.contains("d\xE9"
                           "but/fin"));
        QVERIFY(bytes.contains("param\xE8tres"));
        QCOMPARE(SplitCurveFileLines(bytes), expected);
    }

    void percentFollowsTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("point");
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France)
                                << "point 1 (640x360)  %[50,00000x50,00000]  Etat : /3\\";
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                 << "point 1 (640x360)  %[50.00000x50.00000]  Etat : /3\\";
    }
    void percentFollowsTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, point);
        QLocale::setDefault(locale);
        // Index 2 is the first point, after the step title and the part count. Only the
        // percentages change with the locale; pixels are whole numbers.
        QCOMPARE(Steps23Section(OnePartState()).at(2), point);
    }

    void frameLineAndItsReading()
    {
        const WorkingState s = FramedState();
        const QStringList f = OnePartFile(s);
        QCOMPARE(f.at(12), "cadre : 100,50,700,400,");

        WorkingState r;
        r.WorkAreaWidth = 1280;
        r.WorkAreaHeight = 720;
        r.WorkAreaCentreX = 640;
        r.WorkAreaCentreY = 360;
        int timeSection = -1;
        QVERIFY(ReadCurveGeometry(f, 0, r, &timeSection));
        // The caller gets the index of the step 4 title, which is where reading of the times can
        // take over.
        QCOMPARE(timeSection, 15);
        QVERIFY(r.FramePresent);
        // The order in the file is left, top, right, bottom. From it follow 700 - 100 = 600 and
        // 400 - 50 = 350, and the centre (100 + 700) / 2 = 400, (50 + 400) / 2 = 225.
        QCOMPARE(QList<int>({r.FrameLeft, r.FrameTop, r.FrameRight, r.FrameBottom}),
                 QList<int>({100, 50, 700, 400}));
        // The frame is the reference rectangle.
        QCOMPARE(QList<int>({r.RefWidth, r.RefHeight, r.RefCentreX, r.RefCentreY}),
                 QList<int>({600, 350, 400, 225}));
        QCOMPARE(r.ControlPointCount, 4);
        QCOMPARE(r.ControlPoints[3], (Point{1200, 100}));
        QCOMPARE(r.ControlPointKinds[3], 4);
        QCOMPARE(r.KeyPointCount, 21);
        // A curve that has been read can be drawn and edited at once, but it does not count as
        // confirmed.
        QVERIFY(r.MarkingStarted && r.WorkAreaBuilt && r.CurveDrawable && !r.CurveConfirmed);

        QStringList open = f;
        open[12] = "cadre : ---";
        // The same state is read into again, so a frame left over from the previous file must be
        // cleared and the reference rectangle must return to the work area.
        r.FramePresent = 1;
        QVERIFY(ReadCurveGeometry(open, 0, r));
        QVERIFY(!r.FramePresent);
        QCOMPARE(r.RefWidth, 1280);
        QCOMPARE(r.RefCentreX, 640);
    }

    void rescalesToTheCurrentWorkArea()
    {
        const QStringList f = OnePartFile(OnePartState());
        WorkingState r;
        // The target size has to be in the state before reading, since the points are scaled from
        // the size written in the file to the size found there. Each axis has its own factor.
        r.WorkAreaWidth = 1329;
        r.WorkAreaHeight = 748;
        QVERIFY(ReadCurveGeometry(f, 0, r));
        // 640 × 1329 / 1280 = 664.5 goes to the even 664; 360 × 748 / 720 = 374.
        QCOMPARE(r.ControlPoints[0], (Point{664, 374}));
        // 300 × 1329 / 1280 = 311.48; 50 × 748 / 720 = 51.94.
        QCOMPARE(r.ControlPoints[1], (Point{311, 52}));
        // 1200 × 1329 / 1280 = 1245.9375.
        QCOMPARE(r.ControlPoints[3].X, 1246);
    }

    void formatName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::newRow("16/9") << "16/9" << 0;
        QTest::newRow("15/10") << "15/10" << 2;
        QTest::newRow("4/3") << "4/3" << 3;
        // An unknown or empty format name does not refuse the file. It gets index 4, while the
        // names above map to their own entries.
        QTest::newRow("unknown") << "21/9" << 4;
        QTest::newRow("empty") << "" << 4;
    }
    void formatName()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QStringList f = OnePartFile(OnePartState());
        f[3] = "format : " + name;
        // ParseCurveGeometry returns the values without touching a WorkingState, so this test
        // needs no work area size.
        const auto g = ParseCurveGeometry(f);
        QVERIFY(g);
        QCOMPARE(g->formatIndex, index);
    }

    void closingLine()
    {
        WorkingState s = OnePartState();
        s.CurveClosed = 1;
        // The curve is closed by its flag and its last point laid on the first. The second check
        // reads an open curve, so a reader that always answers "closed" would fail.
        s.ControlPoints[3] = s.ControlPoints[0];
        const QStringList f = OnePartFile(s);
        QCOMPARE(f.at(14), "Fermer la courbe : oui");
        const auto g = ParseCurveGeometry(f);
        QVERIFY(g && g->closed);
        QVERIFY(!ParseCurveGeometry(OnePartFile(OnePartState()))->closed);
    }

    void photoLinesUseTheGeneralRealFormat_data()
    {
        QTest::addColumn<long double>("value");
        QTest::addColumn<QString>("french");
        QTest::newRow("1.5") << 1.5L << "1,5";
        QTest::newRow("integer") << 100.0L << "100";
        QTest::newRow("negative") << -2.5L << "-2,5";
        // Values carry at most 15 significant digits with trailing zeros dropped. A third
        // therefore shows fifteen 3s, and 2/3 ends in a rounded 7.
        QTest::newRow("a third") << 1.0L / 3 << "0,333333333333333";
        QTest::newRow("two thirds rounds") << 2.0L / 3 << "0,666666666666667";
        QTest::newRow("large") << 1e20L << "1E20";
        QTest::newRow("small") << 1.5e-7L << "1,5E-7";
        // Small values stay in fixed notation down to 0.00001, while 1.5e-7 switches to an
        // exponent. At the other end 15 digits before the separator are still written out and 16
        // are not.
        QTest::newRow("1E-5 still fixed") << 0.00001L << "0,00001";
        QTest::newRow("15 digits") << 123456789012345.0L << "123456789012345";
        QTest::newRow("16 digits") << 1234567890123456.0L << "1,23456789012346E15";
        // Rounding to 15 digits carries through all the nines, and the result must appear as 10
        // without leftover zeros.
        QTest::newRow("rounds up to 10") << 9.9999999999999999L << "10";
        QTest::newRow("zero") << 0.0L << "0";
        // The ratio is computed in single precision and then widened, so its rounding error
        // becomes visible: 1.77777779 instead of 1.77777778. The cast has to come after the
        // division.
        QTest::newRow("single 16/9")
            << static_cast<long double>(16.0f / 9.0f) << "1,77777779102325";
    }
    void photoLinesUseTheGeneralRealFormat()
    {
        QFETCH(long double, value);
        QFETCH(QString, french);
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QCOMPARE(PhotoInfoLines(1.6f, value).at(1), "RapportHVphoto = " + french);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The separator is the only thing that may differ between the two locales, so the English
        // text is derived from the French one.
        QCOMPARE(PhotoInfoLines(1.6f, value).at(1),
                 "RapportHVphoto = " + QString(french).replace(',', '.'));
    }

    void photoLines()
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        // 1.6 has no exact single precision value, hence 1.60000002384186. The difference is the
        // second ratio minus the first: 1.5 - 1.600000023841858 = -0.100000023841858.
        QCOMPARE(PhotoInfoLines(1.6f, 1.5L),
                 QStringList({"RapportHV = 1,60000002384186", "RapportHVphoto = 1,5",
                              QString::fromUtf8("différence = -0,100000023841858")}));
    }

    void helpers()
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QCOMPARE(TextBetween("taille : /1280x720\\", '/', 'x'), "1280");
        // The text found is turned to the separator of the default locale, in either direction:
        // 1.5 becomes 1,5 here, and 1,5 becomes 1.5 under the English locale below. Missing or
        // reversed delimiters give an empty string, the same as nothing between them.
        QCOMPARE(TextBetween("propo : (1.5)  [0,2]  {3}", '(', ')'), "1,5");
        QCOMPARE(TextBetween("a)b(c", '(', ')'), "");
        QCOMPARE(TextBetween("no open)", '(', ')'), "");
        QCOMPARE(TextBetween("(no close", '(', ')'), "");
        QCOMPARE(TextBetween("()", '(', ')'), "");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(TextBetween("propo : (1,5)", '(', ')'), "1.5");

        QCOMPARE(
            ParseIntPair(QString::fromUtf8("début/fin : (1,20) choix temps +0"), '(', ',', ')'),
            (std::pair{1, 20}));
        // Blanks around a number and a minus sign are accepted. Everything else in the field must
        // be part of the integer, and the three delimiters must come in order; the refused rows
        // below break one rule each, the last by exceeding the range of an int.
        QCOMPARE(ParseIntPair("(-3/ 4)", '(', '/', ')'), (std::pair{-3, 4}));
        QVERIFY(!ParseIntPair("(3/4.5)", '(', '/', ')'));
        QVERIFY(!ParseIntPair("(3/)", '(', '/', ')'));
        QVERIFY(!ParseIntPair("3/4)", '(', '/', ')'));
        QVERIFY(!ParseIntPair("/(3 4)", '(', '/', ')'));
        QVERIFY(!ParseIntPair("(3/4", '(', '/', ')'));
        QVERIFY(!ParseIntPair("(99999999999/1)", '(', '/', ')'));
        // Real pairs accept comma and point in the same line, whatever the locale.
        QCOMPARE(ParseRealPair("2-ZoomX : (12,50/7.5)", '(', '/', ')'), (std::pair{12.5L, 7.5L}));
        QVERIFY(!ParseRealPair("(1x/2)", '(', '/', ')'));
        // Text that a number parser may take as a value is refused as well: "nan" is no usable
        // parameter, and 1e99999 is too large for a long double.
        QVERIFY(!ParseRealPair("(nan/2)", '(', '/', ')'));
        QVERIFY(!ParseRealPair("(1e99999/2)", '(', '/', ')'));
    }

    void splitsLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("mixed") << QByteArray("a\rb\nc\r\nd") << QStringList{"a", "b", "c", "d"};
        // CR, LF and CR LF each end one line. Here LF ends "a", the next LF, the CR and the final
        // CR LF end one empty line each, so four lines result. An end at the very end of the bytes
        // does not open a further line.
        QTest::newRow("empty lines") << QByteArray("a\n\n\r\r\n") << QStringList{"a", "", "", ""};
        QTest::newRow("nothing") << QByteArray() << QStringList{};
        QTest::newRow("one end") << QByteArray("\r\n") << QStringList{""};
    }
    void splitsLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(SplitCurveFileLines(bytes), lines);
    }

    void windows1252RoundTrip()
    {
        QByteArray all;
        // Going through all 256 byte values shows that decoding loses nothing: each byte gives one
        // character and encodes back to itself.
        for (int b = 0; b < 256; ++b) all.append(char(b));
        const QString text = DecodeWindows1252(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(text[0x80], QChar(0x20AC));
        QCOMPARE(text[0x8A], QChar(0x0160));
        QCOMPARE(text[0x92], QChar(0x2019));
        QCOMPARE(text[0x9F], QChar(0x0178));
        // The code page assigns no character to 0x81. It is passed through as U+0081, otherwise
        // the round trip of all bytes would fail. From 0xA0 upwards, as with 0xE9, byte and code
        // point are equal.
        QCOMPARE(text[0x81], QChar(0x81));
        QCOMPARE(text[0xE9], QChar(0xE9));
        QCOMPARE(EncodeWindows1252(text), all);
        QCOMPARE(EncodeWindows1252(QString::fromUtf8("é€™—")), QByteArray("\xE9\x80\x99\x97"));
        // What the code page cannot hold.
        QCOMPARE(EncodeWindows1252(QString::fromUtf8("a\u0080Ωb😀")), QByteArray("a??b?"));
    }

    void readsTheTimeSection()
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        // The file is written and read under the same French locale here; the next tests read the
        // same lines under the English one.
        const CurveFileContent c = ParseCurveFile(RichFile());
        QVERIFY(c.geometry);
        QVERIFY(c.timesOk);
        QCOMPARE(c.errorLine, -1);
        using K = TimeOperation::Kind;
        QCOMPARE(int(c.times.size()), 8);
        const TimeOperation* t = c.times.data();
        QCOMPARE(t[0].kind, K::Personal);
        QCOMPARE(QList<int>({t[0].start, t[0].end, t[0].startDelay, t[0].endDelay}),
                 QList<int>({1, 20, 261, 261}));
        // The ending of the line tells the two personal times apart: "-0" is not geometric, "--1"
        // is.
        QVERIFY(!t[0].geometric);
        QCOMPARE(QList<int>({t[1].start, t[1].end, t[1].startDelay, t[1].endDelay}),
                 QList<int>({3, 7, 100, 500}));
        QVERIFY(t[1].geometric);
        QCOMPARE(t[2].kind, K::ConstantTime);
        QCOMPARE(t[2].delay, 300);
        QCOMPARE(t[3].kind, K::ConstantSpeed);
        QCOMPARE(t[3].coefficient, 120);
        QCOMPARE(t[3].distanceSum, 1500);
        QCOMPARE(t[4].kind, K::SlowDown);
        QVERIFY(!t[4].atEnd);
        // The first number in the brackets is the key point and the second the strength. Whether
        // the slow-down sits at the start or the end comes from the word before the colon.
        QCOMPARE(t[4].point, 5);
        QCOMPARE(t[4].strength, 6);
        QVERIFY(t[5].atEnd);
        QCOMPARE(t[5].point, 15);
        QCOMPARE(t[5].strength, 9);
        QCOMPARE(t[6].kind, K::Proportional);
        // An unknown code does not make the section fail. The operation keeps the index of its
        // line in the file, so a caller can point to it.
        QCOMPARE(t[7].kind, K::OtherCode);
        QCOMPARE(t[7].line, RichFile().indexOf("début/fin : (1,20) choix temps +7"));
    }

    void proportionalReadsAlikeInBothLocales_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France);
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates);
    }
    void proportionalReadsAlikeInBothLocales()
    {
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        const CurveFileContent c = ParseCurveFile(RichFile());
        QVERIFY(c.timesOk);
        const TimeOperation& p = c.times[6];
        // The file holds "1,5" and "0,2" in both runs, so an English locale must not stop the
        // comma from being read as a decimal separator.
        QCOMPARE(p.factor, 1.5L);
        QCOMPARE(p.base, 0.2L);
        QCOMPARE(p.max, 3.0L);
        // The first entry is the starting point and gets no new delay, so three entries give two
        // results and the 1000 does not appear.
        const auto d = ProportionalDelays({{1000, 1000}, {100, 100}, {261, 261}}, p.factor, p.base);
        QVERIFY(d);
        // 100 × 1.5 + 0.2 = 150.2; 261 × 1.5 + 0.2 = 391.7.
        QCOMPARE(*d, (std::vector<std::int32_t>{150, 392}));
        // A negative factor would make the delay -100, and 100 x 1e9 does not fit into 32 bits. In
        // both cases there is no result at all instead of a partly changed list.
        QVERIFY(!ProportionalDelays({{0, 0}, {100, 100}}, -1, 0));
        QVERIFY(!ProportionalDelays({{0, 0}, {100, 100}}, 1e9L, 0));
        // Ties go to the even neighbour: 5 × 0.5 = 2.5.
        QCOMPARE(*ProportionalDelays({{0, 0}, {5, 5}, {7, 7}}, 0.5L, 0), (std::vector{2, 4}));
    }

    void readsTheParameterSection()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const CurveFileContent c = ParseCurveFile(RichFile());
        QVERIFY(c.ok());
        // Times and parameters are judged apart, and rangesComplete says that every block was read
        // to its end. The three blocks include the one without parameters.
        QVERIFY(c.rangesComplete);
        QCOMPARE(int(c.ranges.size()), 3);
        const ParameterRecord& a = c.ranges[0];
        QCOMPARE(a.start, 0);
        QCOMPARE(a.end, 10);
        QVERIFY(a.has[ParamOpacity] && a.has[ParamZoomX] && a.has[ParamRotation]);
        // The zoom Y line after "ZoomEgal : vrai" belongs to the zoom X entry.
        QVERIFY(!a.has[ParamZoomY]);
        QCOMPARE(a.zoomEqual, std::optional<bool>(true));
        QCOMPARE(a.startValue[ParamZoomX], 100.0L);
        QCOMPARE(a.endValue[ParamZoomX], 150.0L);
        // Both flags come from the tail of the rotation line, "Oui" and "0=DécalageOrigine". The
        // second block has "Non" and no such tail, so both are false there.
        QVERIFY(a.addTangentAngle && a.zeroIsOrigin);
        // "faux" means that centre Y has values of its own, so its line is stored, unlike the zoom
        // Y line above.
        QCOMPARE(a.centreEqual, std::optional<bool>(false));
        QVERIFY(a.has[ParamCentreY]);
        QCOMPARE(a.startValue[ParamCentreX], -10.5L);
        QCOMPARE(a.endValue[ParamCentreY], 6.25L);
        QVERIFY(a.has[Param3DX] && !a.has[Param3DY] && a.has[Param3DZ]);
        QCOMPARE(a.endValue[Param3DZ], -100.0L);
        const ParameterRecord& b = c.ranges[1];
        QVERIFY(b.has[ParamRotation] && !b.addTangentAngle && !b.zeroIsOrigin);
        QCOMPARE(b.startValue[ParamRotation], 12.5L);
        // No "ZoomEgal" line was read in this block, which is kept apart from a line saying
        // "faux": the optional is empty.
        QVERIFY(!b.zoomEqual);
        // A block without a parameter line ends at its "---".
        QVERIFY(c.ranges[2].empty());
        QCOMPARE(c.ranges[2].start, 3);
    }

    void aBadParameterLineLetsTheSectionGoOn()
    {
        QStringList f = RichFile();
        // Only the second value of this pair is damaged. The block still has valid lines after it,
        // which shows whether the reader continues.
        f[f.indexOf("7-3DX : (0/45)")] = "7-3DX : (0/4x5)";
        const CurveFileContent c = ParseCurveFile(f);
        QVERIFY(c.timesOk);
        QVERIFY(!c.parametersOk);
        // The fault costs one parameter, not the block: 3DZ, which follows it, is present. The
        // times stay valid, and errorLine names the damaged line so that the user can be told.
        QVERIFY(c.rangesComplete);
        QCOMPARE(int(c.ranges.size()), 3);
        QVERIFY(!c.ranges[0].has[Param3DX]);
        QVERIFY(c.ranges[0].has[Param3DZ]);
        QCOMPARE(c.errorLine, f.indexOf("7-3DX : (0/4x5)"));
    }

    void checksAgainstTheCurve()
    {
        TimeOperation p;
        p.kind = TimeOperation::Kind::Personal;
        p.start = 1;
        p.end = 20;
        p.startDelay = p.endDelay = 261;
        // The valid indices of 21 key points run to 20, so an end of 20 fits 21 and not 20. The
        // start must be at least 1, as point 0 has its own time line, and must lie before the end.
        QVERIFY(TimeOperationFits(p, 21));
        QVERIFY(!TimeOperationFits(p, 20));
        p.start = 20;
        QVERIFY(!TimeOperationFits(p, 21));
        p.start = 0;
        QVERIFY(!TimeOperationFits(p, 21));
        p.start = 1;
        // The start is put back to 1 first, so that the delay of 45001 is the sole reason for the
        // refusal.
        p.endDelay = 45001;
        QVERIFY(!TimeOperationFits(p, 21));
        TimeOperation r;
        r.kind = TimeOperation::Kind::SlowDown;
        r.strength = 6;
        // 20 key points: a start slow-down ends at 3 .. 10, an end one begins at 6 .. 16.
        for (int k : {3, 10}) {
            r.point = k;
            QVERIFY(TimeOperationFits(r, 20));
        }
        for (int k : {2, 11}) {
            r.point = k;
            QVERIFY(!TimeOperationFits(r, 20));
        }
        r.atEnd = true;
        for (int k : {6, 16}) {
            r.point = k;
            QVERIFY(TimeOperationFits(r, 20));
        }
        r.point = 17;
        QVERIFY(!TimeOperationFits(r, 20));
        // Point 10 is allowed for an end slow-down, so the refusal below comes from the strength
        // of 5 alone.
        r.point = 10;
        r.strength = 5;
        QVERIFY(!TimeOperationFits(r, 20));

        ParameterRecord range;
        // A parameter range may start at 0, unlike a time range. Its end must exist on the curve
        // and lie after its start, so 0 to 0 is refused.
        range.start = 0;
        range.end = 20;
        QVERIFY(ParameterRecordFits(range, 21));
        QVERIFY(!ParameterRecordFits(range, 20));
        range.end = 0;
        QVERIFY(!ParameterRecordFits(range, 21));

        // The coefficient is scaled by the old distance sum over the new one: 120 x 1500 / 1560.
        // With a new sum of 0 there is nothing to divide by and the stored coefficient is kept; a
        // result far beyond 32 bits is refused.
        QCOMPARE(ReplayedSpeedCoefficient(120, 1500, 1560, 12, 140), 115);  // 115.38
        QCOMPARE(ReplayedSpeedCoefficient(120, 1500, 0, 1, 1), 120);
        QVERIFY(!ReplayedSpeedCoefficient(2000000000, 1500, 1, 1, 1000));
        QVERIFY(SlowDownFits({{0, 0}, {100, 100}, {100, 100}}, 1, 9));
        QVERIFY(!SlowDownFits({{0, 0}, {100, 100}, {400000000, 400000000}}, 2, 9));
        // Two entries have the indices 0 and 1, so point 2 does not exist.
        QVERIFY(!SlowDownFits({{0, 0}, {100, 100}}, 2, 9));
    }

    // What the reading skips, ignores or clamps instead of refusing the file.
    void lenientParameterReading_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("ranges");
        QTest::addColumn<int>("opacityStart");
        QTest::addColumn<bool>("zoomEqual");
        QTest::addColumn<bool>("zoomY");  // zoom Y read as a parameter of its own
        QTest::addColumn<bool>("rotation");
        const QStringList good = RichFile();
        // Offsets from this title pick the lines to alter: 1 is its "---", 2 the range, 3 opacity,
        // 4 zoom X, 5 "ZoomEgal", 6 zoom Y and 7 rotation.
        const int step5 = good.indexOf(Step5Title);
        auto with = [&](int at, const QString& text) {
            QStringList f = good;
            f[at] = text;
            return f;
        };
        QTest::newRow("as written") << good << 3 << 100 << true << false << true;
        QTest::newRow("title without its ---")
            << with(step5 + 1, "RapportHV = 1,5") << 3 << 100 << true << false << true;
        // A title with nothing after it is a valid file without ranges, so the later columns hold
        // placeholders that are not compared.
        QTest::newRow("title alone at the end")
            << good.mid(0, step5 + 1) << 0 << 0 << false << false << false;
        // Values outside 0 to 100 are pulled to the nearer limit: 150 is read as 100, and -7 in
        // the next row as 0. The file itself stays valid.
        QTest::newRow("opacity above 100")
            << with(step5 + 3, QString::fromUtf8("1-Opacité : (150/0)")) << 3 << 100 << true
            << false << true;
        QTest::newRow("opacity below 0") << with(step5 + 3, QString::fromUtf8("1-Opacité : (-7/0)"))
                                         << 3 << 0 << true << false << true;
        // The line after zoom X is its "Egaux" line whatever it holds; the zoom Y line after
        // it is then read on its own.
        QTest::newRow("zoom without its Egaux line")
            << with(step5 + 5, "3-ZoomY : (100/150)") << 3 << 100 << false << true << true;
        // After "vrai" the next line is the partner's, whatever it holds.
        QTest::newRow("ZoomEgal vrai before another line")
            << with(step5 + 6, "4-rotation : (0/90)  avec angle : Non  ") << 3 << 100 << true
            << false << true;
        // The previous row cannot show that a line was swallowed, since the original rotation line
        // follows and is read. Here that line is removed, so the one rotation left is in the
        // partner's place and is lost.
        QStringList twoRotations = with(step5 + 6, "4-rotation : (0/90)  avec angle : Non  ");
        twoRotations.removeAt(step5 + 7);
        QTest::newRow("ZoomEgal vrai eats the line after it")
            << twoRotations << 3 << 100 << true << false << false;
        // The end of a block is never eaten.
        QStringList shortBlock = good.mid(0, step5 + 6);  // ... "ZoomEgal : vrai"
        shortBlock << RecordEnd << QString::fromUtf8("Début-Fin : (1/4)") << "3-ZoomY : (5/6)"
                   << RecordEnd;
        QTest::newRow("ZoomEgal vrai at the end of a block")
            << shortBlock << 2 << 100 << true << false << false;
        // With zoom X last, the line after it is the "---". Taking that as the "Egaux" line would
        // run the first block into the second, and only one range would come back.
        QStringList zoomLast = good.mid(0, step5 + 5);  // ... "2-ZoomX : (100/150)"
        zoomLast << RecordEnd << QString::fromUtf8("Début-Fin : (1/4)") << "3-ZoomY : (5/6)"
                 << RecordEnd;
        QTest::newRow("zoom X last in its block")
            << zoomLast << 2 << 100 << false << false << false;
    }
    void lenientParameterReading()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, ranges);
        QFETCH(int, opacityStart);
        QFETCH(bool, zoomEqual);
        QFETCH(bool, zoomY);
        QFETCH(bool, rotation);
        const CurveFileContent c = ParseCurveFile(lines);
        QVERIFY2(c.ok(), qPrintable(QString::number(c.errorLine)));
        QCOMPARE(int(c.ranges.size()), ranges);
        // Without ranges there is no first record to look at.
        if (ranges == 0) return;
        const ParameterRecord& r = c.ranges[0];
        QCOMPARE(r.startValue[ParamOpacity], static_cast<long double>(opacityStart));
        // An absent "ZoomEgal" line and one saying "faux" count alike here.
        QCOMPARE(r.zoomEqual.value_or(false), zoomEqual);
        QCOMPARE(r.has[ParamZoomY], zoomY);
        QCOMPARE(r.has[ParamRotation], rotation);
        if (ranges == 2) {
            // The next block starts at its own "Début-Fin" line.
            QCOMPARE(c.ranges[1].start, 1);
            QCOMPARE(c.ranges[1].end, 4);
            QVERIFY(c.ranges[1].has[ParamZoomY]);
        }
    }

    void malformedFiles_data()
    {
        QTest::addColumn<QStringList>("lines");
        const QStringList good = RichFile();
        QTest::newRow("empty") << QStringList{};
        // Cut after every line: a file that stops inside any section, or before the
        // parameter section, is wrong. Cuts inside the parameter section after a "---" are
        // only fewer ranges.
        const int step5 = good.indexOf(Step5Title);
        // The longest cut of this loop keeps everything up to the line before the step 5 title.
        // The title alone is accepted, so the next loop starts beyond it.
        for (int n = 1; n <= step5; ++n) QTest::addRow("cut after %d lines", n) << good.mid(0, n);
        // A cut is skipped when its last line is a "---" or a "Rapport" line, because the file
        // then stops between two blocks, which is allowed. The other cuts leave a block without
        // its end.
        for (int n = step5 + 2; n < good.size(); ++n)
            if (good[n - 1] != RecordEnd && !good[n - 1].startsWith("Rapport"))
                QTest::addRow("cut inside a block, %d lines", n) << good.mid(0, n);

        auto with = [&](int at, const QString& text) {
            QStringList f = good;
            f[at] = text;
            return f;
        };
        // Each row damages one line of a file that is otherwise good, so a failure points to the
        // check that is missing. The indices are those of the rich file, whose geometry has the
        // same layout as the one-part file.
        QTest::newRow("no separator") << with(1, "----");
        QTest::newRow("width not an integer") << with(4, "taille : /12a0x720\\");
        QTest::newRow("zero height") << with(4, "taille : /1280x0\\");
        QTest::newRow("parts not an integer") << with(7, "parties= /one\\");
        // Sixteen parts are the most a curve can have. The next row has a permitted count, but two
        // parts need 7 points and the file has 4.
        QTest::newRow("too many parts") << with(7, "parties= /17\\");
        QTest::newRow("parts and points disagree") << with(7, "parties= /2\\");
        QTest::newRow("point not an integer") << with(9, "point 2 (30.5x50)  %[0x0]  Etat : /1\\");
        QTest::newRow("unknown kind") << with(9, "point 2 (300x50)  %[0x0]  Etat : /7\\");
        QTest::newRow("frame without its last comma") << with(12, "cadre : 100,50,700,400");
        // The 50 is written with the letter O, as is the 20 of the part count further down. A
        // reader that stops at the first wrong character would take them for 5 and 2.
        QTest::newRow("frame not an integer") << with(12, "cadre : 100,5O,700,400,");
        QTest::newRow("frame reversed") << with(12, "cadre : 700,50,100,400,");
        QTest::newRow("frame of no width") << with(12, "cadre : 100,50,100,400,");
        // From 50 to 59 the frame is 9 pixels high. Its sides are in the right order, so it is
        // refused for its size.
        QTest::newRow("frame 9 pixels high") << with(12, "cadre : 100,50,700,59,");
        // The index counts from 0, so with sixteen possible parts 16 is the first one outside.
        QTest::newRow("part index outside") << with(13, "partie (16) [20]");
        QTest::newRow("part index negative") << with(13, "partie (-1) [20]");
        QTest::newRow("part count too big") << with(13, "partie (0) [100000]");
        QTest::newRow("part count not an integer") << with(13, "partie (0) [2O]");
        QTest::newRow("no closing line") << with(14, "Fermer");
        QTest::newRow("time title missing") << with(15, "=== Etape 5 ===");
        QTest::newRow("range not an integer") << with(17, "début/fin : (1,2x) choix temps +0");
        QTest::newRow("code not a digit") << with(17, "début/fin : (1,20) choix temps +x");
        QTest::newRow("times not integers") << with(18, "temps : (26.1/261)  vitesse : -0");
        QTest::newRow("constant not an integer") << with(22, "constante de durée tous points : ()");
        QTest::newRow("coefficient not an integer")
            << with(24, "PourCoef {1e3}  SommeDistances (1500)  DistMini-DistMaxi [12/140]");
        QTest::newRow("slow-down not an integer") << with(25, "Ralenti -début : (5,six)");
        QTest::newRow("proportional not a number") << with(27, "propo : (1,5)  [x]  {3}");
        QTest::newRow("time section without its end") << with(step5, "fin");
        QTest::newRow("range line of a block") << with(step5 + 2, "Début-Fin : (0-10)");
        QTest::newRow("bad parameter pair") << with(step5 + 3, "1-Opacité : (100/0");
        QTest::newRow("unknown line in a block") << with(step5 + 3, "Opacité ?");

        // The first nine lines go up to point 1. The extra points have valid syntax, so it is
        // their number that must stop the reader before it fills a fixed array.
        QStringList many = good.mid(0, 9);
        for (int i = 0; i < 100000; ++i) many << "point 9 (1x1)  %[0x0]  Etat : /0\\";
        many += good.mid(9);
        QTest::newRow("huge count of points") << many;
        QTest::newRow("huge part count") << with(7, "parties= /99999999999999\\");

        // A fixed seed gives the same bytes on each run, so a failure can be repeated. The shifts
        // rely on unsigned 32-bit wrapping, and each byte is the low part of the current value.
        QByteArray noise(4096, 0);
        quint32 x = 2463534242u;
        for (char& b : noise) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            b = char(x);
        }
        QTest::newRow("binary noise") << SplitCurveFileLines(noise);
        QStringList noisy = good;
        noisy.insert(20, QString::fromLatin1(noise.left(300)));
        noisy[9] = DecodeWindows1252(noise.mid(1000, 200));
        QTest::newRow("noise inside") << noisy;
    }
    void malformedFiles()
    {
        QFETCH(QStringList, lines);
        const CurveFileContent c = ParseCurveFile(lines);
        QVERIFY(!c.ok());
        // A refused file has to name a line in every case, even when the list is empty.
        QVERIFY(c.errorLine >= 0);
    }

    void hugeCoordinates_data()
    {
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("frame");
        // 2000000000 still fits into 32 bits and 3000000000 does not, so the two rows can be
        // caught at different steps. The third row is harmless as a number but far outside any
        // work area.
        QTest::newRow("overflow when rescaled") << "point 1 (2000000000x360)  %[0x0]  Etat : /3\\"
                                                << "cadre : ---";
        QTest::newRow("past int32") << "point 1 (3000000000x360)  %[0x0]  Etat : /3\\"
                                    << "cadre : ---";
        QTest::newRow("far outside") << "point 1 (640x-100000)  %[0x0]  Etat : /3\\"
                                     << "cadre : ---";
        QTest::newRow("frame overflows") << "point 1 (640x360)  %[0x0]  Etat : /3\\"
                                         << "cadre : 100,50,700,400000000,";
    }
    void hugeCoordinates()
    {
        QFETCH(QString, point);
        QFETCH(QString, frame);
        QStringList f = OnePartFile(OnePartState());
        f[8] = point;
        f[12] = frame;
        WorkingState r;
        r.WorkAreaWidth = 1329;
        r.WorkAreaHeight = 748;
        // These values serve as marks: the file describes 4 points and 1 part, so a state written
        // halfway would no longer show 7 and 2.
        r.ControlPointCount = 7;
        r.PartCount = 2;
        const auto g = ParseCurveGeometry(f);
        // Either step may refuse: parsing when the number itself is impossible, applying when it
        // fails only against this work area. ReadCurveGeometry must fail in both cases.
        if (g) QVERIFY(!ApplyCurveGeometry(*g, r));
        QVERIFY(!ReadCurveGeometry(f, 0, r));
        // Nothing was written.
        QCOMPARE(r.ControlPointCount, 7);
        QCOMPARE(r.PartCount, 2);
        QVERIFY(!r.MarkingStarted);
    }

    void linesThePanelsWriteReadBack()
    {
        // Written in an English locale, read in a French one.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const WorkingState s = OnePartState();
        QStringList file = Step1Section(s, QDate(2026, 12, 22)) + Steps23Section(s);
        // The lines come from the writers' own functions, so a change of wording on one side alone
        // breaks this test. The last argument of TimeRangeLine is the code after the "+": 2 is
        // followed by the speed line and 0 by the line with the two times.
        file << line::Step4Title << FirstTimeLine("1500") << TimeRangeLine(1, 20, 2)
             << ConstantSpeedLine(120, 1500, 12, 140) << TimeRangeLine(3, 7, 0)
             << RangeTimesLine("100", "500", true) << SlowDownLine(true, 5, 6)
             << SlowDownLine(false, 15, 9) << ProportionalLine(1.5L, 0.2L, 3);
        RangePanel panel;
        panel.ZoomX = panel.ZoomY = true;
        panel.ZoomEqual = false;
        // The panel holds text as typed, with points. What the record does with them is checked
        // below.
        panel.ZoomXdeb = "12.5";
        panel.ZoomXfin = "50";
        panel.ZoomYdeb = "1.25";
        panel.ZoomYfin = "2.5";
        panel.Rotation = true;
        panel.RotDeb = "0";
        panel.RotFin = "90";
        const QStringList record = RangeRecordLines(panel, 2, 9);
        // The start value is written with a comma even under the English locale, while the end
        // value keeps its point. The reader must therefore accept both in one pair.
        QVERIFY(record.contains("2-ZoomX : (12,5/50)"));
        QVERIFY(record.contains("3-ZoomY : (1,25/2.5)"));  // its end as typed
        QVERIFY(record.contains("4-rotation : (0/90)  avec angle : Non  "));
        QVERIFY(file.contains("propo : (1.5)  [0.2]  {3}"));
        file << Step5Header() << record;

        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        const CurveFileContent c = ParseCurveFile(file);
        QVERIFY(c.ok());
        QCOMPARE(int(c.times.size()), 5);
        QCOMPARE(c.times[0].kind, TimeOperation::Kind::ConstantSpeed);
        QCOMPARE(c.times[0].coefficient, 120);
        QCOMPARE(c.times[0].distanceSum, 1500);
        QCOMPARE(c.times[1].kind, TimeOperation::Kind::Personal);
        QVERIFY(c.times[1].geometric);
        QCOMPARE(c.times[1].endDelay, 500);
        // SlowDownLine takes true for the start of the curve, the opposite sense of atEnd.
        QVERIFY(!c.times[2].atEnd);
        QCOMPARE(c.times[2].point, 5);
        QVERIFY(c.times[3].atEnd);
        QCOMPARE(c.times[3].strength, 9);
        QCOMPARE(c.times[4].factor, 1.5L);
        QCOMPARE(c.times[4].base, 0.2L);
        QCOMPARE(int(c.ranges.size()), 1);
        const ParameterRecord& r = c.ranges[0];
        QCOMPARE(r.startValue[ParamZoomX], 12.5L);
        QCOMPARE(r.endValue[ParamZoomY], 2.5L);
        // The two zooms were entered separately, so the file says "faux" and the optional holds
        // false instead of being empty.
        QCOMPARE(r.zoomEqual, std::optional<bool>(false));
        QVERIFY(r.has[ParamRotation] && !r.addTangentAngle);
        QCOMPARE(r.endValue[ParamRotation], 90.0L);
    }

    void exampleFileReadsWhole()
    {
        // The directory is a string literal defined by the build and joined to the rest of the
        // path at compile time.
        QFile file(QStringLiteral(TRAMOLINE_EXAMPLES_DIR "/curves/deux-parties-cadre.bzp"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.endsWith("\r\n"));
        const QStringList lines = SplitCurveFileLines(bytes);
        // Writing the split lines again must give the same bytes, which holds only if every line
        // of the example ends in CR LF and every character survives the code page.
        QCOMPARE(CurveFileBytes(lines), bytes);
        const CurveFileContent c = ParseCurveFile(lines);
        QVERIFY(c.ok());
        QCOMPARE(c.errorLine, -1);
        QCOMPARE(c.geometry->partCount, 2);
        QVERIFY(c.geometry->closed);
        QVERIFY(c.geometry->framePresent);
        QCOMPARE(int(c.times.size()), 5);
        QCOMPARE(int(c.ranges.size()), 4);
    }

    void allSixteenParts()
    {
        WorkingState s = OnePartState();
        s.PartCount = 16;
        // Sixteen parts need 3 x 16 + 1 = 49 points, the full size of a curve.
        s.ControlPointCount = 49;
        for (int i = 0; i < 49; ++i) {
            s.ControlPoints[i] = {20 * i, 10 + i};
            // These kinds have two digits: 13 for the start, 14 for the end, 10 for a junction, 11
            // and 12 for the handles. Point 47 gives 47 % 3 = 2 and so 12, which a reader of
            // single digits would get wrong.
            s.ControlPointKinds[i] = i == 0 ? 13 : i == 48 ? 14 : 10 + (i % 3 == 0 ? 0 : i % 3);
        }
        for (int p = 0; p < 16; ++p) s.KeyPointsPerPart[p] = 60;
        RecountKeyPoints(s);
        const QStringList f = OnePartFile(s);
        WorkingState r;
        // The same size as in the file, so the points come back unscaled: point 48 is (20 x 48, 10
        // + 48) = (960, 58).
        r.WorkAreaWidth = 1280;
        r.WorkAreaHeight = 720;
        QVERIFY(ReadCurveGeometry(f, 0, r));
        QCOMPARE(r.KeyPointCount, 961);
        QCOMPARE(r.ControlPointCount, 49);
        QCOMPARE(r.ControlPoints[48], (Point{960, 58}));
        QCOMPARE(r.ControlPointKinds[47], 12);
        QCOMPARE(ParseCurveFile(f).times.size(), std::size_t(1));
        // 16 x 60 + 1 = 961 key points, the last of which has index 960.
        QCOMPARE(ParseCurveFile(f).times[0].end, 960);
    }
};

QTEST_GUILESS_MAIN(TestCurveFile)
#include "test_curve_file.moc"
