#include "foundation/IniSettings.h"
#include "foundation/DataFolder.h"
#include "foundation/IniFile.h"
#include "foundation/ParamCache.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mirava;

namespace {

// A data folder of its own per test, with the settings reader over a fresh shared cache.
class IniSettingsTest : public ::testing::Test {
protected:
    IniSettingsTest() : folder(dir.path()), settings(folder, cache) {}

    QString path(const QString& file) const { return folder.filePath(file + ".Ini"); }

    static void writeText(const QString& filePath, const QByteArray& text) {
        QFile file(filePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << filePath.toStdString();
        file.write(text);
    }

    static QString readText(const QString& filePath) {
        QFile file(filePath);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("<missing>");
        return QString::fromUtf8(file.readAll());
    }

    QTemporaryDir dir;
    DataFolder folder;
    ParamCache cache;
    IniSettings settings;
};

const QByteArray kDatabaseIni = "; Mirava veri tabanı ayarları\r\n"
                                "[Genel]\r\n"
                                "Veri Tabanı Dosyası=DB/MIRAVA.db\r\n"
                                "Ödeme Günü=15\r\n"
                                "\r\n"
                                "bu satır anahtar değil\r\n"
                                "; son yorum\r\n"
                                "[Sunucu]\r\n"
                                "Adres=localhost\r\n";

TEST_F(IniSettingsTest, KeysKeepTheirSpellingAndMatchWithoutRegardToCase) {
    writeText(path("Program"), kDatabaseIni);
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Genel", "Veri Tabanı Dosyası", "DB/MIRAVA.db"},
        {"genel", "veri tabanı dosyası", "DB/MIRAVA.db"},
        {"GENEL", "VERi TABANı DOSYASı", "DB/MIRAVA.db"},
        {"Genel", "ödeme günü", "15"},
        {"GeNeL", "ÖDEME GÜNÜ", "15"},
        {"sunucu", "ADRES", "localhost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("[%1] %2").arg(c.section, c.key).toStdString());
        cache.clear();
        EXPECT_EQ(settings.ReadIniValue("Program", c.section, c.key, "yok"), c.expected);
    }
    // None of those reads found a key missing, so the file is byte for byte what was written.
    EXPECT_EQ(readText(path("Program")), QString::fromUtf8(kDatabaseIni));

    // Writing through another spelling changes the value of the existing line, not its key.
    ASSERT_TRUE(settings.WriteIniValue("Program", "GENEL", "veri tabanı dosyası", "DB/YEDEK.db"));
    const QString text = readText(path("Program"));
    EXPECT_TRUE(text.contains("Veri Tabanı Dosyası=DB/YEDEK.db\r\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("veri tabanı dosyası", Qt::CaseSensitive)) << text.toStdString();
    EXPECT_EQ(text.count("[Genel]"), 1);
    EXPECT_FALSE(text.contains("GENEL")) << text.toStdString();
}

TEST_F(IniSettingsTest, RewriteKeepsCommentsOtherLinesAndOrder) {
    writeText(path("Program"), kDatabaseIni);
    ASSERT_TRUE(settings.WriteIniValue("Program", "Genel", "Yeni Anahtar", "1"));
    ASSERT_TRUE(settings.WriteIniValue("Program", "Sunucu", "Adres", "10.0.0.5"));
    ASSERT_TRUE(settings.WriteIniValue("Program", "Yeni Bölüm", "Açık", "Evet"));
    // The new key joins the end of its section's keys, ahead of the comment lines that follow it.
    EXPECT_EQ(readText(path("Program")), QString::fromUtf8("; Mirava veri tabanı ayarları\r\n"
                                                           "[Genel]\r\n"
                                                           "Veri Tabanı Dosyası=DB/MIRAVA.db\r\n"
                                                           "Ödeme Günü=15\r\n"
                                                           "Yeni Anahtar=1\r\n"
                                                           "\r\n"
                                                           "bu satır anahtar değil\r\n"
                                                           "; son yorum\r\n"
                                                           "[Sunucu]\r\n"
                                                           "Adres=10.0.0.5\r\n"
                                                           "[Yeni Bölüm]\r\n"
                                                           "Açık=Evet\r\n"));
}

TEST_F(IniSettingsTest, ValueWithLineBreaksIsStoredOnOneLine) {
    const struct {
        const char* name;
        QString value;
    } cases[] = {
        {"LF", "birinci\nikinci"},
        {"CRLF", "birinci\r\nikinci"},
        {"CR", "birinci\rikinci"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(settings.WriteIniValue("Program", "Notlar", "Açıklama", c.value));
        ASSERT_TRUE(settings.WriteIniValue("Program", "Notlar", "Sonraki", "x"));
        EXPECT_EQ(readText(path("Program")), "[Notlar]\r\nAçıklama=birinci ikinci\r\nSonraki=x\r\n");
        cache.clear();
        EXPECT_EQ(settings.ReadIniValue("Program", "Notlar", "Açıklama", "yok"), "birinci ikinci");
        EXPECT_EQ(settings.ReadIniValue("Program", "Notlar", "Sonraki", "yok"), "x");
        QFile::remove(path("Program"));
    }
}

TEST_F(IniSettingsTest, MissingKeyReturnsTheDefaultAndWritesIt) {
    writeText(path("Program"), "; ayarlar\r\n[Genel]\r\nDil=TR\r\n");
    EXPECT_EQ(settings.ReadIniValue("Program", "Genel", "Şube Kodu", "07"), "07");
    EXPECT_EQ(settings.ReadIniValue("Program", "Yazıcı", "Kağıt Boyu", "A4"), "A4");
    EXPECT_EQ(
        readText(path("Program")),
        QString::fromUtf8("; ayarlar\r\n[Genel]\r\nDil=TR\r\nŞube Kodu=07\r\n[Yazıcı]\r\nKağıt Boyu=A4\r\n"));

    // Once written, the stored default wins over any later default, also without the cache.
    cache.clear();
    EXPECT_EQ(settings.ReadIniValue("Program", "Genel", "Şube Kodu", "99"), "07");
    cache.setEnabled(false);
    EXPECT_EQ(settings.ReadIniValue("Program", "Yazıcı", "Kağıt Boyu", "A5"), "A4");

    // A file that does not exist yet is created with the default.
    EXPECT_EQ(settings.ReadIniValue("Yeni", "Genel", "Tema", "Açık"), "Açık");
    EXPECT_EQ(readText(path("Yeni")), QString::fromUtf8("[Genel]\r\nTema=Açık\r\n"));
}

TEST_F(IniSettingsTest, EmptySectionOrKeyBecomesXXX) {
    EXPECT_EQ(settings.ReadIniValue("Program", "", "Anahtar", "a"), "a");
    EXPECT_EQ(settings.ReadIniValue("Program", "Bölüm", "", "b"), "b");
    EXPECT_EQ(settings.ReadIniValue("Program", "", "", "c"), "c");
    EXPECT_EQ(readText(path("Program")),
              QString::fromUtf8("[XXX]\r\nAnahtar=a\r\nXXX=c\r\n[Bölüm]\r\nXXX=b\r\n"));

    ASSERT_TRUE(settings.WriteIniValue("Program", "", "", "d"));
    cache.clear();
    EXPECT_EQ(settings.ReadIniValue("Program", "XXX", "XXX", "yok"), "d");
    ASSERT_TRUE(settings.RemoveIniValue("Program", "", "Anahtar"));
    EXPECT_EQ(readText(path("Program")), QString::fromUtf8("[XXX]\r\nXXX=d\r\n[Bölüm]\r\nXXX=b\r\n"));
}

TEST_F(IniSettingsTest, ReadOfAnExistingKeyDoesNotRewriteTheFile) {
    // LF endings and blanks around "=": any rewrite would turn them into "Key=Value\r\n".
    const QByteArray text = "[Genel]\n  Dil = TR  \n;yorum\n[Boş]\nDeğer=\n";
    for (const QString& file : {QStringLiteral("Program"), QStringLiteral("Database")}) {
        SCOPED_TRACE(file.toStdString());
        writeText(path(file), text);
        EXPECT_EQ(settings.ReadIniValue(file, "genel", "dil", "EN"), "TR");
        // A key present with an empty value is not missing: its empty value is the answer.
        EXPECT_EQ(settings.ReadIniValue(file, "Boş", "Değer", "varsayılan"), "");
        EXPECT_EQ(readText(path(file)), QString::fromUtf8(text));
    }
}

TEST_F(IniSettingsTest, OnlyFilesNotStartingWithDataAreCached) {
    const struct {
        const char* file;
        bool cached;
    } cases[] = {
        {"Program", true}, {"Mirava", true}, {"Database", false}, {"DATABASE", false}, {"DataYedek", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        cache.clear();
        writeText(path(c.file), "[Genel]\r\nSunucu=birinci\r\n");
        EXPECT_EQ(settings.ReadIniValue(c.file, "Genel", "Sunucu", "yok"), "birinci");
        // Another program (the database choice screen) changes the file behind this one's back.
        writeText(path(c.file), "[Genel]\r\nSunucu=ikinci\r\n");
        EXPECT_EQ(settings.ReadIniValue(c.file, "Genel", "Sunucu", "yok"), c.cached ? "birinci" : "ikinci");
        cache.clear();
        EXPECT_EQ(settings.ReadIniValue(c.file, "Genel", "Sunucu", "yok"), "ikinci");
    }
    EXPECT_EQ(settings.ReadDatabaseIni("Genel", "Sunucu", "yok"), "ikinci");
    writeText(path("Database"), "[Genel]\r\nSunucu=üçüncü\r\n");
    EXPECT_EQ(settings.ReadDatabaseIni("Genel", "Sunucu", "yok"), QString::fromUtf8("üçüncü"));
}

TEST_F(IniSettingsTest, CachedValueIsDroppedByAWriteOrRemovalInAnySpelling) {
    // Lookups ignore case, so a write or removal through another spelling of the same key must drop
    // the cached value too. The "other spelling" cases are expected to fail until IniSettings::cacheKey
    // folds the case of section and key: they currently answer the stale "TR".
    const struct {
        const char* name;
        const char* section;
        const char* key;
        bool remove;
        const char* expected;
    } cases[] = {
        {"write, same spelling", "Genel", "Dil", false, "DE"},
        {"write, other spelling", "GENEL", "dil", false, "DE"},
        {"removal, same spelling", "Genel", "Dil", true, "EN"},
        {"removal, other spelling", "genel", "DIL", true, "EN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cache.clear();
        writeText(path("Program"), "[Genel]\r\nDil=TR\r\n");
        ASSERT_EQ(settings.ReadIniValue("Program", "Genel", "Dil", "EN"), "TR");
        if (c.remove)
            ASSERT_TRUE(settings.RemoveIniValue("Program", c.section, c.key));
        else
            ASSERT_TRUE(settings.WriteIniValue("Program", c.section, c.key, "DE"));
        EXPECT_EQ(settings.ReadIniValue("Program", "Genel", "Dil", "EN"), c.expected);
    }
}

TEST_F(IniSettingsTest, CacheSwitchedOffIsNotConsulted) {
    writeText(path("Program"), "[Genel]\r\nDil=TR\r\n");
    EXPECT_EQ(settings.ReadIniValue("Program", "Genel", "Dil", "EN"), "TR");
    writeText(path("Program"), "[Genel]\r\nDil=FR\r\n");
    cache.setEnabled(false);
    EXPECT_EQ(settings.ReadIniValue("Program", "Genel", "Dil", "EN"), "FR");
}

TEST_F(IniSettingsTest, IniValueAndWorkingParameterNeverAnswerForEachOther) {
    const QString paramKey = ParamCache::key("Genel", "Dil");
    cache.add(paramKey, "PARAMETRE");
    writeText(path("Program"), "[Genel]\r\nDil=INI-PROGRAM\r\n");
    writeText(path("Diger"), "[Genel]\r\nDil=INI-DIGER\r\n");

    EXPECT_EQ(settings.ReadIniValue("Program", "Genel", "Dil", "yok"), "INI-PROGRAM");
    // Same section and key in another INI file is yet another value.
    EXPECT_EQ(settings.ReadIniValue("Diger", "Genel", "Dil", "yok"), "INI-DIGER");
    EXPECT_EQ(settings.ReadIniValue("Program", "Genel", "Dil", "yok"), "INI-PROGRAM");

    // Neither the reads nor a write or removal of the INI value touches the parameter.
    ASSERT_TRUE(settings.WriteIniValue("Program", "Genel", "Dil", "YENİ"));
    ASSERT_TRUE(settings.RemoveIniValue("Diger", "Genel", "Dil"));
    QString value;
    ASSERT_TRUE(cache.lookup(paramKey, value));
    EXPECT_EQ(value, "PARAMETRE");

    // And an INI read leaves no entry a parameter read could pick up.
    cache.clear();
    EXPECT_EQ(settings.ReadIniValue("Program", "Genel", "Dil", "yok"), QString::fromUtf8("YENİ"));
    EXPECT_FALSE(cache.lookup(paramKey, value));
}

TEST_F(IniSettingsTest, DefinitionValueComesFromTnmFileAndEmptyGetsTheDefault) {
    const QString tnm = folder.root() + "/Tnm/Üye Kartı.Tnm";
    EXPECT_EQ(settings.definitionPath("Üye Kartı"), tnm);

    // Missing file: the default is returned and written.
    EXPECT_EQ(settings.ReadDefinitionValue("Üye Kartı", "Izgara", "Genişlik", "120"), "120");
    EXPECT_EQ(readText(tnm), QString::fromUtf8("[Izgara]\r\nGenişlik=120\r\n"));

    // A stored value wins and the file stays as it is.
    const QByteArray stored = "[Izgara]\nGenişlik = 240\nYükseklik=\n";
    writeText(tnm, stored);
    EXPECT_EQ(settings.ReadDefinitionValue("Üye Kartı", "izgara", "genişlik", "120"), "240");
    EXPECT_EQ(readText(tnm), QString::fromUtf8(stored));

    // An empty stored value counts as missing: the default replaces it in place.
    EXPECT_EQ(settings.ReadDefinitionValue("Üye Kartı", "Izgara", "Yükseklik", "80"), "80");
    EXPECT_EQ(readText(tnm), QString::fromUtf8("[Izgara]\r\nGenişlik=240\r\nYükseklik=80\r\n"));

    // Definition files are not the INI file of the same name.
    EXPECT_FALSE(QFile::exists(path("Üye Kartı")));
}

} // namespace
