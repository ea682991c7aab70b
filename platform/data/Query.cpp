/*
 * Runs SQL with :NAME parameters and hands the result to Dataset as rows. The SQL is rewritten
 * with a ? for each name, and values are looked up by name at every run. Opening executes the
 * statement at once, because the fields come from the result's columns; the row read that follows
 * uses that run, and later reads bind and execute the kept statement again. When a followed source
 * moves, the rows are read again only if a value taken from it differs.
 */
#include "platform/data/Query.h"

#include "platform/data/Connection.h"
#include "platform/data/DataSource.h"
#include "platform/data/Errors.h"
#include "platform/data/JetSql.h"
#include "platform/data/Statement.h"

namespace vandra::data {

Query::Query(QObject* parent) : Dataset(parent) {}

Query::~Query()
{
    m_query.reset();
}

// An open query compares the new source's values at once and reads again if they differ; a closed
// one takes them when it opens.
void Query::SetDataSource(DataSource* source)
{
    follow(source);
    masterChanged();
}

// Replaces each :NAME outside quotes by ? and records the names in order. "::" (a PostgreSQL cast) and
// a colon inside a literal or quoted name are left alone.
void Query::parseParameters()
{
    const QString text = SQLText();
    if (text == m_parsedText && !m_statement.isEmpty())
        return;
    QString statement;
    QStringList positions;
    const int n = int(text.size());
    for (int i = 0; i < n;) {
        const QChar c = text.at(i);
        // A doubled quote needs no case of its own: 'it''s' is copied as two literals side by
        // side. An unclosed quote runs to the end of the text.
        if (c == '\'' || c == '"') {
            int j = i + 1;
            while (j < n && text.at(j) != c)
                ++j;
            statement += text.mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == ':' && i + 1 < n && text.at(i + 1) == ':') {
            // Tested before the single colon; otherwise the second colon of A::int would start a
            // parameter named int.
            statement += QStringLiteral("::");
            i += 2;
        } else if (c == ':' && i + 1 < n && (text.at(i + 1).isLetter() || text.at(i + 1) == '_')) {
            int j = i + 1;
            while (j < n && (text.at(j).isLetterOrNumber() || text.at(j) == '_'))
                ++j;
            // For A = :ID OR B = :id the statement becomes A = ? OR B = ?, the positions are ID
            // and id, and one parameter, ID, serves both.
            positions.append(text.mid(i + 1, j - i - 1));
            statement += '?';
            i = j;
        } else {
            statement += c;
            ++i;
        }
    }
    QList<Parameter> params;
    for (const QString& name : std::as_const(positions)) {
        const bool seen = std::any_of(params.cbegin(), params.cend(),
                                      [&](const Parameter& p) { return p.name.compare(name, Qt::CaseInsensitive) == 0; });
        if (seen)
            continue;
        // A name kept from the previous SQL keeps its value; a new one starts as NULL.
        Parameter parameter{name, {}};
        for (const Parameter& old : std::as_const(m_params)) {
            if (old.name.compare(name, Qt::CaseInsensitive) == 0)
                parameter.value = old.value;
        }
        params.append(parameter);
    }
    m_params = params;
    m_positions = positions;
    m_statement = statement;
    m_parsedText = text;
}

QList<Parameter>& Query::Parameters()
{
    parseParameters();
    return m_params;
}

// The reference points into m_params, so it must not be held across a change of the SQL: the next
// parse replaces the list.
Parameter& Query::ParamByName(const QString& name)
{
    parseParameters();
    for (Parameter& parameter : m_params) {
        if (parameter.name.compare(name, Qt::CaseInsensitive) == 0)
            return parameter;
    }
    throw DataError(QStringLiteral("%1: Parameter '%2' not found").arg(displayName(), name));
}

QVariantList Query::boundValues() const
{
    QVariantList values;
    for (const QString& name : m_positions) {
        QVariant value;
        for (const Parameter& parameter : m_params) {
            if (parameter.name.compare(name, Qt::CaseInsensitive) == 0)
                value = parameter.value;
        }
        values.append(value);
    }
    return values;
}

// Takes the parameters named like a column of the source's current row (NULL when it has none).
void Query::takeSourceValues()
{
    m_sourceKey.clear();
    const DataSource* source = GetDataSource();
    Dataset* dataset = source ? source->DataSet() : nullptr;
    if (!dataset)
        return;
    // Without a current row the parameter becomes NULL, and a condition such as A = :ID then
    // matches nothing.
    const bool hasRow = dataset->Active() && dataset->currentRow() >= 0;
    for (Parameter& parameter : m_params) {
        if (const Field* field = dataset->FindField(parameter.name)) {
            parameter.value = hasRow ? field->Value() : QVariant();
            m_sourceKey.append(parameter.value);
        }
    }
}

void Query::prepareOpen()
{
    parseParameters();
    takeSourceValues();
    const QString statement = translateJetSql(m_statement, GetConnection()->kind());
    QList<ResultColumn> columns;
    try {
        m_query = std::make_unique<Statement>(*GetConnection(), statement);
        const QVariantList values = boundValues();
        for (int i = 0; i < values.size(); ++i)
            m_query->bind(i, values.at(i));
        m_query->exec();
        columns = m_query->columns();
    } catch (const DatabaseError& e) {
        throw DatabaseError(QStringLiteral("%1: %2").arg(displayName(), e.message()));
    }
    if (columns.isEmpty())
        throw DatabaseError(QStringLiteral("%1: the statement returns no rows to open").arg(displayName()));

    FieldDefs defs;
    m_resultColumns.clear();
    if (!PersistentFieldDefs().isEmpty()) {
        defs = PersistentFieldDefs();
        for (const FieldDef& def : std::as_const(defs)) {
            // Fields of a kind other than Data keep -1, and readRows leaves their slots NULL.
            int column = -1;
            if (def.kind == FieldKind::Data) {
                column = columnIndex(columns, def.name);
                if (column < 0)
                    throw FieldNotFoundError(QStringLiteral("%1: the query returns no column %2").arg(displayName(), def.name));
            }
            m_resultColumns.append(column);
        }
    } else {
        for (int i = 0; i < columns.size(); ++i) {
            FieldDef def;
            def.name = columns.at(i).name;
            def.type = columns.at(i).type;
            def.size = columns.at(i).size;
            defs.append(def);
            m_resultColumns.append(i);
        }
    }
    setFields(defs, {}, 0);
    m_executed = true;
}

void Query::readRows()
{
    const int fields = FieldCount();
    try {
        if (!m_executed) {
            const QVariantList values = boundValues();
            for (int i = 0; i < values.size(); ++i)
                m_query->bind(i, values.at(i));
            m_query->exec();
        }
        // Cleared before the rows are read, so that after a failure halfway the next read executes
        // again instead of going on with a used result.
        m_executed = false;
        RowBuilder row(fields);
        while (m_query->next()) {
            for (int i = 0; i < fields; ++i) {
                const int column = m_resultColumns.at(i);
                if (column >= 0)
                    m_query->store(row, i, column);
            }
            appendRow(row.take());
        }
    } catch (const DatabaseError& e) {
        m_query->finish();
        throw DatabaseError(QStringLiteral("%1: %2\n%3").arg(displayName(), e.message(), SQLText()));
    }
    m_query->finish();
}

void Query::closeCursor()
{
    // The next Open prepares a new statement, so SQL changed while closed takes effect then.
    m_query.reset();
    m_executed = false;
}

void Query::masterChanged()
{
    if (!Active() || !GetDataSource())
        return;
    // Copied first, because takeSourceValues overwrites the key. Moving between two source rows
    // that both give 5 runs no query; moving on to one that gives 7 does.
    const QVariantList before = m_sourceKey;
    takeSourceValues();
    if (m_sourceKey == before)
        return;
    readAgain();
}

int Query::ExecSQL()
{
    if (!GetConnection() || !GetConnection()->isOpen())
        throw DatabaseError(QStringLiteral("%1: no open database connection").arg(displayName()));
    parseParameters();
    takeSourceValues();
    return GetConnection()->execute(m_statement, boundValues());
}

} // namespace vandra::data
