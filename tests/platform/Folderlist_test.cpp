// The folders of a folder, from its listing: folders and links to folders only, in
// the tree's order, and only the entries the listing cannot type are looked up.
#include "Folderlist.h"
#include "Folderlistseam.h"
#include "Testdir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Makes folders, 200 plain files and three links, then compares the names returned and the paths
// looked up. A listing that looked up each entry would put the files into lookedUp and fail.
TEST(Folderlist, FoldersAndLinksToFoldersInOrderLookingUpOnlyTheLinks)
{
    const vztest::TestDir dir;
    const QString top = QDir::fromNativeSeparators(dir.Path());
    QDir d(top);
    for (const char* name : {"f10", "f2", "B", "a", ".hidden", "sub"})
        ASSERT_TRUE(d.mkdir(QString::fromLatin1(name)));
    for (int i = 0; i < 200; ++i)
        dir.Write(QStringLiteral("file%1").arg(i), "x");
    ASSERT_TRUE(QFile::link(top + QStringLiteral("/sub"), top + QStringLiteral("/tofolder")));
    ASSERT_TRUE(QFile::link(top + QStringLiteral("/file1"), top + QStringLiteral("/tofile")));
    // The target is never made, so the link has to be looked up and still stay out of the names.
    ASSERT_TRUE(QFile::link(top + QStringLiteral("/nothing"), top + QStringLiteral("/dangling")));

    QStringList lookedUp;
    // The hook holds lookedUp by reference, so it is taken off again as soon as the listing is
    // done.
    vz::folderlistseam::SetLookUpHook([&](const QString& path) { lookedUp << path; });
    const vz::TFolderListing listing = vz::ListFolders(top);
    vz::folderlistseam::SetLookUpHook({});
    EXPECT_TRUE(listing.Ok);
    // Digits by value, letter case ignored, hidden folders left out.
    EXPECT_EQ(listing.Names, (QStringList {"a", "B", "f2", "f10", "sub", "tofolder"}));
    // Sorted because the order of the lookups is not being tested.
    lookedUp.sort();
    EXPECT_EQ(lookedUp, (QStringList {top + "/dangling", top + "/tofile", top + "/tofolder"})); // no file

    // Ok tells a folder that could not be read from one without folders.
    const vz::TFolderListing none = vz::ListFolders(top + QStringLiteral("/missing"));
    EXPECT_FALSE(none.Ok);
    EXPECT_TRUE(none.Names.isEmpty());
}

TEST(Folderlist, TheOrderTakesDigitsByValueAndIgnoresLetterCase)
{
    struct TCase {
        const char* Before;
        const char* After;
    };
    // Each pair is tried both ways round. For "x9y" and "X10" the letters tie without case, then 9
    // < 10 decides before the y counts. "Map" and "map" tie fully, so code points settle it. The
    // last pair goes beyond 64 bits, so digit runs cannot be compared as plain integers.
    for (const TCase& c : std::initializer_list<TCase> {{"a", "B"},
                                                        {"f2", "f10"},
                                                        {"f02", "f10"},
                                                        {"f02", "f2"}, // the same value: by code points
                                                        {"Map", "map"},
                                                        {"x9y", "X10"},
                                                        {"ab", "abc"},
                                                        {"1", "a"},
                                                        {"a-b", "a0"},
                                                        {"a9", "a_"},
                                                        {"\u00C4rger", "\u00E4rger"}, // by code points
                                                        {"\u00E4rger", "Bach"},
                                                        {"f99999999999999999999", "f100000000000000000000"}}) {
        const QString before = QString::fromUtf8(c.Before), after = QString::fromUtf8(c.After);
        EXPECT_TRUE(vz::FolderLess(before, after)) << c.Before;
        EXPECT_FALSE(vz::FolderLess(after, before)) << c.After;
    }
    // A sort needs a strict order: a name is not less than itself.
    EXPECT_FALSE(vz::FolderLess("same", "same"));
}

} // namespace
