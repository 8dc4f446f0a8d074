// Runs a fuzz target without libFuzzer, so the normal (g++) build and CTest exercise it.
//
//   <target> --count N [--seed S]   the seeds, then N inputs mutated from them,
//                                   deterministically from S (default 1)
//   <target> --dump I FILE          writes generated input I (seed S) to FILE
//   <target> --write-seeds DIR      writes the seeds as a starting corpus
//   <target> FILE|DIR...            runs each file (each file of each directory)
//
// When an input breaks the target, the driver names it, so it can be written out with
// --dump and fed to the libFuzzer build or a debugger.
#include "Fuzzsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <unistd.h>

extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

char g_note[256]; // what to print when the process dies on an input

void PrintNote()
{
    if (g_note[0] != '\0') {
        ssize_t r = write(2, g_note, std::strlen(g_note));
        (void)r;
    }
}

void OnSignal(int sig)
{
    PrintNote();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void SetNote(const char* what, long long index, unsigned long long seed)
{
    std::snprintf(g_note, sizeof g_note,
                  "\n*** fuzz input failed: %s %lld (seed %llu); write it with --seed %llu --dump %lld FILE\n", what,
                  index, seed, seed, index);
}

uint64_t Below(std::mt19937_64& rng, uint64_t n) { return n == 0 ? 0 : rng() % n; }

// Values that sit on the edges of the record fields and tables.
constexpr uint8_t kBytes[] = {0,   1,   2,   9,   10,  11,  15,  18,  19,   49,   50,  51,  59,  60, 99,
                              100, 127, 128, 200, 249, 250, 255, ',', '\r', '\n', '=', '[', ']', ';'};
constexpr uint16_t kWords[] = {0, 1, 249, 250, 999, 1000, 1001, 1199, 1200, 4095, 32767, 65535};

std::string Mutate(const std::vector<std::string>& seeds, std::mt19937_64& rng)
{
    std::string s = seeds[Below(rng, seeds.size())];
    const int ops = 1 + int(Below(rng, 8));
    for (int k = 0; k < ops; ++k) {
        const size_t pos = Below(rng, s.size() + 1);
        switch (Below(rng, 10)) {
        case 0: // flip one bit
            if (!s.empty())
                s[pos % s.size()] ^= char(1u << Below(rng, 8));
            break;
        case 1: // any byte
            if (!s.empty())
                s[pos % s.size()] = char(rng());
            break;
        case 2: // an edge value
            if (!s.empty())
                s[pos % s.size()] = char(kBytes[Below(rng, sizeof kBytes)]);
            break;
        case 3: { // a 16-bit edge value, low byte first
            const uint16_t w = kWords[Below(rng, std::size(kWords))];
            if (s.size() >= 2) {
                const size_t p = pos % (s.size() - 1);
                s[p] = char(w & 0xFF);
                s[p + 1] = char(w >> 8);
            }
            break;
        }
        case 4: // cut short
            s.resize(Below(rng, s.size() + 1));
            break;
        case 5: { // grow with junk
            const size_t n = 1 + Below(rng, 600);
            for (size_t i = 0; i < n; ++i)
                s.push_back(char(rng()));
            break;
        }
        case 6: // drop a range
            s.erase(pos, Below(rng, 64));
            break;
        case 7: { // insert a few bytes
            std::string ins(1 + Below(rng, 16), '\0');
            for (char& c : ins)
                c = char(kBytes[Below(rng, sizeof kBytes)]);
            s.insert(pos, ins);
            break;
        }
        case 8: { // one byte over a range
            const char c = char(kBytes[Below(rng, sizeof kBytes)]);
            const size_t n = std::min<size_t>(Below(rng, 64), s.size() - std::min(pos, s.size()));
            std::memset(s.data() + pos, c, n);
            break;
        }
        default: { // take a range of another seed at the same place
            const std::string& other = seeds[Below(rng, seeds.size())];
            if (pos < other.size()) {
                const size_t n = std::min<size_t>(1 + Below(rng, 256), other.size() - pos);
                if (s.size() < pos + n)
                    s.resize(pos + n);
                std::memcpy(s.data() + pos, other.data() + pos, n);
            }
            break;
        }
        }
    }
    return s;
}

void Run(const std::string& input)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

bool WriteFile(const QString& path, const std::string& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        f.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

int Usage()
{
    std::fprintf(stderr, "usage: --count N [--seed S] | --dump I FILE [--seed S] | --write-seeds DIR | FILE|DIR...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::signal(SIGABRT, OnSignal);
    std::signal(SIGSEGV, OnSignal);
    std::signal(SIGFPE, OnSignal);
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(PrintNote);

    long long count = -1, dump = -1;
    unsigned long long seed = 1;
    QString dumpFile, seedDir;
    QStringList paths;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--count" && i + 1 < argc)
            count = std::atoll(argv[++i]);
        else if (a == "--seed" && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--dump" && i + 2 < argc) {
            dump = std::atoll(argv[++i]);
            dumpFile = QString::fromLocal8Bit(argv[++i]);
        } else if (a == "--write-seeds" && i + 1 < argc)
            seedDir = QString::fromLocal8Bit(argv[++i]);
        else if (!a.empty() && a[0] != '-')
            paths << QString::fromLocal8Bit(argv[i]);
        else
            return Usage();
    }

    const std::vector<std::string> seeds = vzfuzz::FuzzSeeds();
    if (seeds.empty()) {
        std::fprintf(stderr, "the target has no seeds\n");
        return 2;
    }

    if (!seedDir.isEmpty()) {
        QDir().mkpath(seedDir);
        for (size_t i = 0; i < seeds.size(); ++i)
            if (!WriteFile(QDir(seedDir).filePath(QStringLiteral("seed%1").arg(i, 3, 10, QLatin1Char('0'))),
                           seeds[i])) {
                std::fprintf(stderr, "cannot write into %s\n", qPrintable(seedDir));
                return 2;
            }
        std::printf("%zu seeds written to %s\n", seeds.size(), qPrintable(seedDir));
        return 0;
    }

    if (!paths.isEmpty()) {
        long long n = 0;
        for (const QString& p : paths) {
            QStringList files;
            if (QFileInfo(p).isDir()) {
                QDirIterator it(p, QDir::Files, QDirIterator::Subdirectories);
                while (it.hasNext())
                    files << it.next();
                files.sort();
            } else {
                files << p;
            }
            for (const QString& f : files) {
                QFile in(f);
                if (!in.open(QIODevice::ReadOnly)) {
                    std::fprintf(stderr, "cannot read %s\n", qPrintable(f));
                    return 2;
                }
                const QByteArray b = in.readAll();
                std::snprintf(g_note, sizeof g_note, "\n*** fuzz input failed: file %s\n", qPrintable(f));
                Run(b.toStdString());
                ++n;
            }
        }
        std::printf("%lld inputs ran\n", n);
        return 0;
    }

    if (count < 0 && dump < 0)
        return Usage();

    // Input i < seeds.size() is seed i as it is; later inputs are mutations, each from
    // its own generator, so any one of them can be made again on its own.
    const long long total = dump >= 0 ? dump + 1 : (long long)seeds.size() + count;
    for (long long i = dump >= 0 ? dump : 0; i < total; ++i) {
        std::string input;
        if (i < (long long)seeds.size()) {
            input = seeds[size_t(i)];
        } else {
            std::mt19937_64 rng(seed * 0x9E3779B97F4A7C15ull + uint64_t(i));
            input = Mutate(seeds, rng);
        }
        if (dump >= 0) {
            if (!WriteFile(dumpFile, input)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(dumpFile));
                return 2;
            }
            std::printf("input %lld (%zu bytes) written to %s\n", i, input.size(), qPrintable(dumpFile));
            return 0;
        }
        SetNote("generated input", i, seed);
        Run(input);
    }
    g_note[0] = '\0';
    std::printf("%lld inputs ran (%zu seeds, %lld mutations, seed %llu)\n", total, seeds.size(), count, seed);
    return 0;
}
