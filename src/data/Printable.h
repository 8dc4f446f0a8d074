#pragma once
// Text for a terminal: control characters shown as escapes, so a name or a cell from
// someone else's file cannot clear the screen, move the cursor or retitle the window.
#include <QByteArray>
#include <QString>

namespace vz {

// text with every control character (U+0000..U+001F, U+007F, U+0080..U+009F) but
// the line feed written as \xNN ("\x1b"); every other character as it is.
QString PrintableText(const QString& text);

// The same for one line: the line feed is escaped too.
QString PrintableLine(const QString& text);

// Bytes that may not be valid UTF-8 (a name from the command line): each valid UTF-8
// character as itself (controls escaped as above), each other byte as \xNN.
QString PrintableBytes(const QByteArray& bytes);

// True when bytes are valid UTF-8 (as the system's names are read).
bool IsValidUtf8(const QByteArray& bytes);

} // namespace vz
