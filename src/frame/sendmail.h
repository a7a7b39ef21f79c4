// The mail library's password scrambling, done here: the company row keeps its mailbox
// passwords (SENHA_AUTENTICACAO, SENHA_FINANC) as authenticated-encryption tokens.
#pragma once

#include <QString>

namespace frame {

// Token prefix: our format, version 1. Anything else stored in a password column is
// taken as a plain password typed before the scrambling existed.
inline constexpr char kMailTokenPrefix[] = "ENC1:";

// Sets the secret the cipher key is derived from (the deployment's TAVRO_MAIL_KEY or
// mail/key); an empty secret forgets the key. The module calls it at start-up.
void setMailKey(const QString& secret);

// The token of a single-byte password of up to 255 characters (longer ones are cut,
// characters outside Latin-1 become '?'). Empty stays empty. Raises db::Error when no
// key is set: a password is never stored in the clear.
QString Encrypt(const QString& plain);

// The password in one of our tokens; anything else (empty, a plain password, a token
// made under another key, a damaged token) comes back as it is. Never raises.
QString Decrypt(const QString& stored);

// One of our tokens that this installation cannot open: made under another key (another
// workstation, a lost settings folder), made while no key is set here, or damaged. Such
// a token is somebody's password and must be kept as it is.
bool isUnreadableToken(const QString& stored);

}  // namespace frame
