// Makes the help pages (984 x 664) and the about pages (500 x 300) as JPEG files from the texts
// in resources/help, so that a change of wording is a change of text.
//
//   tramoline_help_pages <source folder> <output folder> [key=value ...] [font file ...]
//
// Each key=value replaces {key} in the texts (the version, for the about pages).

#include "figures.h"
#include "page_source.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTextDocument>

#include <cmath>
#include <cstdio>

using namespace helppages;

namespace {

// One output picture. `language` is the bare name that ReadPage looks for between square brackets,
// and `name` becomes the JPEG's file name, so two rows with the same name would overwrite each
// other.
struct Role {
    const char* source;    // file in the source folder
    const char* language;  // its section
    const char* name;      // the picture's role, and its file name
    bool about;
};

// One picture per role of the help window's table and the about window.
const Role kRoles[] = {
    {"t1.txt", "fr", "ImgAideT1Fr", false},      {"t1.txt", "en", "ImgAideT1Eng", false},
    {"t2.txt", "fr", "ImgT2fr", false},          {"t2.txt", "en", "ImgT2eng", false},
    {"t3.txt", "fr", "ImgT3fr", false},          {"t3.txt", "en", "ImgT3eng", false},
    {"t3bis.txt", "fr", "ImgT3frbis", false},    {"t3bis.txt", "en", "ImgT3engbis", false},
    {"t4.txt", "fr", "ImgT4fr", false},          {"t4.txt", "en", "ImgT4eng", false},
    {"t5.txt", "fr", "ImgT5Fr", false},          {"t5.txt", "en", "ImgT5Eng", false},
    {"t6.txt", "fr", "ImgT6Fr", false},          {"t6.txt", "en", "ImgT6Eng", false},
    {"apropos.txt", "fr", "ImgAproposFr", true}, {"apropos.txt", "en", "ImgAproposEng", true},
};

// Also the ink of the number in the disc. The h3 rule in css() spells the same colour as text, so
// a new band colour has to be entered there too if the headings are to match.
const QColor kBand(0x2B, 0x57, 0x97);
const QColor kPage(0xFC, 0xFC, 0xFA);
const QColor kBorder(0xD8, 0xDE, 0xE8);

// Layout of one kind of page, in pixels from the picture's top left corner. render() checks that
// content fits its rectangle, not that the rectangles stay clear of each other, so that is settled
// by the numbers below.
struct Geometry {
    QSize size;
    int band;  // height of the title band
    int titlePx;
    int bodyPx;
    QRect text;       // with figures
    QRect textAlone;  // without figures
    QRect figures;
    QRect footer;
    // A default QRect() is not valid and switches the test off, as in kAbout.
    QRect keepFree;  // where the window puts its own button
};

// The narrow text column ends at x = 587 and the figures begin at 610. `textAlone` runs on to x =
// 955 and y = 607, across `keepFree`, so it is the one text column that the button test can
// refuse.
const Geometry kHelp{QSize(984, 664),
                     70,
                     28,
                     16,
                     QRect(28, 88, 560, 520),
                     QRect(28, 88, 928, 520),
                     QRect(610, 88, 356, 494),
                     QRect(28, 624, 800, 28),
                     QRect(850, 580, 134, 84)};
const Geometry kAbout{QSize(500, 300),
                      56,
                      26,
                      14,
                      QRect(18, 68, 290, 198),
                      QRect(18, 68, 464, 198),
                      QRect(316, 74, 170, 180),
                      QRect(18, 270, 464, 24),
                      QRect()};

// %1 is the body size and %2 one pixel more: 16 px text and 17 px headings on the help pages. The
// td.tip rule matches the class that BodyHtml gives its tip cell.
QString css(const Geometry& g)
{
    return QStringLiteral(
               "body { color: #202020; font-family: 'DejaVu Sans'; font-size: %1px; }"
               "p { margin-top: 0px; margin-bottom: 9px; }"
               "h3 { color: #2B5797; font-size: %2px; font-weight: bold; margin-top: 4px;"
               " margin-bottom: 5px; }"
               "ol, ul { margin-top: 0px; margin-bottom: 9px; }"
               "li { margin-bottom: 5px; }"
               "b { color: #102F5F; }"
               "td.tip { background-color: #FFF4D6; }")
        .arg(g.bodyPx)
        .arg(g.bodyPx + 1);
}

// Paints in layers, the page first and the texts over it, and returns false with `error` set at
// the first part that does not fit. `out` is then only partly painted, so use it after true only.
bool render(const PageText& page, const Geometry& g, QImage& out, QString& error)
{
    // A new QImage has uninitialised pixels, hence the fill before anything is painted.
    out = QImage(g.size, QImage::Format_RGB32);
    out.fill(kPage);
    QPainter p(&out);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(kBorder);
    // With a one pixel pen, drawRect covers one pixel more than the rectangle each way; the
    // adjustment keeps the right and bottom edges on the picture.
    p.drawRect(out.rect().adjusted(0, 0, -1, -1));

    // Title band, with the step number in a disc.
    p.fillRect(QRect(0, 0, g.size.width(), g.band), kBand);
    int titleLeft = 24;
    if (!page.badge.isEmpty()) {
        // Leaves 10 px of band above and below the disc. A 70 px band gives a 50 px disc and a
        // title starting at 20 + 50 + 16 = 86, instead of 24 without a badge.
        const int d = g.band - 20;
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xE7, 0xA0));
        p.drawEllipse(QRect(20, 10, d, d));
        QFont bf(QStringLiteral("DejaVu Sans"));
        bf.setPixelSize(g.titlePx);
        bf.setBold(true);
        p.setFont(bf);
        p.setPen(kBand);
        p.drawText(QRect(20, 10, d, d), Qt::AlignCenter, page.badge);
        titleLeft = 20 + d + 16;
    }
    QFont tf(QStringLiteral("DejaVu Sans"));
    tf.setPixelSize(g.titlePx);
    tf.setBold(true);
    const QRect titleRect(titleLeft, 0, g.size.width() - titleLeft - 16, g.band);
    if (QFontMetrics(tf).horizontalAdvance(page.title) > titleRect.width()) {
        error = QStringLiteral("the title is wider than the band");
        return false;
    }
    p.setFont(tf);
    p.setPen(Qt::white);
    p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, page.title);

    // Figures on the right, one below the other.
    const bool withFigures = !page.figures.isEmpty();
    if (withFigures) {
        int y = g.figures.top();
        for (const Figure& f : page.figures) {
            const QRect box(g.figures.left(), y, g.figures.width(), g.figures.bottom() - y);
            // The height is asked for first, so a figure that would overrun the column is refused
            // before it is drawn.
            const int h = FigureHeight(f.kind, f.args, box.width(), error);
            if (h < 0) return false;
            // bottom() is the last row inside the column, hence the + 1; on the help pages the
            // limit is 582. Two figures of 240 px end at 88 + 240 + 14 + 240 = 582 and pass; two
            // of 241 px end at 584 and are reported as 2 px too tall.
            if (y + h > g.figures.bottom() + 1) {
                error = QStringLiteral("the figures are %1 px taller than their column")
                            .arg(y + h - g.figures.bottom() - 1);
                return false;
            }
            DrawFigure(p, f.kind, f.args, box, error);
            y += h + 14;
        }
    }

    // The text, which must fit its column.
    const QRect textRect = withFigures ? g.text : g.textAlone;
    QTextDocument doc;
    QFont df(QStringLiteral("DejaVu Sans"));
    df.setPixelSize(g.bodyPx);
    doc.setDefaultFont(df);
    doc.setDocumentMargin(0);
    doc.setIndentWidth(22);
    // Order matters: a default style sheet applies only to HTML set after it, and the height
    // measured below depends on the text width.
    doc.setDefaultStyleSheet(css(g));
    doc.setHtml(QStringLiteral("<body>") + BodyHtml(page.body) + QStringLiteral("</body>"));
    doc.setTextWidth(textRect.width());
    const int textHeight = int(std::ceil(doc.size().height()));
    if (textHeight > textRect.height()) {
        error = QStringLiteral("the text is %1 px taller than its column")
                    .arg(textHeight - textRect.height());
        return false;
    }
    // Tests the height really laid out, not the whole column. From y = 88, 492 px of text end on
    // row 579 and pass; 493 px reach row 580, where the help page's `keepFree` starts.
    if (g.keepFree.isValid() &&
        QRect(textRect.topLeft(), QSize(textRect.width(), textHeight)).intersects(g.keepFree)) {
        error = QStringLiteral("the text runs into the window's button");
        return false;
    }
    // drawContents paints from the document's own origin, so the painter is moved to the column
    // and then put back for the footer, which uses page coordinates.
    p.save();
    p.translate(textRect.topLeft());
    doc.drawContents(&p);
    p.restore();

    if (!page.footer.isEmpty()) {
        QFont ff(QStringLiteral("DejaVu Sans"));
        ff.setPixelSize(g.bodyPx - 2);
        ff.setItalic(true);
        if (QFontMetrics(ff).horizontalAdvance(page.footer) > g.footer.width()) {
            error = QStringLiteral("the footer is wider than its line");
            return false;
        }
        p.setFont(ff);
        p.setPen(QColor(0x55, 0x5F, 0x70));
        p.drawText(g.footer, Qt::AlignLeft | Qt::AlignVCenter, page.footer);
    }
    return true;
}

// Must run before render, so that the fitting tests measure the final wording. Pairs apply in
// order, so a value that itself contains a later {key} has that replaced as well.
void substitute(PageText& page, const QList<std::pair<QString, QString>>& values)
{
    for (const auto& [key, value] : values) {
        page.title.replace(key, value);
        page.footer.replace(key, value);
        for (QString& line : page.body) line.replace(key, value);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Drawn off screen, whatever the build machine has.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen here, so the variable has to be set before this line, while the font
    // calls below need the application to exist.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr,
                     "usage: tramoline_help_pages <source folder> <output folder> "
                     "[key=value ...] [font file ...]\n");
        return 2;
    }
    const QDir source(args[1]);
    const QDir output(args[2]);
    if (!QDir().mkpath(output.absolutePath())) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(output.absolutePath()));
        return 1;
    }
    QList<std::pair<QString, QString>> values;
    for (int i = 3; i < args.size(); ++i) {
        const qsizetype eq = args[i].indexOf(QLatin1Char('='));
        // "version=1.2" makes {version} stand for 1.2. A slash before the equals sign means a
        // path, so "/fonts/a=b.ttf" is loaded as a font. Only the first equals sign splits, so a
        // value may contain others.
        if (eq > 0 && !args[i].left(eq).contains(QLatin1Char('/'))) {
            values.append(
                {QLatin1Char('{') + args[i].left(eq) + QLatin1Char('}'), args[i].mid(eq + 1)});
            continue;
        }
        if (QFontDatabase::addApplicationFont(args[i]) < 0)
            std::fprintf(stderr, "warning: font %s not loaded\n", qPrintable(args[i]));
    }
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        std::fprintf(stderr, "warning: DejaVu Sans is missing, the pages use another font\n");

    int failures = 0;
    for (const Role& role : kRoles) {
        const QString path = source.filePath(QString::fromLatin1(role.source));
        PageText page;
        QString error;
        QImage image;
        // A page that fails is reported and skipped, so one run names the first problem of each
        // bad page.
        bool ok = ReadPage(path, QString::fromLatin1(role.language), page, error);
        if (ok) {
            substitute(page, values);
            ok = render(page, role.about ? kAbout : kHelp, image, error);
        }
        if (!ok) {
            std::fprintf(stderr, "%s [%s]: %s\n", qPrintable(path), role.language,
                         qPrintable(error));
            ++failures;
            continue;
        }
        const QString file =
            output.filePath(QString::fromLatin1(role.name) + QStringLiteral(".jpg"));
        QImageWriter writer(file, "jpeg");
        writer.setQuality(92);
        if (!writer.write(image)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(writer.errorString()));
            ++failures;
        }
    }
    // Pages that succeeded have been written even when the result is 1; 2 is kept for wrong usage.
    return failures == 0 ? 0 : 1;
}
