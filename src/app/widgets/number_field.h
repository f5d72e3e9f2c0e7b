#pragma once
// The input rules of the number fields: typed keys and pastes go through AcceptedKey and
// AcceptedPaste with the field's rule, Ctrl+C / Ctrl+X / Ctrl+V (and the platform's other
// bindings) work on the selection. An event filter rather than a subclass, so that the fields
// keep their type and object name. One instance serves any number of fields.

#include <QHash>
#include <QObject>

#include "key_acceptance.h"

class QKeyEvent;
class QLineEdit;

namespace tramoline {

class NumberFieldFilter : public QObject {
    Q_OBJECT
public:
    struct Options {
        bool selectOnClick = true;  // a left click selects the whole text
        // Undo and redo swallowed: they could bring back a text the checks never saw in this
        // order.
        bool blockUndo = false;
    };
    explicit NumberFieldFilter(QObject* parent = nullptr) : QObject(parent) {}
    // Also turns off the field's context menu and dropping, whose paste would bypass the check.
    void install(QLineEdit* field, const NumberRule& rule, Options options);
    void install(QLineEdit* field, const NumberRule& rule) { install(field, rule, Options{}); }

    // The user's decimal separator.
    static QChar separator();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field {
        NumberRule rule;
        Options options;
    };
    bool keyPressed(QLineEdit* field, const Field& f, QKeyEvent* key);
    QHash<QObject*, Field> fields_;
};

}  // namespace tramoline
