// Huge outside input: each reader refuses it with its message, or reads only what it needs,
// without the memory growing with the input. Every case runs in a forked child, which builds
// the input, then measures how far the reader raises its peak resident memory (getrusage).

#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include "curve_description.h"
#include "curve_file.h"
#include "jpeg_reader.h"
#include "messages.h"
#include "object_text.h"
#include "settings_file.h"

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace tramoline;

namespace {

constexpr qint64 MB = 1024 * 1024;

// The sanitizers keep freed memory aside and shadow every allocation: their build gets more.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kSanitizerFactor = 3;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr qint64 kSanitizerFactor = 3;
#else
constexpr qint64 kSanitizerFactor = 1;
#endif
#else
constexpr qint64 kSanitizerFactor = 1;
#endif

qint64 PeakKilobytes()
{
#ifdef Q_OS_UNIX
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
#else
    return -1;
#endif
}

// The peak resident memory when the reading starts and when it is over (before the input is
// freed: the sanitizers write to memory for what is freed).
struct Meter {
    qint64 atStart = -1;
    qint64 atEnd = -1;
    void start() { atStart = PeakKilobytes(); }
    void stop() { atEnd = PeakKilobytes(); }
};

// A case builds its input, reads it between meter.start() and meter.stop(), and returns what
// the user is told (or what was read).
using Case = std::function<QString(Meter& meter)>;

struct ChildOutcome {
    QString said;
    qint64 growthKilobytes = -1;
};

// Runs `c` in a child; nothing when the child failed.
std::optional<ChildOutcome> RunMeasured(const Case& c)
{
#ifdef Q_OS_UNIX
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        close(fds[0]);
        Meter meter;
        const QString said = c(meter);
        const qint64 growth =
            meter.atStart < 0 || meter.atEnd < 0 ? -1 : meter.atEnd - meter.atStart;
        const QByteArray out = QByteArray::number(growth) + '\n' + said.toUtf8();
        qsizetype done = 0;
        while (done < out.size()) {
            const ssize_t n = write(fds[1], out.constData() + done, size_t(out.size() - done));
            if (n <= 0) _exit(4);
            done += n;
        }
        _exit(0);
    }
    close(fds[1]);
    QByteArray got;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) got.append(buffer, n);
    close(fds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    const qsizetype nl = got.indexOf('\n');
    if (nl < 0) return std::nullopt;
    return ChildOutcome{QString::fromUtf8(got.mid(nl + 1)), got.left(nl).toLongLong()};
#else
    Q_UNUSED(c);
    return std::nullopt;
#endif
}

// --- Object texts -------------------------------------------------------------------------------

const QString kHeader = QStringLiteral("[PicturesToExe-Objects]");

// A whole object, with one key point block, whose lines a test may pad.
QString SmallObject()
{
    return QStringLiteral(
        "[PicturesToExe-Objects]\r\nobject Image1:Image\r\n  Name=Image1\r\n"
        "  PanSpeed=2;1700;2400;1;0;1;0;1;0;1;\r\n  RotateSpeed=2;1700;2400;1;0;1;0;1;0;1;\r\n"
        "  ZoomSpeed=2;1700;2400;1;0;1;0;1;0;1;\r\n  object KeyPoint1:KeyPoint\r\n"
        "    Time=1700\r\n    Origin=SlideBegin\r\n    Opacity=80\r\n    Angle=0\r\n"
        "    ScaleX=100\r\n    ScaleY=100\r\n    Position=0,0\r\n    CenterPos=0,0\r\n"
        "    AngleX=0\r\n    AngleY=0\r\n    ZPos=0\r\n  end\r\n  ReplaceWith=\r\nend\r\n");
}

// What the user is told about the object text (English), or "accepted, n lines".
QString Acquire(const QString& text, Meter& meter)
{
    WorkingState state;
    Stores stores;
    meter.start();
    const AcquisitionResult r = AcquireObject(text, true, false, state, stores);
    meter.stop();
    if (r.ok()) return QStringLiteral("accepted, %1 lines").arg(stores.LbxAcquiClipboard.size());
    return Message(r.refusalMessage(), 1);
}

// --- Curve files --------------------------------------------------------------------------------

// The geometry and the first line of the time section of a two-part curve of 41 key points.
QStringList CurveHead()
{
    return {QStringLiteral("Fait le 22/12/2026"),
            QStringLiteral("-----"),
            QStringLiteral("=== Etape 1 ==="),
            QStringLiteral("format : 16/9"),
            QStringLiteral("taille : /1329x748\\"),
            QStringLiteral("-----"),
            QStringLiteral("=== Etape 2 et 3 ==="),
            QStringLiteral("parties= /2\\"),
            QStringLiteral("point 1 (200x300)  %[15,04891x40,10695]  Etat : /3\\"),
            QStringLiteral("point 2 (300x120)  %[22,57336x16,04278]  Etat : /1\\"),
            QStringLiteral("point 3 (500x120)  %[37,62227x16,04278]  Etat : /2\\"),
            QStringLiteral("point 4 (600x300)  %[45,14673x40,10695]  Etat : /0\\"),
            QStringLiteral("point 5 (700x480)  %[52,67118x64,17112]  Etat : /1\\"),
            QStringLiteral("point 6 (400x560)  %[30,09782x74,86631]  Etat : /2\\"),
            QStringLiteral("point 7 (200x300)  %[15,04891x40,10695]  Etat : /4\\"),
            QStringLiteral("cadre : ---"),
            QStringLiteral("partie (0) [20]"),
            QStringLiteral("partie (1) [20]"),
            QStringLiteral("Fermer la courbe : non"),
            line::Step4Title,
            QStringLiteral("temps 1er point: (1500)")};
}
constexpr int kCurveKeyPoints = 41;

QStringList PersonalRange(int from, int to)
{
    return {QStringLiteral("d\u00e9but/fin : (%1,%2) choix temps +0").arg(from).arg(to),
            QStringLiteral("temps : (100/300)  vitesse : -0")};
}

QStringList ConstantTime()
{
    return {QStringLiteral("d\u00e9but/fin : (1,%1) choix temps +1").arg(kCurveKeyPoints - 1),
            QStringLiteral("constante de dur\u00e9e tous points : (250)")};
}

QStringList ParameterRange(int from, int to)
{
    return {QStringLiteral("D\u00e9but-Fin : (%1/%2)").arg(from).arg(to),
            QStringLiteral("1-Opacit\u00e9 : (100/20)"), RecordEnd};
}

// A file of `times` copies of `timeOp` and `ranges` copies of `range`.
QStringList CurveFile(int times, const QStringList& timeOp, int ranges, const QStringList& range)
{
    QStringList f = CurveHead();
    for (int i = 0; i < times; ++i) f += timeOp;
    f << Step5Title << RecordEnd;
    for (int i = 0; i < ranges; ++i) f += range;
    return f;
}

// The head, then `timeOp` repeated until the file has `bytes` bytes, then the step-5 title.
QByteArray CurveFileOfSize(qint64 bytes, const QStringList& timeOp)
{
    QByteArray out = CurveFileBytes(CurveHead());
    const QByteArray op = CurveFileBytes(timeOp);
    const QByteArray tail = CurveFileBytes({Step5Title, RecordEnd});
    while (out.size() + op.size() + tail.size() <= bytes) out += op;
    return out + tail;
}

// "loads", or what the load tells the user, with the line the reader stopped at.
QString ReadCurve(const QByteArray& bytes, Meter& meter)
{
    meter.start();
    const CurveFileContent c = ParseCurveFile(SplitCurveFileLines(bytes));
    meter.stop();
    if (CurveFileFits(c)) return QStringLiteral("loads");
    return Message(msg::FileError, 1) + QStringLiteral(" (line %1)").arg(c.errorLine);
}

// --- Pictures -----------------------------------------------------------------------------------

QByteArray JpegHeader(int width, int height)
{
    QByteArray b("\xFF\xD8", 2);
    // SOF0: 8 bits, the size, one component.
    b += QByteArray("\xFF\xC0\x00\x0B\x08", 5);
    b += char(height >> 8);
    b += char(height & 0xFF);
    b += char(width >> 8);
    b += char(width & 0xFF);
    b += QByteArray("\x01\x01\x11\x00", 4);
    // SOS for that component, then a little data.
    b += QByteArray("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    b += QByteArray(64, '\x55');
    b += QByteArray("\xFF\xD9", 2);
    return b;
}

QByteArray BigEndian32(quint32 v)
{
    QByteArray b;
    for (int i = 3; i >= 0; --i) b += char((v >> (8 * i)) & 0xFF);
    return b;
}

// One chunk of a PNG file: length, type, data and CRC.
QByteArray PngChunk(const QByteArray& type, const QByteArray& data)
{
    const QByteArray body = type + data;
    quint32 crc = 0xFFFFFFFFu;
    for (char c : body) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return BigEndian32(quint32(data.size())) + body + BigEndian32(crc ^ 0xFFFFFFFFu);
}

// The PNG signature, the header of an 8-bit RGB picture and a little data.
QByteArray PngHeader(int width, int height)
{
    const QByteArray header = BigEndian32(quint32(width)) + BigEndian32(quint32(height)) +
                              QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) +
           PngChunk("IDAT", QByteArray(16, '\0')) + PngChunk("IEND", {});
}

// What the photo chooser tells the user about the file, or its size when it loads.
QString LoadPictureFile(const QString& path, const QByteArray& bytes, Meter& meter)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return "cannot write";
    f.close();
    meter.start();
    const PictureLoad load = LoadPicture(path);
    meter.stop();
    if (load.ok()) return QStringLiteral("%1 x %2").arg(load.size.width()).arg(load.size.height());
    return PictureErrorText(load, path, 1);
}

}  // namespace

class TestHugeInputs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void refusedOrReadInBoundedMemory_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<qint64>("limitMB");
        cases_.clear();
        auto add = [this](const char* name, const QString& expected, qint64 limitMB, Case c) {
            QTest::newRow(name) << int(cases_.size()) << expected << limitMB;
            cases_.push_back(std::move(c));
        };
        const QString tooLarge = Message(msg::ObjectTextTooLarge, 1);
        const QString notPte = Message(msg::NotPteObject, 1);
        const QString fileError = Message(msg::FileError, 1);

        // Before it was bounded, 100 MB of line feeds took 2.8 GB to split.
        add("object text: 100 MB of line feeds", tooLarge, 8,
            [](Meter& meter) { return Acquire(QString(100 * MB, QLatin1Char('\n')), meter); });
        add("object text: a valid object padded past 16 MB", tooLarge, 8, [](Meter& meter) {
            QString t = SmallObject();
            t += QString(kMaxObjectTextLength + 1 - t.size(), QLatin1Char(' '));
            return Acquire(t, meter);
        });
        add("object text: 15 MB of line feeds, no header", notPte, 8,
            [](Meter& meter) { return Acquire(QString(15 * MB, QLatin1Char('\n')), meter); });
        add("object text: a header and a million and one lines", tooLarge, 8, [](Meter& meter) {
            return Acquire(kHeader + QString(kMaxObjectLines + 1, QLatin1Char('\n')), meter);
        });
        add("object text: a header and 16 MB on one line", notPte, 8, [](Meter& meter) {
            return Acquire(kHeader + QString(kMaxObjectTextLength - kHeader.size(), u'x'), meter);
        });
        // The largest text taken: a million lines in all, 16 MB.
        add("object text: an object with the most lines and characters",
            QStringLiteral("accepted, %1 lines").arg(kMaxObjectLines), 160, [](Meter& meter) {
                QString t = SmallObject();
                const qsizetype lines = kMaxObjectLines - CountObjectLines(t, kMaxObjectLines);
                const qsizetype width = (kMaxObjectTextLength - t.size()) / lines - 2;
                const QString padding = QStringLiteral("  ") + QString(width - 2, u'p') + "\r\n";
                t.reserve(kMaxObjectTextLength);
                for (qsizetype i = 0; i < lines; ++i) t += padding;
                return Acquire(t, meter);
            });

        // 4 MB is the largest curve file read; before the bound, the replay of a file like
        // this one kept the window frozen for a minute.
        const int head = int(CurveHead().size());
        add("curve file: 4 MB of time operations",
            fileError + QStringLiteral(" (line %1)").arg(head + 2 * MaxCurveFileOperations), 48,
            [](Meter& meter) {
                return ReadCurve(CurveFileOfSize(MaxCurveFileSize, PersonalRange(1, 2)), meter);
            });
        add("curve file: 4 MB of operations over the whole curve",
            fileError + QStringLiteral(" (line %1)")
                            .arg(head + 2 * int(MaxCurveFileKeyPointChanges / kCurveKeyPoints)),
            48, [](Meter& meter) {
                return ReadCurve(CurveFileOfSize(MaxCurveFileSize, ConstantTime()), meter);
            });
        add("curve file: 4 MB of line ends", fileError + " (line 0)", 160,
            [](Meter& meter) { return ReadCurve(QByteArray(MaxCurveFileSize, '\n'), meter); });

        // The header claims 3.6 billion pixels (10 GB): refused before any is allocated.
        auto tooLargePicture = [](const char* name) {
            return QStringLiteral(
                       "The photo \"%1\" cannot be loaded; the previous photo stays.\n"
                       "The picture is too large (60000 \u00d7 60000 pixels).")
                .arg(QLatin1String(name));
        };
        add("picture: JPEG header of 60000 x 60000", tooLargePicture("huge.jpg"), 8,
            [this](Meter& meter) {
                return LoadPictureFile(dir_.filePath("huge.jpg"), JpegHeader(60000, 60000), meter);
            });
        add("picture: PNG header of 60000 x 60000", tooLargePicture("huge.png"), 8,
            [this](Meter& meter) {
                return LoadPictureFile(dir_.filePath("huge.png"), PngHeader(60000, 60000), meter);
            });

        // A settings file of 1 GB (sparse: it takes no disk) is read to its first 64 KB.
        add("settings file of 1 GB", QStringLiteral("language 1, left 77"), 8,
            [this](Meter& meter) {
                const QString path = dir_.filePath("Tramoline.ini");
                QFile f(path);
                const QByteArray head =
                    "[parametres]\r\nLangue=1\r\n[positionF2]\r\nPosLeft=77\r\n";
                if (!f.open(QIODevice::WriteOnly) || f.write(head) != head.size() ||
                    !f.resize(1024 * MB))
                    return QStringLiteral("cannot write");
                f.close();
                meter.start();
                const ProgramSettings s = ReadProgramSettings(path, ProgramSettings{});
                meter.stop();
                return QStringLiteral("language %1, left %2")
                    .arg(s.language)
                    .arg(s.secondWindowLeft);
            });
    }

    void refusedOrReadInBoundedMemory()
    {
#ifndef Q_OS_UNIX
        QSKIP("measured in a forked child");
#endif
        QFETCH(int, index);
        QFETCH(QString, expected);
        QFETCH(qint64, limitMB);
        const std::optional<ChildOutcome> out = RunMeasured(cases_[std::size_t(index)]);
        QVERIFY2(out, "the child did not finish");
        QCOMPARE(out->said, expected);
        QVERIFY(out->growthKilobytes >= 0);
        const qint64 limitKilobytes = limitMB * kSanitizerFactor * 1024;
        QVERIFY2(out->growthKilobytes < limitKilobytes,
                 qPrintable(QStringLiteral("peak memory grew by %1 MB, limit %2 MB")
                                .arg(out->growthKilobytes / 1024)
                                .arg(limitKilobytes / 1024)));
        qInfo("peak memory grew by %lld MB", out->growthKilobytes / 1024);
    }

    // The bounds of a curve file's operations, the two sections counted together.
    void operationBounds_data()
    {
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<int>("errorLine");
        const int n = MaxCurveFileOperations;
        const int head = int(CurveHead().size());
        QTest::newRow("961 time operations")
            << CurveFile(n, PersonalRange(1, 2), 0, {}) << true << -1;
        QTest::newRow("962 time operations")
            << CurveFile(n + 1, PersonalRange(1, 2), 0, {}) << false << head + 2 * n;
        QTest::newRow("481 time operations and 480 ranges")
            << CurveFile(481, PersonalRange(1, 2), 480, ParameterRange(0, 1)) << true << -1;
        QTest::newRow("481 time operations and 481 ranges")
            << CurveFile(481, PersonalRange(1, 2), 481, ParameterRange(0, 1)) << false
            << head + 2 * 481 + 2 + 3 * 480;
        // Each range below changes the 41 key points: 750 of them fit in 32 × 961 changes.
        const int whole = int(MaxCurveFileKeyPointChanges / kCurveKeyPoints);
        QTest::newRow("750 ranges over the whole curve")
            << CurveFile(0, {}, whole, ParameterRange(0, 40)) << true << -1;
        QTest::newRow("751 ranges over the whole curve")
            << CurveFile(0, {}, whole + 1, ParameterRange(0, 40)) << false << head + 2 + 3 * whole;
        QTest::newRow("a global tool changes every key point")
            << CurveFile(whole + 1, ConstantTime(), 0, {}) << false << head + 2 * whole;
        // A range beyond the curve changes only the key points it has.
        QTest::newRow("ranges beyond the curve count what they cover")
            << CurveFile(0, {}, whole, ParameterRange(-5, 400)) << false << -1;
    }

    void operationBounds()
    {
        QFETCH(QStringList, file);
        QFETCH(bool, loads);
        QFETCH(int, errorLine);
        const CurveFileContent c = ParseCurveFile(file);
        QVERIFY(c.geometry);
        QCOMPARE(c.geometry->keyPointCount(), kCurveKeyPoints);
        QCOMPARE(CurveFileFits(c), loads);
        QCOMPARE(c.errorLine, errorLine);
        QVERIFY(int(c.times.size() + c.ranges.size()) <= MaxCurveFileOperations);
    }

private:
    QTemporaryDir dir_;
    std::vector<Case> cases_;
};

QTEST_GUILESS_MAIN(TestHugeInputs)
#include "test_huge_inputs.moc"
