#pragma once
// "Enregistrer la courbe" (step 6) and "Charger une courbe" (step 1): the three description
// lists written as a curve file, and a file read back and replayed through the same operations
// the step-4 and step-5 buttons run.

#include "workflow/controller.h"
#include "curve_file.h"

namespace tramoline {

class CurveFileController : public Controller {
    Q_OBJECT
public:
    explicit CurveFileController(AppContext& ctx);
    void build();
    void SaveCurve();
    void LoadCurve();

    // The steps of a load, each false on a file error.
    bool ReadGeometry(const CurveGeometry& geometry);
    // `complete`: the section was read to its end; the operations before a fault are
    // replayed, then the load stops.
    bool ReplayTimes(const std::vector<TimeOperation>& operations, bool complete);
    bool ReplayParameters(const std::vector<ParameterRecord>& ranges);

private:
    bool replay(const CurveFileContent& content);
    bool replayTime(const TimeOperation& op);
    bool replayRange(const ParameterRecord& range);
};

}  // namespace tramoline
