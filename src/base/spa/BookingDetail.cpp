/*
 * Drives the booking detail rows through callbacks that attach installs on the TDDSet. These cover
 * new-row defaults, a validation that blocks price fields on posted rows, and change handlers that
 * cascade from service to currency, amounts, commission and payment. The save, write and delete
 * hooks are installed the same way. The save hook runs the BookingDetailRules checks and
 * questions, then sets the caption and resource list; the write hook admits the placement through
 * BookingPlacer under lock. m_times is the only source writeTimes uses for START and FINISH.
 * m_roomAccepted carries a confirmed room question from the save to the write.
 */
#include "spa/BookingDetail.h"

#include "currency/ExchangeRates.h"
#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "data/TMiravaDB.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "spa/AgendaMoves.h"
#include "spa/AgendaRanges.h"
#include "spa/BookingCaption.h"
#include "spa/BookingDetailRules.h"
#include "spa/BookingPlacer.h"
#include "spa/ResourcesId.h"
#include "users/Rights.h"

namespace mirava {

namespace {

const QString kOldEntriesRight = QStringLiteral("Eski tarihli islemler degismesin");

// A null or zero counter leaves the row editable; any other value marks it as posted to the folio.
bool isPosted(const QVariant& folyoCounter) {
    return !folyoCounter.isNull() && folyoCounter.toInt() != 0;
}

// Rows of the hotel folio keep the amounts they were posted with.
bool priceField(const QString& field) {
    return field == QLatin1String("UCRET") || field == QLatin1String("DOVIZTUTAR") ||
           field == QLatin1String("DOVIZKODU") || field == QLatin1String("HIZMETID");
}

// What the locked test of the save looks at: a row that changed none of them keeps its place.
const char* const kPlacementFields[] = {"START", "FINISH", "GOREVLIID", "GOREVLIID2", "MEKANID", "ALETID"};

} // namespace

BookingDetail::BookingDetail(TFSDM& dm) : m_dm(dm) {}

SpaSettings BookingDetail::settings() const {
    return SpaSettings::read(m_dm);
}

void BookingDetail::attach(TDDSet& rows) {
    // Defaults come from a default-constructed BookingDetailRules::NewRow, so changing that struct
    // changes every new row here. m_times is cleared so the previous row's times cannot be written
    // into this one.
    rows.OnNewRecord = [this](TDDSet& row) {
        const BookingDetailRules::NewRow fresh;
        const QDateTime now = QDateTime::currentDateTime();
        row.setValue(QStringLiteral("ODEMES"), fresh.odemes);
        row.setValue(QStringLiteral("TYPE"), fresh.type);
        row.setValue(QStringLiteral("DURUM"), fresh.durum);
        row.setValue(QStringLiteral("LABELCOLOR"), fresh.labelColor);
        // A row made here is a sale like one from the agenda: when and by whom.
        row.setValue(QStringLiteral("ISLEMTARIH"), now.date().startOfDay());
        // ISLEMTARIH holds only the day at midnight, while ISLEMSAAT keeps the full moment; rateOf
        // reads ISLEMTARIH to choose the exchange-rate day.
        row.setValue(QStringLiteral("ISLEMSAAT"), now);
        row.setValue(QStringLiteral("USERCODE"), m_dm.ctx().User);
        m_times = {};
    };
    // Runs as a field takes a value: any of the four price fields on a row whose current
    // FOLYOCOUNTER is posted throws postedText.
    rows.OnValidate = [](TDDSet& row, const QString& field, const QVariant&) {
        if (priceField(field) && isPosted(row.value(QStringLiteral("FOLYOCOUNTER"))))
            throw MiravaError(BookingDetailRules::postedText());
    };
    // The handlers below set further fields, which fire OnChange again; m_applying makes those
    // nested calls return, so each cascade runs once from the field the user touched. The flag is
    // reset on an exception too; otherwise every later edit would be ignored.
    rows.OnChange = [this](TDDSet& row, const QString& field, const QVariant&) {
        if (m_applying)
            return;
        m_applying = true;
        try {
            applyChange(row, field);
        } catch (...) {
            m_applying = false;
            throw;
        }
        m_applying = false;
    };
    // Save checks run in BeforePost, where questions may still be asked; the locked placement test
    // runs in BeforeWrite, inside the writing transaction.
    rows.BeforePost = [this](TDDSet& row) { beforeSave(row); };
    rows.BeforeWrite = [this](TDDSet& row) { admitPlacement(row); };
    rows.BeforeDelete = [this](TDDSet& row) { beforeDelete(row); };
}

// Only these six fields start a cascade. Service feeds currency, currency feeds the currency
// amount, that feeds the local amount, and the local amount feeds payment. Member only fills the
// name, phone and message, and every other field does nothing.
void BookingDetail::applyChange(TDDSet& row, const QString& field) {
    if (field == QLatin1String("UYEID"))
        memberChosen(row);
    else if (field == QLatin1String("HIZMETID"))
        serviceChosen(row);
    else if (field == QLatin1String("DOVIZKODU"))
        currencyChosen(row);
    else if (field == QLatin1String("DOVIZTUTAR"))
        currencyAmountEntered(row);
    else if (field == QLatin1String("UCRET"))
        localAmountEntered(row);
    else if (field == QLatin1String("ODEMES"))
        paymentChosen(row);
}

// The sale day comes from ISLEMTARIH, or today when it is null; a missing rate from FNGET_KUR is
// passed as 0 to BookingDetailRules::rate.
double BookingDetail::rateOf(const TDDSet& row, const QString& currency, const SpaSettings& s) const {
    const QVariant soldOn = row.value(QStringLiteral("ISLEMTARIH"));
    const QDate day = soldOn.isNull() ? QDate::currentDate() : QueryResult::toDate(soldOn);
    return BookingDetailRules::rate(ExchangeRates(m_dm).FNGET_KUR(day, currency, s.rateNumber()).value_or(0));
}

void BookingDetail::memberChosen(TDDSet& row) {
    QueryResult member;
    // A failed query throws, while an unknown member leaves the row untouched.
    if (!m_dm.DB().run("SELECT ADI, SOYADI, TEL, NOTLAR FROM UYEKART WHERE UYEID = ?",
                       {row.value(QStringLiteral("UYEID"))}, &member))
        throw MiravaError(m_dm.DB().lastError());
    if (member.isEmpty())
        return;
    row.setValue(QStringLiteral("ADSOYAD"), BookingDetailRules::memberName(member.value(0, 0).toString(),
                                                                           member.value(0, 1).toString()));
    row.setValue(QStringLiteral("IRTTEL"), member.value(0, 2));
    // The member's notes are cut to 255 characters before going into MESSAGE.
    row.setValue(QStringLiteral("MESSAGE"), member.value(0, 3).toString().left(255));
}

void BookingDetail::serviceChosen(TDDSet& row) {
    QueryResult service;
    if (!m_dm.DB().run("SELECT DOVIZ, SURE FROM KRHIZMET WHERE HIZMETID = ?",
                       {row.value(QStringLiteral("HIZMETID"))}, &service))
        throw MiravaError(m_dm.DB().lastError());
    if (service.isEmpty())
        return;
    // This setValue fires OnChange, but m_applying swallows it, which is why currencyChosen is
    // called directly at the end.
    row.setValue(QStringLiteral("DOVIZKODU"),
                 BookingDetailRules::serviceCurrency(service.value(0, 0).toString()));
    // Only a service with a non-zero duration moves the times. The start is taken from START when
    // valid, else the screen's start is kept. The end is recomputed by AgendaMoves::detailEnd with
    // the preparation minutes, and timesChanged lets the screen redraw m_times.
    if (const int minutes = service.value(0, 1).toInt(); minutes != 0) {
        if (const QDateTime start = QueryResult::toDateTime(row.value(QStringLiteral("START")));
            start.isValid())
            m_times = {start.date(), start.time(), m_times.end};
        m_times.end =
            AgendaMoves::detailEnd(m_times.start, m_times.end, minutes, settings().preparationMinutes);
        writeTimes(row);
        if (timesChanged)
            timesChanged();
    }
    currencyChosen(row);
}

void BookingDetail::currencyChosen(TDDSet& row) {
    const SpaSettings s = settings();
    QueryResult price;
    // One query gives the list price, the service currency and the member's discount percent; a
    // member with no card gives a null discount, read as 0.
    if (!m_dm.DB().run("SELECT H.FIYAT, H.DOVIZ, (SELECT M.INDORAN FROM UYEKART M WHERE M.UYEID = ?) "
                       "FROM KRHIZMET H WHERE H.HIZMETID = ?",
                       {row.value(QStringLiteral("UYEID")), row.value(QStringLiteral("HIZMETID"))}, &price))
        throw MiravaError(m_dm.DB().lastError());
    if (price.isEmpty())
        return;
    const QString chosen = row.value(QStringLiteral("DOVIZKODU")).toString();
    // The price is converted from the service currency to the chosen one at the sale day's rates;
    // list 200 with a 25 percent discount is 150 before that ratio is applied.
    row.setValue(QStringLiteral("DOVIZTUTAR"),
                 BookingDetailRules::priceIn(
                     price.value(0, 0).toDouble(), price.value(0, 2).toDouble(),
                     rateOf(row, BookingDetailRules::serviceCurrency(price.value(0, 1).toString()), s),
                     rateOf(row, chosen, s)));
    currencyAmountEntered(row);
}

void BookingDetail::currencyAmountEntered(TDDSet& row) {
    const double rate = rateOf(row, row.value(QStringLiteral("DOVIZKODU")).toString(), settings());
    // UCRET is derived from the currency amount; the chain then goes on to commission and payment.
    row.setValue(QStringLiteral("UCRET"),
                 BookingDetailRules::localAmount(rate, row.value(QStringLiteral("DOVIZTUTAR")).toDouble()));
    localAmountEntered(row);
}

void BookingDetail::localAmountEntered(TDDSet& row) {
    QueryResult service;
    if (!m_dm.DB().run("SELECT MALIYET, PRIMORAN, PRIMMIKTAR FROM KRHIZMET WHERE HIZMETID = ?",
                       {row.value(QStringLiteral("HIZMETID"))}, &service))
        throw MiravaError(m_dm.DB().lastError());
    const double ucret = row.value(QStringLiteral("UCRET")).toDouble();
    // Commission is recomputed only when the service exists; commission throws on a posted row,
    // which stops the rest of the cascade.
    if (!service.isEmpty())
        row.setValue(QStringLiteral("PRIM"),
                     BookingDetailRules::commission(
                         row.value(QStringLiteral("FOLYOCOUNTER")), ucret, service.value(0, 0).toDouble(),
                         service.value(0, 1).toDouble(), service.value(0, 2).toDouble()));
    const double rate = rateOf(row, row.value(QStringLiteral("DOVIZKODU")).toString(), settings());
    const double amount = row.value(QStringLiteral("DOVIZTUTAR")).toDouble();
    // DOVIZTUTAR is rewritten only when UCRET converted back differs from it by more than 0.01. So
    // typing UCRET keeps the currency amount in step, while rounding noise from the forward
    // conversion leaves it alone.
    const double after = BookingDetailRules::currencyAmountAfter(ucret, rate, amount);
    if (after != amount)
        row.setValue(QStringLiteral("DOVIZTUTAR"), after);
    paymentChosen(row);
}

void BookingDetail::paymentChosen(TDDSet& row) {
    // "Ödenmez" or "Bonus" give ODENMEZ 1 and ODEME 0; any other kind sets ODEME to the full
    // UCRET.
    const BookingDetailRules::Payment payment = BookingDetailRules::payment(
        row.value(QStringLiteral("ODEMES")).toString(), row.value(QStringLiteral("UCRET")).toDouble());
    row.setValue(QStringLiteral("ODENMEZ"), payment.odenmez);
    row.setValue(QStringLiteral("ODEME"), payment.odeme);
}

void BookingDetail::setTimes(TDDSet& rows, const Times& times) {
    m_times = times;
    writeTimes(rows);
}

void BookingDetail::writeTimes(TDDSet& row) {
    // An invalid date, or one in year 2000 or earlier, yields invalid values, and both fields are
    // then set to null.
    const auto [start, finish] = BookingDetailRules::range(m_times.date, m_times.start, m_times.end);
    // A field is written only on a real difference, so an unchanged time neither writes nor puts
    // the row into edit.
    const auto put = [&row](const QString& field, const QDateTime& value) {
        const QVariant now = row.value(field);
        if (value.isValid() ? QueryResult::toDateTime(now) != value : !now.isNull())
            row.setValue(field,
                         value.isValid() ? QVariant(value) : QVariant(QMetaType(QMetaType::QDateTime)));
    };
    put(QStringLiteral("START"), start);
    put(QStringLiteral("FINISH"), finish);
}

void BookingDetail::showRow(const TDDSet& rows) {
    if (!rows.isOpen() || rows.isEmpty()) {
        m_times = {};
        return;
    }
    const QDateTime start = QueryResult::toDateTime(rows.value(QStringLiteral("START")));
    const QDateTime finish = QueryResult::toDateTime(rows.value(QStringLiteral("FINISH")));
    // A missing FINISH falls back to the start time: START at 10:00 with a null FINISH gives start
    // and end 10:00; a null START clears all three.
    m_times = start.isValid()
                  ? Times{start.date(), start.time(), finish.isValid() ? finish.time() : start.time()}
                  : Times{};
}

double BookingDetail::vat(const TDDSet& rows) const {
    return BookingDetailRules::vat(rows.value(QStringLiteral("UCRET")).toDouble(), settings().vatRate);
}

double BookingDetail::remainder(const TDDSet& rows) {
    return rows.value(QStringLiteral("UCRET")).toDouble() - rows.value(QStringLiteral("ODEME")).toDouble();
}

QString BookingDetail::listRemainderText(const TDDSet& rows) {
    const int ucret = rows.fieldIndex(QStringLiteral("UCRET"));
    const int odeme = rows.fieldIndex(QStringLiteral("ODEME"));
    double sum = 0;
    // If either column is absent, the loop does not run and the text shows a zero remainder.
    for (int r = 0; ucret >= 0 && odeme >= 0 && r < rows.recordCount(); ++r)
        sum += rows.value(r, ucret).toDouble() - rows.value(r, odeme).toDouble();
    return BookingDetailRules::remainderText(sum);
}

std::pair<QVariant, QVariant> BookingDetail::storedMarks(const QVariant& id) const {
    if (id.isNull())
        return {};
    QueryResult stored;
    // The stored values are read rather than the row buffer, since another desk may have posted or
    // billed the row since it was loaded.
    if (!m_dm.DB().run("SELECT FOLYOCOUNTER, ADSTARIH FROM AJANDA WHERE ID = ?", {id}, &stored))
        throw MiravaError(m_dm.DB().lastError());
    return stored.isEmpty() ? std::pair<QVariant, QVariant>{}
                            : std::pair{stored.value(0, 0), stored.value(0, 1)};
}

QString BookingDetail::nameOf(const char* table, const char* idColumn, const char* nameColumn,
                              const QVariant& id) const {
    // An id of 0 or null means nothing is chosen and gives an empty name without a query. The
    // names are formatted into the SQL text, and every call here passes literals.
    if (id.toInt() == 0)
        return QString();
    QueryResult name;
    if (!m_dm.DB().run(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                           .arg(QLatin1String(nameColumn), QLatin1String(table), QLatin1String(idColumn)),
                       {id}, &name))
        throw MiravaError(m_dm.DB().lastError());
    return name.isEmpty() ? QString() : name.value(0, 0).toString();
}

void BookingDetail::beforeSave(TDDSet& row) {
    const SpaSettings s = settings();
    BookingDetailRules rules(m_dm.DB(), s);
    // Reset on each save so a room accepted on an earlier attempt does not carry over to this one.
    m_roomAccepted = false;
    const QVariant id = row.value(QStringLiteral("ID"));
    // The steps run in a fixed order: refusals without questions, staff conflicts, the room
    // question, then the unposted question. Fields are set only after all of these, so a refused
    // or stopped save changes nothing in the row.
    const bool inserting = row.state() == TDDSet::State::Insert;
    BookingDetailRules::SaveContext context;
    context.today = QDate::currentDate();
    // A null callback counts as a closed invoice screen.
    context.invoiceScreenOpen = invoiceScreenOpen && invoiceScreenOpen();
    // An empty user name skips the right lookup and may change past entries.
    context.mayChangePast =
        m_dm.ctx().User.isEmpty() || Rights(m_dm).HasRight(m_dm.ctx().UserG, kOldEntriesRight, QChar('3'));
    // A new row has no stored counter; an edit is judged by the counter the database holds now,
    // not by the buffer.
    const QString refusal = rules.saveRefusal(
        inserting ? QVariant() : storedMarks(id).first, row.value(QStringLiteral("DURUM")).toInt(),
        row.value(QStringLiteral("IPTALACIKLAMA")).toString(),
        QueryResult::toDateTime(row.value(QStringLiteral("START"))), context);
    if (!refusal.isEmpty()) {
        // Only the cancel-note refusal moves the cursor, and only when the screen set focusField.
        if (refusal == BookingDetailRules::cancelNoteText() && focusField)
            focusField(QStringLiteral("IPTALACIKLAMA"));
        throw MiravaError(refusal);
    }
    const QDateTime start = QueryResult::toDateTime(row.value(QStringLiteral("START")));
    const QDateTime finish = QueryResult::toDateTime(row.value(QStringLiteral("FINISH")));
    const int rowId = id.toInt();

    // A staff member taken by another live entry is refused at once, before any question is asked;
    // the write tests it again under lock. A place that stays as it was is not judged again.
    AgendaRanges ranges(m_dm.DB());
    // Both staff fields are tested the same way. An empty optional from conflictingEntry means the
    // query failed and throws its error. A non-zero id means another live entry holds that staff
    // member.
    for (const char* field : {"GOREVLIID", "GOREVLIID2"}) {
        const int staff = row.value(QLatin1String(field)).toInt();
        if (staff == 0 || !start.isValid() || !placementChanged(row))
            continue;
        const auto conflict = ranges.conflictingEntry(rowId, {AgendaResource::Staff, staff}, start, finish);
        if (!conflict)
            throw MiravaError(ranges.lastError());
        if (*conflict != 0)
            throw MiravaError(
                BookingPlacer::staffBusyText(nameOf("KRGOREVLI", "GOREVLIID", "GOREVLIADI", staff)));
    }
    // An empty optional means a query failed. Non-empty text is asked; declining throws
    // stoppedText, while accepting sets m_roomAccepted for admitPlacement.
    const auto roomQuestion =
        rules.roomQuestion(rowId, row.value(QStringLiteral("MEKANID")).toInt(), start, finish);
    if (!roomQuestion)
        throw MiravaError(rules.lastError());
    if (!roomQuestion->isEmpty()) {
        if (!m_dm.messages().confirm(*roomQuestion))
            throw MiravaError(BookingDetailRules::stoppedText());
        m_roomAccepted = true;
    }
    // A row with a KNO but no posting asks first; declining throws TDDAbort rather than an error
    // message.
    if (rules.asksUnposted(row.value(QStringLiteral("KNO")).toInt(),
                           row.value(QStringLiteral("FOLYOCOUNTER"))) &&
        !m_dm.messages().confirm(BookingDetailRules::unpostedQuestion()))
        throw TDDAbort();

    // The caption is rebuilt only when autoCaption is on; the staff part names only GOREVLIID.
    if (s.autoCaption) {
        BookingCaption::Parts parts;
        parts.guest = row.value(QStringLiteral("ADSOYAD")).toString();
        parts.message = row.value(QStringLiteral("MESSAGE")).toString();
        parts.service = nameOf("KRHIZMET", "HIZMETID", "HIZMETADI", row.value(QStringLiteral("HIZMETID")));
        parts.room = nameOf("KRMEKAN", "MEKANID", "MEKANADI", row.value(QStringLiteral("MEKANID")));
        parts.staff = nameOf("KRGOREVLI", "GOREVLIID", "GOREVLIADI", row.value(QStringLiteral("GOREVLIID")));
        row.setValue(QStringLiteral("CAPTION"), BookingCaption::compose(s, parts));
    }
    // The resource list is rebuilt from both staff ids on every save, whatever the caption
    // setting.
    row.setValue(QStringLiteral("RESOURCESID"),
                 ResourcesId::text(row.value(QStringLiteral("GOREVLIID")).toInt(),
                                   row.value(QStringLiteral("GOREVLIID2")).toInt()));
}

// A new row always counts as changed; an edited row counts only when one of kPlacementFields
// changed.
bool BookingDetail::placementChanged(const TDDSet& row) {
    if (row.state() == TDDSet::State::Insert)
        return true;
    for (const char* field : kPlacementFields) {
        if (row.fieldChanged(QLatin1String(field)))
            return true;
    }
    return false;
}

// A row without a start is not placed, and an unchanged placement skips the lock test, matching
// the staff check in beforeSave.
void BookingDetail::admitPlacement(TDDSet& row) {
    const QDateTime start = QueryResult::toDateTime(row.value(QStringLiteral("START")));
    if (!start.isValid())
        return;
    if (!placementChanged(row))
        return;
    BookingPlacement placement;
    placement.entryId = row.value(QStringLiteral("ID")).toInt();
    placement.start = start;
    placement.finish = QueryResult::toDateTime(row.value(QStringLiteral("FINISH")));
    placement.staffId = row.value(QStringLiteral("GOREVLIID")).toInt();
    placement.secondStaffId = row.value(QStringLiteral("GOREVLIID2")).toInt();
    placement.roomId = row.value(QStringLiteral("MEKANID")).toInt();
    placement.equipmentId = row.value(QStringLiteral("ALETID")).toInt();
    // The answer to the room question in beforeSave is passed on, so a room already accepted does
    // not come back as a capacity question.
    placement.overCapacityAccepted = m_roomAccepted;
    placement.now = QDateTime::currentDateTime();
    const PlacementOutcome outcome = BookingPlacer(m_dm.DB(), settings()).admit(placement);
    switch (outcome.kind) {
    case PlacementOutcome::Placed:
        return;
    case PlacementOutcome::CapacityQuestion:
        // No question is asked while the resources are locked: the room filled up meanwhile, and the
        // next save asks about it.
        throw MiravaError(BookingPlacer::roomBusyText(
            nameOf("KRMEKAN", "MEKANID", "MEKANADI", row.value(QStringLiteral("MEKANID")))));
    case PlacementOutcome::Refused:
    case PlacementOutcome::Failed:
        throw MiravaError(outcome.reason);
    }
}

void BookingDetail::beforeDelete(TDDSet& row) {
    // The stored FOLYOCOUNTER and ADSTARIH are judged together with START from the row, against
    // today's date.
    const auto [folyoCounter, billed] = storedMarks(row.value(QStringLiteral("ID")));
    const QString refusal = BookingDetailRules(m_dm.DB(), settings())
                                .deleteRefusal(QueryResult::toDateTime(row.value(QStringLiteral("START"))),
                                               folyoCounter, billed, QDate::currentDate());
    if (!refusal.isEmpty())
        throw MiravaError(refusal);
}

} // namespace mirava
