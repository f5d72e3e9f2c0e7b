#pragma once
// The PTE object text as this program reads it: line splitting and the acquisition checks.
// Nothing here shows a dialog: the caller shows the messages that the result names.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

#include "working_state.h"

namespace tramoline {

// Line prefixes of the object text. Indentation is part of the text and compared exactly.
inline constexpr QLatin1StringView kHeaderMarker{"PicturesToExe-Objects"};
inline constexpr QLatin1StringView kTopLevelObjectPrefix{"object"};
inline constexpr QLatin1StringView kPanSpeedPrefix{"  PanSpeed="};
inline constexpr QLatin1StringView kKeyPointPrefix{"  object KeyPoint"};
inline constexpr QLatin1StringView kBlockEnd{"  end"};
inline constexpr int kKeyPointBlockLines = 13;
inline constexpr int kMinObjectLines = 10;
// The largest text taken as an object, in characters, and its most lines. A real object is a
// few hundred kilobytes and some thousand lines; beyond these the text is refused before it
// is split, so a huge clipboard costs neither time nor memory.
inline constexpr qsizetype kMaxObjectTextLength = 16 * 1024 * 1024;
inline constexpr qsizetype kMaxObjectLines = 1'000'000;

// Indices into OriginTexts(); OriginNone stands for an origin line that matches none of them.
enum Origin : std::int32_t {
    OriginSlideBegin = 0,
    OriginPrevEffectEnd = 1,
    OriginNextEffectBegin = 2,
    OriginSlideEnd = 3,
    OriginNone = 4,
};

// "Origin=SlideBegin", "Origin=PrevEffectEnd", "Origin=NextEffectBegin", "Origin=SlideEnd".
const QStringList& OriginTexts();

// The index in OriginTexts() of `line` with its leading and trailing blanks removed, or
// OriginNone.
std::int32_t OriginIndex(QStringView line);

// One entry per line; a line ends at CR LF, CR or LF, and a final line break adds no empty
// line. An empty text has no line.
QStringList SplitObjectLines(QStringView text);
// The number of lines SplitObjectLines gives, counting no further than `atMost`.
qsizetype CountObjectLines(QStringView text, qsizetype atMost);

// Which check refused the text. Every kind but SeveralTopLevelObjects is shown as "not a PTE
// object".
enum class AcquisitionRefusal {
    None,
    NoText,                     // the clipboard holds no plain text
    TextTooLarge,               // over kMaxObjectTextLength characters or kMaxObjectLines lines
    TooFewLines,                // fewer than 10 lines
    NoHeaderMarker,             // line 0 lacks "PicturesToExe-Objects"
    SeveralTopLevelObjects,     // two or more lines beginning with "object"
    NoPanSpeedLine,             // no "  PanSpeed=" line from line 1 on
    FirstSpeedTimeNotInteger,   // t1 of the speed list
    NoKeyPointBlock,            // no "  object KeyPoint" line after the speed line
    FirstBlockIsLastLine,       // block 1 starts on the last line
    FirstBlockTimeNotInteger,   // block 1's Time
    SecondBlockTimeNotInteger,  // block 2's Time, when block 2 is from SlideBegin
    SpeedFieldMissing,          // no second or third ";" in the speed list (block-2 case)
    SecondSpeedTimeNotInteger,  // t2 of the speed list (block-2 case)
    TimeOutOfRange,             // a derived time does not fit in 32 bits
    NoTopLevelObject,           // no line beginning with "object"
    SpeedLinesOverlapBlock,     // block 1 starts within the two lines after the speed line
    BlockBeforeSpeedLines,      // a key point block stands before the speed line
    SpeedLinesOverlapObject,    // the object line is one of the two lines after the speed line
    KeyPointBlockCutShort,      // a block runs past the end of the text
    KeyPointBlockWrongLength,   // a block that is not 13 lines from its name to "  end"
    AngleNotNumber,             // block 1's Angle value is not a number
    FirstTimeOutOfRange,        // the first key point's time is outside 0..MaxFirstKeyPointTime
};

struct AcquisitionResult {
    AcquisitionRefusal refusal = AcquisitionRefusal::None;
    // Accepted, but the first key point's time is a guess: show msg::FirstTimeUncertain.
    bool firstTimeWarning = false;

    bool ok() const { return refusal == AcquisitionRefusal::None; }
    // The message pair to show on refusal (msg::NotPteObject, msg::SeveralObjects,
    // msg::FirstTimeOutOfRange or msg::ObjectTextTooLarge); 0 when accepted.
    int refusalMessage() const;
};

// Reads a copied PTE object. `clipboardText` is empty when the clipboard holds no plain text.
//
// Accepted: LbxAcquiClipboard holds the text, one line per entry, and the acquisition fields
// are filled (state.Acquisition, the time text as read in state.Times.AcquiredFirstTimeText).
// With keepValues the first block's values (ObjectOpacity .. ObjectZPos, the two equality
// flags) are taken too; without it AngleOffset and RotationZeroOffset (state.Parameters) are
// set from the new angle and KeyPointAngles[0], RotationZeroOffset only when `objectAtOrigin`
// (item 1 of RdgDecalage) is chosen.
//
// Refused: nothing changes; the store and every field keep what the last accepted object gave
// them, so the work in progress is intact. The result says why.
AcquisitionResult AcquireObject(const std::optional<QString>& clipboardText, bool keepValues,
                                bool objectAtOrigin, WorkingState& state, Stores& stores);

}  // namespace tramoline
