// The mailbox password scrambling: tokens that round-trip, values that are not ours left
// alone, and the key kept in the deployment settings.
#include "frame/sendmail.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "db/value.h"
#include "settings/settings.h"

namespace {

// Settings in a folder of the test's own, never the developer's ~/.config.
class MailSettings : public ::testing::Test {
protected:
    // Pointing XDG_CONFIG_HOME at the temporary folder makes the deployment settings file live
    // there. Unsetting TAVRO_MAIL_KEY stops a developer's key from overriding the one the tests
    // set.
    void SetUp() override {
        ASSERT_TRUE(config.isValid());
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        savedKey = qgetenv("TAVRO_MAIL_KEY");
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        qunsetenv("TAVRO_MAIL_KEY");
        // Before any test writes a key, this checks that the redirect worked.
        ASSERT_TRUE(deploy::DeploymentSettings::filePath().startsWith(config.path()));
    }
    void TearDown() override {
        // The key is cleared first, so no later test inherits a key from this one.
        frame::setMailKey(QString());
        restore("XDG_CONFIG_HOME", savedConfig);
        restore("TAVRO_MAIL_KEY", savedKey);
    }
    // qgetenv returns a null array for a variable that was not set, so isNull tells "was unset"
    // apart from "was set to empty".
    static void restore(const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QTemporaryDir config;
    QByteArray savedConfig, savedKey;
};

class Sendmail : public MailSettings {
protected:
    void SetUp() override {
        MailSettings::SetUp();
        // Sendmail tests run with a fixed key; MailSettings tests start with no key at all.
        frame::setMailKey(QStringLiteral("chave de teste"));
    }
};

// QChar(c) for c from 1 to 255 gives every Latin-1 code point once.
QString latin1Range() {  // every single-byte character but NUL: 255 of them
    QString s;
    for (int c = 1; c <= 255; ++c) s += QChar(c);
    return s;
}

TEST_F(Sendmail, RoundTripsSingleByteTextsOfUpTo255Characters) {
    // 300 single-byte characters; only the first 255 survive the round trip.
    const QString longText = QString(100, u'x') + QString(100, u'é') + QString(100, u'y');
    const struct {
        QString plain, back;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("a"), QStringLiteral("a")},
        {QStringLiteral("senhasecreta123"), QStringLiteral("senhasecreta123")},
        // The euro sign has no single byte: it becomes '?', as toLatin1 makes it.
        {QStringLiteral("Ação€"), QStringLiteral("Ação?")},
        {latin1Range(), latin1Range()},
        {longText, longText.left(255)},
        {QStringLiteral("it's \"a\";b;--"), QStringLiteral("it's \"a\";b;--")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain.toStdString());
        const QString token = frame::Encrypt(c.plain);
        EXPECT_EQ(frame::Decrypt(token), c.back);
        // Empty input gives an empty token without the prefix, and a null string stays null.
        if (c.plain.isEmpty()) {
            EXPECT_TRUE(token.isEmpty());
            EXPECT_EQ(token.isNull(), c.plain.isNull());
            continue;
        }
        EXPECT_TRUE(token.startsWith(QLatin1String(frame::kMailTokenPrefix)));
        if (c.back.size() >= 8) {  // shorter ones can turn up in any base64 by chance
            EXPECT_FALSE(token.contains(c.back));
            // The first eight base64 characters of the password must not appear in the token, so
            // the token is not simply the password in base64.
            EXPECT_FALSE(token.contains(QString::fromLatin1(c.back.toLatin1().toBase64().left(8))));
        }
        // Padded to one block: every token is as long, whatever the password.
        EXPECT_EQ(token.size(), 401);
        EXPECT_LT(token.size(), 512);  // the column is VARCHAR2(512)
    }
}

TEST_F(Sendmail, SameTextGivesDifferentTokensThatBothDecryptAndAreKeptAsTheyAre) {
    const QString a = frame::Encrypt(QStringLiteral("senha"));
    const QString b = frame::Encrypt(QStringLiteral("senha"));
    // Encrypting the same password twice gives two different tokens, and both decrypt.
    EXPECT_NE(a, b);
    EXPECT_EQ(frame::Decrypt(a), QStringLiteral("senha"));
    EXPECT_EQ(frame::Decrypt(b), QStringLiteral("senha"));
    // Encrypt sees its own token and returns it unchanged, so saving a record again does not
    // scramble the password twice.
    EXPECT_EQ(frame::Encrypt(a), a);  // a token saved again is not scrambled twice
}

TEST_F(Sendmail, ValuesThatAreNotOurTokensComeBackUnchanged) {
    frame::setMailKey(QStringLiteral("outra chave"));
    const QString foreign = frame::Encrypt(QStringLiteral("senha"));
    frame::setMailKey(QStringLiteral("chave de teste"));
    QString tampered = frame::Encrypt(QStringLiteral("senha"));
    // One character of a valid token is changed; the altered token no longer opens and comes back
    // unchanged.
    tampered[10] = tampered[10] == u'A' ? u'B' : u'A';

    // A null value comes back null.
    EXPECT_TRUE(frame::Decrypt(QString()).isNull());
    for (const QString& stored :
         {QStringLiteral(""), QStringLiteral("senha antiga"), QStringLiteral("ENC1:"),
          QStringLiteral("ENC1:garbage"), QStringLiteral("ENC1:@@@@"), foreign, tampered})
        EXPECT_EQ(frame::Decrypt(stored), stored) << stored.toStdString();
}

// Only values with the prefix that do not open under the current key count as unreadable; plain
// text and null do not.
TEST_F(Sendmail, OnlyOurTokensThatDoNotOpenHereAreUnreadable) {
    frame::setMailKey(QStringLiteral("outra chave"));
    const QString foreign = frame::Encrypt(QStringLiteral("senha"));
    frame::setMailKey(QStringLiteral("chave de teste"));
    const QString ours = frame::Encrypt(QStringLiteral("senha"));
    const struct {
        QString stored;
        bool unreadable;
    } cases[] = {{QString(), false},
                 {QStringLiteral("senha antiga"), false},
                 {ours, false},
                 {foreign, true},
                 {QStringLiteral("ENC1:garbage"), true}};
    for (const auto& c : cases)
        EXPECT_EQ(frame::isUnreadableToken(c.stored), c.unreadable) << c.stored.toStdString();
    frame::setMailKey(QString());
    // With the key cleared, even a token made here a moment ago counts as unreadable.
    EXPECT_TRUE(frame::isUnreadableToken(ours));  // no key here: nothing opens
}

TEST_F(Sendmail, WithoutAKeyEncryptRaisesAndDecryptLeavesTokensAlone) {
    const QString token = frame::Encrypt(QStringLiteral("senha"));
    frame::setMailKey(QString());
    // Without a key, Encrypt throws db::Error, while Decrypt returns the token as it is.
    EXPECT_THROW(frame::Encrypt(QStringLiteral("senha")), db::Error);
    EXPECT_EQ(frame::Decrypt(token), token);
}

TEST_F(MailSettings, KeyIsGeneratedOnceOwnerOnlyAndTheEnvironmentWins) {
    const QString path = deploy::DeploymentSettings::filePath();
    // The settings file must not exist yet, so the first call is the one that creates it.
    ASSERT_FALSE(QFile::exists(path));
    const QString key = deploy::DeploymentSettings::ensureMailKey();
    // The generated key is 32 bytes, stored as base64.
    EXPECT_EQ(QByteArray::fromBase64(key.toLatin1()).size(), 32);
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    // The file that holds the key can be read and written by its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value(QStringLiteral("mail/key")).toString(),
              key);
    // A second call returns the stored key instead of making a new one.
    EXPECT_EQ(deploy::DeploymentSettings::ensureMailKey(), key);

    qputenv("TAVRO_MAIL_KEY", "do ambiente");
    // TAVRO_MAIL_KEY overrides the file for both ensureMailKey and load(), but the stored key is
    // left untouched.
    EXPECT_EQ(deploy::DeploymentSettings::ensureMailKey(), QStringLiteral("do ambiente"));
    EXPECT_EQ(deploy::DeploymentSettings::load().mailKey, QStringLiteral("do ambiente"));
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value(QStringLiteral("mail/key")).toString(),
              key);

    // The kept key is one the scrambling works with.
    frame::setMailKey(key);
    EXPECT_EQ(frame::Decrypt(frame::Encrypt(QStringLiteral("senha"))), QStringLiteral("senha"));
}

}  // namespace
