/*
 * Reads two metadata tables into hashes and answers caption requests from them, with the name
 * itself as the fallback, so lookups before the first Build return plain names. The two formatting
 * calls share one path: a cached markup is returned, and a miss is made from the raw caption and
 * stored. The escaped lookup goes straight to the raw caption and leaves the cache alone.
 */
#include "query/html/captionindex.h"

#include <QLocale>
#include <QScopeGuard>
#include "platform/data/Field.h"
#include "platform/data/MemDataset.h"
#include "query/html/pagetext.h"

namespace tessik {
namespace {

// The line break keeps the two names apart; without it "AB" with "C" and "A" with "BC" would share
// a key.
QString columnKey(const QString& table, const QString& column)
{
    return table + QLatin1Char('\n') + column;
}

// Reads key -> caption from the rows of a metadata copy; key columns joined as columnKey does.
QHash<QString, QString> readCaptions(vandra::data::MemDataset& copy, const QStringList& keyColumns)
{
    // A copy that was closed is opened for the reading and closed again.
    const bool wasActive = copy.Active();
    if (!wasActive)
        copy.Open();
    // The guard closes the copy on every way out, also when a field lookup below throws.
    const auto restore = qScopeGuard([&] {
        if (!wasActive)
            copy.Close();
    });
    QList<int> keys;
    for (const QString& column : keyColumns)
        keys.append(copy.FieldByName(column)->Index());
    const int caption = copy.FieldByName(QStringLiteral("ECAPTION"))->Index();
    QHash<QString, QString> captions;
    captions.reserve(copy.RecordCount());
    for (int row = 0; row < copy.RecordCount(); ++row) {
        const QVariantList values = copy.StoredRow(row);
        // Skipped before the duplicate test, so a later row of the same name that has a caption
        // can still supply it.
        if (values.at(caption).isNull())
            continue;
        QStringList parts;
        for (const int key : keys)
            parts.append(values.at(key).toString());
        // The first row of a name wins, as a search from the top finds it.
        const QString key = parts.join(QLatin1Char('\n'));
        if (!captions.contains(key))
            captions.insert(key, values.at(caption).toString());
    }
    return captions;
}

} // namespace

void CaptionIndex::Build(vandra::data::MemDataset& tabledoc, vandra::data::MemDataset& columndoc)
{
    m_tables = readCaptions(tabledoc, {QStringLiteral("TABLENAME")});
    m_columns = readCaptions(columndoc, {QStringLiteral("TABLENAME"), QStringLiteral("FIELDNAME")});
    // The markup was made from the old captions and would outlive them if it were kept.
    m_markup.clear();
}

QString CaptionIndex::LookupCaption(const QString& table, const QString& column) const
{
    return EscapeHtml(rawCaption(table, column));
}

QString CaptionIndex::FormatCaption(const QString& table, const QString& column, bool bold) const
{
    return markup(table, column, bold, true);
}

QString CaptionIndex::FormatLowerCaption(const QString& table, const QString& column) const
{
    return markup(table, column, false, false);
}

QString CaptionIndex::rawCaption(const QString& table, const QString& column) const
{
    return column.isEmpty() ? m_tables.value(table, table) : m_columns.value(columnKey(table, column), column);
}

QString CaptionIndex::markup(const QString& table, const QString& column, bool bold, bool upper) const
{
    // The form is part of the key because one caption can be asked for in several: a bold
    // upper-case request ends in "BU", a plain lower-case one in "-L".
    const QString key = columnKey(table, column) + QLatin1Char('\n') + QLatin1Char(bold ? 'B' : '-') + QLatin1Char(upper ? 'U' : 'L');
    auto found = m_markup.constFind(key);
    if (found == m_markup.cend())
        found = m_markup.insert(key, makeMarkup(table, column, bold, upper));
    return found.value();
}

QString CaptionIndex::makeMarkup(const QString& table, const QString& column, bool bold, bool upper) const
{
    // The caption is cased before it is escaped, so that an entity reference is never cased.
    QString caption = rawCaption(table, column);
    if (!caption.isEmpty()) {
        const QLocale locale;
        const QString first = caption.left(1);
        caption.replace(0, 1, upper ? locale.toUpper(first) : locale.toLower(first));
    }
    // Blanks are replaced after the escaping; the other way round, the ampersand of each inserted
    // entity would be escaped as well.
    caption = EscapeHtml(caption).replace(QLatin1Char(' '), QLatin1String("&nbsp;"));
    static const QStringList boldColumns = {QStringLiteral("DEPCLAN"), QStringLiteral("GEOLPROV"),
                                            QStringLiteral("GSUBPROV"), QStringLiteral("GDISTRICT"),
                                            QStringLiteral("OBJLOC")};
    // A table caption or a listed column comes out bold even when the caller passed false, as the
    // lower-case form does.
    if (bold || column.isEmpty() || boldColumns.contains(column))
        return QStringLiteral("<b>") + caption + QStringLiteral(":</b>");
    return QStringLiteral("<span class=\"underlined\">") + caption + QStringLiteral("</span>:");
}

} // namespace tessik
