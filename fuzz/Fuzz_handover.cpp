// Fuzz target: the message a second start sends to the running instance, as any bytes
// from any local program, arriving in pieces of any size.
//
// Input: byte 0 picks the size limit (small ones, so the limit is reached, or the real
// one), byte 1 the size of the pieces; the rest is the stream. What must hold:
// - within the limit, the pieces give the same outcome and paths as the whole;
// - over the limit the message is never taken;
// - the parser never takes more than the limit, nor looks at more than it took;
// - a message taken holds only full paths, and one of valid UTF-8 is exactly the
//   encoding of its paths;
// - any list of full paths, encoded, reads back as itself;
// - an answer line reads as at most one kind.
#include "Fuzzsupport.h"

#include "Handover.h"

#include <QStringList>
#include <algorithm>

namespace {

using TParser = vz::THandOverParser;

TParser Parse(const QByteArray& bytes, qsizetype limit, qsizetype piece)
{
    TParser p(limit);
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        p.Feed(bytes.constData() + at, std::min(piece, bytes.size() - at));
    return p;
}

bool ValidUtf8(const QByteArray& b) { return QString::fromUtf8(b).toUtf8() == b; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vzfuzz::TByteReader in(data, size);
    const uint8_t pickLimit = in.Byte(), pickPiece = in.Byte();
    const QByteArray stream = in.Rest();
    const qsizetype limit = pickLimit >= 128 ? vz::MaxHandOverBytes : 16 + pickLimit * 3;
    const qsizetype piece = 1 + pickPiece % 33;

    const TParser whole = Parse(stream, limit, stream.size() + 1);
    const TParser pieces = Parse(stream, limit, piece);
    for (const TParser* p : {&whole, &pieces}) {
        FUZZ_CHECK(p->Examined() <= p->Taken());
        FUZZ_CHECK(p->Taken() <= limit && p->Taken() <= stream.size());
        if (p->State() == TParser::Done)
            for (const QString& path : p->Paths())
                FUZZ_CHECK(path.startsWith(QLatin1Char('/')) && !path.contains(QChar(0)));
    }
    if (stream.size() <= limit) {
        FUZZ_CHECK(whole.State() == pieces.State());
        FUZZ_CHECK(whole.Paths() == pieces.Paths());
        if (whole.State() == TParser::Done) {
            FUZZ_CHECK(whole.Taken() == stream.size());
            if (ValidUtf8(stream))
                FUZZ_CHECK(vz::EncodeHandOver(whole.Paths()) == stream);
        }
    } else {
        FUZZ_CHECK(whole.State() == TParser::TooBig);
        FUZZ_CHECK(pieces.State() == TParser::TooBig || pieces.State() == TParser::Wrong);
    }

    // The stream cut at its line feeds as names of full paths: encoded, they read back.
    QStringList paths;
    for (const QByteArray& part : stream.split('\n'))
        if (!part.contains('\0'))
            paths << QLatin1Char('/') + QString::fromUtf8(part);
    const QByteArray message = vz::EncodeHandOver(paths);
    const TParser again = Parse(message, message.size(), piece);
    FUZZ_CHECK(again.State() == TParser::Done);
    FUZZ_CHECK(again.Paths() == paths);
    FUZZ_CHECK(again.Examined() == message.size());

    const vz::THandOverAnswer answer = vz::ParseHandOverAnswer(stream);
    if (answer.Kind == vz::THandOverAnswer::Refused)
        FUZZ_CHECK(!answer.Why.contains(QLatin1Char('\n')));
    return 0;
}

std::vector<std::string> vzfuzz::FuzzSeeds()
{
    const QByteArray head = "vizuzor-paths 1\n";
    const QByteArray streams[] = {
        vz::EncodeHandOver({"/home/a/mobs/mob05", "/home/a/mobs", "/x y/MOB12"}),
        vz::EncodeHandOver({}),
        vz::EncodeHandOver({QString::fromUtf8("/d\xc3\xa9j\xc3\xa0/mob01")}),
        head + "relative/mob01" + QByteArray(2, '\0'),
        head + "/cut short",
        vz::EncodeHandOver({"/a"}) + "more",
        QByteArray("vizuzor-paths 2\n/a") + QByteArray(2, '\0'),
        QByteArray("\0\0\0\x01\0\0\0\x0c\0/\0a\0b", 14),
        "taken\n",
        "busy\n",
        "refused: more than 1 MiB of paths\n",
        head + "/\xff\xfe" + QByteArray(1, '\0') + "/ok" + QByteArray(2, '\0'),
    };
    std::vector<std::string> seeds;
    unsigned k = 0;
    for (const QByteArray& s : streams)
        for (int variant = 0; variant < 3; ++variant, ++k)
            seeds.push_back(std::string {char(variant == 2 ? 200 : k * 11 % 128), char(k * 5 + variant)} +
                            s.toStdString());
    return seeds;
}
