/*
 * Gives every data test a new database of the kind under test and translates one small set of
 * column kinds into the types that engine declares. SetUp creates the database and opens the
 * connection. createTable then sends each column through type, which on PostgreSQL uses that same
 * connection to create missing domains, so tables can be made only after SetUp has succeeded.
 */
#include "DataFixture.h"

#include <QRegularExpression>

namespace vandra::data::test {

std::string kindName(const ::testing::TestParamInfo<Kind>& info)
{
    return vandra::test::kindName(info.param).toStdString();
}

void DataTest::SetUp()
{
    if (GetParam() == Kind::PostgreSQL)
        VANDRA_REQUIRE_POSTGRES();
    db = std::make_unique<vandra::test::TestDatabase>(GetParam());
    connection.open(db->connectionString());
}

// For example, text(70) becomes VARCHAR(70) COLLATE NOCASE on SQLite and the domain vtext_70 on
// PostgreSQL. An unknown kind gives an empty string, and so does bool on the server, where yes/no
// is declared as yesno.
QString DataTest::type(const QString& kind)
{
    static const QRegularExpression sized(QStringLiteral("^text\\((\\d+)\\)$"));
    const QRegularExpressionMatch match = sized.match(kind);
    if (!isServer()) {
        // NOCASE makes comparisons ignore the case of ASCII letters, to go with citext on the
        // server.
        if (match.hasMatch())
            return QStringLiteral("VARCHAR(%1) COLLATE NOCASE").arg(match.captured(1));
        static const QHash<QString, QString> sqlite = {
            {"int", "INTEGER"}, {"smallint", "SMALLINT"}, {"float", "FLOAT"}, {"memo", "LONGTEXT COLLATE NOCASE"},
            {"bool", "BOOLEAN"}, {"yesno", "YESNO_TEXT"}};
        return sqlite.value(kind);
    }
    // PostgreSQL refuses to create a domain twice, so pg_type is asked first; an invalid value
    // means that no row was found.
    auto domain = [&](const QString& name, const QString& definition) {
        if (!connection.scalar("SELECT 1 FROM pg_type WHERE typname = ?", {name}).isValid())
            connection.execute("CREATE DOMAIN " + name + " AS " + definition);
        return name;
    };
    // The length is part of the name, so text(5) and text(50) in one database get separate
    // domains.
    if (match.hasMatch())
        return domain("vtext_" + match.captured(1), "citext CHECK (char_length(VALUE) <= " + match.captured(1) + ")");
    if (kind == "memo")
        return domain("vmemo", "citext");
    if (kind == "yesno")
        return domain("vyesno", "char(1) CHECK (VALUE IN ('T','F'))");
    static const QHash<QString, QString> server = {
        {"int", "integer"}, {"smallint", "smallint"}, {"float", "double precision"}};
    return server.value(kind);
}

void DataTest::createTable(const QString& name, const QString& columns, const QString& constraints)
{
    QStringList parts;
    // Every comma separates two columns, and one space separates name and kind. Constraints are
    // passed separately because a key such as (DEPNO, RANK) contains a comma itself.
    for (const QString& column : columns.split(',')) {
        const QStringList words = column.trimmed().split(' ');
        parts.append(words.at(0) + ' ' + type(words.at(1)));
    }
    if (!constraints.isEmpty())
        parts.append(constraints);
    connection.execute("CREATE TABLE " + name + " (" + parts.join(", ") + ")");
}

} // namespace vandra::data::test
