#pragma once
// "Enregistrer la courbe" (step 6) and "Charger une courbe" (step 1): the three description
// lists written as a curve file, and a file read back and replayed through the same operations
// the step-4 and step-5 buttons run.

#include <functional>

#include "curve_file.h"
#include "workflow/controller.h"

class QWidget;

namespace tramoline {

class WorkArea;

class CurveFileController : public Controller {
    Q_OBJECT
public:
    // `windows` lists the windows a refused load puts back as they were; `workArea` is the
    // work area; `content` is the main window's client, which holds the work area and the
    // steps' panels.
    CurveFileController(AppContext& ctx, std::function<QList<QWidget*>()> windows,
                        WorkArea* workArea, QWidget* content);
    void SaveCurve();
    void LoadCurve();

    // The steps of a load, each false on a file error. LoadCurve tells the key point list's
    // views once, after them.
    bool ReadGeometry(const CurveGeometry& geometry);
    // `complete`: the section was read to its end; the operations before a fault are
    // replayed, then the load stops.
    bool ReplayTimes(const std::vector<TimeOperation>& operations, bool complete);
    bool ReplayParameters(const std::vector<ParameterRecord>& ranges);

private:
    bool replay(const CurveFileContent& content);
    bool replayRange(const ParameterRecord& range);

    std::function<QList<QWidget*>()> windows_;
    WorkArea* workArea_;
    QWidget* content_;
};

}  // namespace tramoline
