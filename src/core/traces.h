#pragma once
// Traces: still copies of the object left along the course, each a whole object built from the
// trace model LbxObjetOrgCaillou with two key points (always visible) or four (limited time),
// collected in LbxPoucet.

#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>

#include "working_state.h"

namespace tramoline {

using GuidSource = std::function<QUuid()>;

// The texts of the trace panel's edits, as typed, and the index of RgTraces.
struct TraceEntries {
    QString spacing;      // EdtTraces
    QString visibleTime;  // EdtDureeVisible
    QString fadeTime;     // EdtDureeExtinction
    QString first;        // Edt1ereTrace
    QString last;         // EdtDerTrace
    int visibility = 0;   // 0 always visible, 1 limited time
};

// The number checks, in their order: 0, or the number of the message of the first failure.
// Durations must be whole numbers of 0 ms or more.
int CheckTraceNumbers(const TraceEntries& entries);

// The range and spacing checks against the kept key points, in their order, recording
// FirstTrace and LastTrace as each passes and, when all pass, the spacing, visibility and
// durations: 0, or the number of the message of the first failure. Expects the numbers checked.
int CheckTraceSettings(WorkingState& state, const TraceEntries& entries);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in capitals; empty when the source gives no GUID.
QString NewGuidText(const GuidSource& guid = QUuid::createUuid);

// Whether the trace model has what a trace is built from: a GUID line at index 1, the
// "  PanSpeed=", "  RotateSpeed=" and "  ZoomSpeed=" lines one after the other, and a whole first
// key point block after them.
bool TraceModelUsable(const QStringList& model);

// Trace number k at key point number a of the output list (a from 1), appended to LbxPoucet
// through LbxCaillou. 0, or the number of the message saying why no trace was built.
int BuildTraceObject(const WorkingState& state, Stores& stores, int k, int a,
                     const GuidSource& guid = QUuid::createUuid);

// LbxPoucet := the traces at FirstTrace, FirstTrace + TraceSpacing, ... up to LastTrace (at least
// the first), read from the output list. 0, or the number of the message saying why no trace was
// built; LbxPoucet is then empty.
int BuildTraces(const WorkingState& state, Stores& stores,
                const GuidSource& guid = QUuid::createUuid);

}  // namespace tramoline
