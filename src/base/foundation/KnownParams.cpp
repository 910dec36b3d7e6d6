/*
 * Keeps a fixed table of the working parameters the core reads, each with its section, key and
 * default text, and answers default lookups from it. defaultOf scans the table from the top,
 * decodes each literal as UTF-8 and compares section and key exactly, returning the first matching
 * value. An entry whose default is empty text is still a known parameter and gives an empty
 * string, while an unknown pair gives nullopt; defaultOrEmpty in the header makes both of these
 * empty.
 */
#include "foundation/KnownParams.h"

#include <array>

namespace mirava {

namespace {
// Holds plain pointers to string literals, so the whole table can be constexpr and needs no
// construction at start-up.
struct Known {
    const char* section;
    const char* key;
    const char* value;
};

// Keys are matched character for character, so case, accents and spaces all count: "LOGIN" and
// "Login" are separate sections, as are "Rapor Tasarım" and "Rapor Tasarim", and the trailing
// space in "Std Formda Yazi Koyu " is part of that key. If a pair appeared twice, the first entry
// would win.
constexpr std::array kKnown{
    Known{"SPA", "Yerel Para Birimi", "TL"},
    Known{"SPA", "Pesin Hesap Oda No", "T9999"},
    Known{"SPA", "Baslangicda otomatik uye pasife alma sistemi devrede", "0"},
    Known{"TL", "TL Kodu", "TL"},
    Known{"TL", "Ana Para Birimi", "TL"},
    Known{"TL", "TL Std Kusurat", "2"},
    Known{"TL", "Borc Gosterim Simgesi", "B"},
    Known{"TL", "Alacak Gosterim Simgesi", "A"},
    Known{"Fatura", "Tutar alanlari kusurat basamak sayisi", "2"},
    Known{"Sistem", "Parametreleri Hafızada Tut", "1"},
    Known{"Sistem", "Kullanılan konfigurasyon parametreleri ekranda gorunsun", "0"},
    Known{"Sistem", "Log Tutma Aktif", "1"},
    Known{"Sistem", "Form Adı Kaydet Modu", "0"},
    Known{"Sistem", "Ozel Yetkiniz Yok Mesajı", ""},
    Known{"Sistem", "MDI Sistem Std Olarak Aktif", "1"},
    Known{"Sistem", "UZUNSQL Log tutma aktif", "0"},
    Known{"Sistem", "UZUNSQL logu icin alt limit (3 sn.)", "3"},
    Known{"Sistem", "Ekranda Listeler Koyu Formatta Gorunsun", "0"},
    Known{"Sistem", "Erisimleri izle", "1"},
    Known{"Sistem", "Standart Kur Tipi", "KUR3"},
    Known{"Sistem", "Varsayilan Program Dili", "TR"},
    Known{"Sistem", "Sistem Şifresi", ""},
    Known{"Sistem", "Use Google Translation", "0"},
    Known{"Gorunum", "Std Formda Yazi Koyu ", "0"},
    Known{"Gorunum", "ToolBar Resimleri Gorunsun", "1"},
    Known{"Gorunum", "ToolBar Solda", "0"},
    Known{"Gorunum", "Odeme Resmi Gorunsun", "1"},
    Known{"Gorunum", "Ekrandaki UyeFoto Genisligi", "100"},
    Known{"Gorunum", "Varsayilan Tema", ""},
    Known{"Genel", "Formlarda Turkce Aktif", "1"},
    Known{"Genel Tanimlar", "Mizanda Bakiye Sutunlarini Fark Alarak Hesapla", "0"},
    Known{"DataSet", "Listelerde Std Kayit Sayisi", "1000"},
    Known{"Excel", "Excelde Background Renkleri Kullan", "1"},
    Known{"Menu", "Kullanıcı Tanımlı Raporlar Network User Name Gore", "0"},
    Known{"Rapor Tasarım", "Raporlarken SQL i Filitreleri ile Birlikte Göster", "0"},
    Known{"Rapor Tasarim", "Ekran Ciktisina Mudahale Edilemesin", "1"},
    Known{"Onburo Indexleri", "Iliskisel veritabani (Foreign Key) hatalarinin tumunde Duzeltme Ekrani Gelsin",
          "0"},
    Known{"Error Handling", "Error Mesajlarini Goster", "1"},
    Known{"Error Handling", "Error Mesajlarini Kaydet", "1"},
    Known{"Raporlar", "Zaman Asimi Suresi", "300"},
    Known{"Log", "Database LogTut Aktif", "1"},
    Known{"TransLog", "Transaction Log Aktif", "0"},
    Known{"Login", "Aylik Sifre Degistirmek Zorunlu", "0"},
    Known{"Login", "Uzun Sure Kullanilmadiginda LOGIN ekrani gelsin", "0"},
    Known{"Mesaj", "Login Yaptığında Mesajları Kontrol Et", "0"},
    Known{"Yetkilendirme", "Modul Bazinda Giris Sinirlamasi Devrede", "0"},
    Known{"Yetkilendirme", "Modul Bazinda Yetki Seviyeleri Devrede", "0"},
    Known{"Yetkilendirme", "Hakların Sil haric hepsi TRUE gelsin", "1"},
    Known{"Yetkilendirme", "Raporlama Sistemi Sifreli", "0"},
    Known{"Printer", "Listeden Çıktı Türü (0:EkranI 1:EkranII 2:Excel 3:Dosya 5:XML 9:Yazici)", "0"},
    Known{"LOGIN", "LOGINDE SIRKET SECIMI AKTIF", "1"},
    Known{"Database Islemleri", "Teknik Hata Mesajlarini Uyar", "0"},
    Known{"MailServer", "Mail Server Host", ""},
    Known{"MailServer", "Mail Server Port", "587"},
    Known{"MailServer", "Mail Server UserName", ""},
    Known{"MailServer", "Mail Server Password", ""},
    Known{"MailServer", "Standart GÖnderen Email Adresi", ""},
    Known{"MailServer", "Standart GÖnderen Adı", ""},
    Known{"MailServer", "Mail Server Max Mail Sayısı", "25"},
    Known{"Rapor Mail", "Mail Server SSL Aktif", "1"},
    Known{"Rapor Mail", "TLS Kullan", "1"},
    Known{"Rapor Mail", "SSL Turu (0=utNoTLSSupport,1=utUseImplicitTLS,2=utUseRequireTLS,3=utUseExplicitTLS)",
          "-1"},
    Known{"EMail Export", "Standart Konu Bilgisi", ""},
    Known{"Fast Report Mail", "Standart Bir Mail Programi Kullaniliyor", "1"},
    Known{"ftp", "Raporlari Otomatik ftp sitesinden guncelle", "1"},
    Known{"ftp", "Guncelleme Sunucusu Adresi", ""},
    Known{"ftp", "Guncelleme Sunucusu Yukleme Kodu", ""},
};
} // namespace

// Each lookup is a linear scan that builds two QStrings per entry, so its cost grows with the size
// of the table.
std::optional<QString> KnownParams::defaultOf(const QString& section, const QString& key) {
    for (const Known& k : kKnown) {
        // The comparison depends on the source file being UTF-8, because keys such as
        // "Parametreleri Hafızada Tut" contain non-ASCII letters.
        if (section == QString::fromUtf8(k.section) && key == QString::fromUtf8(k.key))
            return QString::fromUtf8(k.value);
    }
    // Lets callers tell an unknown parameter apart from a known one whose default is empty, such
    // as "Sistem Şifresi".
    return std::nullopt;
}

} // namespace mirava
