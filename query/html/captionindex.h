#pragma once
// The captions of tables and columns that label the page sections, taken from the metadata copies of
// the query data module. The copies are read once per generation into a hash: a labelled value then
// costs one hash lookup instead of a scan of the column metadata. Each caption's markup is made once
// and kept until the next Build (the default locale, which cases it, stays for a generation).
#include <QHash>
#include <QString>

namespace vandra::data {
class MemDataset;
}

namespace tessik {

class CaptionIndex {
public:
    // Reads TABLENAME and ECAPTION of the table metadata, and TABLENAME, FIELDNAME and ECAPTION of the
    // column metadata. Rows whose ECAPTION is NULL are left out, so that they fall back to the name.
    void Build(vandra::data::MemDataset& tabledoc, vandra::data::MemDataset& columndoc);

    // The caption of a column, or of the table when the column is empty, as escaped text; names are
    // compared exactly (case included); a name without a caption stands for itself.
    QString LookupCaption(const QString& table, const QString& column) const;
    // Caption markup: first letter upper-cased (lower-cased), blanks as &nbsp;, then bold with the
    // colon inside for a table, a force-bold request and the location columns, else underlined with
    // the colon after.
    QString FormatCaption(const QString& table, const QString& column, bool bold) const;
    QString FormatLowerCaption(const QString& table, const QString& column) const;

private:
    QString rawCaption(const QString& table, const QString& column) const;
    QString markup(const QString& table, const QString& column, bool bold, bool upper) const;
    QString makeMarkup(const QString& table, const QString& column, bool bold, bool upper) const;

    QHash<QString, QString> m_tables;
    QHash<QString, QString> m_columns;  // key: table + '\n' + column
    mutable QHash<QString, QString> m_markup;  // key: the column key + '\n' + the form
};

} // namespace tessik
