#pragma once
// The help file: one text document of numbered topics, and its small markup.
//
//   @topic 2000 Mob window        starts topic 2000, titled "Mob window"
//   a blank line                  ends a paragraph or a list
//   - item / 1. item              bulleted / numbered list items
//   == Heading                    a heading inside the topic
//   | text                        a line of a fixed-pitch block, as written
//   **bold**                      bold text
//   [[3100|Unit editor]]          a link to topic 3100
//   ## note                       a comment line, not shown
//
// Lines before the first @topic are comments. The text is UTF-8. No widgets here:
// the help window renders TopicHtml() and follows LinksOf().
#include "Fileresult.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace vz {

inline constexpr int HelpContentsTopic = 1;

struct THelpTopic {
    int Number = 0;
    QString Title;
    QStringList Lines; // the body, markup as written
};

class THelpFile {
public:
    // Parses a whole help document. Faults (a bad @topic line, a repeated number)
    // are collected in Problems(); the first topic of a number wins.
    static THelpFile Parse(const QByteArray& text);
    // Reads and parses a file. A file that cannot be read, or holds no topic, fails
    // with the path and the reason: "Unable to read the help file <path>: <reason>"
    // under "Help Not Available".
    TFileResult Load(const QString& path);

    bool IsEmpty() const { return topics_.isEmpty(); }
    bool Has(int number) const { return topics_.contains(number); }
    const THelpTopic* Find(int number) const;
    QList<int> Numbers() const { return topics_.keys(); }
    const QStringList& Problems() const { return problems_; }

    // The topic shown for a number: itself when it exists, else the contents.
    int Resolve(int number) const;
    // The topic's title and body as HTML; links read "topic:NNNN".
    QString TopicHtml(int number) const;
    // The topic numbers its links point to, in order of appearance.
    QList<int> LinksOf(int number) const;

private:
    QMap<int, THelpTopic> topics_;
    QStringList problems_;
};

// One line of markup (bold, links) as HTML, with <, > and & escaped.
QString HelpInlineHtml(const QString& text);

} // namespace vz
