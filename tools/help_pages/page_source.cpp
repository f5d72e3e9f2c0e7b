/*
 * Turns a sectioned text file into the parts of one page, and its lightly marked body into HTML.
 * ReadPage picks one language's section, takes the directive lines out and leaves the other lines
 * in `body` with their markers untouched. BodyHtml later reads those lines one by one, keeping at
 * most one block open, and passes their wording through inlineHtml. Since the two steps are
 * separate, a caller can change the body lines in between.
 */
#include "page_source.h"

#include <QFile>
#include <QRegularExpression>

namespace helppages {

namespace {

// French puts a space before ":", ";", "?", "!" and inside « »; it must not break there.
QString keepTogether(QString text)
{
    // "Quoi ?" keeps its question mark on the same line as the word. This works on the marks
    // alone, so it applies to every language.
    const QChar nbsp(0x00A0);
    for (const char* mark : {" :", " ;", " ?", " !", " \u00BB"})
        text.replace(QString::fromUtf8(mark), QString(nbsp) + QString::fromUtf8(mark).mid(1));
    text.replace(QString::fromUtf8("\u00AB "), QString(QChar(0x00AB)) + nbsp);
    return text;
}

// **x** becomes bold; the rest is escaped.
QString inlineHtml(const QString& text)
{
    // Splitting "a **b** c" gives "a ", "b", " c", and the odd pieces are the bold ones. Each
    // piece is escaped before its tags are added, so the tags survive. A pair has to close on its
    // own line, as each line is converted separately.
    QString out;
    const QStringList pieces = keepTogether(text).split(QStringLiteral("**"));
    for (int i = 0; i < pieces.size(); ++i) {
        const QString escaped = pieces[i].toHtmlEscaped();
        out += (i % 2 == 1) ? QStringLiteral("<b>") + escaped + QStringLiteral("</b>") : escaped;
    }
    return out;
}

}  // namespace

// `page` is reset once the file is open, and may be partly filled when this returns false. If the
// wanted section appears twice, the bodies are joined and a later title, badge or footer replaces
// the earlier one.
bool ReadPage(const QString& path, const QString& language, PageText& page, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QString wanted = QStringLiteral("[") + language + QStringLiteral("]");
    bool inSection = false, found = false;
    page = PageText{};
    for (int n = 0; n < lines.size(); ++n) {
        // Lines of blanks count as empty, but others keep their indentation, so comments, headers
        // and directives are recognised only in the first column.
        const QString line = lines[n].trimmed().isEmpty() ? QString() : lines[n];
        const QString where =
            path + QLatin1Char(':') + QString::number(n + 1) + QStringLiteral(": ");
        if (line.startsWith(QStringLiteral("//"))) continue;
        // Any line of this shape is a header and ends the current section, so body text cannot be
        // a whole line in square brackets.
        if (line.startsWith(QLatin1Char('[')) && line.trimmed().endsWith(QLatin1Char(']'))) {
            inSection = line.trimmed() == wanted;
            found = found || inSection;
            continue;
        }
        if (!inSection) continue;
        auto directive = [&](const char* key, QString& value) {
            const QString k = QString::fromLatin1(key) + QLatin1Char(':');
            if (!line.startsWith(k)) return false;
            value = line.mid(k.size()).trimmed();
            return true;
        };
        QString value;
        if (directive("title", page.title) || directive("badge", page.badge) ||
            directive("footer", page.footer))
            continue;
        // "figure: k | a | b" gives the kind "k" and the arguments "a" and "b". Figures keep the
        // order of the file, wherever they stand among the body lines.
        if (directive("figure", value)) {
            QStringList parts = value.split(QLatin1Char('|'));
            for (QString& p : parts) p = p.trimmed();
            if (parts.isEmpty() || parts.first().isEmpty()) {
                error = where + QStringLiteral("a figure needs a kind");
                return false;
            }
            Figure f;
            f.kind = parts.takeFirst();
            f.args = parts;
            page.figures << f;
            continue;
        }
        page.body << line;
    }
    if (!found) {
        error = path + QStringLiteral(": no section ") + wanted;
        return false;
    }
    if (page.title.isEmpty()) {
        error = path + QStringLiteral(": section ") + wanted + QStringLiteral(" has no title");
        return false;
    }
    while (!page.body.isEmpty() && page.body.last().isEmpty()) page.body.removeLast();
    return true;
}

// A blank line or a heading ends the open block; a marker of another kind ends it and starts its
// own.
QString BodyHtml(const QStringList& body)
{
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)\\.\\s+(.*)$"));
    enum Block { None, Para, Ordered, Bullets, Tip };
    QString html;
    Block open = None;
    bool itemOpen = false;
    // List items stay open after their first line so that continuation lines can still join them;
    // the next item or the end of the list closes them.
    auto closeItem = [&] {
        if (itemOpen) html += (open == Tip) ? QString() : QStringLiteral("</li>");
        itemOpen = false;
    };
    auto close = [&] {
        closeItem();
        switch (open) {
            case Para:
                html += QStringLiteral("</p>");
                break;
            case Ordered:
                html += QStringLiteral("</ol>");
                break;
            case Bullets:
                html += QStringLiteral("</ul>");
                break;
            case Tip:
                html += QStringLiteral("</td></tr></table>");
                break;
            case None:
                break;
        }
        open = None;
    };
    // Does nothing when that kind is already open, which is how "- a" and "- b" on successive
    // lines share one list.
    auto openBlock = [&](Block b) {
        if (open == b) return;
        close();
        open = b;
        switch (b) {
            case Para:
                html += QStringLiteral("<p>");
                break;
            case Ordered:
                html += QStringLiteral("<ol>");
                break;
            case Bullets:
                html += QStringLiteral("<ul>");
                break;
            case Tip:
                html += QStringLiteral(
                    "<table class=\"tip\" width=\"100%\" cellpadding=\"8\">"
                    "<tr><td class=\"tip\">");
                break;
            case None:
                break;
        }
    };
    for (const QString& raw : body) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) {
            close();
            continue;
        }
        if (line.startsWith(QStringLiteral("## "))) {
            close();
            html += QStringLiteral("<h3>") + inlineHtml(line.mid(3)) + QStringLiteral("</h3>");
            continue;
        }
        // The typed number is dropped and the list counts for itself from 1, afresh after a blank
        // line. A space is required after the dot, so "3.5 mm" remains plain text.
        const QRegularExpressionMatch m = numbered.match(line);
        if (m.hasMatch()) {
            openBlock(Ordered);
            closeItem();
            html += QStringLiteral("<li>") + inlineHtml(m.captured(2));
            itemOpen = true;
            continue;
        }
        if (line.startsWith(QStringLiteral("- "))) {
            openBlock(Bullets);
            closeItem();
            html += QStringLiteral("<li>") + inlineHtml(line.mid(2));
            itemOpen = true;
            continue;
        }
        if (line.startsWith(QStringLiteral("> "))) {
            if (open == Tip)
                html += QLatin1Char(' ');
            else
                openBlock(Tip);
            html += inlineHtml(line.mid(2));
            continue;
        }
        // A continuation of the item, tip or paragraph above.
        if (open == None)
            openBlock(Para);
        else
            html += QLatin1Char(' ');
        html += inlineHtml(line);
    }
    // The last block has no blank line after it, as ReadPage strips those, so it is closed here.
    close();
    return html;
}

}  // namespace helppages
