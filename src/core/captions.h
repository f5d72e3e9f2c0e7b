#pragma once
// The caption lists: for each translated control (by its object name) and item (-1 for the
// caption itself), its French and English text. The texts named with the shell are built in;
// each subsystem registers the captions of its own controls when it builds them.

#include <QList>
#include <QString>

namespace tramoline {

struct CaptionEntry {
    QString target;
    int item = -1;  // -1 the caption, otherwise a radio group item
    QString french;
    QString english;
};

// Adds (or replaces) entries.
void RegisterCaptions(const QList<CaptionEntry>& entries);
// Text for `target` / `item` in `language`; `fallback` when the target has no entry.
QString Caption(const QString& target, int language, int item = -1, const QString& fallback = {});
QList<CaptionEntry> AllCaptions();

}  // namespace tramoline
