#include "utilities/VNXTools/CheckSupport.h"

#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/text/NumberFormat.h"

namespace vnxtools {

ProgressSteps::ProgressSteps(vandra::ui::Progress& progress, int items) : m_progress(progress)
{
    if (items > 0)
        m_progress.setMaximum(items - 1);
    m_progress.setPosition(0);
}

ProgressSteps::~ProgressSteps()
{
    m_progress.setPosition(0);
}

QList<QStringList> queryRows(vandra::data::Connection& connection, const QStringList& sql,
                             const QVariantList& params)
{
    vandra::data::Query query;
    query.SetConnection(&connection);
    query.SetSQL(sql);
    QList<vandra::data::Parameter>& parameters = query.Parameters();
    for (int i = 0; i < parameters.size() && i < params.size(); ++i)
        parameters[i].value = params.at(i);
    query.Open();
    QList<QStringList> rows;
    for (query.First(); !query.Eof(); query.Next()) {
        QStringList row;
        for (int i = 0; i < query.FieldCount(); ++i)
            row.append(query.Fields(i)->AsString());
        rows.append(row);
    }
    return rows;
}

QStringList queryColumn(vandra::data::Connection& connection, const QStringList& sql, const QVariantList& params)
{
    QStringList values;
    for (const QStringList& row : queryRows(connection, sql, params))
        values.append(row.value(0));
    return values;
}

QString errorsFoundLine(int count)
{
    return vandra::text::format(QStringLiteral("Errors found: %d"), {count});
}

} // namespace vnxtools
