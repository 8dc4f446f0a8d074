#pragma once
// Argument helpers shared by mobtool's verbs.
#include "Mobcodec.h"
#include "Mobrecords.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <memory>
#include <optional>

namespace vz::mobtool {

// A mob number 0..50 written in decimal ("5", "05"); nothing for anything else.
std::optional<int> ParseMobNumber(const QString& text);

// A whole number in first..last; nothing for anything else.
std::optional<int> ParseNumber(const QString& text, int first, int last);

// dir made absolute (against the current directory), with native separators and
// no trailing separator except for a root.
QString AbsoluteDir(const QString& dir);

// A mob number word; on failure prints "not a mob number" on err.
std::optional<int> MobNumberArg(const QString& text, QTextStream& err);

// A record kind spelled as RecordKindWord says, plural or singular ("units", "unit").
std::optional<TRecordKind> ParseRecordKind(const QString& text);
// The three kinds' words, for did-you-mean hints.
QStringList RecordKindWords();
// "; did you mean 'units'?" when word is a likely typo of one of names, else nothing.
QString DidYouMean(const QString& word, const QStringList& names);
// On failure prints "unknown record kind" on err, with the likely kind meant.
std::optional<TRecordKind> RecordKindArg(const QString& text, QTextStream& err);
int RecordCount(TRecordKind kind); // 249, 249, 199

// Prints the message a file result carries on err ("mobtool: <caption>: <text>").
void PrintFileMessage(const TFileResult& r, QTextStream& err);

// A save's warning (what it could not keep) on err; the save still counts as done.
void PrintSaveWarning(const TFileResult& r, QTextStream& err);

// Reads mob number from dir; a FIFO, device, socket, folder or dangling link in the
// file's place is refused with what it is; on failure prints the codec's message
// on err and returns null.
std::unique_ptr<TMobData> LoadMob(const QString& dir, int number, QTextStream& err);

// Writes doc as mob number into dir; prints what the save could not keep on err,
// or the failure. Returns the path written, empty on failure.
QString SaveMob(const TMobData& doc, int number, const QString& dir, QTextStream& err);

// The mob window's three CSV files of doc into dir; on failure prints the message.
bool SaveMobCsv(const TMobData& doc, int number, const QString& dir, QTextStream& err);

} // namespace vz::mobtool
