#pragma once
// Every message box, question, file dialog and beep goes through here, so tests can script the
// answers and read what the user was shown.

#include <QString>
#include <QStringList>

#include <deque>

class QWidget;

namespace tramoline {

class UserDialogs {
public:
    enum class Kind { Information, Warning, WarningOkCancel, YesNo, Error };
    virtual ~UserDialogs() = default;

    virtual void information(const QString& text) = 0;
    virtual void warning(const QString& text) = 0;
    virtual void error(const QString& text) = 0;
    // True on OK.
    virtual bool warningOkCancel(const QString& text, const QString& caption = {}) = 0;
    // True on Yes.
    virtual bool questionYesNo(const QString& text) = 0;
    // Empty when cancelled. `filter` is in Qt's "Name (*.ext)" form.
    virtual QString openFileName(const QString& filter) = 0;
    virtual QString saveFileName(const QString& filter, const QString& defaultSuffix) = 0;
    virtual void beep() = 0;
};

// Qt's own dialogs, parented to the main window.
class QtUserDialogs : public UserDialogs {
public:
    explicit QtUserDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void information(const QString& text) override;
    void warning(const QString& text) override;
    void error(const QString& text) override;
    bool warningOkCancel(const QString& text, const QString& caption = {}) override;
    bool questionYesNo(const QString& text) override;
    QString openFileName(const QString& filter) override;
    QString saveFileName(const QString& filter, const QString& defaultSuffix) override;
    void beep() override;

private:
    QWidget* parent_;
};

// Records what was shown; answers from queues (defaults: OK/Yes, no file).
class ScriptedDialogs : public UserDialogs {
public:
    struct Shown {
        Kind kind;
        QString text;
        QString caption = {};  // empty: the application's name
    };
    std::deque<bool> answers;       // for warningOkCancel and questionYesNo
    std::deque<QString> fileNames;  // for open and save
    QString lastFilter;             // the filter the last file dialog was given
    QList<Shown> shown;
    int beeps = 0;

    void information(const QString& text) override { shown.append({Kind::Information, text}); }
    void warning(const QString& text) override { shown.append({Kind::Warning, text}); }
    void error(const QString& text) override { shown.append({Kind::Error, text}); }
    bool warningOkCancel(const QString& text, const QString& caption = {}) override;
    bool questionYesNo(const QString& text) override;
    QString openFileName(const QString& filter) override;
    QString saveFileName(const QString& filter, const QString& defaultSuffix) override;
    void beep() override { ++beeps; }

    QStringList texts() const;
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    void clear()
    {
        shown.clear();
        beeps = 0;
    }

private:
    bool nextAnswer();
};

}  // namespace tramoline
