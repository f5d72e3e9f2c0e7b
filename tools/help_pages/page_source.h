#pragma once
// The help and about pages as written in resources/help: one file per page, a section per
// language. See resources/help/README.txt for the markup.

#include <QList>
#include <QString>
#include <QStringList>

namespace helppages {

struct Figure {
    QString kind;      // which drawing
    QStringList args;  // its labels, in the page's language
};

struct PageText {
    QString title;
    QString badge;   // the step number in the title band, or empty
    QString footer;  // one line at the bottom
    QList<Figure> figures;
    QStringList body;  // the lines of the text, markup kept
};

// Reads the section `language` ("fr" or "en") of a page file. Returns false and sets `error`
// when the file cannot be read, the section is missing or a line is malformed.
bool ReadPage(const QString& path, const QString& language, PageText& page, QString& error);

// The body markup as HTML for QTextDocument.
QString BodyHtml(const QStringList& body);

}  // namespace helppages
