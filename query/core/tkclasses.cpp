/*
 * Implements the parts of the model objects that do more than store a value: splitting key lists,
 * taking keys and captions from the documentation datasets, and building select lists and format
 * patterns. Key order carries meaning throughout: the first key may belong to a junction table,
 * and the last one orders an output column while those before it group it.
 */
#include "query/core/tkclasses.h"

#include <QVariant>
#include "platform/data/MemDataset.h"

namespace tessik {
namespace {

QStringList splitCommas(const QString& text)
{
    QStringList items;
    for (const QString& item : text.split(',', Qt::SkipEmptyParts)) {
        // SkipEmptyParts drops only items without any character, so items made of blanks are
        // tested here: "A, ,B," gives A and B.
        if (!item.trimmed().isEmpty())
            items.append(item.trimmed());
    }
    return items;
}

} // namespace

// ---- TSearchTable ----

QString TSearchTable::DisplayCaption() const
{
    return m_caption.isEmpty() ? m_tableName : m_caption;
}

QString TSearchTable::RankedText() const
{
    return m_ranked ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString TSearchTable::KeyFieldsText() const
{
    return m_keyFields.join(',');
}

void TSearchTable::SetKeyFieldsText(const QString& text)
{
    m_keyFields = splitCommas(QString(text).replace(';', ','));
}

void TSearchTable::MoveKeyFirst(const QString& name)
{
    const qsizetype at = m_keyFields.indexOf(name);
    // Covers both cases that need no move: -1 for an absent name and 0 for one already in front.
    // The other keys keep their order, so moving C in A,B,C gives C,A,B.
    if (at > 0)
        m_keyFields.move(at, 0);
}

QString TSearchTable::KeySelectList() const
{
    if (m_keyFields.isEmpty())
        return {};
    // Only the first key takes the junction's name, so MoveKeyFirst has to run before this to
    // choose which one that is.
    QString list = (m_junctionTable.isEmpty() ? m_tableName : m_junctionTable) + '.' + m_keyFields.first();
    for (qsizetype i = 1; i < m_keyFields.size(); ++i)
        list += ',' + m_tableName + '.' + m_keyFields.at(i);
    return list;
}

// ---- TCondition ----

TCondition::TCondition(int slotIndex, QChar kind)
    : m_kind(kind), m_keyTable(std::make_unique<vandra::data::MemDataset>())
{
    // Slot 3 gives "t03".
    m_keyTable->setObjectName(QStringLiteral("t%1").arg(slotIndex, 2, 10, QLatin1Char('0')));
}

// Defined here because the header only declares MemDataset, and unique_ptr needs the complete type
// to delete it.
TCondition::~TCondition() = default;

void TCondition::SetKeysText(const QString& text)
{
    m_keys = splitCommas(text);
}

// Captions and tables run in parallel, so i has to be a valid index in both.
void TCondition::RemovePathEntry(int i)
{
    m_captions.removeAt(i);
    m_tables.removeAt(i);
}

// ---- TOutputColumn ----

void TOutputColumn::SetSourceTable(const QString& name, vandra::data::MemDataset& tabledoc)
{
    m_sourceTable = name;
    SetKeyFields(splitCommas(tabledoc.Lookup(QStringLiteral("TABLENAME"), name, QStringLiteral("KEYFIELDS")).toString()));
}

void TOutputColumn::SetKeyFields(const QStringList& keys)
{
    m_keyFields = keys;
    // Keys K1,K2,K3 give the group keys K1,K2 and the order key K3; a single key gives no group
    // keys. The max keeps an empty list from passing -1, which mid reads as everything to the end.
    m_groupKeys = keys.mid(0, std::max<qsizetype>(keys.size() - 1, 0));
    m_orderKey = keys.isEmpty() ? QString() : keys.last();
}

QString TOutputColumn::StoredConcatSeparator() const
{
    return QString(m_concatSeparator).replace(' ', '_');
}

void TOutputColumn::SetSeparators(QStringList& separators)
{
    for (QString& separator : separators)
        separator.replace('_', ' ');
    m_separators = separators;
}

void TOutputColumn::FillCaptions(vandra::data::MemDataset& tabledoc, vandra::data::MemDataset& columndoc)
{
    m_tableCaption = tabledoc.Lookup(QStringLiteral("TABLENAME"), m_sourceTable, QStringLiteral("ECAPTION")).toString();
    // Cleared first so that a repeated call does not append; each field then gets one caption,
    // which keeps FieldCaption(i) in step with FieldName(i).
    m_fieldCaptions.clear();
    for (const QString& field : std::as_const(m_fieldNames)) {
        m_fieldCaptions.append(columndoc.Lookup(QStringLiteral("TABLENAME;FIELDNAME"), QVariantList{m_sourceTable, field},
                                                QStringLiteral("ECAPTION")).toString());
    }
}

QString TOutputColumn::FormatPattern() const
{
    if (m_fieldNames.isEmpty())
        throw ModelError(QStringLiteral("The output column \"%1\" has no fields").arg(m_heading));
    QString pattern = m_prefix;
    const qsizetype last = m_fieldNames.size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        // An encloser is read by position, character 0 opening and character 2 closing. With the
        // prefix "No ", enclosers "(,)" and "", separator "; " and suffix ".", two fields give "No
        // (%s); %s.". An encloser of one or two characters adds only the opening mark.
        const QString encloser = m_enclosers.value(i);
        if (!encloser.isEmpty())
            pattern += encloser.at(0);
        pattern += QLatin1String("%s");
        if (encloser.size() >= 3)
            pattern += encloser.at(2);
        pattern += i < last ? m_separators.value(i) : m_suffix;
    }
    return pattern;
}

} // namespace tessik
