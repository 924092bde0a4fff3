#pragma once
#include <QByteArray>

// The SHA-256 digest of the bytes in lower-case hex, by OpenSSL's libcrypto,
// which uses the processor's SHA instructions: several times the speed of
// QCryptographicHash, for lessons of hundreds of megabytes.
QByteArray sha256Hex(const QByteArray &bytes);
