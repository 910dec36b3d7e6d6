/*
 * Shows the members inside as a single row of photo cards that does not wrap, each labelled with
 * the member's name and holding the member number in Qt::UserRole. Card size comes from a stored
 * display setting and fixes the icon, grid cell and widget height together. showMembers rebuilds
 * the cards from query rows, and the widget hides itself when there are none. A double click turns
 * the card's stored number into the memberChosen signal.
 */
#include "main/InsideMemberCards.h"

#include "data/QueryResult.h"
#include "datamodule/TFSDM.h"
#include "members/MemberPhotos.h"

#include <QApplication>
#include <QPainter>
#include <QSet>
#include <QStyle>

namespace mirava {

namespace {
constexpr int kMinimumWidth = 40;
} // namespace

InsideMemberCards::InsideMemberCards(TFSDM& dm, QWidget* parent) : QListWidget(parent), m_dm(dm) {
    setObjectName("lstUyeFoto");
    // A setting that is not a number reads as 0 and is raised to 40, the smallest width allowed.
    m_width = qMax(kMinimumWidth,
                   m_dm.readParam(QStringLiteral("Gorunum"), QStringLiteral("Ekrandaki UyeFoto Genisligi"),
                                  QStringLiteral("100"))
                       .toInt());
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    // Cards are 3:4, e.g. width 100 gives icons of 100x133, grid cells of 116x169 and a widget 181
    // high, leaving room for the wrapped name.
    setIconSize(QSize(m_width, m_width * 4 / 3));
    setGridSize(QSize(m_width + 16, m_width * 4 / 3 + 36));
    setFixedHeight(m_width * 4 / 3 + 48);
    setWordWrap(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { Q_EMIT memberChosen(item->data(Qt::UserRole).toInt()); });
}

void InsideMemberCards::showMembers(const QueryResult& inside) {
    // Rows are skipped when their UYEID is zero or below, or when the member already has a card,
    // so a member listed twice gets one card, placed at their first row.
    clear();
    QSet<int> shown;
    for (int r = 0; r < inside.rowCount(); ++r) {
        const int member = inside.value(r, "UYEID").toInt();
        if (member <= 0 || shown.contains(member))
            continue;
        shown.insert(member);
        auto* item =
            new QListWidgetItem(QIcon(photoOf(member)), inside.value(r, "ADISOYADI").toString(), this);
        item->setData(Qt::UserRole, member);
        item->setToolTip(inside.value(r, "ADISOYADI").toString());
    }
    // With no cards, the strip is hidden and takes no space above the list.
    setVisible(count() > 0);
}

int InsideMemberCards::memberAt(int row) const {
    const QListWidgetItem* card = item(row);
    // Gives 0 for a row that has no card, which is never a member number shown here.
    return card ? card->data(Qt::UserRole).toInt() : 0;
}

QPixmap InsideMemberCards::photoOf(int memberId) const {
    const QSize size = iconSize();
    QPixmap photo;
    // The photo is scaled to fit the icon size with its aspect ratio kept, so it can come out
    // narrower or shorter than the card.
    if (photo.loadFromData(MemberPhotos(m_dm.DB()).firstPhoto(memberId)))
        return photo.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A member without a photo still gets a card of the same size.
    QPixmap blank(size);
    blank.fill(QColor(0xE8, 0xEC, 0xF1));
    QPainter painter(&blank);
    const QIcon person = QApplication::style()->standardIcon(QStyle::SP_DirHomeIcon);
    const int side = size.width() / 2;
    person.paint(&painter, QRect((size.width() - side) / 2, (size.height() - side) / 2, side, side));
    return blank;
}

} // namespace mirava
