#pragma once
// A dataset over the result of an SQL statement. Parameters are written ":NAME" in the SQL and bound,
// never spliced in; with a DataSource, each parameter named like a column of that source's current row
// (ignoring case) takes that column's value, and the query runs again when the row changes.
// Open reads rows (read-only); ExecSQL runs a statement that returns none.
#include <memory>
#include <QStringList>
#include "platform/data/Dataset.h"

namespace vandra::data {

struct Parameter {
    QString name;
    QVariant value;  // invalid: NULL
};

class Statement;

class Query : public Dataset {
    Q_OBJECT
public:
    explicit Query(QObject* parent = nullptr);
    ~Query() override;

    // The SQL as lines, sent joined by line breaks; may be changed while closed.
    QStringList& SQL() { return m_sql; }
    const QStringList& SQL() const { return m_sql; }
    void SetSQL(const QStringList& lines) { m_sql = lines; }
    void SetSQLText(const QString& text) { m_sql = QStringList{text}; }
    QString SQLText() const { return m_sql.join('\n'); }

    // Parameters of the current SQL, in order of first appearance; values set by name persist while
    // the SQL keeps the name.
    QList<Parameter>& Parameters();
    Parameter& ParamByName(const QString& name);  // DataError when the SQL has no such parameter

    DataSource* GetDataSource() const { return followed(); }
    void SetDataSource(DataSource* source);

    // Runs the SQL as a command; returns the rows changed.
    int ExecSQL();

protected:
    void prepareOpen() override;
    void readRows() override;
    void closeCursor() override;
    void masterChanged() override;

private:
    void parseParameters();
    QVariantList boundValues() const;
    void takeSourceValues();

    QStringList m_sql;
    QString m_parsedText;      // the SQL the parameters were taken from
    QString m_statement;       // the SQL with ? in place of each :NAME
    QStringList m_positions;   // the parameter name of each ?, in order
    QList<Parameter> m_params;
    std::unique_ptr<Statement> m_query;
    bool m_executed = false;   // m_query holds the result of Open's first run
    QList<int> m_resultColumns; // per field, its column in the result (-1: not stored)
    QVariantList m_sourceKey;  // parameter values last taken from the source
};

} // namespace vandra::data
