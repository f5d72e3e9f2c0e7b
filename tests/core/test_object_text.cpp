/*
 * Exercises AcquireObject, which splits a copied object text into lines, checks it, and takes the
 * first key point's times and values into a WorkingState and the lines into Stores. The texts are
 * example files altered by small helpers, so many expectations rest on line indexes counted from
 * 0. A refusal must leave state and stores as they were. Accepted texts are followed on through
 * BuildKeyPointBlocks and AssembleOutputObject, in that order and after the work area and key
 * point count are set, and the output must be acceptable input again.
 */
#include <QtTest>

#include <QFile>

#include <functional>

#include "keypoint_blocks.h"
#include "messages.h"
#include "object_text.h"
#include "output_object.h"

using namespace tramoline;

// QTest keeps data columns as meta-typed values, so the enum is declared as one. The macro has to
// stand at global scope with the qualified name.
Q_DECLARE_METATYPE(tramoline::AcquisitionRefusal)

namespace {

QString example(const char* name)
{
    // The directory macro must expand to a string literal, because the slash is joined to it at
    // compile time. qFatal ends the whole run, since the other checks mean nothing without the
    // examples.
    QFile file(QStringLiteral(TRAMOLINE_EXAMPLES_DIR "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing example %s", name);
    return QString::fromUtf8(file.readAll());
}

QStringList exampleLines(const char* name)
{
    // Empty parts are skipped, so the break at the end of the file gives no extra entry and
    // indexes count non-empty lines.
    return example(name).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString joined(const QStringList& lines, const char* end = "\n")
{
    // The break also follows the last line, as in a file; SplitObjectLines does not count a
    // further line for it.
    return lines.join(QLatin1String(end)) + QLatin1String(end);
}

// The example with one line replaced, inserted (at `index`, when `replace` is false) or
// removed (`with` null).
QString edited(const QString& text, int index, const QString& with, bool replace = true)
{
    // Splitting drops empty lines, so in nested calls an empty line put in by the inner edit would
    // vanish in the outer one. An edit that adds an empty line has to come last.
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Null and empty differ here: QString() deletes the line, while an empty string literal is not
    // null and leaves an empty line in its place.
    if (with.isNull())
        lines.removeAt(index);
    else if (replace)
        lines[index] = with;
    else
        lines.insert(index, with);
    return joined(lines);
}

QString edited(const char* name, int index, const QString& with, bool replace = true)
{
    return edited(example(name), index, with, replace);
}

QString withoutLines(const char* name, int index, int count)
{
    QStringList lines = exampleLines(name);
    lines.remove(index, count);
    return joined(lines);
}

// Lines stand at fixed offsets from a block's header: Time +1, Origin +2, Opacity +3, Angle +4,
// ScaleY +6, CenterPos +8, ZPos +11, end +12. With the header at 18, index 22 is Angle and 30 is
// the end.
const char* const kOne = "one-keypoint-slide-begin.txt";       // speed line 15, block 18
const char* const kTwo = "two-keypoints-prev-effect-end.txt";  // speed line 16, blocks 19, 32
const char* const kChild = "frame-with-child-object.txt";      // speed line 12, blocks 15, 28, 41
const char* const kComma = "comma-decimals.txt";               // speed line 15, blocks 18, 31

}  // namespace

class TestObjectText : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row, so a locale switched inside one test does not reach
    // the next. Under French, a reading that followed the locale would treat point and comma
    // differently and show up.
    void init() { QLocale::setDefault(QLocale(QLocale::French)); }

    void splitsLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("one line, no break") << "a" << QStringList{"a"};
        QTest::newRow("final LF adds no line") << "a\n" << QStringList{"a"};
        QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("CR alone") << "a\rb\r" << QStringList{"a", "b"};
        QTest::newRow("LF alone") << "a\nb" << QStringList{"a", "b"};
        // CR directly followed by LF is one break, and a CR or LF in any other place is a break by
        // itself. Here the first CR ends the line a and the CR LF ends an empty line.
        QTest::newRow("CR then CR LF") << "a\r\r\nb" << QStringList{"a", "", "b"};
        QTest::newRow("LF then CR") << "a\n\rb" << QStringList{"a", "", "b"};
        // A break closes a line rather than opening one: b is followed by two breaks, which leaves
        // one empty line after it.
        QTest::newRow("empty lines kept") << "a\n\n\nb\n\n" << QStringList{"a", "", "", "b", ""};
        QTest::newRow("a lone break") << "\r\n" << QStringList{""};
        QTest::newRow("blanks kept") << "  x  \r\n\t" << QStringList{"  x  ", "\t"};
    }
    void splitsLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(SplitObjectLines(text), lines);
    }

    void originIndex_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("index");
        QTest::newRow("SlideBegin") << "    Origin=SlideBegin" << 0;
        QTest::newRow("PrevEffectEnd") << "    Origin=PrevEffectEnd" << 1;
        QTest::newRow("NextEffectBegin") << "    Origin=NextEffectBegin" << 2;
        QTest::newRow("SlideEnd, blanks around") << "\t Origin=SlideEnd  " << 3;
        // Index 4 stands for an unknown origin. Blanks around the line are ignored, but its case
        // and its inside must match exactly.
        QTest::newRow("case matters") << "    Origin=slidebegin" << 4;
        QTest::newRow("blank inside") << "    Origin = SlideBegin" << 4;
        QTest::newRow("empty") << "" << 4;
    }
    void originIndex()
    {
        QFETCH(QString, line);
        QFETCH(int, index);
        QCOMPARE(OriginIndex(line), index);
    }

    // Every refusal, in the order the checks run: each text passes the checks before its own.
    void refusals_data()
    {
        using R = AcquisitionRefusal;
        QTest::addColumn<bool>("hasText");
        QTest::addColumn<QString>("text");
        QTest::addColumn<AcquisitionRefusal>("refusal");
        QTest::addColumn<int>("message");
        // A QTest column takes its declared type exactly, so the message constants become int here
        // and through the casts further down.
        const int notPte = msg::NotPteObject;

        QTest::newRow("no text") << false << QString() << R::NoText << notPte;
        // A text that is absent and one that is present but empty are different cases with
        // different refusals, hence the optional in the call.
        QTest::newRow("empty text") << true << QString("") << R::TooFewLines << notPte;
        const QStringList nine{"PicturesToExe-Objects 2",
                               "object Image1:Image",
                               "  PanSpeed=1;1500;1;0;0;0;1;0;1;",
                               "  RotateSpeed=1;1500;1;0;0;0;1;0;1;",
                               "  ZoomSpeed=1;1500;1;0;0;0;1;0;1;",
                               "  object KeyPoint1:KeyPoint",
                               "    Time=1500",
                               "    Origin=SlideBegin",
                               "end"};
        QTest::newRow("9 lines") << true << joined(nine) << R::TooFewLines << notPte;
        QTest::newRow("9 lines and a final empty line") << true << joined(nine) + "\n"
                                                        << R::KeyPointBlockWrongLength << notPte;
        QTest::newRow("no marker in line 0")
            << true << edited(kOne, 0, "PicturesToExe Objects 2") << R::NoHeaderMarker << notPte;
        QTest::newRow("marker on line 1 only")
            << true << edited(kOne, 0, "Objets copiés", false) << R::NoHeaderMarker << notPte;
        QTest::newRow("two top-level objects")
            << true << edited(kChild, 54, "object Image2:Image") << R::SeveralTopLevelObjects
            << int(msg::SeveralObjects);
        QTest::newRow("second object at the end")
            << true << example(kOne) + "object Text2:Text\n"
            << R::SeveralTopLevelObjects << int(msg::SeveralObjects);
        // The PanSpeed line is recognised by exact case and by an indent of exactly two blanks, so
        // this row and the next find none.
        QTest::newRow("no PanSpeed line")
            << true << edited(kOne, 15, "  Panspeed=1;1500;1;0;0;0;1;0;1;") << R::NoPanSpeedLine
            << notPte;
        QTest::newRow("PanSpeed indented by four")
            << true << edited(kOne, 15, "    PanSpeed=1;1500;1;0;0;0;1;0;1;") << R::NoPanSpeedLine
            << notPte;
        QTest::newRow("t1 not an integer")
            << true << edited(kOne, 15, "  PanSpeed=1;15x0;1;0;0;0;1;0;1;")
            << R::FirstSpeedTimeNotInteger << notPte;
        QTest::newRow("t1 empty: the next ; is taken two further")
            << true << edited(kOne, 15, "  PanSpeed=1;;1500;1;0;0;0;1;0;1;")
            << R::FirstSpeedTimeNotInteger << notPte;
        QTest::newRow("no ; at all")
            << true << edited(kOne, 15, "  PanSpeed=1") << R::FirstSpeedTimeNotInteger << notPte;
        QTest::newRow("only one ;") << true << edited(kOne, 15, "  PanSpeed=1;1500")
                                    << R::FirstSpeedTimeNotInteger << notPte;
        QTest::newRow("no block after the speed line")
            << true << example(kOne).replace("  object KeyPoint1", "  object Keypoint1")
            << R::NoKeyPointBlock << notPte;
        QTest::newRow("block only before the speed line")
            << true
            << edited(kOne, 1, "  object KeyPoint0:KeyPoint", false)
                   .replace("  object KeyPoint1", "  object Keypoint1")
            << R::NoKeyPointBlock << notPte;
        QTest::newRow("block 1 is the last line")
            << true << joined(exampleLines(kOne).mid(0, 19)) << R::FirstBlockIsLastLine << notPte;
        QTest::newRow("Time not an integer")
            << true << edited(kOne, 19, "    Time=1500ms") << R::FirstBlockTimeNotInteger << notPte;
        QTest::newRow("Time empty")
            << true << edited(kOne, 19, "    Time=") << R::FirstBlockTimeNotInteger << notPte;
        QTest::newRow("Time with decimals")
            << true << edited(kOne, 19, "    Time=1500.0") << R::FirstBlockTimeNotInteger << notPte;
        // The offset is t1 minus the block's Time. 2147483647 - (-1) is one more than a 32-bit int
        // holds and has to be refused rather than wrapped.
        QTest::newRow("offset beyond 32 bits")
            << true
            << edited(kOne, 15, "  PanSpeed=1;2147483647;1;0;0;0;1;0;1;")
                   .replace("Time=1500", "Time=-1")
            << R::TimeOutOfRange << notPte;
        QTest::newRow("block 2 Time not an integer") << true << edited(kTwo, 33, "    Time=4000.5")
                                                     << R::SecondBlockTimeNotInteger << notPte;
        // The first block of this example does not start from SlideBegin but the second does, so
        // the first time is worked out from t1 and t2. That makes t2, and the semicolon that
        // closes it, necessary here.
        QTest::newRow("block 2 case, no third ;")
            << true << edited(kTwo, 16, "  PanSpeed=2;1300;5000") << R::SpeedFieldMissing << notPte;
        QTest::newRow("block 2 case, no second ; after t1")
            << true << edited(kTwo, 16, "  PanSpeed=2;1300") << R::FirstSpeedTimeNotInteger
            << notPte;
        QTest::newRow("block 2 case, t2 not an integer")
            << true << edited(kTwo, 16, "  PanSpeed=2;1300;5x00;1;0;1;0;1;0;1;")
            << R::SecondSpeedTimeNotInteger << notPte;
        // t2 - t1 is 4294967295 here, and -1 minus that falls far below the 32-bit range.
        QTest::newRow("block 2 case, derived time beyond 32 bits")
            << true
            << edited(kTwo, 16, "  PanSpeed=2;-2147483648;2147483647;1;0;1;0;1;0;1;")
                   .replace("Time=4000", "Time=-1")
            << R::TimeOutOfRange << notPte;
        QTest::newRow("no top-level object line")
            << true << edited(kOne, 1, "objet Image1:Image") << R::NoTopLevelObject << notPte;
        // Three consecutive speed lines are reckoned from the PanSpeed line. Inserted at 1, it
        // moves the object line to 2, inside the range 1 to 3; in the next row the object line is
        // at 3, the last place that still collides.
        QTest::newRow("speed lines run into the object line")
            << true << edited(kOne, 1, "  PanSpeed=1;1500;1;0;0;0;1;0;1;", false)
            << R::SpeedLinesOverlapObject << notPte;
        QTest::newRow("speed lines run into the object line, one further")
            << true
            << edited(edited(kOne, 1, "  Name=x", false), 1, "  PanSpeed=1;1500;1;0;0;0;1;0;1;",
                      false)
            << R::SpeedLinesOverlapObject << notPte;
        QTest::newRow("speed lines run into block 1")
            << true << withoutLines(kOne, 16, 2) << R::SpeedLinesOverlapBlock << notPte;
        QStringList blockFirst = exampleLines(kOne);
        // Keeps the two head lines, puts a copy of the whole block from 18 to 30 after them, then
        // the rest with the original block. The copy is well formed, so its place is what gets the
        // text refused.
        blockFirst = blockFirst.mid(0, 2) + blockFirst.mid(18, 13) + blockFirst.mid(2);
        QTest::newRow("a block before the speed lines")
            << true << joined(blockFirst) << R::BlockBeforeSpeedLines << notPte;
        // Twenty-seven lines stop at CenterPos, index 26. The next row stops at 29, with just the
        // end missing.
        QTest::newRow("block 1 cut short")
            << true << joined(exampleLines(kOne).mid(0, 27)) << R::KeyPointBlockCutShort << notPte;
        QTest::newRow("block 1 without its end")
            << true << joined(exampleLines(kOne).mid(0, 30)) << R::KeyPointBlockCutShort << notPte;
        QTest::newRow("block 2 cut short (block-2 case)")
            << true << joined(exampleLines(kTwo).mid(0, 40)) << R::KeyPointBlockCutShort << notPte;
        // The end must stand exactly twelve lines after the header. Removing ZPos brings it to
        // offset 11, and the extra Blur line in the next row pushes it to 13.
        QTest::newRow("block 1 of 12 lines")
            << true << edited(kOne, 29, QString()) << R::KeyPointBlockWrongLength << notPte;
        QTest::newRow("block 1 of 14 lines") << true << edited(kOne, 30, "    Blur=0", false)
                                             << R::KeyPointBlockWrongLength << notPte;
        // Later blocks are held to the same length although the first values come from block 1:
        // index 52 is ZPos of block 3, and index 38 in the next row is offset 10 of block 2.
        QTest::newRow("block 3 of 12 lines")
            << true << edited(kChild, 52, QString()) << R::KeyPointBlockWrongLength << notPte;
        QTest::newRow("block 2 runs into block 3")
            << true << edited(kChild, 38, "  object KeyPoint9:KeyPoint")
            << R::KeyPointBlockWrongLength << notPte;
        // An end without any indent does not close a block, whereas a tab or six blanks before it
        // are accepted in harmlessBlockVariants.
        QTest::newRow("block end at column 0")
            << true << edited(kOne, 30, "end") << R::KeyPointBlockWrongLength << notPte;
        QTest::newRow("a bad block before the speed line")
            << true << edited(kOne, 2, "  object KeyPoint0:KeyPoint", false)
            << R::KeyPointBlockWrongLength << notPte;
        // The extra header at 5 pushes the speed line from 15 to 16, and index 17, which is 5 +
        // 12, becomes an end. The false block has the right length but encloses the speed line.
        QTest::newRow("a block before the speed line holding it")
            << true
            << edited(edited(kOne, 5, "  object KeyPoint0:KeyPoint", false), 17, "  end")
            << R::KeyPointBlockWrongLength << notPte;
        // The block still has thirteen lines and its end in place, so the refusal comes from the
        // empty line itself.
        QTest::newRow("an empty line in a block")
            << true << edited(kOne, 24, "") << R::KeyPointBlockWrongLength << notPte;
        // The step-4 field holds 0..300000 ms: a first time outside cannot be shown or kept.
        const int timeRange = msg::FirstTimeOutOfRange;
        QTest::newRow("negative first time")
            << true << edited(kOne, 19, "    Time=-200") << R::FirstTimeOutOfRange << timeRange;
        QTest::newRow("first time above 300000")
            << true
            << edited(kOne, 15, "  PanSpeed=1;300001;1;0;0;0;1;0;1;")
                   .replace("Time=1500", "Time=300001")
            << R::FirstTimeOutOfRange << timeRange;
        // The range applies to derived times as well: 4000 - (5000 - 500) = -500.
        QTest::newRow("negative derived first time (block-2 case)")
            << true << edited(kTwo, 16, "  PanSpeed=2;500;5000;1;0;1;0;1;0;1;")
            << R::FirstTimeOutOfRange << timeRange;
        QTest::newRow("Angle not a number")
            << true << edited(kOne, 22, "    Angle=droite") << R::AngleNotNumber << notPte;
    }
    void refusals()
    {
        QFETCH(bool, hasText);
        QFETCH(QString, text);
        QFETCH(AcquisitionRefusal, refusal);
        QFETCH(int, message);

        WorkingState state;
        Stores stores;
        // Recognisable values stand for an earlier acquisition. Each is compared again after the
        // refusal, so a text that fails at a late check must not leave half of its values behind.
        stores.LbxAcquiClipboard = QStringList{"previous object"};
        state.Acquisition.FirstKeyPointTime = 777;
        state.Acquisition.PanSpeedLine = 5;
        state.Acquisition.FirstKeyPointOrigin = 2;
        state.Acquisition.ObjectAngle = "3";
        state.Times.AcquiredFirstTimeText = "777";
        state.Parameters.AngleOffset = 1.5L;

        const AcquisitionResult r = AcquireObject(
            hasText ? std::optional<QString>(text) : std::nullopt, false, true, state, stores);
        QCOMPARE(r.refusal, refusal);
        QVERIFY(!r.ok());
        QCOMPARE(r.refusalMessage(), message);
        QVERIFY(!r.firstTimeWarning);
        // The work in progress is intact.
        QCOMPARE(stores.LbxAcquiClipboard, QStringList{"previous object"});
        QCOMPARE(state.Acquisition.FirstKeyPointTime, 777);
        QCOMPARE(state.Acquisition.PanSpeedLine, 5);
        QCOMPARE(state.Acquisition.FirstKeyPointOrigin, 2);
        QCOMPARE(state.Acquisition.ObjectAngle, QString("3"));
        QCOMPARE(state.Times.AcquiredFirstTimeText, QString("777"));
        QCOMPARE(double(state.Parameters.AngleOffset), 1.5);
    }

    // Blocks are read by position: other indentation and trailing blanks are taken, give the
    // same first values and assemble into the same output as the plain text.
    void harmlessBlockVariants_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("variant");
        // Rewrites each block whose header is indented by two: the header stays, the eleven
        // property lines lose their first four characters and get the given indent, and the
        // twelfth line is replaced by the given end. A header with a deeper indent does not match
        // and is left alone.
        const auto reindented = [](const char* name, const QString& indent, const QString& end) {
            QStringList lines = exampleLines(name);
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (!lines[i].startsWith("  object KeyPoint")) continue;
                for (qsizetype k = 1; k < 12; ++k) lines[i + k] = indent + lines[i + k].mid(4);
                lines[i + 12] = end;
            }
            return joined(lines);
        };
        QTest::newRow("end with a trailing blank")
            << example(kOne) << edited(kOne, 30, "  end ");
        QTest::newRow("end indented by a tab") << example(kOne) << edited(kOne, 30, "\tend");
        QTest::newRow("Time indented by three")
            << example(kOne) << edited(kOne, 19, "   Time=1500");
        QTest::newRow("properties indented by two")
            << example(kOne) << reindented(kOne, "  ", "  end");
        QTest::newRow("properties indented by a tab, end by six")
            << example(kOne) << reindented(kOne, "\t", "      end");
        QTest::newRow("block-2 case, indented by three, ends with blanks")
            << example(kTwo) << reindented(kTwo, "   ", "  end  ");
        QTest::newRow("three blocks, indented by two")
            << example(kChild) << reindented(kChild, "  ", "  end ");
    }
    void harmlessBlockVariants()
    {
        QFETCH(QString, plain);
        QFETCH(QString, variant);
        // Guards against an edit that changed nothing, which would let the comparison pass for no
        // reason.
        QVERIFY(plain != variant);
        WorkingState expected;
        Stores expectedStores;
        QVERIFY(AcquireObject(plain, true, false, expected, expectedStores).ok());
        WorkingState state;
        Stores stores;
        const AcquisitionResult r = AcquireObject(variant, true, false, state, stores);
        QCOMPARE(r.refusal, AcquisitionRefusal::None);
        QCOMPARE(r.firstTimeWarning, !expected.Acquisition.FirstTimeCertain);
        const AcquisitionState& a = state.Acquisition;
        const AcquisitionState& e = expected.Acquisition;
        QCOMPARE(a.FirstKeyPointTime, e.FirstKeyPointTime);
        QCOMPARE(a.SlideTimeOffset, e.SlideTimeOffset);
        QCOMPARE(a.FirstKeyPointOrigin, e.FirstKeyPointOrigin);
        QCOMPARE(a.ObjectOpacity, e.ObjectOpacity);
        QCOMPARE(a.ObjectAngle, e.ObjectAngle);
        QCOMPARE(a.ObjectCentreX, e.ObjectCentreX);
        QCOMPARE(a.ObjectZPos, e.ObjectZPos);
        // Both states get the same work area and count and go through the same build, so a
        // difference between the outputs points to what was acquired.
        for (auto [st, sto] : {std::pair{&expected, &expectedStores}, std::pair{&state, &stores}}) {
            st->WorkAreaWidth = 800;
            st->WorkAreaHeight = 450;
            st->KeyPointCount = 3;
            BuildKeyPointBlocks(*st, sto->LbxListeKP, BlockMode::All);
            AssembleOutputObject(*st, *sto, sto->LbxListeKP, OutputMode::Plain);
        }
        QCOMPARE(stores.LbxAcquiClipboard, expectedStores.LbxAcquiClipboard);
    }

    void firstTimeRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("previousOrigin");
        QTest::addColumn<int>("firstTime");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("acquiredText");
        QTest::addColumn<bool>("certain");
        QTest::addColumn<int>("origin");
        QTest::addColumn<int>("speedLine");
        QTest::addColumn<int>("speedFirstTime");

        // From SlideBegin, the block's Time is the first time and the offset is t1 minus it; with
        // t1 at 2500, two rows further on, that is 2500 - 1500 = 1000.
        QTest::newRow("SlideBegin 1500, t1 1500")
            << example(kOne) << 0 << 1500 << 0 << "1500" << true << 0 << 15 << 1500;
        QTest::newRow("SlideBegin, CR LF line ends")
            << joined(exampleLines(kOne), "\r\n") << 3 << 1500 << 0 << "1500" << true << 0 << 15
            << 1500;
        QTest::newRow("SlideBegin, t1 differs from Time")
            << edited(kOne, 15, "  PanSpeed=1;2500;1;0;0;0;1;0;1;") << 0 << 1500 << 1000 << "1500"
            << true << 0 << 15 << 2500;
        // Block 1 depends on the previous effect, so the time comes from block 2: 4000 - (5000 -
        // 1300) = 300, and the offset is 1300 - 300 = 1000. The time is marked uncertain and the
        // origin becomes SlideBegin.
        QTest::newRow("PrevEffectEnd 0, then SlideBegin 4000")
            << example(kTwo) << 0 << 300 << 1000 << "0" << false << 0 << 16 << 1300;
        // With neither block on SlideBegin the first time falls back to 2000, while the offset
        // still uses the block's own Time: 1500 - 1500 = 0 here, 1500 - 250 = 1250 in the next
        // row.
        QTest::newRow("lone block from PrevEffectEnd")
            << edited(kOne, 20, "    Origin=PrevEffectEnd") << 0 << 2000 << 0 << "1500" << false
            << 1 << 15 << 1500;
        QTest::newRow("lone block from SlideEnd, Time 250")
            << edited(kOne, 20, "    Origin=SlideEnd").replace("Time=1500", "Time=250") << 0 << 2000
            << 1250 << "250" << false << 3 << 15 << 1500;
        // When there is a second block, its origin is the one kept: 2 here, and 4 in the next row
        // where it is unknown. A lone block keeps its own.
        QTest::newRow("second block not from SlideBegin")
            << edited(kTwo, 34, "    Origin=NextEffectBegin") << 0 << 2000 << 1300 << "0" << false
            << 2 << 16 << 1300;
        QTest::newRow("second block's origin unknown")
            << edited(kTwo, 34, "    Origin=Elsewhere") << 0 << 2000 << 1300 << "0" << false << 4
            << 16 << 1300;
        // An unknown origin in block 1 leaves the previous acquisition's origin in force, and that
        // decides the rule: 0 gives the certain 1500, while 1 in the next row gives the fallback
        // 2000.
        QTest::newRow("unknown first origin keeps the previous SlideBegin")
            << edited(kOne, 20, "    Origin=Somewhere") << 0 << 1500 << 0 << "1500" << true << 0
            << 15 << 1500;
        QTest::newRow("unknown first origin keeps the previous PrevEffectEnd")
            << edited(kOne, 20, "    Origin=Somewhere") << 1 << 2000 << 0 << "1500" << false << 1
            << 15 << 1500;
        QTest::newRow("child object: its own key points are not the object's")
            << example(kChild) << 0 << 2000 << 0 << "2000" << true << 0 << 12 << 2000;
        QTest::newRow("child object, first block from SlideEnd")
            << edited(edited(kChild, 17, "    Origin=SlideEnd"), 12,
                      "  PanSpeed=3;1800;3500;4500;1;0;2;0;1;0;1;")
            << 0 << 1300 << 500 << "2000" << false << 0 << 12 << 1800;
        QTest::newRow("comma decimals, SlideBegin 500")
            << example(kComma) << 0 << 500 << 0 << "500" << true << 0 << 15 << 500;
        // A plus sign and blanks around the number are accepted, and the acquired text is the
        // plain 200 rather than the text as written. The offset is 1500 - 200 = 1300.
        QTest::newRow("signed and blank-padded times")
            << edited(kOne, 15, "  PanSpeed=1;+1500 ;1;0;0;0;1;0;1;")
                   .replace("Time=1500", "Time= +200")
            << 0 << 200 << 1300 << "200" << true << 0 << 15 << 1500;
        // The bound itself belongs to the range; 300001 is refused in refusals_data.
        QTest::newRow("the largest first time")
            << edited(kOne, 15, "  PanSpeed=1;300000;1;0;0;0;1;0;1;")
                   .replace("Time=1500", "Time=300000")
            << 0 << 300000 << 0 << "300000" << true << 0 << 15 << 300000;
    }
    void firstTimeRules()
    {
        QFETCH(QString, text);
        QFETCH(int, previousOrigin);
        QFETCH(int, firstTime);
        QFETCH(int, offset);
        QFETCH(QString, acquiredText);
        QFETCH(bool, certain);
        QFETCH(int, origin);
        QFETCH(int, speedLine);
        QFETCH(int, speedFirstTime);

        WorkingState state;
        Stores stores;
        state.Acquisition.FirstKeyPointOrigin = previousOrigin;
        const AcquisitionResult r = AcquireObject(text, true, false, state, stores);
        QCOMPARE(r.refusal, AcquisitionRefusal::None);
        QVERIFY(r.ok());
        QCOMPARE(r.refusalMessage(), 0);
        QCOMPARE(r.firstTimeWarning, !certain);
        const AcquisitionState& a = state.Acquisition;
        QCOMPARE(a.FirstKeyPointTime, firstTime);
        QCOMPARE(a.FirstKeyPointTimeText, QString::number(firstTime));
        QCOMPARE(a.SlideTimeOffset, offset);
        QCOMPARE(state.Times.AcquiredFirstTimeText, acquiredText);
        QCOMPARE(a.FirstTimeCertain, certain);
        QCOMPARE(a.FirstKeyPointOrigin, origin);
        QCOMPARE(a.PanSpeedLine, speedLine);
        QCOMPARE(a.PanSpeedFirstTime, speedFirstTime);
        // The stored lines are the text as split, blanks included, whatever was normalised for the
        // times.
        QCOMPARE(stores.LbxAcquiClipboard, SplitObjectLines(text));
    }

    void firstBlockValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("values");  // Opacity Angle ScaleX ScaleY AngleX AngleY ZPos
        QTest::addColumn<QString>("centreX");
        QTest::addColumn<QString>("centreY");
        QTest::addColumn<bool>("scaleEqual");
        QTest::addColumn<bool>("centreEqual");
        QTest::addColumn<double>("angle");

        QTest::newRow("CenterPos 12.5,-3")
            << example(kTwo) << QStringList{"0", "15", "80", "80", "0", "0", "0"} << "12.5"
            << "-3" << true << false << 15.0;
        // The scales are compared as texts: 100 and 100.0 are the same number and still count as
        // different.
        QTest::newRow("CenterPos 0,0 and ScaleX 100 vs 100.0")
            << edited(kChild, 21, "    ScaleY=100.0")
            << QStringList{"60", "-10", "100", "100.0", "0", "0", "10"} << "0"
            << "0" << false << true << -10.0;
        QTest::newRow("comma decimals, as written")
            << example(kComma)
            << QStringList{"87,5", "12,5", "110,25", "110,25", "5,5", "-2,25", "-2,75"} << "0"
            << "0" << true << true << 12.5;
        // The first comma separates the two centres, so 2,5,2,5 gives 2 and 5,2,5; the further
        // commas stay in the second part.
        QTest::newRow("CenterPos with comma decimals splits at the first comma")
            << edited(kComma, 26, "    CenterPos=2,5,2,5")
            << QStringList{"87,5", "12,5", "110,25", "110,25", "5,5", "-2,25", "-2,75"} << "2"
            << "5,2,5" << true << false << 12.5;
        // With no comma the whole value goes to the first centre and the second is an empty text.
        // The object is still accepted.
        QTest::newRow("CenterPos without a comma")
            << edited(kOne, 26, "    CenterPos=7")
            << QStringList{"100", "0", "100", "100", "0", "0", "0"} << "7"
            << "" << true << false << 0.0;
        QTest::newRow("values keep their blanks and everything after the first =")
            << edited(kOne, 21, "    Opacity= 50 ").replace("ZPos=0", "ZPos=a=b")
            << QStringList{" 50 ", "0", "100", "100", "0", "0", "a=b"} << "0"
            << "0" << true << true << 0.0;
        QTest::newRow("Angle with a point decimal")
            << edited(kOne, 22, "    Angle=-33.75")
            << QStringList{"100", "-33.75", "100", "100", "0", "0", "0"} << "0"
            << "0" << true << true << -33.75;
    }
    void firstBlockValues()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, values);
        QFETCH(QString, centreX);
        QFETCH(QString, centreY);
        QFETCH(bool, scaleEqual);
        QFETCH(bool, centreEqual);
        QFETCH(double, angle);

        // Reading numbers does not depend on the user's locale.
        for (const QLocale::Language language : {QLocale::French, QLocale::English}) {
            QLocale::setDefault(QLocale(language));
            WorkingState state;
            Stores stores;
            // Non-zero starts, so that a reset or a recalculation of either offset would be
            // noticed at the end, although the object-at-origin argument is true.
            state.Parameters.AngleOffset = 4;
            state.Parameters.RotationZeroOffset = 4;
            QVERIFY(AcquireObject(text, true, true, state, stores).ok());
            const AcquisitionState& a = state.Acquisition;
            // The extra parentheses keep the commas of the braced list from being read as separate
            // macro arguments.
            QCOMPARE((QStringList{a.ObjectOpacity, a.ObjectAngle, a.ObjectScaleX, a.ObjectScaleY,
                                  a.ObjectAngleX, a.ObjectAngleY, a.ObjectZPos}),
                     values);
            QCOMPARE(a.ObjectCentreX, centreX);
            QCOMPARE(a.ObjectCentreY, centreY);
            QCOMPARE(a.ObjectScaleEqual, scaleEqual);
            QCOMPARE(a.ObjectCentreEqual, centreEqual);
            QCOMPARE(double(a.ObjectAngleValue), angle);
            // Keeping the values leaves the angle offsets to the curve confirmation.
            QCOMPARE(double(state.Parameters.AngleOffset), 4.0);
            QCOMPARE(double(state.Parameters.RotationZeroOffset), 4.0);
        }
    }

    // A second object (step 6) keeps the first one's values and takes only its times, its
    // angle and the angle offsets.
    void anotherObjectKeepsTheValues_data()
    {
        QTest::addColumn<bool>("objectAtOrigin");
        QTest::newRow("RdgDecalage item 1") << true;
        QTest::newRow("RdgDecalage item 0") << false;
    }
    void anotherObjectKeepsTheValues()
    {
        QFETCH(bool, objectAtOrigin);
        WorkingState state;
        Stores stores;
        QVERIFY(AcquireObject(example(kComma), true, false, state, stores).ok());
        // AngleOffset is expected to become the new object's angle minus this one: 15 - 100.25 =
        // -85.25. RotationZeroOffset gets the same value when objectAtOrigin is true and 0
        // otherwise.
        state.KeyPointAngles[0] = 100.25;

        const AcquisitionResult r =
            AcquireObject(example(kTwo), false, objectAtOrigin, state, stores);
        QVERIFY(r.ok());
        // The second object's first time is derived from its block 2 and therefore uncertain;
        // keeping the old values does not silence the warning.
        QVERIFY(r.firstTimeWarning);
        const AcquisitionState& a = state.Acquisition;
        QCOMPARE(a.ObjectOpacity, QString("87,5"));
        QCOMPARE(a.ObjectScaleX, QString("110,25"));
        QCOMPARE(a.ObjectCentreY, QString("0"));
        QCOMPARE(a.ObjectZPos, QString("-2,75"));
        // The second object's centre is 12.5,-3, so this flag would turn false if it were
        // recalculated from that text.
        QVERIFY(a.ObjectCentreEqual);
        QCOMPARE(a.ObjectAngle, QString("15"));
        QCOMPARE(double(a.ObjectAngleValue), 15.0);
        QCOMPARE(a.FirstKeyPointTime, 300);
        QCOMPARE(a.SlideTimeOffset, 1000);
        QCOMPARE(a.PanSpeedLine, 16);
        QCOMPARE(double(state.Parameters.AngleOffset), -85.25);
        QCOMPARE(double(state.Parameters.RotationZeroOffset), objectAtOrigin ? -85.25 : 0.0);
        QCOMPARE(stores.LbxAcquiClipboard, exampleLines(kTwo));
    }

    // Whatever a text holds, accepting it means the output can be built from it: the output
    // object is accepted again, and assembling it once more changes nothing. The texts are the
    // examples with a few lines removed, doubled, replaced or inserted.
    void acceptedTextsGiveAnOutputAcceptedAgain()
    {
        const char* const names[] = {kOne, kTwo, kChild, kComma};
        const QStringList pieces{"  object KeyPoint7:KeyPoint",
                                 "  end",
                                 "end",
                                 "object X",
                                 "  PanSpeed=1;2;3;",
                                 "    Time=5",
                                 "    Origin=SlideBegin",
                                 "",
                                 "  ReplaceWith=",
                                 "    Blur=1"};
        // A fixed seed gives the same texts on each run, so a failing one can be produced again.
        QRandomGenerator rng(20240611);
        int accepted = 0;
        for (int iteration = 0; iteration < 20000; ++iteration) {
            QStringList lines = exampleLines(names[rng.bounded(4)]);
            // One to three edits, since bounded(3) yields 0 to 2. Each picks its line in the list
            // as the earlier edits left it, so edits can build on one another.
            for (int e = 1 + rng.bounded(3); e > 0; --e) {
                const int i = rng.bounded(int(lines.size()));
                const QString& piece = pieces[rng.bounded(int(pieces.size()))];
                switch (rng.bounded(4)) {
                    case 0:
                        lines.removeAt(i);
                        break;
                    case 1:
                        lines.insert(i, piece);
                        break;
                    case 2:
                        lines[i] = piece;
                        break;
                    default:
                        lines.insert(i, lines[i]);
                        break;
                }
            }
            WorkingState state;
            Stores stores;
            // A refused text says nothing about the output and is skipped. The count checked after
            // the loop makes sure that enough texts were accepted for the test to mean something.
            if (!AcquireObject(joined(lines), true, false, state, stores).ok()) continue;
            ++accepted;
            state.WorkAreaWidth = 800;
            state.WorkAreaHeight = 450;
            // One to four key points, chosen without regard to the number of blocks in the text,
            // so the output may hold more or fewer blocks than the object that was acquired.
            state.KeyPointCount = 1 + rng.bounded(4);
            BuildKeyPointBlocks(state, stores.LbxListeKP, BlockMode::All);
            AssembleOutputObject(state, stores, stores.LbxListeKP, OutputMode::Plain);
            // Taken as a separate value because the second assembly writes to the same list.
            const QStringList output = stores.LbxAcquiClipboard;
            QCOMPARE(output.mid(0, 1), lines.mid(0, 1));

            // Fresh state and stores, so acceptance rests on the output text and not on something
            // the first pass left, such as a previous origin.
            WorkingState again;
            Stores againStores;
            const AcquisitionResult r =
                AcquireObject(JoinWithCrLf({&output}), true, false, again, againStores);
            QVERIFY2(r.ok(), qPrintable(lines.join(QLatin1Char('\n'))));
            // The store now holds the assembled output, so this assembles on top of it. The result
            // must not change: no block may be added twice and no line moved.
            AssembleOutputObject(state, stores, stores.LbxListeKP, OutputMode::Plain);
            QCOMPARE(stores.LbxAcquiClipboard, output);
        }
        QVERIFY(accepted > 1000);
    }

    void eachRefusalSaysItsOwnReason()
    {
        // One state and one store serve all three calls, so the last one also shows that two
        // refusals do not hinder a later acceptance.
        WorkingState state;
        Stores stores;
        const AcquisitionResult several =
            AcquireObject(example(kOne) + "object Image2:Image\n", true, false, state, stores);
        QCOMPARE(several.refusal, AcquisitionRefusal::SeveralTopLevelObjects);
        QCOMPARE(several.refusalMessage(), msg::SeveralObjects);
        QVERIFY(stores.LbxAcquiClipboard.isEmpty());
        const AcquisitionResult other =
            AcquireObject(edited(kOne, 0, "PTE"), true, false, state, stores);
        QVERIFY(!other.ok());
        QCOMPARE(other.refusalMessage(), msg::NotPteObject);
        // Message 0 means that nothing was refused, and the 33 stored lines are the whole example.
        const AcquisitionResult accepted = AcquireObject(example(kOne), true, false, state, stores);
        QVERIFY(accepted.ok());
        QCOMPARE(accepted.refusalMessage(), 0);
        QCOMPARE(stores.LbxAcquiClipboard.size(), 33);
    }
};

QTEST_GUILESS_MAIN(TestObjectText)
#include "test_object_text.moc"
