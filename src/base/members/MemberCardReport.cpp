/*
 * Prints a member's card. print reads the member row and the member's active memberships, newest
 * start first. It hands them to the report runner together with a one-row dataset that holds the
 * member's first photo.
 */
#include "members/MemberCardReport.h"

#include "data/QueryResult.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "members/MemberPhotos.h"
#include "reports/OpenQuery.h"
#include "reports/ReportRunner.h"

namespace mirava {

namespace {

// The photo as the template reads it: one row with the picture's bytes in HFOTO.
class PhotoRow : public ReportDataset {
public:
    explicit PhotoRow(QByteArray picture) : m_picture(std::move(picture)) {}
    QStringList fieldNames() const override { return {QStringLiteral("HFOTO")}; }
    // An empty picture gives no row, so the template finds no photo rather than an empty one.
    int rowCount() const override { return m_picture.isEmpty() ? 0 : 1; }
    // Row and column are ignored, because the only field is the picture.
    QVariant value(int, int) const override { return m_picture; }

private:
    QByteArray m_picture;
};

} // namespace

void MemberCardReport::print(TFSDM& dm, int memberId) {
    if (memberId <= 0)
        throw MiravaError(QStringLiteral("Kart basmak için bir üye seçiniz."));
    QueryResult member;
    QueryResult membership;
    // If either query fails, the card is not printed and nothing is thrown here.
    if (!OpenQuery(member, QStringLiteral("SELECT * FROM UYEKART WHERE UYEID = ?"), {memberId}) ||
        !OpenQuery(membership,
                   QStringLiteral("SELECT * FROM VW_AKTIFUYELIK WHERE UYEID = ? ORDER BY BASLAMA DESC"),
                   {memberId}))
        return;
    ReportRunner runner(dm);
    runner.recordId = memberId;
    runner.RunReport(QStringLiteral("UYEKART.FR3"), ReportDataset::of(member),
                     std::make_shared<PhotoRow>(MemberPhotos(dm.DB()).firstPhoto(memberId)),
                     ReportDataset::of(membership));
}

} // namespace mirava
