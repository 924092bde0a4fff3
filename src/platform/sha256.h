#pragma once
#include <QByteArray>
#include <memory>

// SHA-256 by OpenSSL's libcrypto, which uses the processor's SHA instructions:
// several times the speed of QCryptographicHash, for lessons of hundreds of megabytes.
class Sha256
{
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;

    void add(const QByteArray &bytes);
    // The digest in lower-case hex.
    QByteArray hex();

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

// The digest of the bytes, in lower-case hex.
QByteArray sha256Hex(const QByteArray &bytes);
