/*
 * Lists the members of one kind of important day, chosen in a drop-down, in a read-only table. The
 * drop-down's captions come from ImportantDays, and its index is cast to ImportantDays::Choice, so
 * both must keep the same order. The page reads only while it is visible: it reads again each time
 * it is shown and whenever the choice changes. Each read uses the database's own today, fills a
 * fresh QueryResult and passes it to the model; a failed read is reported through the data module.
 */
#include "main/ImportantDaysPage.h"

#include "datamodule/TFSDM.h"
#include "main/QueryResultModel.h"
#include "members/ImportantDays.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace mirava {

ImportantDaysPage::ImportantDaysPage(TFSDM& dm, QWidget* parent) : QWidget(parent), m_dm(dm) {
    setObjectName("ImportantDaysPage");
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_choice = new QComboBox(this);
    m_choice->setObjectName("cbSecim");
    // Items are added before the signal is connected below, so filling the drop-down does not
    // start a read.
    m_choice->addItems(ImportantDays::captions());
    auto* label = new QLabel(QStringLiteral("Önemli Günler"), this);
    label->setBuddy(m_choice);
    bar->addWidget(label);
    bar->addWidget(m_choice);
    bar->addStretch();
    layout->addLayout(bar);

    m_model = new QueryResultModel(this);
    // The model matches fields in upper case, so these names match the query's columns whatever
    // case the engine reports.
    const QPair<const char*, const char*> captions[] = {{"UYEID", "Üye No"},
                                                        {"KARTNO", "Kart No"},
                                                        {"ADI", "Adı"},
                                                        {"SOYADI", "Soyadı"},
                                                        {"TEL", "Telefon"},
                                                        {"CEP", "Cep Telefonu"},
                                                        {"DTARIHI", "Doğum Tarihi"},
                                                        {"EVLILIKT", "Evlilik Tarihi"},
                                                        {"UYEBASLAMA", "Üyelik Başlangıcı"},
                                                        {"UYEBITIS", "Üyelik Bitişi"}};
    for (const auto& c : captions)
        m_model->setCaption(QString::fromLatin1(c.first), QString::fromUtf8(c.second));
    // These four columns come back as text and are shown in the regional date format; an empty
    // value stays blank.
    m_model->setDateFields({"DTARIHI", "EVLILIKT", "UYEBASLAMA", "UYEBITIS"});
    m_list = new QTableView(this);
    m_list->setObjectName("grdOnemliGunler");
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setAlternatingRowColors(true);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_list, 1);
    // A change made while the page is hidden reaches refresh, which returns early, so the list is
    // read on the next showEvent instead.
    connect(m_choice, &QComboBox::currentIndexChanged, this, &ImportantDaysPage::refresh);
}

void ImportantDaysPage::showEvent(QShowEvent* event) {
    // The base handler runs first, so isVisible is already true when refresh checks it.
    QWidget::showEvent(event);
    refresh();
}

void ImportantDaysPage::refresh() {
    // Lists are read only while the page is on screen.
    if (!isVisible())
        return;
    ImportantDays days(m_dm.DB());
    QueryResult rows;
    // If the read fails, the table keeps the rows of the last successful read.
    if (!days.read(static_cast<ImportantDays::Choice>(m_choice->currentIndex()), days.databaseToday(),
                   rows)) {
        m_dm.ReportError(days.lastError());
        return;
    }
    m_model->setRows(rows);
    // Widths are fitted again after each read, because the rows differ for each choice.
    m_list->resizeColumnsToContents();
}

} // namespace mirava
