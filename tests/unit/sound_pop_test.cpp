/*
 * These tests check the WAV bytes returned by Voice::PopSound field by field: the RIFF header,
 * where each chunk sits, the format fields, and the range of the samples. u32 and u16 read
 * little-endian fields at fixed byte offsets. The PopTest fixture gives each test its own copy of
 * the sound. Every test asserts the size first, so the offsets it reads stay inside the 696 bytes.
 */
#include "sound/voice.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int kPopBytes = 696;
// The data chunk starts at 48, and its 8-byte header puts the samples at 56. At one byte each, the
// 588 samples end at 644, where the LIST chunk begins. The LIST chunk's 8-byte header and 44 bytes
// then end the file at 696.
constexpr int kSamplesOffset = 56;
constexpr int kSampleCount = 588;
// In 8-bit PCM the samples are unsigned and silence is 128. 83 and 172 are the lowest and highest
// values the test allows.
constexpr int kSilence = 128;
constexpr int kQuietest = 83;
constexpr int kLoudest = 172;

quint32 u32(const QByteArray &bytes, int offset)
{
    // No bounds check here, so callers rely on the earlier size assertion.
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

quint16 u16(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

class PopTest : public testing::Test
{
protected:
    const QByteArray pop = Voice::PopSound();
};

TEST_F(PopTest, IsACompleteRiffWaveOf696Bytes)
{
    ASSERT_EQ(pop.size(), kPopBytes);
    EXPECT_EQ(pop.first(4), "RIFF");
    // The RIFF size counts every byte after its first 8: 696 - 8 = 688.
    EXPECT_EQ(u32(pop, 4), 688u);
    EXPECT_EQ(pop.sliced(8, 4), "WAVE");
}

TEST_F(PopTest, ChunksSitWhereTheLayoutPutsThem)
{
    ASSERT_EQ(pop.size(), kPopBytes);
    struct Chunk
    {
        int offset;
        const char *tag;
        quint32 size;
    };
    // Each chunk is an 8-byte header followed by its payload: fmt runs from 12 to 36 (12 + 8 +
    // 16), fact from 36 to 48, data from 48 to 644, and LIST from 644 to 696.
    for (const Chunk &chunk : {Chunk{12, "fmt ", 16}, Chunk{36, "fact", 4},
                               Chunk{48, "data", 588}, Chunk{644, "LIST", 44}}) {
        SCOPED_TRACE(chunk.tag);
        EXPECT_EQ(pop.sliced(chunk.offset, 4), chunk.tag);
        EXPECT_EQ(u32(pop, chunk.offset + 4), chunk.size);
    }
    // The list type takes the first 4 payload bytes of LIST: 644 + 8 = 652.
    EXPECT_EQ(pop.sliced(652, 4), "INFO");
}

TEST_F(PopTest, FormatIsPcmMono8750Hz8Bit)
{
    ASSERT_EQ(pop.size(), kPopBytes);
    // The fmt payload begins at 20 (12 + 8). Bytes per second is the rate times the block size:
    // 8750 × 1.
    EXPECT_EQ(u16(pop, 20), 1);       // PCM
    EXPECT_EQ(u16(pop, 22), 1);       // channels
    EXPECT_EQ(u32(pop, 24), 8750u);   // samples per second
    EXPECT_EQ(u32(pop, 28), 8750u);   // bytes per second
    EXPECT_EQ(u16(pop, 32), 1);       // block size
    EXPECT_EQ(u16(pop, 34), 8);       // bits per sample
    EXPECT_EQ(u32(pop, 44), 588u);    // samples, in the fact chunk
}

TEST_F(PopTest, SamplesAreAPopBetweenSilences)
{
    ASSERT_EQ(pop.size(), kPopBytes);
    const QByteArray samples = pop.sliced(kSamplesOffset, kSampleCount);
    // The bytes are compared as quint8 because char may be signed, and then samples above 127
    // would sort below the rest.
    const auto [low, high] = std::minmax_element(samples.cbegin(), samples.cend(), [](char a, char b) {
        return quint8(a) < quint8(b);
    });
    EXPECT_GE(quint8(*low), kQuietest);
    EXPECT_LE(quint8(*high), kLoudest);
    EXPECT_LT(quint8(*low), kSilence) << "a pop, not silence";
    EXPECT_GT(quint8(*high), kSilence) << "a pop, not silence";
    EXPECT_EQ(quint8(samples.front()), kSilence);
    EXPECT_EQ(quint8(samples.back()), kSilence);
}

} // namespace
