// The help file's parser and markup.
#include "Helpfile.h"

#include <gtest/gtest.h>

using vz::THelpFile;

namespace {

// Feeds help text to the parser and checks the topics, links, HTML and problems that come out,
// then the error fields of a load that fails. The first three tests share this text, so a change
// to it can shift what each of them expects. It mixes the markup forms on purpose: comments, stray
// text, a CR LF line end, continued lines, lists, a preformatted block and characters that HTML
// must escape.
const char* const Doc = "## a comment before the first topic\n"
                        "stray text before any topic\n"
                        "@topic 1 Contents\r\n"
                        "See [[2000|the mob window]] and [[3100|the **unit** editor]].\n"
                        "@topic 2000 Mob window\n"
                        "First line of a paragraph\n"
                        "carried on here.\n"
                        "## hidden note\n"
                        "\n"
                        "== Buttons\n"
                        "- **Save** writes the file\n"
                        "- Move To <copies> & more\n"
                        "  carried on in the item\n"
                        "\n"
                        "1. first step\n"
                        "2. second step\n"
                        "| [Vizuzor]\n"
                        "| PixDir=c:\\a <b>\n"
                        "@topic 3100   Unit editor  \n"
                        "Body.\n";

TEST(Helpfile, ParsesTopicsTitlesAndSkipsComments)
{
    const THelpFile f = THelpFile::Parse(Doc);
    // Text ahead of the first topic is dropped without counting as a problem.
    EXPECT_TRUE(f.Problems().isEmpty()) << f.Problems().join("; ").toStdString();
    EXPECT_EQ(f.Numbers(), (QList<int> {1, 2000, 3100}));
    // Spaces on both sides of the title are trimmed.
    EXPECT_EQ(f.Find(3100)->Title, "Unit editor");
    EXPECT_EQ(f.Find(1)->Title, "Contents"); // CR of a CR LF line dropped
    for (const QString& line : f.Find(2000)->Lines)
        EXPECT_FALSE(line.contains("hidden")) << line.toStdString();
    EXPECT_EQ(f.LinksOf(1), (QList<int> {2000, 3100}));
}

TEST(Helpfile, RendersParagraphsListsBoldLinksAndEscapes)
{
    const THelpFile f = THelpFile::Parse(Doc);
    const QString html = f.TopicHtml(2000);
    EXPECT_TRUE(html.startsWith("<h2>Mob window</h2>"));
    // Source lines of one paragraph are joined by a single space.
    EXPECT_TRUE(html.contains("<p>First line of a paragraph carried on here.</p>"));
    EXPECT_TRUE(html.contains("<h3>Buttons</h3>"));
    EXPECT_TRUE(html.contains("<ul>\n<li><b>Save</b> writes the file</li>"));
    // The indented line joins the item above it, and the blank line after it closes the list
    // before the numbered one starts.
    EXPECT_TRUE(html.contains("<li>Move To &lt;copies&gt; &amp; more carried on in the item</li>\n</ul>"));
    EXPECT_TRUE(html.contains("<ol>\n<li>first step</li>\n<li>second step</li>\n</ol>"));
    // Line breaks survive in a preformatted block, but its text is still escaped.
    EXPECT_TRUE(html.contains("<pre>[Vizuzor]\nPixDir=c:\\a &lt;b&gt;</pre>"));
    EXPECT_TRUE(f.TopicHtml(1).contains("<a href=\"topic:3100\">the <b>unit</b> editor</a>"));
}

TEST(Helpfile, UnknownNumberResolvesToContents)
{
    const THelpFile f = THelpFile::Parse(Doc);
    // 2 lies between existing topics 1 and 2000, so this also rules out a nearest-number match.
    for (int n : {0, -5, 2, 9999})
        EXPECT_EQ(f.Resolve(n), 1) << n;
    EXPECT_EQ(f.TopicHtml(9999), f.TopicHtml(1));
    EXPECT_EQ(f.Resolve(3100), 3100);
}

TEST(Helpfile, ReportsBadAndRepeatedTopicLines)
{
    const THelpFile f = THelpFile::Parse("@topic 1 One\nkept\n@topic x Bad\nlost\n@topic 1 Again\nlost too\n"
                                         "@topic 7\n@topic 2 Two\n");
    // The three are the number x, the second topic 1, and topic 7, which has no title.
    EXPECT_EQ(f.Problems().size(), 3);
    EXPECT_EQ(f.Find(1)->Title, "One");
    // Text under a rejected topic line is dropped with it, not added to the topic before.
    EXPECT_EQ(f.Find(1)->Lines, QStringList {"kept"});
    EXPECT_EQ(f.Numbers(), (QList<int> {1, 2}));
}

TEST(Helpfile, LoadReportsPathAndReason)
{
    THelpFile f;
    const vz::TFileResult r = f.Load("/nonexistent/dir/VIZUZOR.HLP");
    const QString error = r.Path + ": " + r.Error; // the path and the system's reason
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(error.startsWith("/nonexistent/dir/VIZUZOR.HLP: ")) << error.toStdString();
    // Only asks that some reason follows the path, since its wording comes from the system.
    EXPECT_GT(error.size(), QString("/nonexistent/dir/VIZUZOR.HLP: ").size());
    EXPECT_EQ(r.Caption, "Help Not Available");
    EXPECT_EQ(r.Message, "Unable to read the help file " + error);
}

} // namespace
