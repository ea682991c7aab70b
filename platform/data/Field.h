#pragma once
// A field of a dataset: one column of its current record, with the type, size, display format and range
// the field was declared with. Reads and writes go to the dataset's current record buffer.
#include <memory>
#include <QString>
#include <QVariant>
#include "platform/data/FieldDef.h"

namespace vandra::data {

class Dataset;
class KeyLookup;

// A stored value in the form Field::Value gives it for a field of this type: int for integers, double
// for floats, QString for text, others as they are; invalid for NULL.
QVariant asFieldType(const QVariant& value, ColumnType type);

class Field {
public:
    Field(Dataset& dataset, const FieldDef& def, int index);
    ~Field();
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    Dataset& DataSet() const { return m_dataset; }
    int Index() const { return m_index; }  // position in the dataset's field list
    const FieldDef& Def() const { return m_def; }
    const QString& FieldName() const { return m_def.name; }
    ColumnType DataType() const { return m_def.type; }
    int Size() const { return m_def.size; }
    FieldKind Kind() const { return m_def.kind; }
    bool IsStored() const { return m_def.kind == FieldKind::Data; }
    const QString& DisplayFormat() const { return m_def.displayFormat; }
    int DisplayWidth() const { return m_def.displayWidth; }  // in characters; 0 for none
    // Yes/no stored as 'T'/'F' text rather than 0/1 (from the column's declared type).
    bool BooleanAsText() const { return m_booleanAsText; }

    // Reading. A NULL reads as "", 0, 0.0 and false.
    bool IsNull() const;
    QVariant Value() const;  // the value in its field type (bool for yes/no), invalid for NULL
    QString AsString() const;
    int AsInteger() const;
    double AsFloat() const;
    bool AsBoolean() const;
    // The value as controls show it: the display format for numbers, "True"/"False" for yes/no.
    QString DisplayText() const;
    QString displayTextOf(const QVariant& value) const;

    // Writing, in the dataset's edit or insert state (calculated and lookup fields also while they are
    // computed). Refuses with FieldValueError a value outside the range, text longer than the size and
    // text that is not a number for a number field; the value held stays as it was.
    void SetValue(const QVariant& value);
    void SetAsString(const QString& value);
    void SetAsInteger(int value);
    void SetAsFloat(double value);
    void SetAsBoolean(bool value);
    void Clear();  // sets NULL

    // The dataset searched by a lookup field that does not read by key (FieldDef::lookupDataset names it;
    // the owner wires it).
    void SetLookupDataSet(Dataset* dataset) { m_lookupDataset = dataset; }
    Dataset* LookupDataSet() const { return m_lookupDataset; }

    // Converts a value to this field's type and checks it, as an assignment would; throws FieldValueError.
    QVariant converted(const QVariant& value) const;

private:
    friend class Dataset;
    Dataset& m_dataset;
    FieldDef m_def;
    int m_index;
    bool m_booleanAsText = false;
    Dataset* m_lookupDataset = nullptr;
    std::unique_ptr<KeyLookup> m_keyLookup;  // of a field that reads by key, once it has read
};

} // namespace vandra::data
