#include "data/PasswordHash.h"

#include "io/TesvorError.h"

#include <sodium.h>

namespace {
void ensureSodium() {
    if (sodium_init() < 0)
        throw TesvorError("libsodium 初始化失败");
}
} // namespace

QString PasswordHash::hash(const QString& password) {
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw TesvorError("密码加密失败（内存不足）");
    return QString::fromLatin1(out);
}

bool PasswordHash::verify(const QString& storedHash, const QString& password) {
    ensureSodium();
    const QByteArray stored = storedHash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    // A stored value that is no hash of ours (empty, damaged) never matches.
    if (stored.isEmpty() || !stored.startsWith("$argon2id$"))
        return false;
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}
