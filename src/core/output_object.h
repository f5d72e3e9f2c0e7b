#pragma once
// The output object: the acquired object text with its speed lines rewritten and its key point
// blocks replaced by those of one of the block lists; and the text that goes on the clipboard.

#include <QString>
#include <QStringList>

#include "working_state.h"

namespace tramoline {

// Where the blocks of an assembly come from.
enum class OutputMode {
    Plain = 0,     // LbxListeKP: the times are the running sums of the delays plus the offset
    Reversed = 1,  // LbxKPinverse: the blocks' own Time values
    Partial = 2,   // LbxListeKPpartielle: the blocks' own Time values
};

// The value written after "  PanSpeed=", "  RotateSpeed=" and "  ZoomSpeed=":
// N;t1;...;tN;1;0;N-1;0;1;0;1;
QString SpeedList(const WorkingState& state, const QStringList& blocks, OutputMode mode);

// The trace model: the object from its "object" line through its first "  end", then the text
// from the next "  ReplaceWith" line or "end" line to the end.
QStringList TraceModel(const QStringList& text);

// Edits stores.LbxAcquiClipboard into the output object with the blocks of `blocks` and refills
// stores.LbxObjetOrgCaillou. Every line outside the speed lines and the old blocks is kept.
void AssembleOutputObject(const WorkingState& state, Stores& stores, const QStringList& blocks,
                          OutputMode mode);

// Every line followed by CR LF: the object, then the trace objects while traces are applied.
QString ClipboardText(const WorkingState& state, const Stores& stores);
// The lines of `lists`, in order, each followed by CR LF.
QString JoinWithCrLf(std::initializer_list<const QStringList*> lists);

}  // namespace tramoline
