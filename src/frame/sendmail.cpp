#include "sendmail.h"

#include <sodium.h>

#include <array>
#include <mutex>
#include <optional>

#include "db/value.h"
#include "ui/translation.h"

namespace frame {

namespace {

using Cipher = std::array<unsigned char, crypto_aead_xchacha20poly1305_ietf_KEYBYTES>;

// Every password is padded to one block, so all tokens have the same length and the
// stored value does not tell how long the password is.
constexpr size_t kMaxPlain = 255;
constexpr size_t kBlock = kMaxPlain + 1;  // the pad adds at least one byte
constexpr size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kTag = crypto_aead_xchacha20poly1305_ietf_ABYTES;

std::mutex g_mutex;
Cipher g_key;
bool g_hasKey = false;

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::optional<Cipher> currentKey() {
    std::lock_guard lock(g_mutex);
    if (!g_hasKey) return std::nullopt;
    return g_key;
}

// The prefix is the associated data: a token cannot be passed off as another version.
const unsigned char* prefixData() {
    return reinterpret_cast<const unsigned char*>(kMailTokenPrefix);
}
constexpr size_t kPrefixSize = sizeof(kMailTokenPrefix) - 1;

}  // namespace

void setMailKey(const QString& secret) {
    std::lock_guard lock(g_mutex);
    sodium_memzero(g_key.data(), g_key.size());
    g_hasKey = false;
    if (secret.isEmpty() || !sodiumReady()) return;
    // The setting is always hashed, whatever it is (a generated base64 key or a
    // passphrase), so any text makes a full-strength key; the context keeps this key
    // apart from any other use of the same secret.
    static const unsigned char context[] = "tavro/mail/password/v1";
    QByteArray text = secret.toUtf8();
    crypto_generichash(g_key.data(), g_key.size(),
                       reinterpret_cast<const unsigned char*>(text.constData()),
                       size_t(text.size()), context, sizeof(context) - 1);
    sodium_memzero(text.data(), size_t(text.size()));
    g_hasKey = true;
}

namespace {

// The password in one of our tokens, if it opens under the key.
std::optional<QString> open(const QString& stored, const Cipher& key) {
    if (!stored.startsWith(QLatin1String(kMailTokenPrefix))) return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(
        stored.mid(qsizetype(kPrefixSize)).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || size_t(decoded.decoded.size()) != kNonce + kBlock + kTag) return std::nullopt;
    const auto* in = reinterpret_cast<const unsigned char*>(decoded.decoded.constData());
    std::array<unsigned char, kBlock> padded{};
    unsigned long long paddedSize = 0;
    size_t plainSize = 0;
    std::optional<QString> plain;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(padded.data(), &paddedSize, nullptr, in + kNonce,
                                                   kBlock + kTag, prefixData(), kPrefixSize, in,
                                                   key.data()) == 0 &&
        sodium_unpad(&plainSize, padded.data(), size_t(paddedSize), kBlock) == 0)
        plain =
            QString::fromLatin1(reinterpret_cast<const char*>(padded.data()), qsizetype(plainSize));
    sodium_memzero(padded.data(), padded.size());
    return plain;
}

}  // namespace

QString Encrypt(const QString& plain) {
    if (plain.isEmpty()) return plain;  // no password: nothing to hide, no key needed
    std::optional<Cipher> key = currentKey();
    if (!key || !sodiumReady())
        throw db::Error(ui::tx(
            "A chave de criptografia das senhas de e-mail não está configurada (TAVRO_MAIL_KEY)."));

    // A token is longer than any password, so it cannot be one: saving a row twice
    // keeps it instead of scrambling a cut-off token and losing the password.
    if (qsizetype(plain.size()) > qsizetype(kMaxPlain) && open(plain, *key)) {
        sodium_memzero(key->data(), key->size());
        return plain;
    }
    QByteArray bytes = plain.toLatin1().left(qsizetype(kMaxPlain));
    std::array<unsigned char, kBlock> padded{};
    std::copy(bytes.cbegin(), bytes.cend(), padded.begin());
    size_t paddedSize = 0;
    sodium_pad(&paddedSize, padded.data(), size_t(bytes.size()), kBlock, padded.size());
    sodium_memzero(bytes.data(), size_t(bytes.size()));

    QByteArray sealed(qsizetype(kNonce + paddedSize + kTag), Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(out, kNonce);
    unsigned long long sealedSize = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(out + kNonce, &sealedSize, padded.data(), paddedSize,
                                               prefixData(), kPrefixSize, nullptr, out,
                                               key->data());
    sodium_memzero(padded.data(), padded.size());
    sodium_memzero(key->data(), key->size());
    return QLatin1String(kMailTokenPrefix) + QString::fromLatin1(sealed.toBase64());
}

QString Decrypt(const QString& stored) {
    if (!stored.startsWith(QLatin1String(kMailTokenPrefix))) return stored;
    std::optional<Cipher> key = currentKey();
    if (!key || !sodiumReady()) return stored;
    std::optional<QString> plain = open(stored, *key);
    sodium_memzero(key->data(), key->size());
    return plain ? *plain : stored;
}

bool isUnreadableToken(const QString& stored) {
    if (!stored.startsWith(QLatin1String(kMailTokenPrefix))) return false;
    std::optional<Cipher> key = currentKey();
    if (!key || !sodiumReady()) return true;
    const bool readable = open(stored, *key).has_value();
    sodium_memzero(key->data(), key->size());
    return !readable;
}

}  // namespace frame
