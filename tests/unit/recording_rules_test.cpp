/*
 * Checks the recording rules against WAVE byte arrays built by CraftedWavs. Every accepted case
 * must get RecordingFault::None from checkRecording and an empty refusal text. Every refused case
 * must get its own listed fault. A few hand-built inputs must get a refusal text that starts with
 * the file's name and contains a fragment naming the reason.
 */
#include "platform/recording_rules.h"
#include "crafted_wavs.h"

#include <gtest/gtest.h>

namespace {
TEST(RecordingRules, TheCollectionTakesWholeShortRecordingsItsGameDecodes)
{
    for (const CraftedWavs::Case &c : CraftedWavs::acceptedRecordings()) {
        EXPECT_EQ(checkRecording(c.bytes).fault, RecordingFault::None) << c.name;
        EXPECT_TRUE(recordingRefusal(c.bytes, QStringLiteral("GATTO.wav")).isEmpty()) << c.name;
    }
}

TEST(RecordingRules, RefusesEachHostileRecordingForItsReason)
{
    for (const CraftedWavs::Case &c : CraftedWavs::refusedRecordings())
        EXPECT_EQ(checkRecording(c.bytes).fault, c.fault) << c.name;
}

TEST(RecordingRules, TheRefusalNamesTheFileAndTheReason)
{
    const struct
    {
        // A QByteArray built from a string literal with an explicit length of 22 keeps the
        // literal's embedded zero bytes, which the plain const char* constructor would cut at the
        // first zero.
        QByteArray bytes;
        const char *reason;
    } cases[] = {
        {CraftedWavs::imaAdpcm(460000, 1000), "460000 Hz"},
        {CraftedWavs::pcm16(22050, 11 * 22050), "dura più di 10 secondi"},
        {CraftedWavs::wave({CraftedWavs::Pcm, 3, 22050, 16, 0}, 600), "ha 3 canali"},
        {QByteArray("RIFF\0\0\0\0WAVE#!/bin/sh\n", 22), "danneggiata"},
        {CraftedWavs::wave({CraftedWavs::Mpeg, 1, 22050, 0, 1}, 20), "codifica"},
        {"#!/bin/sh\n", "non è un file WAVE"},
    };
    for (const auto &c : cases) {
        const QString refusal = recordingRefusal(c.bytes, QStringLiteral("GATTO.wav"));
        EXPECT_TRUE(refusal.startsWith(QStringLiteral("La registrazione GATTO.wav "))) << qPrintable(refusal);
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.reason))) << qPrintable(refusal);
    }
}
}
