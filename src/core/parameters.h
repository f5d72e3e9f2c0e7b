#pragma once
// Step 5: parameter ranges of key points, their record lines in LbxColParametres and their
// interpolation into the key point blocks of LbxListeKP.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace tramoline {

struct WorkingState;
struct Stores;

// One saved range: which parameters it has and their start and end texts.
struct TParametres {
    std::int32_t StartPoint = 0;
    std::int32_t EndPoint = 0;
    std::uint8_t HasOpacity = 0;
    std::uint8_t HasZoomX = 0;
    std::uint8_t HasZoomY = 0;
    std::uint8_t ZoomEqual = 0;
    std::uint8_t CentreEqual = 0;
    std::uint8_t HasRotation = 0;
    std::uint8_t AddTangentAngle = 0;
    std::uint8_t ZeroIsTangent = 0;  // recorded only
    std::uint8_t HasCentreX = 0;
    std::uint8_t HasCentreY = 0;
    std::uint8_t Has3D = 0;
    std::uint8_t Has3DX = 0;
    std::uint8_t Has3DY = 0;
    std::uint8_t Has3DZ = 0;
    // Opacity texts as typed; the others with their decimal separator written ",".
    QString OpacityStart, OpacityEnd;
    QString ZoomXStart, ZoomXEnd, ZoomYStart, ZoomYEnd;
    QString RotationStart, RotationEnd;
    QString CentreXStart, CentreXEnd, CentreYStart, CentreYEnd;
    QString Angle3DXStart, Angle3DXEnd, Angle3DYStart, Angle3DYEnd;
    QString ZPosStart, ZPosEnd;
    bool operator==(const TParametres&) const = default;
};

// Line offsets inside a 13-line key point block.
namespace block {
constexpr int Size = 13;
constexpr int Opacity = 3;
constexpr int Angle = 4;
constexpr int ScaleX = 5;
constexpr int ScaleY = 6;
constexpr int CenterPos = 8;
constexpr int AngleX = 9;
constexpr int AngleY = 10;
constexpr int ZPos = 11;
}  // namespace block

inline const QString Step5Title = QStringLiteral("=== Etape 5 les paramètres ===");
inline const QString RecordEnd = QStringLiteral("---");
// The question of "Annuler tout".
inline const QString CancelAllCaption = QStringLiteral("Effacer tous les paramètres");
inline const QString CancelAllText = QStringLiteral("Tous les paramètres seront remis par défaut");

// The two lines that start the step-5 section.
QStringList Step5Header();

// The value of a parameter text (either separator), or none when it is not a number or lies
// beyond what a double holds: such a value could be read but never written into a block.
std::optional<long double> ParseParameterValue(const QString& text);

// A field text with the first user decimal separator written ",".
QString Step5Value(const QString& typed);

// What "Enregistrer" reads from the step-5 panel: the boxes and the field texts as they stand.
struct RangePanel {
    bool Opacity = false, ZoomX = false, ZoomY = false, Rotation = false;
    bool CentreX = false, CentreY = false;
    bool ThreeD = false, ThreeDX = false, ThreeDY = false, ThreeDZ = false;
    bool ZoomEqual = true, CentreEqual = true;
    bool AddTangentAngle = false;
    int DecalageIndex = 0;  // RdgDecalage: 0 "angle tangente", 1 "objet à l'origine"
    QString OpaDeb, OpaFin, ZoomXdeb, ZoomXfin, ZoomYdeb, ZoomYfin, RotDeb, RotFin;
    QString CentreXDeb, CentreXFin, CentreYDeb, CentreYFin;
    QString Edt3DXdeb, Edt3DXfin, Edt3DYdeb, Edt3DYfin, Edt3DZdeb, Edt3DZfin;
    bool operator==(const RangePanel&) const = default;
};

// The panel as it is built: every box unticked but the two "Egaux", the opacity and zoom fields
// at "100", the others at "0".
RangePanel InitialRangePanel();

// The record the panel describes for the range start..end.
TParametres MakeRangeRecord(const RangePanel& panel, int start, int end);
// Its lines for LbxColParametres, from "Début-Fin" to "---".
QStringList RangeRecordLines(const RangePanel& panel, int start, int end);
// True when the record has at least one parameter to write.
bool RecordHasParameters(const TParametres& r);
// True when the record can be applied: a range of existing blocks, an integer opacity start and
// a number in every other text it uses.
bool RecordApplicable(const TParametres& r, const WorkingState& state, const Stores& stores);
// The largest magnitude of a decimal parameter value (zoom, rotation, centre, 3D): with six
// decimals it keeps at most 13 significant digits, which a double holds as written.
constexpr long double ParameterMagnitudeLimit = 1000000;
// The first value of a ticked parameter of `r` beyond ParameterMagnitudeLimit, as written;
// empty when there is none. RecordApplicable refuses such a record.
QString ValueBeyondLimit(const TParametres& r);

enum class SaveResult {
    NothingTicked,  // nothing recorded; the panel unticks its boxes
    Refused,        // not applicable; nothing recorded or changed
    Saved,
    BeyondLimit,  // a value no slide can use: nothing recorded, the fields stay to be corrected
};
// The record part of "Enregistrer" for RangeStart..RangeEnd: fills CurrentRange, appends its
// lines, applies it and counts it.
SaveResult SaveRange(WorkingState& state, Stores& stores, const RangePanel& panel);

// "Enregistrer" with the panel as read: a value beyond ParameterMagnitudeLimit refuses the save
// before anything is recorded (*beyond gets it, as written); otherwise SaveRange, and
// Parameters.LastSaveRecorded tells whether it recorded.
SaveResult SavePanelRange(WorkingState& state, Stores& stores, const RangePanel& panel,
                          QString* beyond = nullptr);

// Writes CurrentRange into the blocks of LbxListeKP, interpolating in extended precision.
void ApplyRange(WorkingState& state, Stores& stores);

// The values stored in block k, as the panel shows them (all but the opacity with the user's
// decimal separator). Empty when block k does not exist.
struct KeyPointValues {
    QString Opacity, ZoomX, ZoomY, Rotation, CentreX, CentreY, Angle3DX, Angle3DY, ZPos;
};
std::optional<KeyPointValues> ReadKeyPointValues(const QStringList& blocks, int k);

// v with two decimals (halves away from zero) and the user's decimal separator.
QString TwoDecimalsText(long double v);
// A block's rotation text relative to the tangent: rotation − tangent − zero offset.
QString RelativeRotationText(const QString& rotation, long double tangentAngle,
                             long double zeroOffset);
// An opacity field's new text is kept, unless it has three characters or more and reads as an
// integer above 100: then the field goes back to its last kept text.
bool OpacityTextKept(const QString& text);
// A relative rotation as its field shows it (two decimals) and the exact value behind it, which
// "Enregistrer" takes while the field still shows `shown`: only where the rounding lost
// something, else `shown` itself.
struct ShownRotation {
    QString shown;
    QString exact;
    bool operator==(const ShownRotation&) const = default;
};
ShownRotation ExactRelativeRotation(const QString& shown, const QString& rotation,
                                    long double tangentAngle, long double zeroOffset);

// "X=x%  Y=y%" of key point k in percent of the reference rectangle.
QString PointPositionText(const WorkingState& state, int k);
// Up to 15 significant digits, the user's decimal separator.
QString GeneralNumberText(long double v);

}  // namespace tramoline
