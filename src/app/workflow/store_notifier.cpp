/*
 * Sends each store change as a signal at once, or while batchDepth_ is above zero collects the
 * store names for the outermost endBatch.
 */
#include "workflow/store_notifier.h"

#include <utility>

namespace tramoline {

void StoreNotifier::changed(const QString& name)
{
    if (batchDepth_ > 0) {
        if (!pending_.contains(name)) pending_ << name;
        return;
    }
    emit storeChanged(name);
}

void StoreNotifier::linesChanged(const QString& name, int first, int last)
{
    // A batch ends with its stores shown again whole.
    if (batchDepth_ > 0) return changed(name);
    emit storeLinesChanged(name, first, last);
}

void StoreNotifier::linesAppended(const QString& name)
{
    if (batchDepth_ > 0) return changed(name);
    emit storeLinesAppended(name);
}

void StoreNotifier::endBatch()
{
    // A call at depth 0 does nothing, and an inner batch only lowers the depth.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // Emptied before emitting, so a slot that opens a batch does not alter the list being walked.
    const QStringList names = std::exchange(pending_, {});
    for (const QString& name : names) emit storeChanged(name);
}

}  // namespace tramoline
