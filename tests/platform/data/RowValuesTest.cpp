// The compact row store: every value reads back as the QVariant it was given as, from a built row, from
// SQLite through a Table, and when rows are shared between in-memory datasets.
#include <gtest/gtest.h>
#include <QDateTime>
#include <QTemporaryDir>
#include "platform/data/Connection.h"
#include "platform/data/MemDataset.h"
#include "platform/data/RowValues.h"
#include "platform/data/Table.h"

namespace vandra::data::test {
namespace {

// Builds a text that UTF-8 has no encoding for, so a row that held its texts as UTF-8 alone could
// not give it back.
QString lone()
{
    QString text = QStringLiteral("a");
    text.append(QChar(0xd800));  // half of a surrogate pair: not valid UTF-16
    return text;
}

TEST(RowValues, EveryValueReadsBackInItsOwnForm)
{
    // Neighbours here differ only slightly: an invalid variant, typed nulls, a null QString and an
    // empty one. In Qt 6 a variant holding QString() is not itself null, so index 7 must come back
    // as a non-null variant around a null string, while index 1 is a null variant of type QString.
    const QVector<QVariant> values = {
        QVariant(),
        QVariant(QMetaType::fromType<QString>()),
        QVariant(QMetaType::fromType<int>()),
        QVariant(42),
        QVariant(qlonglong(1) << 40),
        QVariant(-0.25),
        QVariant(true),
        QVariant(QString()),
        QVariant(QString("")),
        QVariant(QString("plain")),
        QVariant(QString::fromUtf8("Zürich")),
        QVariant(QString::fromUtf8("Łódź ✓ \U0001F600")),
        QVariant(lone()),
        QVariant(QByteArray("\x00\x01", 2)),
        QVariant(QDateTime(QDate(2024, 3, 15), QTime(10, 30))),
    };
    const RowValues row(values);
    ASSERT_EQ(row.size(), values.size());
    for (int i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        const QVariant value = row.value(i);
        EXPECT_EQ(value.isValid(), values[i].isValid());
        EXPECT_EQ(value.typeId(), values[i].typeId());
        EXPECT_EQ(value.isNull(), values[i].isNull());
        EXPECT_EQ(row.isNull(i), values[i].isNull());
        // Equality alone is too weak, since Qt treats a null QString and an empty one as equal;
        // the type and null checks around it tell them apart.
        EXPECT_EQ(value, values[i]);
        if (values[i].typeId() == QMetaType::QString && !values[i].isNull()) {
            EXPECT_EQ(value.toString().isNull(), values[i].toString().isNull());
            ASSERT_TRUE(row.text(i));
            // The text comes back as one of several view types, so the visitor is generic and
            // relies only on their common toString().
            std::visit([&](auto view) { EXPECT_EQ(view.toString(), values[i].toString()); }, *row.text(i));
        }
    }
    // Index 3 is the int 42, index 6 is true, which counts as 1, and index 9 is the text "plain",
    // which yields no number at all.
    EXPECT_EQ(row.number(3), 42.0);
    EXPECT_EQ(row.number(6), 1.0);
    EXPECT_FALSE(row.number(9));
    EXPECT_EQ(row.toVector(), values);

    // A default row has no values, and reading past its end gives a null, invalid value instead of
    // failing.
    const RowValues none;
    EXPECT_TRUE(none.isNull(0));
    EXPECT_FALSE(none.value(0).isValid());
}

TEST(RowValues, TextsFromSQLiteReadBackAsStored)
{
    QTemporaryDir dir;
    Connection connection;
    connection.openSqliteFile(dir.filePath("t.db"), true);
    connection.execute("CREATE TABLE t (ID INTEGER PRIMARY KEY, NAME VARCHAR(30), NOTE TEXT, FLAG BOOLEAN)");
    const QStringList names = {"", "ascii", QString::fromUtf8("Zürich"), QString::fromUtf8("Łódź \U0001F600")};
    for (int i = 0; i < names.size(); ++i)
        connection.execute("INSERT INTO t VALUES (?, ?, ?, ?)", {i + 1, names[i], i % 2 ? QVariant(i) : QVariant(), i % 2});
    Table table;
    table.SetConnection(&connection);
    table.SetTableName("t");
    table.SetIndexFieldNames("ID");
    table.Open();
    QStringList read;
    for (table.First(); !table.Eof(); table.Next()) {
        read.append(table.FieldByName("NAME")->AsString());
        EXPECT_FALSE(table.FieldByName("NAME")->IsNull());
        // The insert loop counts from 0 and RecNo from 1, so odd record numbers are the rows with
        // a null NOTE and a FLAG of 0.
        EXPECT_EQ(table.FieldByName("NOTE")->IsNull(), table.RecNo() % 2 == 1);
        EXPECT_EQ(table.FieldByName("FLAG")->Value(), QVariant(table.RecNo() % 2 == 0));
    }
    EXPECT_EQ(read, names);
    // A non-ASCII text is found where the row holds it, ignoring case.
    EXPECT_TRUE(table.Locate("NAME", QString::fromUtf8("zÜRICH"), LocateOption::CaseInsensitive));
    // Both the z and the Ü differ in case from the stored "Zürich", so a search that folded ASCII
    // letters only would miss it.
    EXPECT_EQ(table.RecNo(), 3);
}

TEST(RowValues, StoredRowsSharedIntoAnotherDatasetChangeApart)
{
    const FieldDefs defs = {memField("DEPNO", ColumnType::Integer), memField("NAME", ColumnType::Text, 20)};
    MemDataset source;
    source.SetFieldDefs(defs);
    source.SetIndexFieldNames("DEPNO");
    source.CreateDataSet();
    source.AppendRecords({{2, "Two"}, {1, QString::fromUtf8("Één")}, {3, "Three"}});
    MemDataset copy;
    copy.SetFieldDefs(defs);
    copy.SetIndexFieldNames("NAME");
    copy.CreateDataSet();
    // Stored rows are numbered in index order, not in the order they were appended: 0 is deposit 1
    // and 2 is deposit 3. Number 3 is past the end and gives a row that is none.
    copy.AppendStoredRows({source.StoredValues(0), source.StoredValues(2)});
    EXPECT_TRUE(source.StoredValues(3).isNone());

    ASSERT_TRUE(copy.FindKey({QString::fromUtf8("één")}));
    copy.Edit();
    copy.FieldByName("NAME")->SetValue("Uno");
    copy.Post();
    source.First();
    EXPECT_EQ(source.FieldByName("NAME")->AsString(), QString::fromUtf8("Één"));
    QStringList seen;
    for (copy.First(); !copy.Eof(); copy.Next())
        seen.append(copy.FieldByName("DEPNO")->AsString() + copy.FieldByName("NAME")->AsString());
    // The copy sorts by its own index, NAME, so "Three" comes before "Uno" although their deposit
    // numbers run the other way.
    EXPECT_EQ(seen, QStringList({"3Three", "1Uno"}));
}

} // namespace
} // namespace vandra::data::test
