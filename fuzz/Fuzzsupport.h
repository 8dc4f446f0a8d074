#pragma once
// Shared by the fuzz targets and their replay driver.
//
// Each target file defines LLVMFuzzerTestOneInput and FuzzSeeds(). Under libFuzzer the
// seeds are written out as a starting corpus (replay program, --write-seeds); under
// the replay driver they are run as they are and then mutated deterministically.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace vzfuzz {

// The target's starting inputs.
std::vector<std::string> FuzzSeeds();

// Reports a broken property of the code under test and aborts, so both libFuzzer
// and the replay driver stop on the input that shows it.
[[noreturn]] void Fail(const char* file, int line, const char* what);

// A directory for the files of one fuzz process, in memory where the system offers
// it (/dev/shm), removed at exit.
const QString& ScratchDir();

// A small deterministic byte source over the fuzz input, for targets that take
// choices from their input.
class TByteReader {
public:
    TByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool AtEnd() const { return pos_ >= size_; }
    uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    // Up to n bytes (fewer at the end).
    QByteArray Bytes(size_t n);
    // The rest of the input.
    QByteArray Rest();

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

} // namespace vzfuzz

#define FUZZ_CHECK(cond)                                                                                               \
    do {                                                                                                               \
        if (!(cond))                                                                                                   \
            ::vzfuzz::Fail(__FILE__, __LINE__, #cond);                                                                 \
    } while (0)
