// Renders the SVG icon into the PNG sizes of the hicolor icon theme with Qt's own SVG support,
// so the PNGs always follow the SVG and no other tool is needed at build time.
//   render_icon <icon.svg> <output folder> <size>...
// writes <output folder>/<size>x<size>/apps/<name of the svg>.png for every size.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSize>

#include <cstdio>

namespace {

int fail(const QString& text)
{
    std::fprintf(stderr, "render_icon: %s\n", qPrintable(text));
    return 1;
}

// A picture with no visible pixel means the SVG did not render, even if Qt says it did.
bool hasVisiblePixel(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return true;
    return false;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) return fail("usage: render_icon <icon.svg> <output folder> <size>...");
    const QString svg = args.at(1);
    const QString outDir = args.at(2);
    const QString name = QFileInfo(svg).completeBaseName();

    for (int i = 3; i < args.size(); ++i) {
        bool ok = false;
        const int size = args.at(i).toInt(&ok);
        if (!ok || size < 1 || size > 1024) return fail(QString("bad size '%1'").arg(args.at(i)));

        QImageReader reader(svg, "svg");
        reader.setScaledSize(QSize(size, size));
        QImage image = reader.read();
        if (image.isNull())
            return fail(QString("%1: %2 (Qt's SVG image plugin comes with the package libqt6svg6)")
                            .arg(svg, reader.errorString()));
        image = image.convertToFormat(QImage::Format_ARGB32);
        if (image.size() != QSize(size, size) || !hasVisiblePixel(image))
            return fail(QString("%1 gave no %2 x %2 picture").arg(svg).arg(size));

        const QString dir = QString("%1/%2x%2/apps").arg(outDir).arg(size);
        if (!QDir().mkpath(dir)) return fail(QString("cannot create %1").arg(dir));
        const QString png = QString("%1/%2.png").arg(dir, name);
        if (!image.save(png, "PNG")) return fail(QString("cannot write %1").arg(png));
    }
    return 0;
}
