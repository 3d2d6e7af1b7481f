#include "ReadAhead.h"

#include "InputFile.h"
#include "TempFiles.h"

#include <QFile>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace quillmere {
namespace {

std::string RandomBytes(std::size_t size)
{
    std::mt19937 random(11);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

InputFile OpenWritten(TempFiles& files, const std::string& bytes)
{
    const QString path = files.Write(QStringLiteral("in"), bytes);
    return InputFile::Open(QFile::encodeName(path).toStdString());
}

// Requests of every size, across slot boundaries, give the file's bytes in order; the end is
// answered again and again.
TEST(ReadAheadTest, HandsOutTheFileInOrderWhateverTheRequests)
{
    TempFiles files;
    for (const std::size_t size : { std::size_t { 0 }, std::size_t { 1 }, ReadAhead::kSlotSize,
             3 * ReadAhead::kSlots * ReadAhead::kSlotSize + 12345 }) {
        const std::string bytes = RandomBytes(size);
        InputFile file = OpenWritten(files, bytes);
        ReadAhead ahead(file);
        std::string read;
        std::size_t request = 1;
        for (;;) {
            std::string piece(request, '\0');
            const std::size_t count = ahead.Read(piece.data(), piece.size());
            if (count == 0)
                break;
            read.append(piece, 0, count);
            request = request * 3 % 700001 + 1;
        }
        EXPECT_EQ(read, bytes) << size;
        char byte = 0;
        EXPECT_EQ(ahead.Read(&byte, 1), 0u) << size;
    }
}

// A caller that stops early (a zero byte ended the text) lets the reader go at once, while the
// helper may be waiting for a free slot.
TEST(ReadAheadTest, StoppingEarlyEndsTheHelper)
{
    TempFiles files;
    const std::string bytes = RandomBytes(4 * ReadAhead::kSlots * ReadAhead::kSlotSize);
    for (int round = 0; round < 20; ++round) {
        InputFile file = OpenWritten(files, bytes);
        ReadAhead ahead(file);
        char first[16];
        ASSERT_EQ(ahead.Read(first, sizeof first), sizeof first);
        EXPECT_EQ(std::string(first, sizeof first), bytes.substr(0, sizeof first));
    }
}

} // namespace
} // namespace quillmere
