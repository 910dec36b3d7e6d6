/*
 * Holds the fixed tables behind the main window's menus and tool bar: the menu titles in menu-bar
 * order and every command that opens a screen by class name. Both lists are function-local
 * statics, built on the first call and shared by reference after that. Each non-empty menu field
 * of a command is one of the five menu constants here, so a command's menu matches a title by
 * plain string equality.
 */
#include "main/ScreenCommands.h"

#include <QStringList>

namespace mirava {

namespace {
// The ampersand marks the menu's keyboard accelerator letter.
const QString kSystem = QStringLiteral("&Sistem");
const QString kMembers = QStringLiteral("&Üyeler");
const QString kAccount = QStringLiteral("&Hesap");
const QString kDefinitions = QStringLiteral("&Tanımlar");
const QString kSpa = QStringLiteral("&Rezervasyon Sistemi");
} // namespace

const QStringList& ScreenCommand::menus() {
    // Titles are listed in menu-bar order.
    static const QStringList list{kSystem, kMembers, kAccount, kDefinitions, kSpa};
    return list;
}

const QList<ScreenCommand>& ScreenCommand::all() {
    // TFUyelikOtoPasif is opened with tag 1 from the menu: it shows even when no member is to be
    // passivated (at start-up it is opened with tag 0 and shows only when some are).
    static const QList<ScreenCommand> list{
        {kSystem, "Kullanıcı Grupları ve Yetkileri", "TFUserGrup", {}, {}},
        {kSystem, "Kullanıcı Tanımları", "TFUserSimple", {}, {}},
        {kSystem, "Şifre Değiştirme", "TFSifreDegistir", {}, {}, true},
        {kSystem, "Otel Veritabanı Seç", "TFSubeTanim", {}, {}},
        {kSystem, "Log Listesi", "TFLogListesi", {}, {}},
        {kMembers, "Üye Kimlik Kartları", "TFUyeKart", "F3", "Üyeler"},
        {kMembers, "Sözleşme Listesi", "TFSpaUyeUyelik", {}, "Sözleşme"},
        {kMembers, "Sözleşmesi Bitmiş Aktif Üye Kartları", "TFUyelikOtoPasif", {}, {}, true, 1},
        {kMembers, "Üyelik Dondurma", "TFSpaUyelikDondurma", {}, {}},
        {kMembers, "Üye Giriş - Çıkış Formu", "TFGiris", "F4", {}, true},
        {{}, "Giriş-Çıkış", "TFGirisCikis", {}, "Giriş-Çıkış", true},
        {kMembers, "Üye Giriş Çıkış Listeleri", "TFUyeGirisCikis", {}, {}},
        {{}, "Egzersiz Programı", "TFEgzProg", {}, "Egz. Programı"},
        {kAccount, "Fatura ve Ödeme Takip", "TFUYEFATURA", {}, {}},
        {kAccount, "Aylık Sözleşme İşlemleri", "TFDonemIslem", {}, {}, true},
        {kAccount, "Üye Harcama Ödeme Girişi", "TFISLEMGIR", "F5", "İşlem/Ödeme", true},
        {kAccount, "Üye İşlem Sepetleri", "TFUYEBONUS", {}, {}},
        {kAccount, "Toplu İşlem Listesi", "TFTIslem", {}, {}},
        {kAccount, "Üye Misafir Listesi", "TFUYEMISAFIR", {}, {}},
        {kDefinitions, "İşlem Tanımları", "TFISLEMTANIM", "Ctrl+F2", {}},
        {kDefinitions, "Üyelik Tipleri", "TFUyelikTip", {}, {}},
        {kDefinitions, "Üyelik Tipleri Giriş İzinleri", "TFUyeGirisIzin", {}, {}},
        {kDefinitions, "İndirim Tanımları", "TFUyeIndirim", {}, {}},
        {kDefinitions, "Taksit Tanımları", "TFUyeTaksit", {}, {}},
        {kDefinitions, "Egzersiz Tanımları", "TFEgzersizTanim", {}, {}},
        {kDefinitions, "Döviz Tanımları", "TFDoviz", {}, {}},
        {kDefinitions, "Kur Girişi", "TFKurGir2", {}, {}},
        {kDefinitions, "Çapraz Kur", "TFCaprazKur", {}, {}, true},
        {kSpa, "Ajanda", "TFAjanda", {}, "SPA"},
        {kSpa, "Rezervasyon Listesi", "TFUyeRezervasyon", {}, {}},
        {kSpa, "Hizmet Tanımları", "TFHizmetTanim", {}, {}},
        {kSpa, "Stok Tanımları", "TFStokTanim", {}, {}},
        {kSpa, "Hizmet Grupları", "TFHizmetGrup", {}, {}},
        {kSpa, "Görevli Tanımları", "TFGorevliTanim", {}, {}},
        {kSpa, "Genel Mekan Tanımları", "TFGMekanTanim", {}, {}},
        {kSpa, "Mekan Tanımları", "TFMekanTanim", {}, {}},
        {kSpa, "Alet Tanımları", "TFAletTanim", {}, {}},
        {kSpa, "Satış Temsilcisi", "TFSatanTanim", {}, {}},
        {kSpa, "Hizmetlerin Verilmediği Tarihler", "TFHizmetOff", {}, {}},
        {kSpa, "Görevlilerin İzinli Olduğu Tarihler", "TFGorevliOff", {}, {}},
        {kSpa, "Mekanların Kapalı Olduğu Tarihler", "TFMekanOff", {}, {}},
        {kSpa, "Aletlerin Kullanılmadığı Tarihler", "TFAletOff", {}, {}},
        {kSpa, "Eşleme Tanımları", "TFEsleme", {}, {}, true},
    };
    // Callers get a reference to this one list, never a copy.
    return list;
}

} // namespace mirava
