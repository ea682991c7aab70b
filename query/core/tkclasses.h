#pragma once
// The query program's model objects, carried between its windows: a table as the database tree offers
// it, a column chosen for a condition, an evaluated condition with its key set, and an output column.
#include <memory>
#include <stdexcept>
#include <QChar>
#include <QString>
#include <QStringList>

namespace vandra::data {
class MemDataset;
}

namespace tessik {

// A model object asked for something its contents cannot give (a pattern without fields).
class ModelError : public std::runtime_error {
public:
    explicit ModelError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class TSearchTable {
public:
    const QString& TableName() const { return m_tableName; }
    void SetTableName(const QString& name) { m_tableName = name; }
    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& caption) { m_caption = caption; }
    bool Ranked() const { return m_ranked; }
    void SetRanked(bool ranked) { m_ranked = ranked; }
    const QString& ParentTable() const { return m_parentTable; }
    void SetParentTable(const QString& name) { m_parentTable = name; }
    const QString& JunctionTable() const { return m_junctionTable; }
    void SetJunctionTable(const QString& name) { m_junctionTable = name; }
    bool IsJunction() const { return m_isJunction; }
    void SetIsJunction(bool isJunction) { m_isJunction = isJunction; }

    QString DisplayCaption() const;  // Caption, or TableName when it is empty
    QString RankedText() const;      // "Yes" or "No"

    const QStringList& KeyFields() const { return m_keyFields; }
    QString KeyFieldsText() const;   // joined by commas
    // Key lists written with ";" or "," give the same list.
    void SetKeyFieldsText(const QString& text);
    QString KeyField(int i) const { return m_keyFields.at(i); }
    int KeyCount() const { return int(m_keyFields.size()); }
    // Moves a key that is present after the first position to the front; otherwise nothing changes.
    void MoveKeyFirst(const QString& name);
    // "J.K1,T.K2,..." (the junction table, when there is one, qualifies the first key).
    QString KeySelectList() const;

private:
    QString m_tableName;
    QString m_caption;
    QStringList m_keyFields;
    bool m_ranked = false;
    QString m_parentTable;
    QString m_junctionTable;
    bool m_isJunction = false;
};

class TSearchField {
public:
    const QString& FieldName() const { return m_fieldName; }
    void SetFieldName(const QString& name) { m_fieldName = name; }
    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& caption) { m_caption = caption; }
    QChar SearchKind() const { return m_searchKind; }  // A, B, K, N, R, S, T or Z
    void SetSearchKind(QChar kind) { m_searchKind = kind; }

private:
    QString m_fieldName;
    QString m_caption;
    QChar m_searchKind;
};

class TCondition {
public:
    // kind 'S' (built from search fields) or 'C' (a combination). The key table, named "t" and the
    // slot in two digits, is created empty without fields. It belongs to the condition alone (no Qt
    // parent), so a condition may outlive the window that created it.
    TCondition(int slotIndex, QChar kind);
    ~TCondition();
    TCondition(const TCondition&) = delete;
    TCondition& operator=(const TCondition&) = delete;

    QChar Kind() const { return m_kind; }
    vandra::data::MemDataset& KeyTable() const { return *m_keyTable; }

    const QStringList& Keys() const { return m_keys; }
    QString KeyAt(int i) const { return m_keys.at(i); }
    QString KeysText() const { return m_keys.join(','); }
    void SetKeysText(const QString& text);

    const QStringList& Tables() const { return m_tables; }
    QString TableAt(int i) const { return m_tables.at(i); }
    void InsertTable(int i, const QString& name) { m_tables.insert(i, name); }
    void AddTables(const QStringList& names) { m_tables.append(names); }

    const QStringList& Captions() const { return m_captions; }
    QString CaptionAt(int i) const { return m_captions.at(i); }
    void InsertCaption(int i, const QString& caption) { m_captions.insert(i, caption); }
    void AddCaptions(const QStringList& captions) { m_captions.append(captions); }
    // Removes entry i of both the captions and the tables.
    void RemovePathEntry(int i);

    const QString& NamesText() const { return m_namesText; }
    void SetNamesText(const QString& text) { m_namesText = text; }
    const QString& CaptionsText() const { return m_captionsText; }
    void SetCaptionsText(const QString& text) { m_captionsText = text; }
    const QString& HitsText() const { return m_hitsText; }
    void SetHitsText(const QString& text) { m_hitsText = text; }

private:
    QChar m_kind;
    QStringList m_keys;
    QStringList m_tables;
    QStringList m_captions;
    QString m_namesText;
    QString m_captionsText;
    QString m_hitsText;
    std::unique_ptr<vandra::data::MemDataset> m_keyTable;
};

// Template files store blanks of the separators, prefix and suffix as "_"; the setters turn them back.
class TOutputColumn {
public:
    const QString& Heading() const { return m_heading; }
    void SetHeading(const QString& heading) { m_heading = heading; }
    const QString& TableCaption() const { return m_tableCaption; }
    void SetTableCaption(const QString& caption) { m_tableCaption = caption; }
    const QString& Style() const { return m_style; }  // "Single", "Repeated" or "Concatenated"
    void SetStyle(const QString& style) { m_style = style; }
    int MaxRepeat() const { return m_maxRepeat; }
    void SetMaxRepeat(int maxRepeat) { m_maxRepeat = maxRepeat; }
    const QString& FieldTypes() const { return m_fieldTypes; }  // one letter per field
    void SetFieldTypes(const QString& types) { m_fieldTypes = types; }

    const QString& SourceTable() const { return m_sourceTable; }
    // Stores the name and takes its key fields from the KEYFIELDS of the tabledoc copy.
    void SetSourceTable(const QString& name, vandra::data::MemDataset& tabledoc);
    const QStringList& KeyFields() const { return m_keyFields; }
    const QStringList& GroupKeys() const { return m_groupKeys; }  // the key fields but the last
    const QString& OrderKey() const { return m_orderKey; }        // the last key field
    void SetKeyFields(const QStringList& keys);

    const QString& ConcatSeparator() const { return m_concatSeparator; }
    void SetConcatSeparator(const QString& text) { m_concatSeparator = unstored(text); }
    QString StoredConcatSeparator() const;
    const QString& Prefix() const { return m_prefix; }
    void SetPrefix(const QString& text) { m_prefix = unstored(text); }
    const QString& Suffix() const { return m_suffix; }
    void SetSuffix(const QString& text) { m_suffix = unstored(text); }
    const QStringList& Separators() const { return m_separators; }
    // The items of the given list are changed as well.
    void SetSeparators(QStringList& separators);

    const QStringList& FieldNames() const { return m_fieldNames; }
    void SetFieldNames(const QStringList& names) { m_fieldNames = names; }
    const QStringList& Enclosers() const { return m_enclosers; }
    void SetEnclosers(const QStringList& enclosers) { m_enclosers = enclosers; }
    const QStringList& FieldCaptions() const { return m_fieldCaptions; }
    void SetFieldCaptions(const QStringList& captions) { m_fieldCaptions = captions; }
    int FieldCount() const { return int(m_fieldNames.size()); }
    QString FieldName(int i) const { return m_fieldNames.at(i); }
    QString FieldCaption(int i) const { return m_fieldCaptions.at(i); }
    QChar FieldType(int i) const { return i < m_fieldTypes.size() ? m_fieldTypes.at(i) : QChar(); }

    // The table caption and each field's caption from the tabledoc and columndoc copies (empty for NULL).
    void FillCaptions(vandra::data::MemDataset& tabledoc, vandra::data::MemDataset& columndoc);
    // Prefix, then per field its opening mark, "%s", its closing mark and the separator after it, the
    // last field followed by the suffix. Missing enclosers and separators count as empty.
    // ModelError for a column without fields.
    QString FormatPattern() const;

private:
    static QString unstored(QString text) { return text.replace('_', ' '); }

    QString m_heading;
    QString m_sourceTable;
    QString m_tableCaption;
    QString m_style;
    QString m_concatSeparator;
    QStringList m_groupKeys;
    QStringList m_keyFields;
    QString m_orderKey;
    int m_maxRepeat = 0;
    QStringList m_fieldNames;
    QStringList m_enclosers;
    QStringList m_fieldCaptions;
    QString m_fieldTypes;
    QString m_prefix;
    QStringList m_separators;
    QString m_suffix;
};

} // namespace tessik
