/*
 * Tests SecretBox, which seals text into an enc1: string under a key kept in a file and opens it
 * back into an optional, and PasswordHash, which turns a password into an argon2id string and
 * checks candidates against it. Each test gets a fresh temporary directory, so no key file exists
 * until the first box over that path needs one.
 */
#include "foundation/PasswordHash.h"
#include "foundation/SecretBox.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mirava;

namespace {

// Turkish letters in both cases, spaces and punctuation, so any encoding loss in seal, open or
// hashing would show.
const QString kTurkish = QString::fromUtf8("Şifre: Çağrı Öztürk ığüşöç İĞÜŞÖÇ 123!");

class SecretsTest : public ::testing::Test {
protected:
    QString keyPath(const QString& name = QStringLiteral("secret.key")) const {
        // The Anahtar subdirectory is absent from the fresh temporary directory, so this path
        // exists only once SecretBox has made it.
        return dir.path() + "/Anahtar/" + name;
    }

    QTemporaryDir dir;
};

TEST_F(SecretsTest, SealedTextOpensAgainThroughTheSameKeyFile) {
    const SecretBox box(keyPath());
    const QString sealed = box.seal(kTurkish);
    ASSERT_TRUE(sealed.startsWith("enc1:")) << sealed.toStdString();
    EXPECT_TRUE(SecretBox::isSealed(sealed));
    EXPECT_FALSE(sealed.contains("Çağrı"));
    EXPECT_FALSE(sealed.contains(kTurkish));
    EXPECT_EQ(box.open(sealed), kTurkish);

    // The key is kept in the file: another box over it (a later run) opens the value too.
    EXPECT_EQ(SecretBox(keyPath()).open(sealed), kTurkish);

    // A fresh nonce each time: the same text never seals to the same value.
    const QString again = box.seal(kTurkish);
    EXPECT_NE(again, sealed);
    EXPECT_EQ(box.open(again), kTurkish);
}

TEST_F(SecretsTest, EmptyStaysEmpty) {
    const SecretBox box(keyPath());
    EXPECT_EQ(box.seal(QString()), QString());
    EXPECT_EQ(box.seal(QStringLiteral("")), QString());
}

TEST_F(SecretsTest, TamperedForeignOrUnsealedValuesDoNotOpen) {
    const SecretBox box(keyPath());
    const QString sealed = box.seal(kTurkish);
    ASSERT_TRUE(box.open(sealed).has_value());
    const qsizetype body = sealed.size() - 5; // characters after "enc1:"
    // One character in the nonce, in the ciphertext and in the authentication tag.
    for (const qsizetype at : {qsizetype(5 + 3), qsizetype(5 + body / 2), qsizetype(sealed.size() - 8)}) {
        SCOPED_TRACE(at);
        QString tampered = sealed;
        ASSERT_NE(tampered[at], QChar('='));
        tampered[at] = tampered[at] == QChar('A') ? QChar('B') : QChar('A');
        EXPECT_EQ(box.open(tampered), std::nullopt);
    }

    // A box over a different key file cannot open this value, though it opens its own.
    const SecretBox other(keyPath("baska.key"));
    EXPECT_EQ(other.open(sealed), std::nullopt);
    EXPECT_TRUE(other.open(other.seal(kTurkish)).has_value());

    // Plain text, an empty string, a bare prefix, a prefix with a short body and a wrong prefix
    // over a valid body all give nullopt rather than the text itself.
    for (const QString& text : {kTurkish, QString(), QStringLiteral("enc1:"), QStringLiteral("enc1:QUJD"),
                                QStringLiteral("enc2:") + sealed.mid(5)}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(box.open(text), std::nullopt);
    }
}

TEST_F(SecretsTest, KeyFileIsReadableByItsOwnerOnly) {
    ASSERT_FALSE(QFile::exists(keyPath()));
    // The key file is created by the first seal, not before it.
    ASSERT_FALSE(SecretBox(keyPath()).seal("gizli").isEmpty());
    ASSERT_TRUE(QFile::exists(keyPath()));
    const QFileDevice::Permissions permissions = QFile::permissions(keyPath());
    EXPECT_TRUE(permissions.testFlag(QFileDevice::ReadOwner));
    EXPECT_TRUE(permissions.testFlag(QFileDevice::WriteOwner));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    // No group or other bit may be set; on failure the mask is printed in hex.
    EXPECT_EQ(int(permissions & others), 0) << std::hex << int(permissions);
}

TEST_F(SecretsTest, PasswordHashVerifiesOnlyTheRightPassword) {
    const QString stored = PasswordHash::hash(kTurkish);
    ASSERT_TRUE(stored.startsWith("$argon2id$")) << stored.toStdString();
    EXPECT_TRUE(PasswordHash::isHash(stored));
    EXPECT_FALSE(stored.contains(kTurkish));
    EXPECT_TRUE(PasswordHash::verify(stored, kTurkish));
    // An empty string, a lower-cased copy, a trailing space and a dropped last character must each
    // fail, so verification is exact, letter case included.
    for (const QString& wrong :
         {QString(), kTurkish.toLower(), kTurkish + " ", kTurkish.left(kTurkish.size() - 1)}) {
        SCOPED_TRACE(wrong.toStdString());
        EXPECT_FALSE(PasswordHash::verify(stored, wrong));
    }

    // A fresh salt each time, and each hash verifies on its own.
    const QString again = PasswordHash::hash(kTurkish);
    EXPECT_NE(again, stored);
    EXPECT_TRUE(PasswordHash::verify(again, kTurkish));
}

TEST_F(SecretsTest, NonHashNeverVerifies) {
    // A plain-text password stored before hashing must not be taken for a hash of itself.
    const QString cases[] = {QString(), QStringLiteral("1234"), QStringLiteral("$argon2id$"),
                             QStringLiteral("$argon2i$v=19$m=65536,t=2,p=1$c29tZXNhbHQ$aGFzaA")};
    // None of these verifies, whether against itself or against an empty string: an empty value, a
    // plain password, a bare argon2id prefix, or a string with the argon2i prefix. So a stored
    // value that is not a full argon2id hash never verifies.
    for (const QString& stored : cases) {
        SCOPED_TRACE(stored.toStdString());
        EXPECT_FALSE(PasswordHash::verify(stored, stored));
        EXPECT_FALSE(PasswordHash::verify(stored, QString()));
    }
    EXPECT_FALSE(PasswordHash::isHash("1234"));
}

} // namespace
