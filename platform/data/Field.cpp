/*
 * Moves values between a dataset's current record and its callers, in the type the field was
 * declared with. Reads take the raw value the dataset holds and interpret it on each call, so the
 * same row can be read as text, number or yes/no. The setters and Clear all come down to SetValue,
 * which has converted check and convert the value before the dataset's assign receives it. A field
 * keeps no value of its own; the current record belongs to the dataset.
 */
#include "platform/data/Field.h"

#include <cmath>
#include <limits>
#include <QDateTime>
#include <QLocale>
#include "platform/data/Connection.h"
#include "platform/data/Dataset.h"
#include "platform/data/Errors.h"
#include "platform/data/KeyLookup.h"
#include "platform/text/NumberFormat.h"

namespace vandra::data {
namespace {

bool isNumberType(ColumnType type)
{
    return type == ColumnType::Integer || type == ColumnType::SmallInt || type == ColumnType::Float;
}

bool isTextValue(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

QString numberText(double value)
{
    return text::formatGeneral(value, 15, text::Separator::Locale);
}

// Tries the application's locale first and C notation second, so under a German locale both "1,5"
// and "1.5" give 1.5. The order matters where a dot groups thousands: there "1.234" is read as
// 1234.
double parseDouble(const QString& text, bool* ok)
{
    const double value = QLocale().toDouble(text, ok);
    if (*ok)
        return value;
    return QLocale::c().toDouble(text, ok);
}

// Yes/no from the forms a value can take: bool, number, 'T'/'F' and the words.
std::optional<bool> parseBoolean(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // As a number anything but 0 means true, while text must be one of the listed words: the
    // number 2 is true, the text "2" gives nullopt.
    if (!isTextValue(value)) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok)
            return number != 0;
        return std::nullopt;
    }
    const QString text = value.toString().trimmed().toUpper();
    if (text == QLatin1String("T") || text == QLatin1String("TRUE") || text == QLatin1String("Y")
        || text == QLatin1String("YES") || text == QLatin1String("1") || text == QLatin1String("-1"))
        return true;
    if (text == QLatin1String("F") || text == QLatin1String("FALSE") || text == QLatin1String("N")
        || text == QLatin1String("NO") || text == QLatin1String("0"))
        return false;
    return std::nullopt;
}

} // namespace

// Copies the definition but only refers to the dataset, which must therefore outlive the field.
Field::Field(Dataset& dataset, const FieldDef& def, int index) : m_dataset(dataset), m_def(def), m_index(index) {}

// Defined here, where KeyLookup is complete: the header only declares it, and unique_ptr needs the
// full type to delete it.
Field::~Field() = default;

bool Field::IsNull() const
{
    return m_dataset.currentIsNull(m_index);
}

// Changes only the form and checks no range or size, unlike converted. A value that already has
// the right type is returned untouched; a typed null becomes an invalid QVariant.
QVariant asFieldType(const QVariant& value, ColumnType type)
{
    if (value.isNull())
        return {};
    switch (type) {
    case ColumnType::Integer:
    case ColumnType::SmallInt:
        return value.typeId() == QMetaType::Int ? value : QVariant(value.toInt());
    case ColumnType::Float:
        return value.typeId() == QMetaType::Double ? value : QVariant(value.toDouble());
    case ColumnType::Text:
    case ColumnType::Memo:
        return isTextValue(value) ? value : QVariant(value.toString());
    default:
        return value;
    }
}

QVariant Field::Value() const
{
    return asFieldType(m_dataset.currentValue(m_index), m_def.type);
}

QString Field::AsString() const
{
    if (m_def.type == ColumnType::Text || m_def.type == ColumnType::Memo) {
        if (std::optional<QString> text = m_dataset.currentText(m_index))
            return *text;
    }
    const QVariant& value = m_dataset.currentValue(m_index);
    if (value.isNull())
        return {};
    switch (m_def.type) {
    case ColumnType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ColumnType::Float:
        return numberText(value.toDouble());
    case ColumnType::DateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default:
        // The forms rows hold most, read without QVariant's conversion.
        if (isTextValue(value))
            return *static_cast<const QString*>(value.constData());
        // The typeId test is what makes the cast valid, since constData points at an object of
        // exactly the stored type.
        if (value.typeId() == QMetaType::LongLong)
            return QString::number(*static_cast<const qlonglong*>(value.constData()));
        if (value.typeId() == QMetaType::Int)
            return QString::number(*static_cast<const int*>(value.constData()));
        return value.toString();
    }
}

int Field::AsInteger() const
{
    const QVariant& value = m_dataset.currentValue(m_index);
    if (value.isNull())
        return 0;
    bool ok = false;
    const double number = isTextValue(value) ? parseDouble(value.toString().trimmed(), &ok) : value.toDouble(&ok);
    if (!ok)
        throw FieldValueError(QStringLiteral("'%1' is not a valid integer value for field '%2'").arg(value.toString(), FieldName()));
    // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    // Assignment is stricter, since converted refuses fractions for integer fields.
    return int(std::lround(number));
}

double Field::AsFloat() const
{
    const QVariant& value = m_dataset.currentValue(m_index);
    if (value.isNull())
        return 0.0;
    bool ok = false;
    const double number = isTextValue(value) ? parseDouble(value.toString().trimmed(), &ok) : value.toDouble(&ok);
    if (!ok)
        throw FieldValueError(QStringLiteral("'%1' is not a valid floating point value for field '%2'").arg(value.toString(), FieldName()));
    return number;
}

// Goes through parseBoolean, so 0/1 and 'T'/'F' values read alike; a text it does not know throws
// instead of counting as false.
bool Field::AsBoolean() const
{
    const QVariant& value = m_dataset.currentValue(m_index);
    if (value.isNull())
        return false;
    const std::optional<bool> flag = parseBoolean(value);
    if (!flag)
        throw FieldValueError(QStringLiteral("'%1' is not a valid boolean value for field '%2'").arg(value.toString(), FieldName()));
    return *flag;
}

QString Field::DisplayText() const
{
    return displayTextOf(m_dataset.currentValue(m_index));
}

// Works on whatever value is passed in, not only the current record's. The display format counts
// only for number fields; an integer without one is written by QVariant.
QString Field::displayTextOf(const QVariant& value) const
{
    if (value.isNull())
        return {};
    if (m_def.type == ColumnType::Boolean)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (isNumberType(m_def.type)) {
        if (!m_def.displayFormat.isEmpty())
            return text::formatMask(value.toDouble(), m_def.displayFormat, text::Separator::Locale);
        if (m_def.type == ColumnType::Float)
            return numberText(value.toDouble());
    }
    return value.toString();
}

// NULL passes for every type and skips the range and size checks, so Clear works even on a field
// whose minimum is 1.
QVariant Field::converted(const QVariant& value) const
{
    if (value.isNull())
        return {};
    auto refuse = [&](const QString& why) {
        return FieldValueError(QStringLiteral("'%1' is not a valid value for field '%2': %3").arg(value.toString(), FieldName(), why));
    };
    switch (m_def.type) {
    case ColumnType::Integer:
    case ColumnType::SmallInt:
    case ColumnType::Float: {
        double number = 0;
        bool ok = false;
        if (isTextValue(value)) {
            const QString text = value.toString().trimmed();
            // Blank text in a number field means NULL rather than 0 or an error. A yes/no field
            // has no such rule: there blank text is refused.
            if (text.isEmpty())
                return {};
            number = parseDouble(text, &ok);
        } else if (value.typeId() == QMetaType::Bool) {
            number = value.toBool() ? 1 : 0;
            ok = true;
        } else {
            number = value.toDouble(&ok);
        }
        // C notation also accepts "inf" and "nan". NaN must stop here: its comparisons are false,
        // so it would slip through a float field's range test below.
        if (!ok || !std::isfinite(number))
            throw refuse(QStringLiteral("not a number"));
        if (m_def.type != ColumnType::Float) {
            if (number != std::floor(number))
                throw refuse(QStringLiteral("not a whole number"));
            // The limits are tested as doubles before the cast to int below, because converting an
            // out-of-range double to int is undefined. For SmallInt 32767 passes and 32768 is
            // refused.
            const double low = m_def.type == ColumnType::SmallInt ? -32768.0 : double(std::numeric_limits<int>::min());
            const double high = m_def.type == ColumnType::SmallInt ? 32767.0 : double(std::numeric_limits<int>::max());
            if (number < low || number > high)
                throw refuse(QStringLiteral("out of the range of the field's type"));
        }
        // Both ends are inclusive and either may be absent; an absent one is left blank in the
        // message.
        if ((m_def.minValue && number < *m_def.minValue) || (m_def.maxValue && number > *m_def.maxValue)) {
            throw FieldValueError(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                                      .arg(numberText(number), FieldName(),
                                           m_def.minValue ? numberText(*m_def.minValue) : QString(),
                                           m_def.maxValue ? numberText(*m_def.maxValue) : QString()));
        }
        if (m_def.type == ColumnType::Float)
            return number;
        return int(number);
    }
    case ColumnType::Boolean: {
        const std::optional<bool> flag = parseBoolean(value);
        if (!flag)
            throw refuse(QStringLiteral("not a yes/no value"));
        return *flag;
    }
    case ColumnType::Text:
    case ColumnType::Memo: {
        QString text = value.typeId() == QMetaType::Bool ? (value.toBool() ? QStringLiteral("True") : QStringLiteral("False"))
                                                         : value.toString();
        // size() counts UTF-16 units, so a character outside the basic plane uses up two. With a
        // size of 10, ten units pass and eleven are refused; a size of 0 sets no limit, and Memo
        // fields are not measured.
        if (m_def.type == ColumnType::Text && m_def.size > 0 && text.size() > m_def.size)
            throw FieldValueError(QStringLiteral("The text '%1' is longer than the %2 characters of field '%3'")
                                      .arg(text).arg(m_def.size).arg(FieldName()));
        // PostgreSQL's text cannot hold the NUL character: the statement would fail unreadably.
        const Connection* connection = m_dataset.GetConnection();
        if (connection && connection->kind() == DatabaseKind::Server && text.contains(QChar(0)))
            throw FieldValueError(QStringLiteral("The text for field '%1' holds a NUL character, which the database %2 "
                                                 "cannot store").arg(FieldName(), connection->link().displayName()));
        return text;
    }
    case ColumnType::DateTime:
        return value.toDateTime();
    case ColumnType::Other:
        break;
    }
    return value;
}

void Field::SetValue(const QVariant& value)
{
    m_dataset.assign(*this, converted(value));
}

void Field::SetAsString(const QString& value)
{
    SetValue(value);
}

// On a text field the number is stored as its digits, because converted goes by the field's type
// and not by the setter used.
void Field::SetAsInteger(int value)
{
    SetValue(value);
}

void Field::SetAsFloat(double value)
{
    SetValue(value);
}

void Field::SetAsBoolean(bool value)
{
    SetValue(value);
}

void Field::Clear()
{
    SetValue(QVariant());
}

} // namespace vandra::data
