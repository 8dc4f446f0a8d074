/*
 * Checks that the bytes of a mob file and a decoded document map onto each other, and that reading
 * and writing such files on disk reports trouble without losing data. The MobLayout tests work in
 * memory: a table of literal offsets pins down single fields, a separate list of gaps says which
 * bytes belong to no column, and seeded random images go through DecodeMob and EncodeMob. The
 * MobFiles tests place images in the fixture's folder, read or write them there, and compare
 * messages, file contents and recorded progress calls. Random images have well-formed names unless
 * a test asks otherwise, since bytes after a name's first NUL do not survive a round trip.
 */
#include "Mobcodec.h"
#include "Mobfields.h"
#include "Mobpaths.h"
#include "Mobscan.h"
#include "Testdir.h"
#include "Uirecorder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <csignal>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vz;

namespace {

// A new document encodes to zeros alone, which the layout test needs: it counts nonzero bytes to
// find strays.
std::unique_ptr<TMobData> NewDoc() { return std::make_unique<TMobData>(); }

// QByteArray holds plain char, which may be signed: without the cast, a byte of 237 could compare
// as -19.
uint8_t At(const QByteArray& img, int off) { return uint8_t(img[off]); }

// One field assignment and the bytes it must produce from Offset on. Zeros in Bytes count too:
// they show that the neighbouring slot or the second byte of a name stays clear.
struct TLayoutCase {
    const char* What;
    std::function<void(TMobData&)> Set;
    int Offset;
    std::vector<uint8_t> Bytes;
};

// Where a record count allows it, first and last records are both listed, so that a wrong stride
// shows as well as a wrong base: APKill goes from 5251 for weapon 1 to 5747 for weapon 249, which
// is 248 steps of 2.
const std::vector<TLayoutCase>& LayoutCases()
{
    // Two-byte values are stored low byte first: 300 is 44 + 1 * 256, and slot value 1005 is 237 +
    // 3 * 256. The position of a formation slot is 38500 + 20 * formation + 2 * (slot - 1), so
    // formation 1, slot 3 lands on 38524.
    static const std::vector<TLayoutCase> cases = {
        {"weapon 1 APKill", [](TMobData& d) { d.Weapons[1].APKill = 7; }, 5251, {7}},
        {"weapon 1 HEKill", [](TMobData& d) { d.Weapons[1].HEKill = 8; }, 5252, {8}},
        {"weapon 249 APKill", [](TMobData& d) { d.Weapons[249].APKill = 9; }, 5747, {9}},
        {"weapon 249 HEKill", [](TMobData& d) { d.Weapons[249].HEKill = 10; }, 5748, {10}},
        {"weapon 1 HEPen/APPen",
         [](TMobData& d) {
             d.Weapons[1].HEPen = 1;
             d.Weapons[1].APPen = 2;
         },
         4752,
         {1, 2}},
        {"weapon 249 APPen", [](TMobData& d) { d.Weapons[249].APPen = 3; }, 5249, {3}},
        {"weapon 1 name", [](TMobData& d) { d.Weapons[1].Name = "G"; }, 15, {'G', 0}},
        {"weapon 249 HEATPen", [](TMobData& d) { d.Weapons[249].HEATPen = 11; }, 6999, {11}},
        {"unit 1 Graphic 300", [](TMobData& d) { d.Units[1].Graphic = 300; }, 28502, {44, 1}},
        {"unit 249 Picture 65535", [](TMobData& d) { d.Units[249].Picture = 65535; }, 25748, {255, 255}},
        {"unit 1 weapon slots",
         [](TMobData& d) {
             d.Units[1].Wpn[1] = 1;
             d.Units[1].Wpn[4] = 4;
         },
         14004,
         {1, 0, 0, 4}},
        {"unit 1 HE/AP interleaved",
         [](TMobData& d) {
             // HE and AP of the same slot sit side by side, eight bytes to a unit: slot 1 takes
             // bytes 0 and 1, slot 4 takes bytes 6 and 7.
             auto& u = d.Units[1];
             u.WpnHE[1] = 1;
             u.WpnAP[1] = 2;
             u.WpnHE[4] = 7;
             u.WpnAP[4] = 8;
         },
         15008,
         {1, 2, 0, 0, 0, 0, 7, 8}},
        {"unit 1 steel then HEAT armour",
         [](TMobData& d) {
             // Top is the last steel face and HullFront the first HEAT face, so the two values
             // must be adjacent. This catches a mix-up in the order of faces or of the two armour
             // kinds.
             d.Units[1].SteelArmour[Top] = 5;
             d.Units[1].HeatArmour[HullFront] = 6;
         },
         17270,
         {5, 6}},
        {"unit 249 reactive top", [](TMobData& d) { d.Units[249].ReactiveArmour[Top] = 12; }, 22499, {12}},
        {"unit 1 name", [](TMobData& d) { d.Units[1].Name = "AB"; }, 9265, {'A', 'B', 0}},
        {"unit 249 SmokeDischargers", [](TMobData& d) { d.Units[249].SmokeDischargers = 13; }, 29749, {13}},
        {"formation 1 slot 3 = 1005", [](TMobData& d) { d.Formations[1].Slots[3] = 1005; }, 38524, {237, 3}},
        {"formation 199 slot 10", [](TMobData& d) { d.Formations[199].Slots[10] = 0x1234; }, 42498, {0x34, 0x12}},
        {"formation 1 Nation", [](TMobData& d) { d.Formations[1].Nation = 12; }, 35501, {12}},
        {"formation 199 FormType", [](TMobData& d) { d.Formations[199].FormType = 5; }, 38499, {5}},
    };
    return cases;
}

// The byte ranges that lie in no column entry, as the file format lists them.
std::array<bool, MobFileSize> OutsideRanges()
{
    // Both ends of a range are inclusive, so a single byte appears as a pair of equal numbers. The
    // list is kept apart from the codec's own column table on purpose: deriving it from there
    // would make the comparison prove nothing.
    const std::vector<std::pair<int, int>> ranges = {
        {0, 14},        {3750, 3750},   {4000, 4250},   {4500, 4500},   {4750, 4751},   {5250, 5250},   {5749, 5750},
        {6000, 6000},   {6250, 6250},   {6500, 6500},   {6750, 6750},   {7000, 9264},   {13000, 13000}, {13250, 13500},
        {13750, 13750}, {14000, 14003}, {15000, 15007}, {17000, 17000}, {17250, 17263}, {20750, 20756}, {22500, 24000},
        {24250, 24250}, {24500, 24500}, {24750, 24750}, {25000, 25000}, {25250, 25251}, {25750, 25750}, {26000, 26000},
        {26250, 26250}, {26500, 26500}, {26750, 26750}, {27000, 27000}, {27250, 27250}, {27500, 27500}, {27750, 27750},
        {28000, 28000}, {28250, 28250}, {28500, 28501}, {29000, 29000}, {29250, 29250}, {29500, 29500}, {29750, 32514},
        {35500, 35500}, {35700, 37700}, {37900, 37900}, {38100, 38100}, {38300, 38300}, {38500, 38519}, {42500, 44499}};
    std::array<bool, MobFileSize> out {};
    for (auto [a, b] : ranges)
        for (int i = a; i <= b; ++i)
            out[size_t(i)] = true;
    return out;
}

// The file offset of each name entry: record i's name starts at base + 15 * i.
std::vector<int> NameEntries()
{
    std::vector<int> entries;
    // Records count from 1, so the 15 bytes at each base belong to no name: the first weapon name
    // is at 15, the first unit name at 9265, the first formation name at 32515.
    for (auto [base, count] : {std::pair {0, MaxWeapons}, {9250, MaxUnits}, {32500, MaxFormations}})
        for (int i = 1; i <= count; ++i)
            entries.push_back(base + TMobName::MaxLen * i);
    return entries;
}

// Every byte random; with wellFormed, name entries as the writer produces them
// (bytes, then only NULs after the first NUL), else left as they fall.
QByteArray RandomImage(uint32_t seed, bool wellFormed = true)
{
    // A fixed seed gives the same image on each run, so a failure can be repeated from the seed in
    // its message.
    std::mt19937 rng(seed);
    QByteArray img(MobFileSize, '\0');
    for (char& c : img)
        c = char(rng() & 0xFF);
    if (!wellFormed)
        return img;
    for (int e : NameEntries()) {
        // The length runs from 0 to 15. At 15 the entry has no NUL at all, which is a valid full
        // name.
        const int len = int(rng() % 16);
        // Name bytes are drawn from 1 to 255, never 0, so the first NUL falls exactly at len and
        // the rest of the entry is NUL.
        for (int k = 0; k < TMobName::MaxLen; ++k)
            img[e + k] = k < len ? char(1 + rng() % 255) : '\0';
    }
    return img;
}

} // namespace

TEST(MobLayout, ColumnsCoverExactlyTheBytesOutsideTheGaps)
{
    const auto outside = OutsideRanges();
    const auto& mask = ColumnByteMask();
    // Two flags that differ mean that exactly one is set: a byte owned by a column and also listed
    // as a gap fails, and so does a byte in neither.
    for (int i = 0; i < MobFileSize; ++i)
        ASSERT_NE(mask[size_t(i)], outside[size_t(i)]) << "byte " << i;
}

TEST(MobLayout, FieldsLandOnTheirBytesBothWays)
{
    for (const TLayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(c.What);
        auto doc = NewDoc();
        c.Set(*doc);
        const QByteArray img = EncodeMob(*doc);
        ASSERT_EQ(img.size(), MobFileSize);
        // Comparing the expected bytes would miss a field that is also written somewhere else.
        // Counting nonzero bytes over the whole image finds that: for {1, 0, 0, 4} exactly two are
        // allowed.
        int nonzero = 0;
        for (char b : img)
            nonzero += b != 0;
        int expectedNonzero = 0;
        for (size_t k = 0; k < c.Bytes.size(); ++k) {
            EXPECT_EQ(At(img, c.Offset + int(k)), c.Bytes[k]) << "offset " << c.Offset + int(k);
            expectedNonzero += c.Bytes[k] != 0;
        }
        EXPECT_EQ(nonzero, expectedNonzero) << "bytes written elsewhere";
        auto back = NewDoc();
        // The way back is checked against the same document, so a reader and a writer that
        // disagree on an offset cannot both pass.
        DecodeMob(img, *back);
        EXPECT_TRUE(*back == *doc);
    }
}

TEST(MobLayout, NamesEndAtTheFirstNulAndFillTheirEntry)
{
    QByteArray img(MobFileSize, '\0');
    // The explicit length of 7 is needed, as the literal would otherwise be cut at its inner NUL
    // and DEF would never reach the image.
    const QByteArray inner("ABC\0DEF", 7);
    img.replace(9265, inner.size(), inner);
    // Each replacement is as long as what it replaces, so later offsets do not shift. A reader
    // that runs on to a NUL would take unit 3's name into unit 2's.
    img.replace(9280, 15, "ABCDEFGHIJKLMNO"); // unit 2: 15 characters, no NUL
    img.replace(9295, 15, "PQRSTUVWXYZ0123"); // unit 3 right after it
    auto doc = NewDoc();
    DecodeMob(img, *doc);
    EXPECT_EQ(doc->Units[1].Name.Str(), "ABC");
    EXPECT_EQ(doc->Units[2].Name.Str(), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(doc->Units[3].Name.Str(), "PQRSTUVWXYZ0123");

    const QByteArray out = EncodeMob(*doc);
    // DEF after the NUL is gone, and the entry is filled up with twelve NULs.
    EXPECT_EQ(out.mid(9265, 15), QByteArray("ABC") + QByteArray(12, '\0'));
    EXPECT_EQ(out.mid(9280, 30), QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"));
}

TEST(MobLayout, RandomImageRoundTripsByteForByte)
{
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        const QByteArray img = RandomImage(seed);
        auto doc = NewDoc();
        // Decoding into a used document is what a reload does, so the target starts full of
        // another image's values.
        DecodeMob(RandomImage(seed + 100), *doc); // stale content must not survive
        // Byte 20000 lies between the gaps ending at 17263 and starting at 20750, so a column owns
        // it and decoding must set its Outside entry back to zero.
        doc->Outside[20000] = 7; // nor a stray byte inside a column
        DecodeMob(img, *doc);
        // Outside keeps exactly the bytes in no column, with zeros in the columns.
        const auto& mask = ColumnByteMask();
        // If a column's byte were kept in Outside as well, there would be two sources for it on
        // encoding, and documents with equal fields could compare as different.
        for (int i = 0; i < MobFileSize; ++i)
            ASSERT_EQ(doc->Outside[size_t(i)], mask[size_t(i)] ? 0 : At(img, i)) << "byte " << i;
        // Byte equality can be demanded here because the image's names are well-formed; the
        // hostile image below needs an adjusted expectation.
        ASSERT_EQ(EncodeMob(*doc), img) << "seed " << seed;
        auto again = NewDoc();
        DecodeMob(EncodeMob(*doc), *again);
        ASSERT_TRUE(*again == *doc) << "seed " << seed;
    }
}

TEST(MobLayout, HostileImageKeepsEveryByteButNameTails)
{
    // Name entries with bytes after their NUL: those bytes are dropped (written as
    // NUL), every other byte of the file comes back as it was.
    for (uint32_t seed : {5u, 6u}) {
        const QByteArray img = RandomImage(seed, false);
        auto doc = NewDoc();
        DecodeMob(img, *doc);
        QByteArray expected = img;
        // Builds the expected image by rule: once ended turns true it stays so for the rest of the
        // entry, so A, B, NUL, C becomes A, B, NUL, NUL. An entry without a NUL is left as it is.
        for (int e : NameEntries()) {
            bool ended = false;
            for (int k = 0; k < TMobName::MaxLen; ++k) {
                ended = ended || expected[e + k] == '\0';
                if (ended)
                    expected[e + k] = '\0';
            }
        }
        const QByteArray out = EncodeMob(*doc);
        ASSERT_EQ(out, expected) << "seed " << seed;
        auto again = NewDoc();
        DecodeMob(out, *again);
        ASSERT_TRUE(*again == *doc) << "seed " << seed;
    }
}

TEST(MobLayout, DecodeAssignsEveryFieldAndPadsShortImages)
{
    auto doc = NewDoc();
    DecodeMob(RandomImage(7), *doc);
    // Weapon 5's name takes bytes 75 to 89, and weapon 6's starts at 90, so the image ends after
    // ten of its fifteen bytes.
    DecodeMob(QByteArray(100, '\x05'), *doc); // names of weapons 1..6 only, the rest zero
    auto expected = NewDoc();
    for (int i = 1; i <= 6; ++i)
        expected->Weapons[i].Name = std::string(i < 6 ? 15 : 10, '\x05');
    // Bytes 0 to 14 come before the first name and lie in no column, so they are kept in Outside.
    for (int i = 0; i < 15; ++i)
        expected->Outside[size_t(i)] = 5;
    EXPECT_EQ(doc->Weapons[6].Name.Length(), 10);
    EXPECT_TRUE(*doc == *expected);
}

// The test framework makes a new fixture for each test, so files and recorded calls do not carry
// over from one test to another.
class MobFiles : public ::testing::Test {
protected:
    vztest::TestDir dir_;
    vztest::UiRecorder ui_;
};

TEST_F(MobFiles, MissingFileIsReportedAndLeavesTheDocument)
{
    auto doc = NewDoc();
    // A nonzero value makes the document differ from an empty one; otherwise a failed read that
    // cleared it would go unnoticed.
    doc->Units[3].Cost = 120;
    const auto before = *doc;
    const TFileResult r = ReadMobFile(*doc, 12, dir_.Path(), ui_.Progress());
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message + " | " + r.Caption, "Unable to find mob12 | File Load Error");
    EXPECT_EQ(r.Path, dir_.File("mob12"));
    EXPECT_TRUE(ui_.calls_.isEmpty()); // no progress for a file that cannot be opened
    EXPECT_TRUE(*doc == before);
    // A directory of that name cannot be read either.
    QDir(dir_.Path()).mkdir("mob13");
    EXPECT_EQ(ReadMobFile(*doc, 13, dir_.Path()).Message, "Unable to find mob13");
    EXPECT_TRUE(*doc == before);
}

// A file that is there but cannot be read says why, in the same box; so does one
// in a folder that cannot be entered. Root reads past permission bits, so there the
// reads are made by a child process running as the user nobody.
TEST_F(MobFiles, AFileThatCannotBeReadSaysWhy)
{
    const QByteArray image = EncodeMob(TMobData {});
    dir_.Write("mob40", image);
    QDir(dir_.Path()).mkdir("shut");
    dir_.Write("shut/mob12", image);
    // An empty permission set removes all access, for the owner too. On the folder it also blocks
    // looking up the names inside.
    ASSERT_TRUE(QFile::setPermissions(dir_.File("mob40"), {}));
    ASSERT_TRUE(QFile::setPermissions(dir_.File("shut"), {}));
    // The user nobody must be able to enter the test's own folder, or all three reads would fail
    // there and the cases could not be told apart.
    ASSERT_TRUE(
        QFile::setPermissions(dir_.Path(), QFile::permissions(dir_.Path()) | QFile::ExeOther | QFile::ReadOther));
    // The third read names a file that does not exist in a readable folder, so that a missing file
    // and a forbidden one are seen to give different texts.
    const auto messages = [&] {
        TMobData doc;
        return (ReadMobFile(doc, 40, dir_.Path()).Message + " | " + ReadMobFile(doc, 12, dir_.File("shut")).Message +
                " | " + ReadMobFile(doc, 41, dir_.Path()).Message)
            .toStdString();
    };
    std::string seen;
    if (::geteuid() != 0) {
        seen = messages();
    } else {
        // The child's memory is its own after the fork, so its texts have to come back through a
        // pipe.
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // The group goes first: once the user id is given up, the process no longer has the
            // right to change its group. If either call fails, the text sent back matches no
            // expected message and the test fails.
            const std::string text = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? messages() : "cannot be nobody";
            (void)!::write(fds[1], text.data(), text.size());
            ::_exit(0);
        }
        ::close(fds[1]);
        char buffer[512];
        ssize_t n;
        // Reading ends when no write end is open any more, which is why the parent closes its own
        // copy first. The loop also copes with a text that arrives in pieces.
        while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
            seen.append(buffer, size_t(n));
        ::close(fds[0]);
        ::waitpid(child, nullptr, 0);
    }
    // Gives the owner access again before the checks, as a folder without permission bits cannot
    // be emptied by an ordinary user.
    QFile::setPermissions(dir_.File("shut"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(seen, "mob40: Permission denied | mob12: Permission denied | Unable to find mob41");
}

TEST_F(MobFiles, ProgressMovesInTensForLoadAndSave)
{
    auto doc = NewDoc();
    doc->Units[1].Name = "Alpha";
    ASSERT_TRUE(WriteMobFile(*doc, 5, dir_.Path(), ui_.Progress()).Ok);
    const QStringList saved = ui_.calls_;
    // The recorder keeps adding to its list, so the save's calls are copied and cleared before the
    // load starts.
    ui_.calls_.clear();
    ASSERT_TRUE(ReadMobFile(*doc, 5, dir_.Path(), ui_.Progress()).Ok);
    QStringList full {"start Loading mob05 - Japan"};
    // 44,500 bytes hold nine full steps of 4,500, which gives 10 to 90; the final step makes 100.
    for (int p = 10; p <= 100; p += 10)
        full << "set " + QString::number(p);
    full << "end";
    EXPECT_EQ(ui_.calls_, full);
    // Saving must report the same steps as loading, with a different title.
    full[0] = "start Saving mob05 - Japan";
    EXPECT_EQ(saved, full);

    // A short file: one step per 4,500 bytes read, then the final one.
    dir_.Write("mob06", QByteArray(9000, '\0'));
    ui_.calls_.clear();
    ASSERT_TRUE(ReadMobFile(*doc, 6, dir_.Path(), ui_.Progress()).Ok);
    // 9,000 bytes make two steps, and the final one brings it to 30: the bar ends without being
    // pushed to 100.
    EXPECT_EQ(ui_.calls_, (QStringList {"start Loading mob06 - France", "set 10", "set 20", "set 30", "end"}));
}

TEST_F(MobFiles, ShortAndLongFilesAreReadToTheFileSize)
{
    auto doc = NewDoc();
    doc->Formations[1].Name = "Old";
    // 9,266 bytes make index 9265 the last one, so the file breaks off inside unit 1's name and
    // long before the formations.
    QByteArray shortImg(9266, '\0');
    shortImg[9265] = 'Q'; // the first byte of unit 1's name, the file's last byte
    dir_.Write("mob01", shortImg);
    ASSERT_TRUE(ReadMobFile(*doc, 1, dir_.Path()).Ok);
    EXPECT_EQ(doc->Units[1].Name.Str(), "Q");
    // The old name must not show through: what the file lacks is read as empty, not left as it
    // was.
    EXPECT_TRUE(doc->Formations[1].Name.IsEmpty());

    QByteArray longImg = RandomImage(9);
    dir_.Write("mob02", longImg + QByteArray(500, 'x'));
    ASSERT_TRUE(ReadMobFile(*doc, 2, dir_.Path()).Ok);
    ASSERT_TRUE(WriteMobFile(*doc, 2, dir_.Path()).Ok);
    // The 500 extra bytes are gone after saving, and the 44,500 before them are unchanged.
    EXPECT_EQ(dir_.Read("mob02"), longImg);
}

TEST_F(MobFiles, AFileOfAnotherSizeIsReadWithAWarningSayingSo)
{
    const QByteArray whole = RandomImage(3);
    struct Case {
        int Size;
        QString Warning;
    };
    const QString shortEnd = " Records beyond its end read as empty; saving writes a whole mob file.";
    // The sizes lie on both sides of the limit: 44,499 and 44,501 differ from a whole file by one
    // byte and already warn, while 44,500 gives no warning.
    const Case cases[] = {
        {0, "mob05 is 0 bytes long, not 44,500: it may be damaged." + shortEnd},
        {100, "mob05 is 100 bytes long, not 44,500: it may be damaged." + shortEnd},
        {44499, "mob05 is 44,499 bytes long, not 44,500: it may be damaged." + shortEnd},
        {44500, QString()},
        {44501,
         "mob05 is 44,501 bytes long, not 44,500: it may be damaged. Only its first 44,500 bytes are read; "
         "saving cuts it."},
    };
    for (const Case& c : cases) {
        // The two min and max terms split the size: 44,501 takes all 44,500 image bytes and one x,
        // and 100 takes 100 image bytes and no x.
        QByteArray bytes = whole.left(std::min(c.Size, MobFileSize));
        bytes += QByteArray(std::max(0, c.Size - MobFileSize), 'x');
        dir_.Write("mob05", bytes);
        TMobData got;
        const TFileResult r = ReadMobFile(got, 5, dir_.Path());
        ASSERT_TRUE(r.Ok) << c.Size;
        EXPECT_EQ(r.Warning, c.Warning) << c.Size;
        EXPECT_TRUE(r.Message.isEmpty()) << c.Size; // nothing for the failure box
        // Read as always: the bytes there, zeros for the rest, nothing past 44,500.
        TMobData expected;
        DecodeMob(whole.left(std::min(c.Size, MobFileSize)), expected);
        EXPECT_TRUE(got == expected) << c.Size;
    }
}

TEST_F(MobFiles, NameCaseIsIgnoredAndTheExistingFileIsOverwritten)
{
    auto doc = NewDoc();
    doc->Units[7].Name = "Upper";
    dir_.Write("MOB05", EncodeMob(*doc));
    EXPECT_TRUE(MobFileExists(dir_.Path(), 5));
    EXPECT_FALSE(MobFileExists(dir_.Path(), 4));
    // The scan is indexed by mob number, and the loop goes through 0 and MaxMobNumber themselves,
    // so a shifted index would show.
    const auto scan = ScanMobFiles(dir_.Path());
    for (int n = 0; n <= MaxMobNumber; ++n)
        EXPECT_EQ(scan[size_t(n)], n == 5) << n;

    auto loaded = NewDoc();
    ASSERT_TRUE(ReadMobFile(*loaded, 5, dir_.Path()).Ok);
    EXPECT_EQ(loaded->Units[7].Name.Str(), "Upper");
    loaded->Units[7].Name = "Changed";
    const TFileResult r = WriteMobFile(*loaded, 5, dir_.Path());
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    EXPECT_EQ(r.Path, dir_.File("MOB05"));
    // Where file names are case-sensitive, a save to mob05 would leave two files for one mob; the
    // listing shows that the existing one was used.
    EXPECT_EQ(QDir(dir_.Path()).entryList(QDir::Files), QStringList {"MOB05"});
    EXPECT_EQ(dir_.Read("MOB05"), EncodeMob(*loaded));

    // A new file is named in lower case.
    ASSERT_TRUE(WriteMobFile(*loaded, 42, dir_.Path()).Ok);
    EXPECT_TRUE(QFile::exists(dir_.File("mob42")));
}

TEST_F(MobFiles, FailedWriteIsReportedAndKeepsTheOldFile)
{
    auto doc = NewDoc();
    doc->Units[1].Name = "New";

    // The target directory is a file: nothing can be created under it.
    dir_.Write("plain", "x");
    TFileResult r = WriteMobFile(*doc, 3, dir_.File("plain"));
    EXPECT_FALSE(r.Ok);
    // With no existing file to follow, the reported path is built from the folder as given and the
    // lower-case name.
    EXPECT_EQ(r.Path, JoinPath(dir_.File("plain"), "mob03"));
    EXPECT_FALSE(r.Error.isEmpty());
    EXPECT_EQ(r.Caption, "File Save Error");
    EXPECT_EQ(r.Message, "Unable to save " + r.Path + "\n" + r.Error);

    // A write that runs out of room part-way leaves the old file whole.
    const QByteArray old = RandomImage(4);
    dir_.Write("mob03", old);
    // Going over the file size limit raises SIGXFSZ, which by default ends the process. Ignored,
    // it lets the write call fail with an error that the code under test can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // 10,000 bytes are fewer than the 44,500 to be written, so the write starts and then fails.
    // Lowering the soft limit alone means it can be raised again without special rights.
    small.rlim_cur = 10000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    r = WriteMobFile(*doc, 3, dir_.Path(), ui_.Progress());
    // The limit applies to the whole process, so it is restored before any check that could write
    // output.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Path, dir_.File("mob03"));
    EXPECT_FALSE(r.Error.isEmpty());
    // Qt gives this text when a device has no error set, so getting it would mean that the real
    // cause was lost on the way.
    EXPECT_NE(r.Error, "Unknown error");
    EXPECT_EQ(dir_.Read("mob03"), old);
    // No partly written or temporary file may stay behind in the folder.
    EXPECT_EQ(QDir(dir_.Path()).entryList(QDir::Files), (QStringList {"mob03", "plain"}));
    // The progress display has to be closed after a failure as well.
    EXPECT_EQ(ui_.calls_.last(), "end");
}
