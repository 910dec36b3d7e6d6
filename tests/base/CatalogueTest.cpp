/*
 * Checks the declared table catalogue by reading the modules' static table lists, with no database
 * involved. It checks which tables each module lists, that every subsystem group has its own
 * marker, and that names and column sizes are well formed. It also checks that tables declared in
 * two modules agree, that key columns have the expected kind and size, and that maintenance-only
 * computed columns are left undeclared. The helpers turn declaration vectors into name lists, one
 * flat list, a first-match lookup and a comparable text. The tests share no state.
 */
#include "data/catalogue/SetupCatalogTables.h"
#include "data/catalogue/StartupTables.h"
#include "data/catalogue/TFDMSTDTABLO.h"
#include "data/catalogue/TFdmSPATable.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

using namespace mirava;

namespace {

// Keeps the declaration order and any duplicates, so a table listed twice shows up twice in the
// result.
QStringList namesOf(const QVector<TableDef>& tables) {
    QStringList names;
    for (const TableDef& t : tables)
        names << t.name;
    return names;
}

// Every declaration, once per place it is made, so that a table listed twice is checked twice.
QVector<TableDef> everyDeclaration() {
    // The order is standard, spa, setup, then the four startup tables. Because findTable takes the
    // first match, ERISIM resolves to the standard module's declaration here and not the startup
    // one.
    QVector<TableDef> all = TFDMSTDTABLO::tables();
    all += TFdmSPATable::tables();
    all += SetupCatalogTables::tables();
    all << StartupTables::ERISIM() << StartupTables::TDMENU() << StartupTables::TDCONNSTR()
        << StartupTables::UYE_AYSONU();
    return all;
}

// Returns a pointer into the given vector, so the vector must outlive the pointer. The first table
// with that name wins, and nullptr means no table has it.
const TableDef* findTable(const QVector<TableDef>& tables, const QString& name) {
    for (const TableDef& t : tables) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

// The declaration as one comparable text: name, then each column's name, kind and size in order.
QString describe(const TableDef& table) {
    QStringList parts{table.name};
    for (const FieldDef& f : table.fields)
        parts << QStringLiteral("%1:%2:%3").arg(f.name).arg(int(f.kind)).arg(f.size);
    // Two texts are equal only when the names match and the columns agree one by one in the same
    // order, so a reordered or resized column fails the comparison.
    return parts.join(' ');
}

// The modules gather their subsystems' groups one after the other; which tables each holds is fixed.
TEST(CatalogueTest, ModulesListExactlyTheirTablesTheCountersFirst) {
    const struct {
        const char* module;
        const QVector<TableDef>& tables;
        QStringList expected;
    } modules[] = {
        {"standard",
         TFDMSTDTABLO::tables(),
         {"SAYACLAR",         "CONFIG",     "SUBELER",    "USER",        "USERD",  "DOVIZ",      "DOVIZISL",
          "DOVIZBOZISL",      "LOG",        "PTARIH",     "OTEL",        "SBIRIM", "TAKVIM",     "DEPO",
          "FORMLAR",          "MESAJ",      "TBL_NOTLAR", "REHBER",      "ERISIM", "GENELBILGI", "ISTAKIP",
          "ISTAKIPDEPARTMAN", "RT_REPORTS", "FORMDETAY",  "SUBEFIRMALAR"}},
        {"spa",
         TFdmSPATable::tables(),
         {"UYEKART",         "UYELIKTIP",       "UYENOTLAR",     "UYEOLCUM",          "UYESAGLIK",
          "UYEISLEM",        "UYEGELIS",        "UYEFOTO",       "UYEEGZERSIZ",       "UYEBONUS",
          "KRAKTIVITE",      "KRALET",          "KRALETGOREVLI", "KRALETOFF",         "KRGMEKAN",
          "KRGOREVLI",       "KRGRVLOFF",       "KRGUN",         "KRHIZMET",          "KRHIZMETALET",
          "KRHIZMETGOREVLI", "KRHIZMETOFF",     "KRMEKAN",       "KRMEKANALET",       "KRMEKANGOREVLI",
          "KRMEKANHIZMET",   "KRMEKANOFF",      "KRSATAN",       "KRUYEAKT",          "KRUYECOCUK",
          "KRUYEKAYIP",      "KRUYEKIMLIK",     "KRUYESIKAYET",  "KRUYEUYELIK",       "KRUYEISLEM",
          "UYEMISAFIR",      "KRUYEINDIRIM",    "UYETAKSIT",     "KRUYELIK_DONDURMA", "AJANDA",
          "ISLEMTIP",        "KRUYEGIRIS_IZIN", "AJANDA_LOG",    "UYEKREDIKARTI",     "KRUTIP_FIYAT",
          "EGZERSIZ",        "KRSTOKHAREKET",   "SUBEFIRMALAR",  "SIRKETLER",         "KRSTOKISLEM",
          "KRHIZMETGRUP"}},
        {"setup catalog",
         SetupCatalogTables::tables(),
         {"SIRKETLER", "OPTIONS", "LANGCODE", "LANGDICT", "LANGCAPT", "LANGSENT", "LANGSENTD",
          "TRANSACTION_LOG", "TRANSACTION_SQLS", "RT_REPORTS", "RT_USERRIGHTS"}},
    };
    for (const auto& m : modules) {
        SCOPED_TRACE(m.module);
        QStringList names = namesOf(m.tables);
        QStringList expected = m.expected;
        // Both lists are sorted so that only membership is compared. Duplicates still count, so a
        // table listed twice in a module fails.
        names.sort();
        expected.sort();
        EXPECT_EQ(names, expected);
    }
    // Apart from the sort above, only the first position is pinned: the standard module must start
    // with SAYACLAR.
    EXPECT_EQ(TFDMSTDTABLO::tables().first().name, "SAYACLAR");
}

// Each group is applied once per version under its own marker: two groups sharing a name would
// share their markers, and a table in two groups of one module would be applied twice.
TEST(CatalogueTest, EveryGroupHasAMarkerOfItsOwn) {
    // The marker set spans all three modules, while the table set is reset for each module.
    // SUBEFIRMALAR may therefore sit in two modules, but not in two groups of one module.
    QSet<QString> markers;
    // The setup catalogue has a single group, so it is wrapped in a vector to be walked like the
    // others.
    for (const auto& module : {TFDMSTDTABLO::groups(), TFdmSPATable::groups(),
                               QVector<const CatalogueGroup*>{&SetupCatalogTables::group()}}) {
        QSet<QString> tables;
        for (const CatalogueGroup* group : module) {
            SCOPED_TRACE(group->name.toStdString());
            EXPECT_GE(group->version, 1);
            EXPECT_FALSE(group->tables.isEmpty());
            EXPECT_FALSE(markers.contains(group->marker()));
            markers.insert(group->marker());
            for (const TableDef& table : group->tables) {
                EXPECT_FALSE(tables.contains(table.name)) << table.name.toStdString();
                tables.insert(table.name);
            }
        }
    }
}

TEST(CatalogueTest, EveryColumnIsWellFormed) {
    // Allows only upper-case letters, digits and underscores, so lower case, spaces or non-ASCII
    // letters fail.
    static const QRegularExpression plainName(QStringLiteral("^[A-Z0-9_]+$"));
    for (const TableDef& table : everyDeclaration()) {
        SCOPED_TRACE(table.name.toStdString());
        EXPECT_TRUE(plainName.match(table.name).hasMatch());
        // An empty table ends the test here, before the column loop runs over nothing.
        ASSERT_FALSE(table.fields.isEmpty());
        QSet<QString> seen;
        for (const FieldDef& f : table.fields) {
            SCOPED_TRACE(f.name.toStdString());
            EXPECT_TRUE(plainName.match(f.name).hasMatch());
            EXPECT_FALSE(seen.contains(f.name)) << "declared twice";
            seen.insert(f.name);
            // Text columns need a positive size, for example SAYACLAR.TABLENAME with 50, while
            // every other kind must carry size 0.
            if (f.kind == ColumnKind::Text)
                EXPECT_GT(f.size, 0);
            else
                EXPECT_EQ(f.size, 0);
        }
    }
}

TEST(CatalogueTest, TablesListedInTwoPlacesAreDeclaredAlike) {
    // Wraps the lone startup ERISIM declaration in a vector so it can be searched like a module's
    // list.
    const QVector<TableDef> startup{StartupTables::ERISIM()};
    const struct {
        const char* table;
        const QVector<TableDef>& first;
        const QVector<TableDef>& second;
    } shared[] = {
        {"ERISIM", TFDMSTDTABLO::tables(), startup},
        {"SUBEFIRMALAR", TFDMSTDTABLO::tables(), TFdmSPATable::tables()},
        {"SIRKETLER", TFdmSPATable::tables(), SetupCatalogTables::tables()},
        {"RT_REPORTS", TFDMSTDTABLO::tables(), SetupCatalogTables::tables()},
    };
    for (const auto& s : shared) {
        SCOPED_TRACE(s.table);
        const TableDef* a = findTable(s.first, s.table);
        const TableDef* b = findTable(s.second, s.table);
        // Both declarations must exist, otherwise the test stops before dereferencing a null
        // pointer.
        ASSERT_TRUE(a && b);
        EXPECT_EQ(describe(*a), describe(*b));
    }
}

TEST(CatalogueTest, KeysTheProgramReliesOn) {
    const struct {
        const char* table;
        const char* key;
        ColumnKind kind;
        int size;
    } keys[] = {
        {"UYEKART", "UYEID", ColumnKind::Integer, 0},
        {"KRUYEUYELIK", "UUYELIKID", ColumnKind::Integer, 0},
        {"AJANDA", "ID", ColumnKind::Integer, 0},
        {"CONFIG", "CONFIGID", ColumnKind::AutoIncrement, 0},
        {"SAYACLAR", "TABLENAME", ColumnKind::Text, 50},
        {"ERISIM", "ERISIMID", ColumnKind::AutoIncrement, 0},
        {"TDMENU", "MENUID", ColumnKind::AutoIncrement, 0},
        {"TDCONNSTR", "TDCONNSTRID", ColumnKind::AutoIncrement, 0},
        {"UYE_AYSONU", "ID", ColumnKind::AutoIncrement, 0},
    };
    // Searches the flat list, so a table declared in several places is checked through its first
    // declaration.
    const QVector<TableDef> all = everyDeclaration();
    for (const auto& k : keys) {
        SCOPED_TRACE(k.table);
        const TableDef* table = findTable(all, k.table);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->key().name, k.key);
        EXPECT_EQ(table->key().kind, k.kind);
        EXPECT_EQ(table->key().size, k.size);
    }
}

// Maintenance drops and recreates these as computed columns; an ordinary declaration would make schema
// repair add a plain column of the same name first.
TEST(CatalogueTest, ComputedColumnsAreLeftToMaintenance) {
    const struct {
        const char* table;
        const char* column;
    } computed[] = {{"UYEKART", "SPAUYE"}, {"UYEKART", "ADISOYADI"}, {"AJANDA", "INDTUTAR"}};
    for (const auto& c : computed) {
        SCOPED_TRACE(c.column);
        // Each listed column must be missing from the spa declaration, so field() has to give
        // nullptr for it.
        const TableDef* table = findTable(TFdmSPATable::tables(), c.table);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->field(c.column), nullptr);
    }
}

} // namespace
