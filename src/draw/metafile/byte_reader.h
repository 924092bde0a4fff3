#pragma once
#include <QByteArray>
#include <cstdint>
#include <cstring>

// Little-endian reads over a bounded span. Every read is checked with 64-bit
// arithmetic; a read past the end sets the failure flag and yields zero, so a
// caller checks ok() once after a group of reads.
class ByteReader
{
public:
    ByteReader() = default;
    ByteReader(const uchar *data, std::int64_t size) : m_data(data), m_size(size < 0 ? 0 : size) {}

    std::int64_t size() const { return m_size; }
    std::int64_t pos() const { return m_pos; }
    bool ok() const { return m_ok; }
    bool has(std::int64_t offset, std::int64_t count) const
    {
        return offset >= 0 && count >= 0 && offset <= m_size && count <= m_size - offset;
    }
    const uchar *data() const { return m_data; }

    void seek(std::int64_t offset)
    {
        if (offset < 0 || offset > m_size) {
            m_ok = false;
            return;
        }
        m_pos = offset;
    }
    void skip(std::int64_t count) { seek(m_pos + count); }

    std::uint8_t u8() { return std::uint8_t(readLe(1)); }
    std::uint16_t u16() { return std::uint16_t(readLe(2)); }
    std::int16_t i16() { return std::int16_t(std::uint16_t(readLe(2))); }
    std::uint32_t u32() { return std::uint32_t(readLe(4)); }
    std::int32_t i32() { return std::int32_t(std::uint32_t(readLe(4))); }
    float f32()
    {
        const std::uint32_t bits = u32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }

    // A sub-reader over [offset, offset + count) of this span, or an empty failed one.
    ByteReader sub(std::int64_t offset, std::int64_t count) const
    {
        if (!has(offset, count)) {
            ByteReader r;
            r.m_ok = false;
            return r;
        }
        return ByteReader(m_data + offset, count);
    }

private:
    std::uint64_t readLe(int n)
    {
        if (!m_ok || !has(m_pos, n)) {
            m_ok = false;
            return 0;
        }
        std::uint64_t v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = (v << 8) | m_data[m_pos + i];
        m_pos += n;
        return v;
    }

    const uchar *m_data = nullptr;
    std::int64_t m_size = 0;
    std::int64_t m_pos = 0;
    bool m_ok = true;
};
