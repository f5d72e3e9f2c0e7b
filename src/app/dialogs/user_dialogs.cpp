/*
 * Puts messages and questions to the user in two ways behind one interface. QtUserDialogs opens
 * modal Qt boxes over parent_, so a caller waits until the user closes them. ScriptedDialogs opens
 * nothing: it appends each message or question to `shown` and takes replies from the front of two
 * queues, one for yes/no answers and one for file names. A test fills the queues in the order the
 * questions will come, then reads `shown`.
 */
#include "dialogs/user_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace tramoline {

void QtUserDialogs::information(const QString& text)
{
    QMessageBox::information(parent_, QApplication::applicationName(), text);
}

void QtUserDialogs::warning(const QString& text)
{
    QMessageBox::warning(parent_, QApplication::applicationName(), text);
}

void QtUserDialogs::error(const QString& text)
{
    QMessageBox::critical(parent_, QApplication::applicationName(), text);
}

bool QtUserDialogs::warningOkCancel(const QString& text, const QString& caption)
{
    const QString title = caption.isEmpty() ? QApplication::applicationName() : caption;
    return QMessageBox::warning(parent_, title, text, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

bool QtUserDialogs::questionYesNo(const QString& text)
{
    return QMessageBox::question(parent_, QApplication::applicationName(), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

QString QtUserDialogs::openFileName(const QString& filter)
{
    return QFileDialog::getOpenFileName(parent_, QString(), QString(), filter);
}

QString QtUserDialogs::saveFileName(const QString& filter, const QString& defaultSuffix)
{
    // The replace question is ours, so the dialog must not ask it too.
    QFileDialog dialog(parent_, QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // An empty string stands for both a cancelled dialog and an accepted one without a file, so
    // callers have one case to test.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

void QtUserDialogs::beep()
{
    QApplication::beep();
}

bool ScriptedDialogs::nextAnswer()
{
    // An exhausted queue agrees: with answers {false}, the first question gets false and the
    // second true.
    if (answers.empty()) return true;
    const bool a = answers.front();
    answers.pop_front();
    return a;
}

bool ScriptedDialogs::warningOkCancel(const QString& text, const QString& caption)
{
    shown.append({Kind::WarningOkCancel, text, caption});
    return nextAnswer();
}

bool ScriptedDialogs::questionYesNo(const QString& text)
{
    shown.append({Kind::YesNo, text});
    return nextAnswer();
}

QString ScriptedDialogs::openFileName(const QString& filter)
{
    lastFilter = filter;
    if (fileNames.empty()) return {};
    QString f = fileNames.front();
    fileNames.pop_front();
    return f;
}

QString ScriptedDialogs::saveFileName(const QString& filter, const QString&)
{
    // Saving draws on the same queue as opening and drops the suffix, so a scripted name must
    // already carry its extension.
    return openFileName(filter);
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const Shown& s : shown) out << s.text;
    return out;
}

}  // namespace tramoline
