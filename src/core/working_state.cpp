/*
 * Keeps the dependent parts of the working state in step: the key point total, the "done" flags
 * and the lookup of store lists by name.
 */
#include "working_state.h"

namespace tramoline {

void RecountKeyPoints(WorkingState& state)
{
    // Two parts of 20 give 41, and no parts give 1.
    int count = 1;
    for (int p = 0; p < state.PartCount && p < MaxParts; ++p) count += state.KeyPointsPerPart[p];
    state.KeyPointCount = count;
}

const QStringList& Stores::Names()
{
    static const QStringList names = {"LbxCollecter",      "LbxColTemps", "LbxColParametres",
                                      "LbxAcquiClipboard", "LbxListeKP",  "LbxListeKPpartielle",
                                      "LbxKPinverse",      "LbxTempsKP",  "LbxFichier",
                                      "LbxPoucet",         "LbxCaillou",  "LbxObjetOrgCaillou",
                                      "LbxParametres"};
    return names;
}

QStringList* Stores::byName(const QString& name)
{
    QStringList* lists[] = {&LbxCollecter,      &LbxColTemps, &LbxColParametres,
                            &LbxAcquiClipboard, &LbxListeKP,  &LbxListeKPpartielle,
                            &LbxKPinverse,      &LbxTempsKP,  &LbxFichier,
                            &LbxPoucet,         &LbxCaillou,  &LbxObjetOrgCaillou,
                            &LbxParametres};
    // The position in Names() indexes the array above, so both must keep the same order; an
    // unknown name gives null.
    const int i = Names().indexOf(name);
    return i < 0 ? nullptr : lists[i];
}

void ResetStepFlags(WorkingState& state, int step)
{
    // The tests cascade: step 3 drops CurveConfirmed and TimesDone and leaves the first two flags.
    if (step <= 1) state.WorkAreaBuilt = 0;
    if (step <= 2) state.MarkingStarted = 0;
    if (step <= 3) state.CurveConfirmed = 0;
    if (step <= 4) state.TimesDone = 0;
}

}  // namespace tramoline
