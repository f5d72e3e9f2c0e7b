#include "widgets/number_field.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>

namespace tramoline {

QChar NumberFieldFilter::separator()
{
    const QString s = QLocale().decimalPoint();
    return s.isEmpty() ? QLatin1Char('.') : s.at(0);
}

void NumberFieldFilter::install(QLineEdit* field, const NumberRule& rule, Options options)
{
    fields_.insert(field, Field{rule, options});
    field->setContextMenuPolicy(Qt::NoContextMenu);
    field->setAcceptDrops(false);
    field->installEventFilter(this);
    connect(field, &QObject::destroyed, this, [this, field] { fields_.remove(field); });
}

bool NumberFieldFilter::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    const auto it = fields_.constFind(watched);
    if (!field || it == fields_.constEnd()) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease) {
        if (it->options.selectOnClick &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            field->selectAll();
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Ctrl+Z with nothing of the field's own to undo is the window's undo (a field may
        // have the focus without being clicked); the same for redo. Left unaccepted, the
        // key goes to the window's shortcut.
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool own = !it->options.blockUndo;
        if (key->matches(QKeySequence::Undo)) return !(own && field->isUndoAvailable());
        if (key->matches(QKeySequence::Redo)) return !(own && field->isRedoAvailable());
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    return keyPressed(field, *it, static_cast<QKeyEvent*>(event));
}

bool NumberFieldFilter::keyPressed(QLineEdit* field, const Field& f, QKeyEvent* key)
{
    const bool ctrl = key->modifiers() == Qt::ControlModifier;
    if ((ctrl && key->key() == Qt::Key_C) || key->matches(QKeySequence::Copy)) {
        field->copy();
        return true;
    }
    if ((ctrl && key->key() == Qt::Key_X) || key->matches(QKeySequence::Cut)) {
        // The whole text goes, not only the selection: a part cut could leave "1," or "-".
        field->copy();
        field->setText(QString());
        return true;
    }
    if ((ctrl && key->key() == Qt::Key_V) || key->matches(QKeySequence::Paste)) {
        QString result = field->text();
        int at = field->cursorPosition();
        if (field->hasSelectedText()) {
            at = field->selectionStart();
            result.remove(at, field->selectedText().size());
        }
        result.insert(at, QGuiApplication::clipboard()->text());
        const std::optional<QString> accepted = AcceptedPaste(f.rule, result, separator());
        if (!accepted) return true;  // the field keeps its text, caret and selection
        if (*accepted == result) field->paste();
        if (field->text() != *accepted) field->setText(*accepted);
        return true;
    }
    if (f.options.blockUndo &&
        (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)))
        return true;
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint()) return false;  // Backspace, navigation
    // A typed key replaces the selection (a click selects the whole text): the check looks at
    // the text that stays and at where the key goes.
    QString kept = field->text();
    int caret = field->cursorPosition();
    if (field->hasSelectedText()) {
        caret = field->selectionStart();
        kept.remove(caret, field->selectedText().size());
    }
    const QChar c = AcceptedKey(f.rule, kept, caret, text.at(0), separator());
    if (!c.isNull()) field->insert(QString(c));
    return true;
}

}  // namespace tramoline
