#pragma once
// The numbered (French, English) message table. Every text that changes with the language and is
// shown in a message box or a state-dependent caption comes from here.

#include <QString>

namespace tramoline {

constexpr int MessageCount = 44;

struct MessagePair {
    const char8_t* french;
    const char8_t* english;
};

// Text of pair `number` (1..MessageCount) in `language` (0 French, 1 English); empty for an unknown
// number.
QString Message(int number, int language);

// Numbers used by name across the program.
namespace msg {
constexpr int MainCaption = 10;
constexpr int LastPointNotStart = 11;
constexpr int MaxPartsReached = 12;
constexpr int TooFewPoints = 13;
constexpr int CurveHad = 14;
constexpr int CurveHadTail = 15;
constexpr int NotPteObject = 16;
constexpr int FileError = 28;
constexpr int ReplaceFile = 29;
constexpr int FirstTimeUncertain = 30;
constexpr int QuitQuestion = 36;
constexpr int SeveralObjects = 37;
// A save that did not go through; %1 is the file's path.
constexpr int SaveDiskFull = 38;
constexpr int SaveNoPermission = 39;
constexpr int SaveFolderMissing = 40;
constexpr int FirstTraceBad = 31;
constexpr int LastTraceBad = 32;
constexpr int TraceSpacingBad = 33;
constexpr int TraceVisibleTimeBad = 34;
constexpr int TraceFadeTimeBad = 35;
constexpr int TraceModelBad = 41;
constexpr int FirstTimeOutOfRange = 42;
constexpr int ValueOutOfRange = 43;
// Heads the lines that say, path by path, why the settings file could not be written.
constexpr int SettingsNotSaved = 44;
}  // namespace msg

}  // namespace tramoline
