/*
 * Runs SaveRange, ApplyRange, RangeRecordLines, ReadKeyPointValues and the info text functions
 * over small sets of key point blocks. Fixture builds the blocks and a matching state; its save()
 * sets the range and calls SaveRange, which rewrites lines inside the blocks, appends record lines
 * and counts the record. The tests read the result back through line() and values(). Typed and
 * shown numbers depend on the default locale, so some tests set it and cleanup() puts the C locale
 * back.
 */
#include <QtTest>

#include "parameters.h"
#include "working_state.h"

using namespace tramoline;

namespace {

// n blocks laid out line by line as BuildKeyPointBlocks writes them.
QStringList makeBlocks(int n, const QString& centre = QStringLiteral("0,5"))
{
    // Fixture::line() finds a line at k * block::Size + offset, so the number of lines written
    // here and their order must match the constants in block.
    QStringList out;
    for (int k = 0; k < n; ++k) {
        out << QStringLiteral("object KeyPoint%1:KeyPoint").arg(k + 1)
            << QStringLiteral("  Time=%1").arg(1000 + 100 * k)
            << QStringLiteral("  Origin=SlideBegin") << QStringLiteral("  Opacity=100")
            << QStringLiteral("  Angle=0") << QStringLiteral("  ScaleX=100")
            << QStringLiteral("  ScaleY=100") << QStringLiteral("  Position=%1,-20").arg(k)
            << QStringLiteral("  CenterPos=") + centre << QStringLiteral("  AngleX=0")
            << QStringLiteral("  AngleY=0") << QStringLiteral("  ZPos=0") << QStringLiteral("end");
    }
    return out;
}

// One curve at step 5 with its state and stores. Each test builds its own, so no saved range
// carries over from one test or data row to the next.
struct Fixture {
    WorkingState st;
    Stores stores;
    // The same n goes into KeyPointCount and the blocks, because the two must agree. The record
    // list starts with the header alone, so whatever follows it was added by a save.
    explicit Fixture(int n, const QString& centre = QStringLiteral("0,5"))
    {
        st.KeyPointCount = n;
        stores.LbxListeKP = makeBlocks(n, centre);
        stores.LbxColParametres = Step5Header();
    }
    // Saves the panel over s..e.
    SaveResult save(const RangePanel& p, int s, int e)
    {
        // SaveRange reads the range from the state, so the ends are written first. They are not
        // checked here, which lets refusedRecords pass bad ones such as -1 or an end before the
        // start.
        st.RangeStart = s;
        st.RangeEnd = e;
        return SaveRange(st, stores, p);
    }
    // k counts blocks from 0. The block and the offset must exist, as the index is used without a
    // check.
    QString line(int k, int offset) const { return stores.LbxListeKP[k * block::Size + offset]; }
    // Gives the values of one kind of line for the points from..to, both ends included: 3 to 5
    // gives three entries.
    QStringList values(int from, int to, int offset, const QString& prefix) const
    {
        QStringList out;
        for (int k = from; k <= to; ++k) {
            const QString l = line(k, offset);
            // A line without the expected prefix is kept whole behind a "?", so the comparison
            // fails and its output shows the line that was found.
            out << (l.startsWith(prefix) ? l.mid(prefix.size()) : QStringLiteral("?") + l);
        }
        return out;
    }
};

// Ticks opacity alone and leaves the other boxes at their defaults. Inside the class it is called
// as ::opacity, because the test slot of the same name hides it there.
RangePanel opacity(const QString& a, const QString& b)
{
    RangePanel p;
    p.Opacity = true;
    p.OpaDeb = a;
    p.OpaFin = b;
    return p;
}

}  // namespace

// Needed for the RangePanel column of refusedRecords.
Q_DECLARE_METATYPE(tramoline::RangePanel)

class TestParameters : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row. The default locale belongs to
    // the whole process, so a French one left behind would change how later tests read and write
    // numbers.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void opacity_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("e");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("100 to 0") << "100"
                                  << "0" << 0 << 4 << QStringList{"100", "75", "50", "25", "0"};
        // 1.25, 2.5 (tie to even), 3.75
        QTest::newRow("0 to 5") << "0"
                                << "5" << 0 << 4 << QStringList{"0", "1", "2", "4", "5"};
        // 7 - 3.5 lands on the half from above only in extended precision.
        QTest::newRow("7 to 0, extended")
            << "7"
            << "0" << 0 << 6 << QStringList{"7", "6", "5", "4", "2", "1", "0"};
        // The halfway value is about 5e29 but is written as 1000000000000000, so computed values
        // are capped. The end is not computed: it goes out with its typed text.
        QTest::newRow("huge end") << "100"
                                  << "1e30" << 0 << 2
                                  << QStringList{"100", "1000000000000000", "1e30"};
        // Halfway between 10 and 20.5 is 15.25, which becomes the integer 15, while the last point
        // keeps the typed 20.5.
        QTest::newRow("end as typed") << "10"
                                      << "20.5" << 1 << 3 << QStringList{"10", "15", "20.5"};
    }
    void opacity()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, s);
        QFETCH(int, e);
        QFETCH(QStringList, expected);
        // The longest row ends on point 6, so eight blocks leave one after every range and line(e
        // + 1) exists.
        Fixture f(8);
        QCOMPARE(f.save(::opacity(a, b), s, e), SaveResult::Saved);
        QCOMPARE(f.values(s, e, block::Opacity, "  Opacity="), expected);
        // Only a range that starts after point 0 has a neighbour before it. Both neighbours must
        // keep the 100 that makeBlocks gave them.
        if (s > 0) QCOMPARE(f.line(s - 1, block::Opacity), QString("  Opacity=100"));
        QCOMPARE(f.line(e + 1, block::Opacity), QString("  Opacity=100"));
        QCOMPARE(f.st.Parameters.RangeRecordCount, 1);
    }

    void zoomWithEqual()
    {
        Fixture f(7);
        RangePanel p;
        // With ZoomEqual the panel has both boxes ticked and the same texts in both pairs, so the
        // fixture fills it that way.
        p.ZoomX = p.ZoomY = p.ZoomEqual = true;
        p.ZoomXdeb = p.ZoomYdeb = "100";
        p.ZoomXfin = p.ZoomYfin = "50";
        QCOMPARE(f.save(p, 3, 5), SaveResult::Saved);
        // Three points from 100 to 50 make two steps of -25.
        const QStringList want{"100", "75", "50"};
        QCOMPARE(f.values(3, 5, block::ScaleX, "  ScaleX="), want);
        QCOMPARE(f.values(3, 5, block::ScaleY, "  ScaleY="), want);
        // Points 2 and 6 lie just outside the range on either side and must be untouched.
        QCOMPARE(f.values(2, 2, block::ScaleX, "  ScaleX="), QStringList{"100"});
        QCOMPARE(f.values(6, 6, block::ScaleY, "  ScaleY="), QStringList{"100"});
    }

    void zoomYOnItsOwn()
    {
        Fixture f(4);
        RangePanel p;
        p.ZoomY = true;
        p.ZoomEqual = false;
        p.ZoomYdeb = "10";
        p.ZoomYfin = "40";
        QCOMPARE(f.save(p, 0, 3), SaveResult::Saved);
        QCOMPARE(f.values(0, 3, block::ScaleY, "  ScaleY="), (QStringList{"10", "20", "30", "40"}));
        // The X texts were never filled and the X box is not ticked, so ScaleX must stay as it
        // was.
        QCOMPARE(f.values(0, 3, block::ScaleX, "  ScaleX="),
                 (QStringList{"100", "100", "100", "100"}));
    }

    void rotation_data()
    {
        QTest::addColumn<bool>("tangent");
        QTest::addColumn<double>("zeroOffset");
        QTest::addColumn<QStringList>("expected");
        // The typed 0 to 90 over four points gives steps of 30. The angles of the points must not
        // enter when the tangent is off.
        QTest::newRow("without tangent") << false << 0.0 << QStringList{"0", "30", "60", "90"};
        // Each point adds its own angle: 0 + 10, 30 + 20, 60 + 30 and 90 + 40.
        QTest::newRow("with tangent") << true << 0.0 << QStringList{"10", "50", "90", "130"};
        // RotationZeroOffset comes on top of the sum: the second point gives 30 + 20 + 2.5 = 52.5.
        QTest::newRow("with tangent and offset")
            << true << 2.5 << QStringList{"12.5", "52.5", "92.5", "132.5"};
    }
    void rotation()
    {
        QFETCH(bool, tangent);
        QFETCH(double, zeroOffset);
        QFETCH(QStringList, expected);
        Fixture f(5);
        for (int i = 0; i < 5; ++i) f.st.KeyPointAngles[i] = 10.0 * (i + 1);
        f.st.Parameters.RotationZeroOffset = zeroOffset;
        // 33 fits none of the expected results, so an object angle that slipped into the sum would
        // be noticed.
        f.st.Acquisition.ObjectAngleValue = 33;
        RangePanel p;
        p.Rotation = true;
        p.AddTangentAngle = tangent;
        p.DecalageIndex = 1;
        p.RotDeb = "0";
        p.RotFin = "90";
        QCOMPARE(f.save(p, 0, 3), SaveResult::Saved);
        QCOMPARE(f.values(0, 3, block::Angle, "  Angle="), expected);
        QCOMPARE(f.line(4, block::Angle), QString("  Angle=0"));
        // Item 1 is chosen in all rows. With the tangent added it clears ZeroIsTangent; without
        // the tangent the flag is set in spite of that item.
        QCOMPARE(bool(f.st.Parameters.CurrentRange.ZeroIsTangent), !tangent);
        // The object's own angle is kept for a later confirmation of the curve.
        QCOMPARE(double(f.st.Acquisition.ObjectAngleValue), 33.0);
    }

    void normalisedEnds_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("expected");
        // Ends are rewritten for the blocks with a decimal point, at most six decimals and no
        // trailing zeros: 1,2345678 becomes 1.234568. The middle is 13.7345678 / 2, written
        // 6.867284.
        QTest::newRow("12,50") << "12,50"
                               << "1,2345678" << QStringList{"12.5", "6.867284", "1.234568"};
        // A point is read as a decimal sign even in the French locale. The middle of -3.25 and
        // 3.25 must come out as plain 0.
        QTest::newRow("point and minus") << "-3.250"
                                         << "3.25" << QStringList{"-3.25", "0", "3.25"};
    }
    void normalisedEnds()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, expected);
        QLocale::setDefault(QLocale(QLocale::French));
        Fixture f(3);
        RangePanel p;
        p.Rotation = true;
        p.RotDeb = start;
        p.RotFin = end;
        QCOMPARE(f.save(p, 0, 2), SaveResult::Saved);
        QCOMPARE(f.values(0, 2, block::Angle, "  Angle="), expected);
    }

    void centre_data()
    {
        QTest::addColumn<bool>("equal");
        QTest::addColumn<QStringList>("expected");
        // X and Y share the one CenterPos line, so saving X alone has to put back the 5 already
        // there for Y.
        QTest::newRow("x only") << false << QStringList{"10,5", "15,5", "20,5"};
        QTest::newRow("equal") << true << QStringList{"10,10", "15,15", "20,20"};
    }
    void centre()
    {
        QFETCH(bool, equal);
        QFETCH(QStringList, expected);
        Fixture f(4, "0,5");
        RangePanel p;
        p.CentreX = true;
        p.CentreY = equal;  // the panel ticks both under "Egaux"
        p.CentreEqual = equal;
        // The Y texts are filled in both rows. In the "x only" row the Y box is clear, so these
        // texts must have no effect.
        p.CentreXDeb = p.CentreYDeb = "10";
        p.CentreXFin = p.CentreYFin = "20";
        QCOMPARE(f.save(p, 0, 2), SaveResult::Saved);
        QCOMPARE(f.values(0, 2, block::CenterPos, "  CenterPos="), expected);
        QCOMPARE(f.line(3, block::CenterPos), QString("  CenterPos=0,5"));
    }

    void centreYKeepsX()
    {
        // The X part starts as 7.5 instead of a whole number, to show that it comes through a save
        // of Y unchanged, decimals included.
        Fixture f(3, "7.5,5");
        RangePanel p;
        p.CentreY = true;
        p.CentreEqual = false;
        p.CentreYDeb = "-10";
        p.CentreYFin = "10";
        QCOMPARE(f.save(p, 0, 2), SaveResult::Saved);
        QCOMPARE(f.values(0, 2, block::CenterPos, "  CenterPos="),
                 (QStringList{"7.5,-10", "7.5,0", "7.5,10"}));
    }

    void threeD()
    {
        Fixture f(3);
        RangePanel p;
        // ThreeD opens the group, and each axis still needs its own box: ThreeD alone gives
        // NothingTicked, as refusedRecords shows.
        p.ThreeD = p.ThreeDX = p.ThreeDZ = true;
        p.ThreeDY = false;
        p.Edt3DXdeb = "0";
        p.Edt3DXfin = "30";
        p.Edt3DYdeb = "x";  // not ticked, never read
        p.Edt3DZdeb = "-100";
        p.Edt3DZfin = "100";
        QCOMPARE(f.save(p, 0, 2), SaveResult::Saved);
        QCOMPARE(f.values(0, 2, block::AngleX, "  AngleX="), (QStringList{"0", "15", "30"}));
        QCOMPARE(f.values(0, 2, block::AngleY, "  AngleY="), (QStringList{"0", "0", "0"}));
        QCOMPARE(f.values(0, 2, block::ZPos, "  ZPos="), (QStringList{"-100", "0", "100"}));
    }

    void overlappingRanges()
    {
        Fixture f(16);
        QCOMPARE(f.save(::opacity("100", "0"), 0, 10), SaveResult::Saved);
        // The second save overwrites points 5 to 10 of the first and leaves 0 to 4 alone: the
        // later range wins where they overlap.
        QCOMPARE(f.save(::opacity("50", "50"), 5, 15), SaveResult::Saved);
        QCOMPARE(f.values(0, 4, block::Opacity, "  Opacity="),
                 (QStringList{"100", "90", "80", "70", "60"}));
        QCOMPARE(f.values(5, 15, block::Opacity, "  Opacity="), QStringList(11, "50"));
        QCOMPARE(f.st.Parameters.RangeRecordCount, 2);
        // Two header lines, then three for each record: the range, the opacity and the closing
        // "---". Overwriting the values of a range does not remove its record.
        QCOMPARE(f.stores.LbxColParametres.size(), 2 + 3 + 3);
    }

    void recordLines_data()
    {
        QTest::addColumn<int>("language");  // 0 French locale, 1 English locale
        QTest::addColumn<QStringList>("expected");
        // Numbers name the parameter, not its place in the list: the 3D Y box is not ticked, so
        // the list goes from 7 to 9. "ZoomEgal" and "CentreEgal" follow the X line and have no
        // number.
        QTest::newRow("French") << 0
                                << QStringList{"Début-Fin : (2/9)",
                                               "1-Opacité : (100/0)",
                                               "2-ZoomX : (12,5/150)",
                                               "ZoomEgal : vrai",
                                               "3-ZoomY : (12,5/150)",
                                               "4-rotation : (0/-12,5)  avec angle : Oui  "
                                               "0=DécalageOrigine",
                                               "5-centreX : (1,5/2)",
                                               "CentreEgal : faux",
                                               "6-centreY : (3/4,25)",
                                               "7-3DX : (0/45,5)",
                                               "9-3DZ : (1/2)",
                                               "---"};
        // The same lines as for French. The saved text keeps its French words and decimal comma in
        // either locale, so a record does not depend on the language it was saved under.
        QTest::newRow("English") << 1
                                 << QStringList{"Début-Fin : (2/9)",
                                                "1-Opacité : (100/0)",
                                                "2-ZoomX : (12,5/150)",
                                                "ZoomEgal : vrai",
                                                "3-ZoomY : (12,5/150)",
                                                "4-rotation : (0/-12,5)  avec angle : Oui  "
                                                "0=DécalageOrigine",
                                                "5-centreX : (1,5/2)",
                                                "CentreEgal : faux",
                                                "6-centreY : (3/4,25)",
                                                "7-3DX : (0/45,5)",
                                                "9-3DZ : (1/2)",
                                                "---"};
    }
    void recordLines()
    {
        QFETCH(int, language);
        QFETCH(QStringList, expected);
        QLocale::setDefault(QLocale(language == 0 ? QLocale::French : QLocale::English));
        const QString sep = QLocale().decimalPoint();
        // Turns the comma into the separator of the current locale, as a user would type it:
        // "12,5" stays so in French and becomes "12.5" in English. The text is taken by value, so
        // the literal's copy is what changes.
        auto u = [&](QString s) { return s.replace(",", sep); };
        Fixture f(12);
        RangePanel p;
        p.Opacity = p.ZoomX = p.ZoomY = p.Rotation = p.CentreX = p.CentreY = true;
        p.ThreeD = p.ThreeDX = p.ThreeDZ = true;
        p.ZoomEqual = true;
        p.CentreEqual = false;
        p.AddTangentAngle = true;
        p.DecalageIndex = 1;
        p.OpaDeb = "100";
        p.OpaFin = "0";
        p.ZoomXdeb = p.ZoomYdeb = u("12,5");
        p.ZoomXfin = "150";
        p.ZoomYfin = "150";
        p.RotDeb = "0";
        p.RotFin = u("-12,5");
        p.CentreXDeb = u("1,5");
        p.CentreXFin = "2";
        p.CentreYDeb = "3";
        p.CentreYFin = u("4,25");
        p.Edt3DXdeb = "0";
        p.Edt3DXfin = u("45,5");
        p.Edt3DZdeb = "1";
        p.Edt3DZfin = "2";
        QCOMPARE(f.save(p, 2, 9), SaveResult::Saved);
        // The first two lines are the header, which a save leaves in place.
        QCOMPARE(f.stores.LbxColParametres.mid(2), expected);
        // CurrentRange holds the texts in the same comma form as the lines, even when "12.5" was
        // typed under the English locale.
        QCOMPARE(f.st.Parameters.CurrentRange.ZoomXStart, QString("12,5"));
        QCOMPARE(f.st.Parameters.CurrentRange.RotationEnd, QString("-12,5"));
    }

    void rotationLineWords_data()
    {
        QTest::addColumn<bool>("tangent");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("line");
        // Without the tangent the chosen item is not written, but the two spaces that come before
        // it are. They are part of the expected line.
        QTest::newRow("without") << false << 1 << "4-rotation : (0/90)  avec angle : Non  ";
        QTest::newRow("tangent") << true << 0
                                 << "4-rotation : (0/90)  avec angle : Oui  0=Tangente";
    }
    void rotationLineWords()
    {
        QFETCH(bool, tangent);
        QFETCH(int, item);
        QFETCH(QString, line);
        RangePanel p;
        p.Rotation = true;
        p.AddTangentAngle = tangent;
        p.DecalageIndex = item;
        p.RotDeb = "0";
        p.RotFin = "90";
        // RangeRecordLines needs no state or stores: the panel and the two ends are enough, and
        // the range line and "---" frame whatever is ticked.
        QCOMPARE(RangeRecordLines(p, 0, 3), (QStringList{"Début-Fin : (0/3)", line, "---"}));
    }

    void zoomYEndAsTyped()
    {
        // A zoom Y end typed with "." in a French locale keeps its point in the line.
        QLocale::setDefault(QLocale(QLocale::French));
        RangePanel p;
        p.ZoomY = true;
        p.ZoomEqual = false;
        p.ZoomYdeb = "1,5";
        p.ZoomYfin = "2.5";
        QCOMPARE(RangeRecordLines(p, 0, 1).at(1), QString("3-ZoomY : (1,5/2.5)"));
        // In English the start 1.5 is rewritten with a comma, while the end 2.5 is copied again,
        // so the line is the same as in French.
        QLocale::setDefault(QLocale(QLocale::English));
        p.ZoomYdeb = "1.5";
        QCOMPARE(RangeRecordLines(p, 0, 1).at(1), QString("3-ZoomY : (1,5/2.5)"));
    }

    void refusedRecords_data()
    {
        QTest::addColumn<RangePanel>("panel");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("e");
        // The result travels as an int, which a column can hold without a meta-type declaration
        // for SaveResult.
        QTest::addColumn<int>("result");
        RangePanel none;
        QTest::newRow("nothing ticked") << none << 0 << 2 << int(SaveResult::NothingTicked);
        RangePanel only3D;
        only3D.ThreeD = true;
        QTest::newRow("3D without an axis") << only3D << 0 << 2 << int(SaveResult::NothingTicked);
        // The start of an opacity range has to be a whole number, unlike its end: opacity_data has
        // a row where 20.5 is accepted as the end.
        QTest::newRow("opacity start not an integer")
            << ::opacity("12.5", "0") << 0 << 2 << int(SaveResult::Refused);
        QTest::newRow("opacity end not a number")
            << ::opacity("10", "x") << 0 << 2 << int(SaveResult::Refused);
        RangePanel zoom;
        zoom.ZoomX = true;
        zoom.ZoomXdeb = "-";
        zoom.ZoomXfin = "5";
        QTest::newRow("zoom not a number") << zoom << 0 << 2 << int(SaveResult::Refused);
        // Extended precision reads it, but no block or object text can be written from it.
        RangePanel huge;
        huge.Rotation = true;
        huge.RotDeb = "0";
        huge.RotFin = "1e400";
        QTest::newRow("rotation beyond a double") << huge << 0 << 2 << int(SaveResult::Refused);
        // The fixture has blocks 0 to 3, so an end of 5 lies outside them.
        QTest::newRow("end beyond the blocks")
            << ::opacity("10", "0") << 2 << 5 << int(SaveResult::Refused);
        QTest::newRow("no start") << ::opacity("10", "0") << -1 << 2 << int(SaveResult::Refused);
        QTest::newRow("end before start")
            << ::opacity("10", "0") << 3 << 1 << int(SaveResult::Refused);
    }
    void refusedRecords()
    {
        QFETCH(RangePanel, panel);
        QFETCH(int, s);
        QFETCH(int, e);
        QFETCH(int, result);
        Fixture f(4);
        // QStringList copies on write, so this keeps the old lines whatever is done to the store
        // afterwards.
        const QStringList before = f.stores.LbxListeKP;
        QCOMPARE(int(f.save(panel, s, e)), result);
        // A refused save must leave no trace: not in the blocks, the record lines or the count.
        QCOMPARE(f.stores.LbxListeKP, before);
        QCOMPARE(f.stores.LbxColParametres, Step5Header());
        QCOMPARE(f.st.Parameters.RangeRecordCount, 0);
    }

    void applyRangeStaysInsideTheBlocks()
    {
        Fixture f(3);
        // CurrentRange is filled by hand to reach ApplyRange without the range check that
        // SaveRange makes.
        f.st.Parameters.CurrentRange.HasOpacity = 1;
        f.st.Parameters.CurrentRange.OpacityStart = "1";
        f.st.Parameters.CurrentRange.OpacityEnd = "2";
        f.st.Parameters.CurrentRange.StartPoint = 1;
        f.st.Parameters.CurrentRange.EndPoint = 3;  // one block too far
        const QStringList before = f.stores.LbxListeKP;
        ApplyRange(f.st, f.stores);
        // The call writes nothing at all, not even to blocks 1 and 2, which do exist.
        QCOMPARE(f.stores.LbxListeKP, before);
    }

    void readValues()
    {
        QLocale::setDefault(QLocale(QLocale::French));
        QStringList b = makeBlocks(2, "1.5,-2.25");
        // 13 lines make one block, so this edits the second one, which is point 1.
        b[13 + block::Angle] = "  Angle=12.5";
        b[13 + block::Opacity] = "  Opacity=50.5";
        const auto v = ReadKeyPointValues(b, 1);
        QVERIFY(v.has_value());
        // Opacity comes back exactly as the block has it, with its point. Rotation and centre are
        // turned into the locale's form, so 12.5 reads "12,5" here.
        QCOMPARE(v->Opacity, QString("50.5"));
        QCOMPARE(v->Rotation, QString("12,5"));
        QCOMPARE(v->CentreX, QString("1,5"));
        QCOMPARE(v->CentreY, QString("-2,25"));
        QCOMPARE(v->ZoomX, QString("100"));
        // Two blocks have the indexes 0 and 1. An index past the end or below zero gives an empty
        // optional instead of a value.
        QVERIFY(!ReadKeyPointValues(b, 2).has_value());
        QVERIFY(!ReadKeyPointValues(b, -1).has_value());
    }

    void infoTexts()
    {
        QLocale::setDefault(QLocale(QLocale::French));
        QCOMPARE(RelativeRotationText("100", 30, 20), QString("50,00"));
        // Halves round away from zero: -0.125 is exact in binary and gives -0,13, where rounding
        // to even would give -0,12.
        QCOMPARE(TwoDecimalsText(-0.125L), QString("-0,13"));
        // A value that rounds to zero loses its minus sign.
        QCOMPARE(TwoDecimalsText(-0.001L), QString("0,00"));
        // A number too large for a double gives an empty text.
        QCOMPARE(RelativeRotationText("1e400", 0, 0), QString());
        WorkingState st;
        st.RefWidth = 800;
        st.RefHeight = 450;
        st.RefCentreX = 400;
        st.RefCentreY = 225;
        // X is 133 - 400 = -267, and -267 / 400 is -66.75 %. Y is 100 - 225 = -125, and -125 / 225
        // rounds to -55.56 %. Points left of the centre or with a smaller Y are negative.
        st.KeyPointPixels[3] = {133, 100, 0};
        QCOMPARE(PointPositionText(st, 3), QString("X=-66,75%  Y=-55,56%"));
        QLocale::setDefault(QLocale(QLocale::English));
        QCOMPARE(PointPositionText(st, 3), QString("X=-66.75%  Y=-55.56%"));
        QCOMPARE(GeneralNumberText(12.5L), QString("12.5"));
    }
};

// Runs under a QCoreApplication, without any graphical platform.
QTEST_GUILESS_MAIN(TestParameters)
#include "test_parameters.moc"
