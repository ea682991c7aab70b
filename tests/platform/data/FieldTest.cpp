// Fields: conversion, refused assignments, display formats, names, yes/no storage forms.
#include "DataFixture.h"
#include "platform/data/Errors.h"
#include "platform/data/Table.h"

namespace vandra::data::test {
namespace {

FieldDef def(const QString& name, ColumnType type, int size = 0)
{
    FieldDef d;
    d.name = name;
    d.type = type;
    d.size = size;
    return d;
}

} // namespace

class FieldTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        createTable("dpgeol", "DEPNO int, LONGMIN smallint, LATSEC float, LATDD float, EW text(1), DEPCLAN text(5), LLCOMPUTED yesno",
                    "PRIMARY KEY (DEPNO)");
        // DEPCLAN is left out, so it is NULL and serves the tests of empty fields.
        connection.execute("INSERT INTO dpgeol (DEPNO, LONGMIN, LATSEC, LATDD, EW, LLCOMPUTED) VALUES (1, 5, 7.25, 48.1234567, 'E', 'T')");
        FieldDef minute = def("LONGMIN", ColumnType::SmallInt);
        // Both limits belong to the range: 0 and 59 are accepted, -1 and 60 are refused.
        minute.minValue = 0;
        minute.maxValue = 59;
        minute.displayFormat = "00";
        FieldDef second = def("LATSEC", ColumnType::Float);
        second.displayFormat = "00";
        FieldDef degrees = def("LATDD", ColumnType::Float);
        degrees.displayFormat = "#0.00000";
        FieldDef calculated = def("AUTHORS", ColumnType::Text, 200);
        // AUTHORS is not a column of dpgeol. As a calculated field it is not looked for in the
        // table, while a missing stored field makes Open() fail.
        calculated.kind = FieldKind::Calculated;
        table.SetConnection(&connection);
        table.SetTableName("dpgeol");
        table.SetFieldDefs({def("DEPNO", ColumnType::Integer), minute, second, degrees, def("EW", ColumnType::Text, 1),
                            def("DEPCLAN", ColumnType::Text, 5), def("LLCOMPUTED", ColumnType::Boolean), calculated});
        table.Open();
    }

    Table table;
};

TEST_P(FieldTest, RangeSizeAndTypeRefuseBadAssignmentsAndKeepTheValue)
{
    // Assignments need the Edit state. Without it they would throw a state error before the value
    // was looked at.
    table.Edit();
    Field* minute = table.FieldByName("longmin");
    EXPECT_THROW(minute->SetAsInteger(60), FieldValueError);
    EXPECT_THROW(minute->SetAsInteger(-1), FieldValueError);
    EXPECT_THROW(minute->SetAsString("abc"), FieldValueError);
    EXPECT_EQ(minute->AsInteger(), 5);
    // A refused value leaves both the field and the modified mark as they were.
    EXPECT_FALSE(table.Modified());
    minute->SetAsInteger(59);
    minute->SetAsInteger(0);
    EXPECT_EQ(minute->AsInteger(), 0);
    // Six characters do not fit a size of 5. The text is refused when it is assigned, neither cut
    // short nor left for the database to reject.
    EXPECT_THROW(table.FieldByName("DEPCLAN")->SetAsString("sixsix"), FieldValueError);
    table.FieldByName("DEPCLAN")->SetAsString("five5");
    // A number given as text is converted to the field's own type and reaches the database as
    // 12.5.
    table.FieldByName("LATDD")->SetAsString("12.5");
    table.Post();
    EXPECT_EQ(connection.scalar("SELECT LONGMIN FROM dpgeol").toInt(), 0);
    EXPECT_EQ(connection.scalar("SELECT DEPCLAN FROM dpgeol").toString(), "five5");
    EXPECT_DOUBLE_EQ(connection.scalar("SELECT LATDD FROM dpgeol").toDouble(), 12.5);
}

TEST_P(FieldTest, ReadsAndDisplayFormats)
{
    struct Case { const char* field; const char* asString; const char* displayText; };
    // AsString gives the full value, and only DisplayText applies the format. The format 00 rounds
    // 7.25 and pads it to 07, and #0.00000 rounds 48.1234567 to five decimals. Fields without a
    // format show the same text in both.
    const Case cases[] = {{"LONGMIN", "5", "05"}, {"LATSEC", "7.25", "07"}, {"LATDD", "48.1234567", "48.12346"},
                          {"EW", "E", "E"}, {"LLCOMPUTED", "True", "True"}, {"DEPCLAN", "", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(table.FieldByName(c.field)->AsString(), QString(c.asString)) << c.field;
        EXPECT_EQ(table.FieldByName(c.field)->DisplayText(), QString(c.displayText)) << c.field;
    }
    EXPECT_TRUE(table.FieldByName("DEPCLAN")->IsNull());
    // NULL reads as 0 here and as empty text through AsString, so only IsNull tells it from a
    // stored zero or empty text.
    EXPECT_EQ(table.FieldByName("DEPCLAN")->AsInteger(), 0);
    EXPECT_TRUE(table.FieldByName("LLCOMPUTED")->AsBoolean());
    // A field is found in any case but answers with the spelling of its definition.
    EXPECT_EQ(table.FieldByName("depno")->FieldName(), "DEPNO");
    EXPECT_EQ(table.FieldByName("DEPCLAN")->Size(), 5);
    EXPECT_EQ(table.FieldByName("LATDD")->DataType(), ColumnType::Float);
    // FindField suits a field that may be absent and returns a null pointer. FieldByName throws,
    // so its result can be used without a check.
    EXPECT_EQ(table.FindField("nothing"), nullptr);
    EXPECT_THROW(table.FieldByName("nothing"), FieldNotFoundError);
}

TEST_P(FieldTest, AssignmentOutsideEditStateIsRefused)
{
    // The fixture leaves the table open in Browse, where fields can only be read.
    EXPECT_THROW(table.FieldByName("EW")->SetAsString("W"), DatasetStateError);
}

TEST_P(FieldTest, MissingDeclaredColumnFailsTheOpenNamingTableAndColumn)
{
    Table other;
    other.SetConnection(&connection);
    other.SetTableName("dpgeol");
    // DEPNO exists and GEOLPROV does not, so the message has to pick out the one that is missing.
    other.SetFieldDefs({def("DEPNO", ColumnType::Integer), def("GEOLPROV", ColumnType::Text, 50)});
    try {
        other.Open();
        FAIL() << "opened";
    } catch (const FieldNotFoundError& error) {
        EXPECT_TRUE(error.message().contains("dpgeol")) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains("GEOLPROV")) << error.message().toStdString();
    }
    // A failed open must leave the table closed.
    EXPECT_FALSE(other.Active());
}

TEST_P(FieldTest, YesNoReadsAndWritesBothStorageForms)
{
    // The server has only the 'T'/'F' form. SQLite can hold both forms side by side, so there a
    // single table tests the two.
    if (isServer()) {
        createTable("flags", "ID int, FLAG yesno");
        connection.execute("INSERT INTO flags VALUES (1, 'T'), (2, 'F'), (3, NULL)");
    } else {
        createTable("flags", "ID int, FLAG bool, TEXTFLAG yesno");
        connection.execute("INSERT INTO flags VALUES (1, 1, 'T'), (2, 0, 'F'), (3, NULL, NULL)");
    }
    Table flags;
    flags.SetConnection(&connection);
    flags.SetTableName("flags");
    // The checks below rely on the order of ID: true, false, then NULL.
    flags.SetIndexFieldNames("ID");
    flags.Open();
    const QStringList columns = isServer() ? QStringList{"FLAG"} : QStringList{"FLAG", "TEXTFLAG"};
    // Each pass changes only its own column, so the second one still finds the values that were
    // inserted.
    for (const QString& column : columns) {
        flags.First();
        EXPECT_EQ(flags.FieldByName(column)->DataType(), ColumnType::Boolean);
        EXPECT_EQ(flags.FieldByName(column)->Value(), QVariant(true));
        flags.Next();
        EXPECT_EQ(flags.FieldByName(column)->Value(), QVariant(false));
        flags.Next();
        // NULL stays apart from false. The cursor is now on ID 3, which is set to true, and
        // First() then goes back to ID 1, which is set to false.
        EXPECT_TRUE(flags.FieldByName(column)->IsNull());
        flags.Edit();
        flags.FieldByName(column)->SetAsBoolean(true);
        flags.Post();
        flags.First();
        flags.Edit();
        flags.FieldByName(column)->SetAsBoolean(false);
        flags.Post();
    }
    const bool textForm = isServer();
    // Read through the connection instead of the field, which would turn both forms into the same
    // true or false. Only the raw value shows that each column was written in its own form.
    EXPECT_EQ(connection.scalar("SELECT FLAG FROM flags WHERE ID = 3").toString(), textForm ? "T" : "1");
    EXPECT_EQ(connection.scalar("SELECT FLAG FROM flags WHERE ID = 1").toString(), textForm ? "F" : "0");
    if (!isServer()) {
        EXPECT_EQ(connection.scalar("SELECT TEXTFLAG FROM flags WHERE ID = 3").toString(), "T");
        EXPECT_EQ(connection.scalar("SELECT TEXTFLAG FROM flags WHERE ID = 1").toString(), "F");
    }
}

VANDRA_DATA_TEST_BOTH_KINDS(FieldTest);

} // namespace vandra::data::test
