#pragma once
#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <bit>

// A grey progressive JPEG of side x side pixels (side a multiple of 8) made of
// scans scans: one of the blocks' DC values, then AC scans that each hold
// nothing but runs of empty blocks. Each AC scan takes a few bytes of the file
// and a pass of the decoder over every block: the file that froze the game.
namespace TestPictures {
namespace ScanHeavy {
// The longest run of empty blocks one code can give (its length in 14 bits).
constexpr int LongestRun = (1 << 15) - 1;

// Bits into entropy-coded bytes, a 0xFF followed by a stuffed zero, the last
// byte padded with ones.
class BitWriter
{
public:
    void put(quint32 value, int count)
    {
        for (int bit = count - 1; bit >= 0; --bit) {
            m_byte = quint8(m_byte << 1 | ((value >> bit) & 1));
            if (++m_bits == 8)
                flush();
        }
    }
    QByteArray finish()
    {
        while (m_bits != 0)
            put(1, 1);
        return m_out;
    }

private:
    void flush()
    {
        m_out.append(char(m_byte));
        if (m_byte == 0xFF)
            m_out.append('\0');
        m_byte = 0;
        m_bits = 0;
    }
    QByteArray m_out;
    quint8 m_byte = 0;
    int m_bits = 0;
};

inline QByteArray segment(quint8 marker, const QByteArray &body)
{
    QByteArray out("\xFF", 1);
    out.append(char(marker));
    QByteArray length(2, '\0');
    qToBigEndian(quint16(body.size() + 2), length.data());
    return out + length + body;
}
}

inline QByteArray scanHeavyJpeg(int side, int scans)
{
    using namespace ScanHeavy;
    const int blocks = (side / 8) * (side / 8);
    QByteArray out("\xFF\xD8", 2);
    out += segment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\x01'));
    QByteArray frame(1, '\x08');
    frame.append(char(side >> 8)).append(char(side & 0xFF)).append(char(side >> 8)).append(char(side & 0xFF));
    frame.append(QByteArray("\x01\x01\x11\x00", 4));
    out += segment(0xC2, frame);
    // DC: one code, a zero difference, one bit long.
    QByteArray dcTable(1, '\x00');
    dcTable.append('\x01').append(QByteArray(15, '\0')).append('\0');
    out += segment(0xC4, dcTable);
    // AC: the fifteen run-of-empty-blocks codes (EOB0 to EOB14), four bits each.
    QByteArray acTable(1, '\x10');
    acTable.append(QByteArray(3, '\0')).append('\x0F').append(QByteArray(12, '\0'));
    for (int r = 0; r <= 14; ++r)
        acTable.append(char(r << 4));
    out += segment(0xC4, acTable);

    BitWriter dc;
    for (int b = 0; b < blocks; ++b)
        dc.put(0, 1);
    out += segment(0xDA, QByteArray("\x01\x01\x00\x00\x00\x00", 6)) + dc.finish();

    BitWriter runs;
    for (int left = blocks; left > 0;) {
        const int run = std::min(left, LongestRun);
        const int r = std::bit_width(unsigned(run)) - 1;
        runs.put(quint32(r), 4);
        runs.put(quint32(run - (1 << r)), r);
        left -= run;
    }
    const QByteArray acScan = segment(0xDA, QByteArray("\x01\x01\x00\x01\x3F\x00", 6)) + runs.finish();
    for (int s = 1; s < scans; ++s)
        out += acScan;
    return out + QByteArray("\xFF\xD9", 2);
}
}
