#pragma once

#include "support/DbTest.h"

#include <QDateTime>
#include <QVariant>

namespace mirava::test {

// A spa on a fresh database: the resource and agenda tables with their objects installed, and short
// ways to add services, staff, rooms, equipment, links, closures, rates and agenda rows.
class SpaFixture : public DbTest {
protected:
    void SetUp() override;

    void addService(int id, const QString& name, double price, const QString& currency = "TL", int sure = 60,
                    const QVariant& paketmi = {}, const QString& content = {}, int tgunu = 0);
    void addStaff(int id, const QString& name, int tgunu = 0);
    void addRoom(int id, const QString& name, int capacity = 1);
    void addEquipment(int id, const QString& name);
    // `table` is one of the six link tables; `first` and `second` in the order of its name.
    void addLink(const QString& table, int first, int second, bool suitable = true);
    void addClosure(const QString& table, const QString& resourceColumn, int resourceId,
                    const QDateTime& from, const QDateTime& to);
    void addRate(const QString& code, const QDate& day, double rate);
    // An agenda row placed at [start, finish]; a pending one when start is invalid.
    void addEntry(int id, const QDateTime& start, const QDateTime& finish, int staff = 0, int room = 0,
                  int equipment = 0, int durum = 0, int staff2 = 0, int options = 0, int service = 0);
    void addMember(int id, const QString& first, const QString& last, const QString& card);
};

} // namespace mirava::test
