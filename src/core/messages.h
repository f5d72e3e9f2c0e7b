#pragma once
// The numbered (French, English) message table. Every text that changes with the language and is
// shown in a message box or a state-dependent caption comes from here.

#include <QString>

namespace tramoline {

constexpr int MessageCount = 45;

struct MessagePair {
    const char8_t* french;
    const char8_t* english;
};

// Text of pair `number` (1..MessageCount) in `language` (0 French, 1 English); empty for an unknown
// number.
QString Message(int number, int language);

// Every message by name.
namespace msg {
// The information line of each step.
constexpr int Step1Info = 1;
constexpr int Step2Info = 2;
constexpr int Step3Info = 3;
constexpr int FrameInfo = 4;
constexpr int Step4Info = 5;
constexpr int Step5Info = 6;
constexpr int Step6Info = 7;
constexpr int NewObjectInfo = 8;
constexpr int LoadCurveCaption = 9;
constexpr int MainCaption = 10;
constexpr int LastPointNotStart = 11;
constexpr int MaxPartsReached = 12;
constexpr int TooFewPoints = 13;
constexpr int CurveHad = 14;
constexpr int CurveHadTail = 15;
constexpr int NotPteObject = 16;
// The time tools' captions and hints.
constexpr int ConstantTimeTitle = 17;
constexpr int ConstantSpeedTitle = 18;
constexpr int ProportionalTitle = 19;
constexpr int MinimumSlideTime = 20;
constexpr int SlowDownFromFirst = 21;
constexpr int SlowDownToLast = 22;
constexpr int ChooseSlowDownEnd = 23;
constexpr int ChooseSlowDownStart = 24;
constexpr int ApplyCaption = 25;
constexpr int SlowDownHint = 26;
constexpr int SlowDownStrength = 27;
constexpr int FileError = 28;
constexpr int ReplaceFile = 29;
constexpr int FirstTimeUncertain = 30;
constexpr int FirstTraceBad = 31;
constexpr int LastTraceBad = 32;
constexpr int TraceSpacingBad = 33;
constexpr int TraceVisibleTimeBad = 34;
constexpr int TraceFadeTimeBad = 35;
constexpr int QuitQuestion = 36;
constexpr int SeveralObjects = 37;
// A save that did not go through; %1 is the file's path.
constexpr int SaveDiskFull = 38;
constexpr int SaveNoPermission = 39;
constexpr int SaveFolderMissing = 40;
constexpr int TraceModelBad = 41;
constexpr int FirstTimeOutOfRange = 42;
constexpr int ValueOutOfRange = 43;
// Heads the lines that say, path by path, why the settings file could not be written.
constexpr int SettingsNotSaved = 44;
// An object text over 16 MB or a million lines.
constexpr int ObjectTextTooLarge = 45;
}  // namespace msg

}  // namespace tramoline
