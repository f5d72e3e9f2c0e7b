/*
 * Checks how key point blocks and speed lines are written into a host object's text. Most tests
 * build a state with CurveState, turn it into blocks with BuildKeyPointBlocks, put HostText into
 * LbxAcquiClipboard and let AssembleOutputObject edit that list in place. Expected positions are
 * fixed line indexes, so they depend on the exact layout of HostText and on 13 lines per block.
 * Other tests call SpeedList, TraceModel and ClipboardText directly.
 */
#include <QtTest>

#include "keypoint_blocks.h"
#include "output_object.h"

using namespace tramoline;

namespace {

// A host object as PTE copies it: header, object line, properties, speed lines, `blocks` key
// point blocks (with `between` after the first one), the ReplaceWith line and the closing lines.
QStringList HostText(int blocks, const QStringList& between = {})
{
    // These eight lines take indexes 0 to 7, with the speed lines at 4 to 6, so the first block
    // starts at index 8. Adding or moving a line here breaks the literal indexes in the tests.
    QStringList t{"[PicturesToExe-Objects v9]",
                  "object Image1:Image",
                  "  Name=Ballon",
                  "  FileName=C:\\pics\\ballon.png",
                  "  PanSpeed=3;0;1000;2000;1;0;2;0;1;0;1;",
                  "  RotateSpeed=3;0;1000;2000;1;0;2;0;1;0;1;",
                  "  ZoomSpeed=3;0;1000;2000;1;0;2;0;1;0;1;",
                  "  Visible=1"};
    for (int b = 0; b < blocks; ++b) {
        t << QStringLiteral("  object KeyPoint%1:KeyPoint").arg(b + 1)
          << QStringLiteral("    Time=%1").arg(1000 * b) << "    Origin=SlideBegin"
          << "    Opacity=100"
          << "    Angle=0"
          << "    ScaleX=100"
          << "    ScaleY=100" << QStringLiteral("    Position=%1,0").arg(10 * b)
          << "    CenterPos=0,0"
          << "    AngleX=0"
          << "    AngleY=0"
          << "    ZPos=0"
          << "  end";
        // Only the gap after the first block gets these lines, so with two or more blocks they
        // split the run of blocks.
        if (b == 0) t << between;
    }
    t << "  ReplaceWith="
      << "end"
      << "  ";
    return t;
}

// Builds a curve whose times are easy to predict: the first key point falls at 1000 and each later
// one 250 after the one before. With 21 key points the last time is 1000 + 20 * 250 = 6000.
std::unique_ptr<WorkingState> CurveState(int keyPoints)
{
    auto s = std::make_unique<WorkingState>();
    s->WorkAreaWidth = 800;
    s->WorkAreaHeight = 450;
    s->KeyPointCount = keyPoints;
    for (int i = 0; i < keyPoints; ++i) s->KeyPointPixels[std::size_t(i)] = {40 * i, 225, 250};
    AcquisitionState& a = s->Acquisition;
    a.ObjectOpacity = a.ObjectScaleX = a.ObjectScaleY = "100";
    a.ObjectAngle = a.ObjectAngleX = a.ObjectAngleY = a.ObjectZPos = "0";
    a.ObjectCentreX = a.ObjectCentreY = "0";
    a.FirstKeyPointTime = 1000;
    return s;
}

}  // namespace

class TestOutputObject : public QObject {
    Q_OBJECT
private slots:
    void speedListOfThreeKeyPoints()
    {
        auto s = CurveState(3);
        // The list is expected to start at this delay, 1500, and not at FirstKeyPointTime, 1000.
        // With the usual delay of 250, the other tests expect FirstKeyPointTime as the first time.
        s->KeyPointPixels[0].Delay = 1500;
        // The list holds the count, the times and a fixed tail in which only the third number
        // varies: it is the count minus one, here 2.
        QCOMPARE(SpeedList(*s, {}, OutputMode::Plain), "3;1500;1750;2000;1;0;2;0;1;0;1;");
    }

    void offsetGoesIntoTheSpeedListOnly()
    {
        auto s = CurveState(2);
        s->Acquisition.SlideTimeOffset = 1000;
        s->Acquisition.FirstKeyPointTime = 300;
        s->KeyPointPixels[1].Delay = 500;
        Stores st;
        BuildKeyPointBlocks(*s, st.LbxListeKP, BlockMode::All);
        // Block times leave the offset out: 300, then 300 + 500 = 800. Index 14 is the Time line
        // of the second block, 13 + 1.
        QCOMPARE(st.LbxListeKP[1], "  Time=300");
        QCOMPARE(st.LbxListeKP[14], "  Time=800");
        st.LbxAcquiClipboard = HostText(1);
        AssembleOutputObject(*s, st, st.LbxListeKP, OutputMode::Plain);
        // The same times with the offset of 1000 added: 1300 and 1800.
        const QString speed = "2;1300;1800;1;0;1;0;1;0;1;";
        QCOMPARE(
            st.LbxAcquiClipboard.mid(4, 3),
            QStringList({"  PanSpeed=" + speed, "  RotateSpeed=" + speed, "  ZoomSpeed=" + speed}));
        QCOMPARE(st.LbxAcquiClipboard[9], "    Time=300");
        QCOMPARE(st.LbxAcquiClipboard[22], "    Time=800");
    }

    void otherModesTakeTheBlockTimes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("remaining");
        QTest::addColumn<QString>("speed");
        QTest::newRow("reversed") << 1 << 0 << "3;1000;1400;1650;1;0;2;0;1;0;1;";
        QTest::newRow("partial") << 2 << 2 << "2;1000;1400;1;0;1;0;1;0;1;";
        // With no key points the list has no times, and the count minus one becomes -1.
        QTest::newRow("partial, none left") << 2 << 0 << "0;1;0;-1;0;1;0;1;";
    }
    void otherModesTakeTheBlockTimes()
    {
        QFETCH(int, mode);
        QFETCH(int, remaining);
        QFETCH(QString, speed);
        auto s = CurveState(3);
        s->Acquisition.SlideTimeOffset = 5000;  // not added in these modes
        s->Extras.RemainingKeyPoints = remaining;
        QStringList blocks;
        BuildKeyPointBlocks(*s, blocks, BlockMode::All);
        // Times that the state's delays would not give (1250 and 1500), so a match proves that the
        // list was read from the blocks.
        blocks[14] = "  Time=1400";
        blocks[27] = "  Time=1650";
        QCOMPARE(SpeedList(*s, blocks, OutputMode(mode)), speed);
    }

    void blocksReplacedAndTheRestKeptByteForByte()
    {
        auto s = CurveState(21);
        Stores st;
        BuildKeyPointBlocks(*s, st.LbxListeKP, BlockMode::All);
        const QStringList host = HostText(3);
        st.LbxAcquiClipboard = host;
        AssembleOutputObject(*s, st, st.LbxListeKP, OutputMode::Plain);
        const QStringList& out = st.LbxAcquiClipboard;
        // Three host blocks of 13 lines (39) give way to 21 new ones (273).
        QCOMPARE(out.size(), host.size() - 39 + 273);
        QCOMPARE(out.mid(0, 4), host.mid(0, 4));
        QVERIFY(out[4].startsWith("  PanSpeed=21;1000;1250;"));
        QVERIFY(out[5].startsWith("  RotateSpeed=21;"));
        QVERIFY(out[6].startsWith("  ZoomSpeed=21;"));
        QVERIFY(out[4].endsWith(";6000;1;0;20;0;1;0;1;"));
        QCOMPARE(out[7], host[7]);
        // Blocks are built with two spaces less indent than the host text needs; assembling adds
        // them.
        for (int i = 0; i < 273; ++i) QCOMPARE(out[8 + i], "  " + st.LbxListeKP[i]);
        QCOMPARE(out[8], "  object KeyPoint1:KeyPoint");
        QCOMPARE(out[9], "    Time=1000");
        QCOMPARE(out[8 + 272], "  end");
        QCOMPARE(out.mid(8 + 273), host.mid(8 + 39));
    }

    void linesBetweenHostBlocksFollowTheNewBlocks()
    {
        auto s = CurveState(2);
        Stores st;
        BuildKeyPointBlocks(*s, st.LbxListeKP, BlockMode::All);
        st.LbxAcquiClipboard = HostText(2, {"  Comment=between"});
        AssembleOutputObject(*s, st, st.LbxListeKP, OutputMode::Plain);
        // Both new blocks end at index 8 + 26. The line that stood between the host blocks must
        // survive and come right after them.
        QCOMPARE(st.LbxAcquiClipboard.mid(8 + 26),
                 QStringList({"  Comment=between", "  ReplaceWith=", "end", "  "}));
    }

    void assemblingTwiceEqualsOnce()
    {
        auto s = CurveState(5);
        Stores once;
        BuildKeyPointBlocks(*s, once.LbxListeKP, BlockMode::All);
        once.LbxAcquiClipboard = HostText(3);
        // Copied before the first assembly, so both stores start from the same host text and
        // blocks.
        Stores twice = once;
        AssembleOutputObject(*s, once, once.LbxListeKP, OutputMode::Plain);

        // A first assembly with other blocks, then the final ones (step 5, then the extras).
        auto other = CurveState(9);
        QStringList otherBlocks;
        BuildKeyPointBlocks(*other, otherBlocks, BlockMode::All);
        // Leaves nine blocks in the text, so the next call has to remove more blocks than it
        // inserts.
        AssembleOutputObject(*other, twice, otherBlocks, OutputMode::Plain);
        AssembleOutputObject(*s, twice, twice.LbxListeKP, OutputMode::Plain);
        QCOMPARE(twice.LbxAcquiClipboard, once.LbxAcquiClipboard);
        QCOMPARE(JoinWithCrLf({&twice.LbxAcquiClipboard}), JoinWithCrLf({&once.LbxAcquiClipboard}));
    }

    void speedLinesReplacedWhateverTheyHold()
    {
        auto s = CurveState(2);
        Stores st;
        BuildKeyPointBlocks(*s, st.LbxListeKP, BlockMode::All);
        QStringList host = HostText(1);
        host[5] = "  Unusual=1";
        // If blocks were searched for first, this line would pass for the start of one. The size
        // check below expects only the real block of 13 lines to go.
        host[6] = "  object KeyPoint9:KeyPoint";  // replaced before the blocks are looked for
        st.LbxAcquiClipboard = host;
        AssembleOutputObject(*s, st, st.LbxListeKP, OutputMode::Plain);
        QCOMPARE(st.LbxAcquiClipboard.size(), host.size() - 13 + 26);
        QVERIFY(st.LbxAcquiClipboard[5].startsWith("  RotateSpeed=2;"));
        QVERIFY(st.LbxAcquiClipboard[6].startsWith("  ZoomSpeed=2;"));
        QCOMPARE(st.LbxAcquiClipboard[8], "  object KeyPoint1:KeyPoint");
    }

    void traceModelKeepsTheFirstChildBlock()
    {
        QStringList host = HostText(3);
        const QStringList model = TraceModel(host);
        QCOMPARE(model, host.mid(1, 20) + QStringList({"  ReplaceWith=", "end", "  "}));
        QVERIFY(TraceModel({"no object here", "  end"}).isEmpty());

        auto s = CurveState(2);
        Stores st;
        BuildKeyPointBlocks(*s, st.LbxListeKP, BlockMode::All);
        st.LbxAcquiClipboard = host;
        AssembleOutputObject(*s, st, st.LbxListeKP, OutputMode::Plain);
        QCOMPARE(st.LbxObjetOrgCaillou, model);  // taken from the text before the edit
    }

    void clipboardText()
    {
        WorkingState s;
        Stores st;
        st.LbxAcquiClipboard = QStringList{"a", "", "end"};
        st.LbxPoucet = QStringList{"object Trace1:Image", "end"};
        // Each line ends in CRLF, the last and the empty one included. LbxPoucet is left out until
        // AppliedTraces is set.
        QCOMPARE(ClipboardText(s, st), "a\r\n\r\nend\r\n");
        s.Extras.AppliedTraces = 1;
        QCOMPARE(ClipboardText(s, st), "a\r\n\r\nend\r\nobject Trace1:Image\r\nend\r\n");
        st.LbxAcquiClipboard.clear();
        st.LbxPoucet.clear();
        // AppliedTraces is still 1 here, so two empty lists must add no stray line break. QCOMPARE
        // treats null and empty strings as equal, so either result passes.
        QCOMPARE(ClipboardText(s, st), QString());
    }

    void textWithoutBlocksGetsThemBeforeItsClosingLines()
    {
        auto s = CurveState(1);
        Stores st;
        BuildKeyPointBlocks(*s, st.LbxListeKP, BlockMode::All);
        st.LbxAcquiClipboard = HostText(0);
        AssembleOutputObject(*s, st, st.LbxListeKP, OutputMode::Plain);
        // The host text without blocks has 8 + 3 = 11 lines. The new block fills indexes 8 to 20
        // and pushes ReplaceWith to 21.
        QCOMPARE(st.LbxAcquiClipboard.size(), 11 + 13);
        QCOMPARE(st.LbxAcquiClipboard[8], "  object KeyPoint1:KeyPoint");
        QCOMPARE(st.LbxAcquiClipboard[21], "  ReplaceWith=");
    }
};

// Runs the slots without a GUI application. The moc include has to follow the class because
// Q_OBJECT is used in a source file.
QTEST_GUILESS_MAIN(TestOutputObject)
#include "test_output_object.moc"
