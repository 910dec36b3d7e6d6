/*
 * Defines the visit log screen on the standard list screen base. The constructor points the list
 * at the UYEGELIS table, newest visit first, and hands the grid its columns and captions.
 * registerScreen lets the screen opener build the form from its class name alone. defaults takes
 * the base's defaults and sets TARIH as the date column and period code 1.
 */
#include "entry/TFUyeGirisCikis.h"

#include "data/TDDSet.h"
#include "screens/ScreenOpener.h"
#include "screens/TDBGrid.h"

namespace mirava {

namespace {
// Pairs of field name and caption for the grid's showColumns. The captions are UTF-8 text, and the
// field names are the upper-case column names of UYEGELIS.
const std::pair<const char*, const char*> kVisitColumns[] = {{"UYEGELISID", "UyeGelişID"},
                                                             {"UYEID", "Üye ID"},
                                                             {"TARIH", "Tarih"},
                                                             {"SAAT", "Giriş Saati"},
                                                             {"TIP", "Tip"},
                                                             {"MESAJ", "Mesaj"},
                                                             {"ANAHTARNO", "Anahtar No"},
                                                             {"KNO", "KNO"},
                                                             {"MID", "Misafir ID"},
                                                             {"KARTNO", "Kart No"},
                                                             {"ODANO", "Oda No"},
                                                             {"ADISOYADI", "Adı Soyadı"},
                                                             {"CIKISSAAT", "Çıkış Saati"},
                                                             {"BASLAMA", "Baş"},
                                                             {"BITIS", "Bitiş"},
                                                             {"TEL", "Tel"},
                                                             {"CEP", "Cep"},
                                                             {"DTARIHI", "D.Tarihi"},
                                                             {"EVLILIKT", "Evlilik T"},
                                                             {"VIPSTATU", "Vip Statu"}};
} // namespace

TFUyeGirisCikis::TFUyeGirisCikis(TFSDM& dm) : TFStdDev(dm, "FUyeGirisCikis", "Giriş Çıkış Formu") {
    tDBG().eTableName = QStringLiteral("UYEGELIS");
    // Ordering by date and then time puts the visits of one day newest first as well. Ordering by
    // the date alone would leave their order within a day unspecified.
    tDBG().eOrder = QStringLiteral("TARIH DESC, SAAT DESC");
    DBG()->showColumns(kVisitColumns);
    DBG()->setDisplayFormat(QStringLiteral("SAAT"), QStringLiteral("HH:MM"));
    resize(1100, 600);
}

// The registered factory makes a new form each time it is called and needs nothing but the data
// module.
void TFUyeGirisCikis::registerScreen() {
    ScreenOpener::registerScreen(QStringLiteral("TFUyeGirisCikis"),
                                 [](TFSDM& dm) { return new TFUyeGirisCikis(dm); });
}

FormDefaults TFUyeGirisCikis::defaults() const {
    // Starting from the base's defaults keeps all of them except the date column and the period
    // code.
    FormDefaults d = TFStdDev::defaults();
    d.dateColumn = QStringLiteral("TARIH");
    d.periodCode = 1;
    return d;
}

} // namespace mirava
