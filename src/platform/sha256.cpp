/*
 * Wraps an OpenSSL digest context so bytes can be fed in pieces through add and finished once by
 * hex; sha256Hex does both for a single buffer.
 */
#include "platform/sha256.h"

#include <openssl/evp.h>

struct Sha256::Context
{
    EVP_MD_CTX *digest = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(digest); }
};

Sha256::Sha256()
    : m_context(std::make_unique<Context>())
{
    EVP_DigestInit_ex(m_context->digest, EVP_sha256(), nullptr);
}

Sha256::~Sha256() = default;

void Sha256::add(const QByteArray &bytes)
{
    EVP_DigestUpdate(m_context->digest, bytes.constData(), size_t(bytes.size()));
}

QByteArray Sha256::hex()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // Finalising closes the context: another add or hex needs a fresh Sha256.
    EVP_DigestFinal_ex(m_context->digest, digest, &length);
    return QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex();
}

QByteArray sha256Hex(const QByteArray &bytes)
{
    Sha256 hash;
    hash.add(bytes);
    return hash.hex();
}
