/*
 * Fills a freshly catalogued database with a synthetic club whose contents depend only on the
 * seed, today's date and the requested sizes. generate() runs the member, photo, visit, contract,
 * freeze, payment, type, contract-visit and spa-account steps in that order, so each table is
 * written after the ones it refers to. It stops at the first step that fails. generateSpa adds the
 * spa resources, their links, staff absences and bookings. Each step draws from its own generator,
 * seeded from the seed and the step, and writes its rows through insertRows. insertRows batches
 * many rows per prepared INSERT and many statements per transaction. Failures leave m_error as
 * "table: text".
 */
#include "ClubGenerator.h"

#include "data/Counters.h"
#include "data/TMiravaDB.h"
#include "data/TableSchema.h"
#include "datamodule/TFSDM.h"
#include "foundation/AsciiUpperKey.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace mirava::bench {

namespace {

// Rows per INSERT: enough to spare the shared server most round trips, few enough that the embedded
// driver, which looks every parameter up by position in a list, does not spend its time there.
constexpr int kRowsPerStatement = 50;
// Rows per transaction, a multiple of kRowsPerStatement.
constexpr int kRowsPerBatch = 10000;
// This keeps batch boundaries on statement boundaries, so only the final statement of a table can
// hold fewer than kRowsPerStatement rows.
static_assert(kRowsPerBatch % kRowsPerStatement == 0);

// Members are born between 18 and 80 years ago, plus up to 364 days.
constexpr int kYoungestAge = 18;
constexpr int kOldestAge = 80;
// Members registered within the last ten years, never before they came of age.
constexpr int kRegistrationDays = 3650;
// About 80 of every 100 members are marked 'A', and the rest 'P'.
constexpr int kActivePercent = 80;
constexpr int kMembershipTypes = 5;
// About 85 of every 100 members get one photo of 2048 to 4096 bytes.
constexpr int kPhotoPercent = 85;
constexpr int kSmallestPhoto = 2048;
constexpr int kLargestPhoto = 4096;
// Visits fall within the last 730 days, with 0 to kMostVisits visits per member.
constexpr int kVisitDays = 730;
constexpr int kMostVisits = 16;

const QStringList kFemaleNames{"Ayşe",  "Fatma",  "Emine", "Hatice", "Zeynep", "Elif", "Şule",
                               "Gül",   "Özlem",  "Büşra", "Çiğdem", "Merve",  "İrem", "Ebru",
                               "Derya", "Gülşen", "Sevgi", "Tuğba",  "Nur",    "Dilek"};
const QStringList kMaleNames{"Mehmet",   "Mustafa", "Ahmet", "Ali",    "Hüseyin", "Hasan",   "İbrahim",
                             "İsmail",   "Osman",   "Yusuf", "Murat",  "Ömer",    "Ramazan", "Halil",
                             "Süleyman", "Burak",   "Emre",  "Çağlar", "Oğuz",    "Gökhan",  "Uğur"};
const QStringList kSurnames{"Yılmaz",  "Kaya",    "Demir",    "Şahin",   "Çelik", "Yıldız", "Yıldırım",
                            "Öztürk",  "Aydın",   "Özdemir",  "Arslan",  "Doğan", "Kılıç",  "Aslan",
                            "Çetin",   "Kara",    "Koç",      "Kurt",    "Özkan", "Şimşek", "Polat",
                            "Korkmaz", "Erdoğan", "Güneş",    "Aktaş",   "Güler", "Bulut",  "Tekin",
                            "Ünal",    "Işık",    "Kahraman", "Karakaya"};
const QStringList kAreaCodes{"212", "216", "232", "312", "242", "224", "322", "262"};
const QStringList kMailDomains{"gmail.com", "hotmail.com", "yahoo.com", "outlook.com", "yandex.com"};

// The list must not be empty. Every call consumes one draw from the generator.
QString pick(QRandomGenerator& random, const QStringList& list) {
    return list.at(random.bounded(static_cast<int>(list.size())));
}

// Ten digits that do not follow the member numbers: multiplying by a power of 3 permutes the nine
// lower digits, so every member still gets a card of their own.
QString cardNumber(int id) {
    // Example: id 1 gives 387420489, and id 2 gives 774840978. Both are padded to nine digits
    // behind a leading 1, so id 1 becomes "1387420489".
    constexpr qint64 kPermutation = 387420489; // 3^18, prime to 10^9
    constexpr qint64 kNineDigits = 1000000000;
    return QStringLiteral("1%1").arg((id * kPermutation) % kNineDigits, 9, 10, QLatin1Char('0'));
}

// Eleven digits that pass the identity number's two check digits, different for every member.
QString identityNumber(int id) {
    constexpr qint64 kPermutation = 43046721; // 3^16, prime to 10^8
    constexpr qint64 kEightDigits = 100000000;
    // The first digit is 1 + id % 9, which runs from 1 to 9, so the number never starts with 0.
    QVector<int> digits{1 + id % 9};
    const QString rest =
        QStringLiteral("%1").arg((id * kPermutation) % kEightDigits, 8, 10, QLatin1Char('0'));
    for (const QChar digit : rest)
        digits.append(digit.digitValue());
    // A trace for id 1: the nine digits are 2,4,3,0,4,6,7,2,1, so odd = 2+3+4+7+1 = 17 and even =
    // 4+0+6+2 = 12.
    const int odd = digits[0] + digits[2] + digits[4] + digits[6] + digits[8];
    const int even = digits[1] + digits[3] + digits[5] + digits[7];
    // The tenth digit is ((17*7 − 12) % 10 + 10) % 10 = 7. The extra +10 keeps the result from 0
    // to 9 when odd*7 < even.
    digits.append(((odd * 7 - even) % 10 + 10) % 10);
    int sum = 0;
    for (const int digit : digits)
        sum += digit;
    // The eleventh digit is the sum of the first ten modulo 10: 36 % 10 = 6, giving "24304672176".
    digits.append(sum % 10);
    QString text;
    for (const int digit : digits)
        text += QChar(u'0' + digit);
    return text;
}

// Random bytes framed as a JPEG file: photos do not compress, so neither does this.
QByteArray photo(QRandomGenerator& random) {
    // A draw of 2048 to 4096 bytes is divided down to 512 to 1024 random 32-bit words, so the
    // length is always a multiple of 4.
    QVector<quint32> words(random.bounded(kSmallestPhoto, kLargestPhoto + 1) / 4);
    random.fillRange(words.data(), words.size());
    QByteArray bytes(reinterpret_cast<const char*>(words.constData()), words.size() * 4);
    // The first four and the last two random bytes are overwritten with fixed framing bytes. The
    // length does not change.
    bytes.replace(0, 4, QByteArray::fromHex("FFD8FFE0"));
    bytes.replace(bytes.size() - 2, 2, QByteArray::fromHex("FFD9"));
    return bytes;
}

// Three groups, for example "457 03 98": the first from 200 to 999, the other two zero-padded from
// 00 to 99.
QString phoneDigits(QRandomGenerator& random) {
    return QStringLiteral("%1 %2 %3")
        .arg(random.bounded(200, 1000))
        .arg(random.bounded(100), 2, 10, QLatin1Char('0'))
        .arg(random.bounded(100), 2, 10, QLatin1Char('0'));
}

QString landline(QRandomGenerator& random) {
    return "0" + pick(random, kAreaCodes) + " " + phoneDigits(random);
}

QString mobile(QRandomGenerator& random) {
    // The prefix runs from "0530" to "0555", followed by the three phone groups.
    return QStringLiteral("05%1 ").arg(random.bounded(30, 56)) + phoneDigits(random);
}

QString email(const QString& firstName, const QString& surname, int id, QRandomGenerator& random) {
    // The member id keeps addresses apart when two members share the same first name and surname.
    return AsciiUpperKey(firstName + "." + surname).toLower() + QString::number(id) + "@" +
           pick(random, kMailDomains);
}

// The match ignores case, because the catalogue's column names may differ in case from those asked
// for.
bool hasColumn(TMiravaDB& db, const QString& table, const QString& column) {
    for (const ColumnInfo& info : TableSchema::columns(db, table)) {
        if (info.name.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

ClubGenerator::ClubGenerator(TFSDM& dm, quint32 seed, const QDate& today)
    : m_dm(dm), m_seed(seed), m_today(today) {}

// Integer division gives the contract count, for example 100000 / kMembersPerContract. The &&
// chain stops at the first failed step, whose fail() call has already set m_error.
bool ClubGenerator::generate(int members) {
    m_error.clear();
    // Each table after the ones it refers to.
    const int contracts = members / kMembersPerContract;
    return generateMembers(members) && generatePhotos(members) && generateVisits(members) &&
           generateContracts(members) && generateFreezes(contracts) && generatePayments() &&
           generateTypes() && generateContractVisits(contracts) && generateSpaAccount(members);
}

// Seeding from the pair (seed, step) gives each step its own sequence. A change in how many draws
// one step makes does not shift the data of any other step.
QRandomGenerator ClubGenerator::stepGenerator(Step step) const {
    const quint32 seeds[] = {m_seed, static_cast<quint32>(step)};
    return QRandomGenerator(seeds);
}

// Always returns false, so callers can write "return fail(...)".
bool ClubGenerator::fail(const QString& table, const QString& text) {
    m_error = table + ": " + text;
    return false;
}

bool ClubGenerator::generateMembers(int members) {
    const QString table = QStringLiteral("UYEKART");
    TMiravaDB& db = m_dm.DB();
    // The values that fill appends must follow this column order exactly. Any appended stamp
    // columns come last.
    QStringList columns{"UYEID",   "ADI",       "SOYADI", "KARTNO", "TEL",       "CEP",       "EMAIL",
                        "DTARIHI", "CINSIYETI", "AKTIF",  "UTIPID", "ILKUYELIK", "TCKIMLIKNO"};
    // Registration stamps, where the table carries them beside its declared columns.
    int registrationStamps = 0;
    for (const QString& column : {QStringLiteral("KAYITTARIHI"), QStringLiteral("ADD_DATE")}) {
        if (hasColumn(db, table, column)) {
            columns.append(column);
            ++registrationStamps;
        }
    }
    QRandomGenerator random = stepGenerator(Step::Members);
    const auto fill = [&](int row, QVariantList& values) {
        const int id = row + 1;
        const bool female = random.bounded(2) == 0;
        const QString firstName = pick(random, female ? kFemaleNames : kMaleNames);
        const QString surname = pick(random, kSurnames);
        // The age in years and the extra days are drawn separately, so birthdays spread through
        // the year.
        const QDate born =
            m_today.addYears(-random.bounded(kYoungestAge, kOldestAge + 1)).addDays(-random.bounded(365));
        // This is the number of days since the member turned 18. For someone who turned 18 today
        // it is 0, so bounded(1) places the registration today.
        const int adultDays = static_cast<int>(born.addYears(kYoungestAge).daysTo(m_today));
        const QDate registered = m_today.addDays(-random.bounded(qMin(kRegistrationDays, adultDays) + 1));
        const QDateTime registeredAt(registered, QTime(random.bounded(7, 22), random.bounded(60)));
        // The order of the random calls here fixes the generated data. Reordering the calls
        // changes every member after the first.
        values << id << firstName << surname << cardNumber(id) << landline(random) << mobile(random)
               << email(firstName, surname, id, random) << born
               << (female ? QStringLiteral("K") : QStringLiteral("E"))
               << (random.bounded(100) < kActivePercent ? QStringLiteral("A") : QStringLiteral("P"))
               << random.bounded(1, kMembershipTypes + 1) << registered << identityNumber(id);
        for (int stamp = 0; stamp < registrationStamps; ++stamp)
            values << registeredAt;
    };
    // Ids run from 1 to members, set from the row index instead of coming from the database
    // counter.
    if (!insertRows(table, columns, members, fill))
        return false;
    // The keys were written directly, so the counter must be raised past them.
    if (!Counters(db).repairCounter(table, QStringLiteral("UYEID")))
        return fail(table, QStringLiteral("the counter could not be raised past the new keys"));
    return true;
}

bool ClubGenerator::generatePhotos(int members) {
    QRandomGenerator random = stepGenerator(Step::Photos);
    QVector<int> photographed;
    // The photo draws are made up front to choose the photographed ids. The same generator then
    // supplies the photo bytes inside fill.
    for (int id = 1; id <= members; ++id) {
        if (random.bounded(100) < kPhotoPercent)
            photographed.append(id);
    }
    return insertRows(
        QStringLiteral("UYEFOTO"), {"UYEID", "FOTONO", "HFOTO"}, static_cast<int>(photographed.size()),
        [&](int row, QVariantList& values) { values << photographed[row] << 1 << photo(random); });
}

bool ClubGenerator::generateVisits(int members) {
    QRandomGenerator random = stepGenerator(Step::Visits);
    QVector<int> visitors; // the member of each visit
    for (int id = 1; id <= members; ++id)
        visitors.insert(visitors.size(), random.bounded(kMostVisits + 1), id);
    const auto fill = [&](int row, QVariantList& values) {
        const int id = visitors[row];
        const QDate day = m_today.addDays(-random.bounded(kVisitDays));
        const QDateTime entered(day, QTime(random.bounded(7, 22), random.bounded(60)));
        values << id << day << entered << entered.addSecs(60 * random.bounded(45, 180))
               << QStringLiteral("GIRIS") << cardNumber(id);
    };
    return insertRows(QStringLiteral("UYEGELIS"), {"UYEID", "TARIH", "SAAT", "CIKISSAAT", "TIP", "KARTNO"},
                      static_cast<int>(visitors.size()), fill);
}

// Starts begin on the first day of the month eleven months back and are offset by 0 to 329 days.
// Contract 1 gets +329 and contract 2 gets +328. The offset never reaches this month, and a
// twelve-month term then always covers it.
QDate ClubGenerator::contractStart(int contract) const {
    // Spread over the eleven months before this one, so every contract runs through this month.
    return m_today.addDays(-m_today.day() + 1).addMonths(-11).addDays(contract * 7919 % 330);
}

bool ClubGenerator::generateContracts(int members) {
    QRandomGenerator random = stepGenerator(Step::Contracts);
    const int contracts = members / kMembersPerContract;
    const int instalments[] = {1, 6, 12};
    const auto fill = [&](int row, QVariantList& values) {
        // Contract k belongs to member k * kMembersPerContract, who is also its invoice holder.
        // UUYELIKID and the counter repair rely on ids running from 1 to contracts.
        const int id = row + 1;
        const QDate start = contractStart(id);
        const QDate end = start.addMonths(12).addDays(-1);
        // TUTAR is 6000 to 24000 in steps of 100, TAKSIT is 1, 6 or 12, and the payment day is the
        // start's day of the month.
        values << id << id * kMembersPerContract << random.bounded(1, kMembershipTypes + 1)
               << QString::number(10000 + id) << start << start << end << end
               << static_cast<double>(random.bounded(60, 241) * 100) << instalments[random.bounded(3)]
               << QStringLiteral("TL") << 1.0 << id * kMembersPerContract << 1 << start.day();
    };
    const QString table = QStringLiteral("KRUYEUYELIK");
    if (!insertRows(table,
                    {"UUYELIKID", "UYEID", "UTIPID", "SOZLESMENO", "SOZLESMETARIHI", "BTARIH", "STARIH",
                     "FIILI_BTARIH", "TUTAR", "TAKSIT", "DOVIZ", "KUR", "FATURA_UYEID", "AKTIF",
                     "ODEME_GUNU"},
                    contracts, fill))
        return false;
    if (!Counters(m_dm.DB()).repairCounter(table, QStringLiteral("UUYELIKID")))
        return fail(table, QStringLiteral("the counter could not be raised past the new keys"));
    return true;
}

bool ClubGenerator::generateFreezes(int contracts) {
    QRandomGenerator random = stepGenerator(Step::Freezes);
    constexpr int kFrozenPercent = 15;
    QVector<int> frozen;
    for (int id = 1; id <= contracts; ++id) {
        if (random.bounded(100) < kFrozenPercent)
            frozen.append(id);
    }
    // days is filled inside fill, row by row. It is read in the update loop below, which runs only
    // after insertRows has called fill once for every frozen contract.
    QVector<int> days(frozen.size());
    const bool written =
        insertRows(QStringLiteral("KRUYELIK_DONDURMA"), {"UYELIKID", "BASLAMA", "BITIS", "TARIH"},
                   static_cast<int>(frozen.size()), [&](int row, QVariantList& values) {
                       // A freeze begins 10 to 299 days after the contract starts and lasts 7 to
                       // 28 days, both days included.
                       const QDate first = contractStart(frozen[row]).addDays(random.bounded(10, 300));
                       days[row] = random.bounded(7, 29);
                       values << frozen[row] << first << first.addDays(days[row] - 1) << first.startOfDay();
                   });
    if (!written)
        return false;
    // The contract screen moves the actual end as each freeze is saved.
    TMiravaDB& db = m_dm.DB();
    db.StartTrans();
    QSqlQuery moved(db.database());
    // The actual end becomes the contract's planned last day, pushed back by the freeze's length.
    // For example, a 10-day freeze moves it to start + 12 months + 9 days.
    moved.prepare(QStringLiteral("UPDATE KRUYEUYELIK SET FIILI_BTARIH = ? WHERE UUYELIKID = ?"));
    for (int row = 0; row < frozen.size(); ++row) {
        moved.bindValue(
            0, db.dialect().bindValue(contractStart(frozen[row]).addMonths(12).addDays(days[row] - 1)));
        moved.bindValue(1, frozen[row]);
        // A failed update rolls back every end date moved so far. The freeze rows stay, since
        // insertRows has already committed them.
        if (!moved.exec()) {
            db.rollbackTrans();
            return fail(QStringLiteral("KRUYEUYELIK"), TMiravaDB::errorText(moved.lastError()));
        }
    }
    return db.commitTrans() || fail(QStringLiteral("KRUYEUYELIK"), QStringLiteral("the commit failed"));
}

bool ClubGenerator::generatePayments() {
    QRandomGenerator random = stepGenerator(Step::Payments);
    QSqlQuery terms(m_dm.DB().database());
    // This step reads the contracts back, so it must run after generateContracts. Ordering by id
    // keeps the payment rows in the same order on every engine.
    if (!terms.exec("SELECT UUYELIKID, TUTAR, TAKSIT FROM KRUYEUYELIK ORDER BY UUYELIKID"))
        return fail(QStringLiteral("UYEISLEM"), TMiravaDB::errorText(terms.lastError()));
    struct Paid {
        int contract;
        QDate day;
        double amount;
    };
    QVector<Paid> paid;
    const QDate thisMonth = m_today.addDays(-m_today.day() + 1);
    while (terms.next()) {
        const int id = terms.value(0).toInt();
        const int count = terms.value(2).toInt();
        const QDate start = contractStart(id);
        // Only instalments due before this month's first day are paid, each for TUTAR / TAKSIT. A
        // 12000, 6-instalment contract that started three months ago gets three payments of 2000.
        for (int i = 0; i < count && start.addMonths(i) < thisMonth; ++i)
            paid.append({id, start.addMonths(i), terms.value(1).toDouble() / count});
    }
    return insertRows(
        QStringLiteral("UYEISLEM"),
        {"UYEID", "TARIH", "ACIKLAMA", "ISLEM", "GELIR", "TAHSILAT", "GERCEK", "KUR", "UYELIKID", "DOVIZ"},
        static_cast<int>(paid.size()), [&](int row, QVariantList& values) {
            const Paid& p = paid[row];
            // The rate KUR is 1.00, 1.01 or 1.02, drawn per row. It is the only random value in
            // this step.
            values << p.contract * kMembersPerContract << p.day << QStringLiteral("TAKSIT ODEME")
                   << QStringLiteral("Ödeme") << 0.0 << p.amount << 1 << 1.0 + random.bounded(3) / 100.0
                   << p.contract << QStringLiteral("TL");
        });
}

bool ClubGenerator::generateTypes() {
    const struct {
        const char* name;
        int quota;
    } types[kMembershipTypes] = {
        {"Fitness", 0}, {"Sabah", 0}, {"Aylık 12 Giriş", 12}, {"Havuz", 0}, {"Tam", 0}};
    // Type ids run from 1 to 5, matching the UTIPID range drawn for members and contracts. Only
    // the third type carries an entry quota of 12.
    if (!insertRows(QStringLiteral("UYELIKTIP"), {"UTIPID", "UYELIKTIPI", "ACIKLAMA", "GIRISSAYISI"},
                    kMembershipTypes, [&](int row, QVariantList& values) {
                        values << row + 1 << QString::fromUtf8(types[row].name)
                               << QString::fromUtf8(types[row].name) + QStringLiteral(" üyeliği")
                               << types[row].quota;
                    }))
        return false;
    // The morning type comes in on weekday mornings and on weekend days.
    const QString windows[][3] = {{"0;1;2;3;4", "06:00", "12:00"}, {"5;6", "09:00", "18:00"}};
    // Both windows are written for type id 2. Their start date lies five years back.
    return insertRows(QStringLiteral("KRUYEGIRIS_IZIN"),
                      {"ID", "TARIH", "UTIPIID", "GUNLER", "BSAAT", "SSAAT"}, 2,
                      [&](int row, QVariantList& values) {
                          values << row + 1 << m_today.addYears(-5) << 2 << windows[row][0] << windows[row][1]
                                 << windows[row][2];
                      });
}

bool ClubGenerator::generateContractVisits(int contracts) {
    QRandomGenerator random = stepGenerator(Step::ContractVisits);
    constexpr int kMostMonthVisits = 12;
    QVector<int> visited; // the contract of each visit
    for (int id = 1; id <= contracts; ++id)
        visited.insert(visited.size(), random.bounded(kMostMonthVisits + 1), id);
    const int days = m_today.day();
    const auto fill = [&](int row, QVariantList& values) {
        const int contract = visited[row];
        const int holder = contract * kMembersPerContract;
        // days is today's day of the month, so visits fall between the first of the month and
        // today. On the first of the month, every visit falls today.
        const QDate day = m_today.addDays(-random.bounded(days));
        const QDateTime entered(day, QTime(random.bounded(7, 21), random.bounded(60)));
        values << holder << contract << day << entered << entered.addSecs(60 * random.bounded(45, 180))
               << QStringLiteral("GIRIS") << cardNumber(holder);
    };
    return insertRows(QStringLiteral("UYEGELIS"),
                      {"UYEID", "UUYELIKID", "TARIH", "SAAT", "CIKISSAAT", "TIP", "KARTNO"},
                      static_cast<int>(visited.size()), fill);
}

bool ClubGenerator::generateSpaAccount(int members) {
    QRandomGenerator random = stepGenerator(Step::SpaAccount);
    constexpr int kSpaMemberEvery = 10;
    constexpr int kMostSpaRows = 8;
    QVector<int> charged; // the member of each row
    // One member is chosen from each block of ten ids, clamped to the last member, and given 1 to
    // 8 rows.
    for (int id = 1; id <= members; id += kSpaMemberEvery)
        charged.insert(charged.size(), random.bounded(1, kMostSpaRows + 1),
                       qMin(members, id + random.bounded(kSpaMemberEvery)));
    const auto fill = [&](int row, QVariantList& values) {
        // Debit and credit alternate by the global row index, not per member. A member's rows are
        // therefore not always balanced.
        const bool debit = row % 2 == 0;
        // Amounts run from 30 to 290 in steps of 10, and dates fall within the last 730 days.
        const double amount = 10.0 * random.bounded(3, 30);
        values << charged[row] << m_today.addDays(-random.bounded(730)) << (debit ? amount : 0.0)
               << (debit ? 0.0 : amount) << QStringLiteral("TL") << QStringLiteral("SPA");
    };
    return insertRows(QStringLiteral("KRUYEISLEM"), {"UYEID", "TARIH", "BORC", "ALACAK", "DOVIZ", "ACIKLAMA"},
                      static_cast<int>(charged.size()), fill);
}

bool ClubGenerator::insertRows(const QString& table, const QStringList& columns, int rows,
                               const RowFiller& fill) {
    TMiravaDB& db = m_dm.DB();
    // The database must be open before any statement is prepared. A failure leaves the module's
    // error text in m_error.
    if (!db.ensureOpen())
        return fail(table, db.lastError());
    const SqlDialect& dialect = db.dialect();
    QStringList names;
    for (const QString& column : columns)
        names.append(dialect.quoteIdentifier(column));
    const QString head =
        "INSERT INTO " + dialect.quoteIdentifier(table) + " (" + names.join(", ") + ") VALUES ";
    // For three columns the row mark is "(?, ?, ?)". A statement of count rows repeats it count
    // times, separated by commas.
    const QString rowMarks = "(" + QStringList(columns.size(), QStringLiteral("?")).join(", ") + ")";
    const auto prepare = [&](QSqlQuery& statement, int count) {
        return statement.prepare(head + QStringList(count, rowMarks).join(','));
    };
    // Batches are whole statements, so only the very last statement can be shorter.
    QSqlQuery full(db.database());
    QSqlQuery last(db.database());
    // Two statements are prepared: one of kRowsPerStatement rows, and one for the remainder if
    // there is any. For 120 rows these run 50, 50 and then 20 rows. Zero rows prepares only the
    // full statement and inserts nothing.
    const int lastRows = rows % kRowsPerStatement;
    if (!prepare(full, kRowsPerStatement) || (lastRows > 0 && !prepare(last, lastRows)))
        return fail(table,
                    TMiravaDB::errorText(full.lastError().isValid() ? full.lastError() : last.lastError()));
    QVariantList values;
    values.reserve(static_cast<qsizetype>(kRowsPerStatement) * columns.size());
    for (int batch = 0; batch < rows; batch += kRowsPerBatch) {
        db.StartTrans();
        if (!db.inTransaction())
            return fail(table, "no transaction could be begun: " + db.lastError());
        // Each pass of the outer loop commits up to kRowsPerBatch rows. A later failure rolls back
        // only the current batch, and earlier batches stay in the table.
        for (int first = batch; first < qMin(rows, batch + kRowsPerBatch); first += kRowsPerStatement) {
            const int count = qMin(kRowsPerStatement, rows - first);
            QSqlQuery& statement = count == kRowsPerStatement ? full : last;
            values.clear();
            // fill runs once per row, in increasing row order, and must append exactly
            // columns.size() values. The parameters are then bound by position across all rows of
            // the statement.
            for (int row = first; row < first + count; ++row)
                fill(row, values);
            for (int i = 0; i < values.size(); ++i)
                statement.bindValue(i, dialect.bindValue(values[i]));
            if (!statement.exec()) {
                db.rollbackTrans();
                return fail(table, TMiravaDB::errorText(statement.lastError()));
            }
            // A statement left unfinished would keep the embedded engine from committing.
            statement.finish();
        }
        if (!db.commitTrans())
            return fail(table, "the commit failed: " + TMiravaDB::errorText(db.database().lastError()));
    }
    return true;
}

} // namespace mirava::bench

namespace mirava::bench {

// Writes the spa resources, their links, staff absences and bookings. Its ids start at 1 in each
// table, and the bookings use 1 to members as member ids.
bool ClubGenerator::generateSpa(int members, int staff, int rooms, int equipment, int bookings) {
    constexpr int kServices = 30;
    QRandomGenerator random = stepGenerator(Step::Spa);
    // opens and closes carry the times 07:00 and 23:00 on one fixed day shared by every resource
    // and service row.
    const QDate clockDay(1899, 12, 30);
    const QDateTime opens(clockDay, QTime(7, 0));
    const QDateTime closes(clockDay, QTime(23, 0));
    const auto resource = [&](const QString& table, const QString& idColumn, const QString& nameColumn,
                              const QString& prefix, int count) {
        return insertRows(table, {idColumn, nameColumn, "AKTIF", "TGUNU", "ASAAT", "KSAAT"}, count,
                          [&](int row, QVariantList& values) {
                              // TGUNU is 1 for rows 0, 7, 14, … (since 1 + 0 = 1) and 0 for every
                              // other row.
                              values << row + 1 << QStringLiteral("%1 %2").arg(prefix).arg(row + 1) << 1
                                     << (row % 7 == 0 ? 1 + row % 7 : 0) << opens << closes;
                          });
    };
    if (!resource("KRGOREVLI", "GOREVLIID", "GOREVLIADI", "Terapist", staff) ||
        !resource("KRMEKAN", "MEKANID", "MEKANADI", "Oda", rooms) ||
        !resource("KRALET", "ALETID", "ALETADI", "Alet", equipment) ||
        !insertRows("KRHIZMET",
                    {"HIZMETID", "HIZMETADI", "FIYAT", "DOVIZ", "SURE", "AKTIF", "TGUNU", "ASAAT", "KSAAT"},
                    kServices, [&](int row, QVariantList& values) {
                        // The price is 50 + 10·row and the duration is 30, 45, 60, 75 or 90
                        // minutes. The bookings below compute the same two figures from the
                        // service id.
                        values << row + 1 << QStringLiteral("Hizmet %1").arg(row + 1) << 50.0 + row * 10
                               << QStringLiteral("TL") << 30 + 15 * (row % 5) << 1 << 0 << opens << closes;
                    }))
        return false;
    // Each service is given by a sixth of the staff, in a fifth of the rooms, with a few pieces of
    // equipment; each room has its staff and equipment.
    const auto links = [&](const QString& table, const QString& first, const QString& second, int firsts,
                           int seconds, int per) {
        // Each owner gets per consecutive rows, and the partner is (owner*7 + (row % per)*5) %
        // seconds + 1. For per 3 and 40 partners, row 4 gives owner 2 and partner (14 + 5) % 40 +
        // 1 = 20. When per is 0 no rows are written, so row / per is never evaluated. Every
        // eleventh row has UYGUN 0.
        return insertRows(table, {first, second, "UYGUN"}, firsts * per, [&](int row, QVariantList& values) {
            const int owner = row / per + 1;
            values << owner << (owner * 7 + row % per * 5) % seconds + 1 << (row % 11 == 0 ? 0 : 1);
        });
    };
    if (!links("KRHIZMETGOREVLI", "HIZMETID", "GOREVLIID", kServices, staff, staff / 6) ||
        !links("KRMEKANHIZMET", "MEKANID", "HIZMETID", rooms, kServices, kServices / 5) ||
        !links("KRHIZMETALET", "HIZMETID", "ALETID", kServices, equipment, 3) ||
        !links("KRMEKANGOREVLI", "MEKANID", "GOREVLIID", rooms, staff, staff / 4) ||
        !links("KRMEKANALET", "MEKANID", "ALETID", rooms, equipment, 2) ||
        !links("KRALETGOREVLI", "ALETID", "GOREVLIID", equipment, staff, staff / 4))
        return false;
    if (!insertRows("KRGRVLOFF", {"GOREVLIOFFID", "GOREVLIID", "BTARIH", "BSAAT", "STARIH", "SSAAT"},
                    staff * 4, [&](int row, QVariantList& values) {
                        // Staff member row % staff + 1 gets four absences, each starting within a
                        // year either side of today and ending 1 to 7 days later.
                        const QDate first = m_today.addDays(random.bounded(-365, 365));
                        values << row + 1 << row % staff + 1 << first.startOfDay() << opens
                               << first.addDays(random.bounded(1, 8)).startOfDay() << closes;
                    }))
        return false;
    const int days = 730;
    return insertRows(
        "AJANDA",
        {"ID", "TYPE", "START", "FINISH", "UYEID", "HIZMETID", "GOREVLIID", "GOREVLIID2", "MEKANID", "ALETID",
         "DURUM", "UCRET", "ODEME", "DOVIZKODU", "DOVIZTUTAR", "ODEMES", "LABELCOLOR"},
        bookings, [&](int row, QVariantList& values) {
            // Bookings cycle through 730 days centred on today. Row 0 falls 365 days back, and row
            // 730 falls there again.
            const QDate day = m_today.addDays(row % days - days / 2);
            const QDateTime start(day, QTime(8 + random.bounded(12), 15 * random.bounded(4)));
            const int service = random.bounded(kServices) + 1;
            const double price = 50.0 + (service - 1) * 10;
            const int state = random.bounded(20);
            // A second staff member appears on every 25th row and equipment on every 4th row; both
            // are otherwise typed null ints. DURUM is state % 5 for 15 of the 20 draws and 9 for
            // the remaining 5.
            values << row + 1 << 0 << start << start.addSecs(60 * (30 + 15 * ((service - 1) % 5)))
                   << random.bounded(members) + 1 << service << random.bounded(staff) + 1
                   << (row % 25 == 0 ? QVariant(random.bounded(staff) + 1)
                                     : QVariant(QMetaType(QMetaType::Int)))
                   << random.bounded(rooms) + 1
                   << (row % 4 == 0 ? QVariant(random.bounded(equipment) + 1)
                                    : QVariant(QMetaType(QMetaType::Int)))
                   << (state < 15 ? state % 5 : 9) << price << price << QStringLiteral("TL") << price
                   << QStringLiteral("Peşin") << 65535;
        });
}

} // namespace mirava::bench
