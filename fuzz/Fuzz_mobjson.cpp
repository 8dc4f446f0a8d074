// Fuzz target: mobtool's JSON form of a mob, and its field-level diff.
//
// Byte 0 even: the rest is JSON text for the reader. It either refuses the text with a
// reason and leaves the document untouched, or takes it; a document it took writes
// out and reads back as itself.
// Byte 0 odd: the rest is a mob image; its document goes to JSON and back without loss
// (Outside bytes included), and the diff of the two is empty, while the diff against
// a document with one field changed is not.
#include "Fuzzdocs.h"
#include "Fuzzsupport.h"

#include "Mobcodec.h"
#include "Mobdiff.h"
#include "Mobjson.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vzfuzz::TByteReader in(data, size);
    const uint8_t mode = in.Byte();
    const QByteArray rest = in.Rest();
    auto doc = std::make_unique<vz::TMobData>();
    QString error;

    if (mode % 2 == 0) {
        auto sentinel = vzfuzz::MakeFuzzMob(3);
        *doc = *sentinel;
        const bool ok = vz::mobtool::MobFromJson(std::string_view(rest.constData(), size_t(rest.size())), *doc, &error);
        if (!ok) {
            FUZZ_CHECK(!error.trimmed().isEmpty());
            FUZZ_CHECK(*doc == *sentinel);
            return 0;
        }
    } else {
        vz::DecodeMob(rest, *doc);
        // What DecodeMob leaves outside the columns is what a loaded file would hold.
    }

    const std::string text = vz::mobtool::MobToJson(*doc);
    FUZZ_CHECK(!text.empty() && text.back() == '\n');
    auto back = std::make_unique<vz::TMobData>();
    FUZZ_CHECK(vz::mobtool::MobFromJson(text, *back, &error));
    FUZZ_CHECK(*back == *doc);
    FUZZ_CHECK(vz::mobtool::DiffMobs(*doc, *back).isEmpty());

    const int unit = 1 + int(mode) % vz::MaxUnits;
    back->Units[unit].Cost = uint8_t(back->Units[unit].Cost + 1);
    FUZZ_CHECK(!vz::mobtool::DiffMobs(*doc, *back).isEmpty());
    return 0;
}

std::vector<std::string> vzfuzz::FuzzSeeds()
{
    std::vector<std::string> seeds;
    for (unsigned v = 0; v < 3; ++v) {
        const auto doc = MakeFuzzMob(v);
        seeds.push_back(std::string(1, char(2 * v)) + vz::mobtool::MobToJson(*doc));
        seeds.push_back(std::string(1, char(2 * v + 1)) + vz::EncodeMob(*doc).toStdString());
    }
    const char* const texts[] = {
        "{}",
        "[]",
        "null",
        "{\"Format\":1}",
        "{\"Units\":[{\"Number\":1}]}",
        "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
        "\"\\ud800\"",
        "{\"Outside\":[{\"Offset\":44499,\"Bytes\":\"ffff\"}]}",
        "1e999999",
    };
    for (const char* t : texts)
        seeds.push_back(std::string(1, '\0') + t);
    // Long runs of empty objects and arrays in a record array: the reader's time once
    // grew with the square of their count.
    for (const char* item : {"{}", "[]"}) {
        std::string many = std::string(1, '\0') + "{\"Units\": [";
        for (int i = 0; i < 100000; ++i)
            many += (i ? "," : "") + std::string(item);
        seeds.push_back(many + "]}");
    }
    return seeds;
}
