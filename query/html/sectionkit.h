#pragma once
// What the section builders share: the rows of a section's query with their values escaped as they
// are read, the joining of row fragments, the wrapping span, labelled values, the nested table of
// third-level lists and the small list builders that several sections reuse.
#include <functional>
#include <memory>
#include <utility>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace tessik {

class PageContext;

// One row of a section query. Text is escaped when it is read, so that it is composed as markup;
// columns are named ignoring case, and a column name the query lacks is a FieldNotFoundError.
class SectionRow {
public:
    // The names of the query's columns (shared by its rows) and the row's values in their order.
    SectionRow(std::shared_ptr<const QList<QByteArray>> columns, QVariantList values)
        : m_columns(std::move(columns)), m_values(std::move(values)) {}

    bool isNull(const char* column) const { return value(column).isNull(); }
    QVariant value(const char* column) const;
    const QVariant& at(qsizetype index) const { return m_values.at(index); }
    QString text(const char* column) const;     // escaped; empty for NULL
    QString decimal(const char* column) const;  // an integer as decimal text; empty for NULL
    double number(const char* column) const;    // 0 for NULL
    int integer(const char* column) const;      // 0 for NULL

private:
    std::shared_ptr<const QList<QByteArray>> m_columns;
    QVariantList m_values;
};
using SectionRows = QList<SectionRow>;

// Runs a statement with its positional parameters (?) bound and reads every row: through the prepared
// statements of the generation that runs, else prepared for this run alone.
SectionRows ReadRows(PageContext& context, const QString& sql, const QVariantList& params = {});

// The keys whose rows a generation reads together: the records of the pages written next, and the
// references that those pages cite.
enum class PageBatch { Records, References };

// A statement that selects rows by a key:
// "<select> where <keyColumn> in (<keys>) [and (<condition>)] [order by <order>]".
struct KeyedSelect {
    QString select;     // "select <columns> from <tables>", without a where clause
    QString keyColumn;  // the key expression, such as "DEPNO" or "d.DEPNO"
    QString condition;  // a further condition without parameters, or empty
    QString order;      // the order of the rows, or empty
    // The order holds across the rows of several keys; else only within each key's rows, and a batch
    // is read in the order of its keys first.
    bool orderAcrossKeys = false;
    // The statement for this many keys (at least one); keyed: the key comes first, as BATCHKEY.
    QString sql(qsizetype keys, bool keyed = false) const;
};

// The rows of the keys, in the statement's order. Inside a generation, the rows of keys that all
// belong to the batch named are read by one run of the statement for the whole batch.
SectionRows KeyedRows(PageContext& context, const KeyedSelect& select, PageBatch batch, const QList<qlonglong>& keys);

// False when the generation that runs knows that no row of the table holds the key in the key column.
bool MayHaveRows(PageContext& context, const QString& table, const QString& keyColumn, const QVariant& key);

// A record number bound as a parameter: refused with a DataError unless it is a whole number.
QVariant SqlKey(const QString& value);
// The same number as SQL text.
QString SqlInteger(const QString& value);

// The common joining rule: before each row's fragment the separator, once some text was built.
class Joined {
public:
    explicit Joined(QString separator) : m_separator(std::move(separator)) {}
    void add(const QString& fragment)
    {
        if (!m_text.isEmpty())
            m_text += m_separator;
        m_text += fragment;
    }
    const QString& text() const { return m_text; }

private:
    QString m_separator;
    QString m_text;
};

// The parts of one row: a part joined by a text is preceded by it when earlier parts gave text.
class Parts {
public:
    Parts& add(const QString& part)
    {
        m_text += part;
        return *this;
    }
    Parts& joined(const QString& joiner, const QString& part)
    {
        if (!part.isEmpty()) {
            if (!m_text.isEmpty())
                m_text += joiner;
            m_text += part;
        }
        return *this;
    }
    bool isEmpty() const { return m_text.isEmpty(); }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

enum class Wrap { None, NonEmpty, Every };
// "<span class=\"all\">" + fragment + "</span>" as the mode says.
QString Wrapped(const QString& fragment, Wrap wrap);
// " (" + text + ")" for a text that is present, also after nothing; empty otherwise.
QString Bracketed(const QString& text);
// " (" + text + ")" after earlier text, "(" + text + ")" otherwise; empty for an empty text.
QString Qualifier(const QString& text, bool afterText);

// A measured value of a grade or weight row: COMMODITY, then ": " and the value (FormatTonnage), then a
// blank and the units, each part only when present.
QString Measure(const SectionRow& row, const char* valueColumn, const char* unitsColumn);

// A row of a nested table: its caption markup and its list; rows with an empty list are left out.
using NestedRow = std::pair<QString, QString>;

class SectionBuilder {
public:
    explicit SectionBuilder(PageContext& context) : m_ctx(context) {}

    QString LookupCaption(const QString& table, const QString& column) const;
    QString FormatCaption(const QString& table, const QString& column, bool bold = false) const;
    QString FormatLowerCaption(const QString& table, const QString& column) const;

    // The non-NULL values of one column, joined by the separator (NULL rows leave no separator).
    QString FormatRankedList(const QString& table, const QString& column, const QString& keyValue,
                             const QString& separator, const QString& keyColumn);
    // One column of a third-level table, joined by the common rule.
    QString FormatSubListColumn(const QString& table, const QString& column, const QString& keyValue,
                                const QString& parentRankColumn, const QString& parentRank,
                                const QString& separator, const QString& keyColumn);
    QString FormatHostForms(const QString& table, const QString& keyValue, const QString& parentRankColumn,
                            const QString& parentRank, const QString& separator, const QString& keyColumn);
    QString FormatInternalStructures(const QString& table, const QString& keyValue, const QString& parentRankColumn,
                                     const QString& parentRank, const QString& separator, const QString& keyColumn);
    // " (" + the non-empty texts joined by blanks, tidied + ")", or empty.
    static QString FormatParenthesized(const QString& first, const QString& second, const QString& third);

protected:
    // "select <columns> from <table> where <key> = <value> order by <order>".
    SectionRows SectionQuery(const QString& columns, const QString& table, const QString& keyValue,
                             const QString& keyColumn, const QString& order = QStringLiteral("RANK"));
    // The third-level statement on FindSub.
    SectionRows SubQuery(const QString& columns, const QString& table, const QString& keyValue,
                         const QString& keyColumn, const QString& parentRankColumn, const QString& parentRank);
    // A one-level section: the rows of the section query joined by the common rule, each row's
    // fragment wrapped as the mode says.
    QString JoinRows(const QString& columns, const QString& table, const QString& keyValue, const QString& separator,
                     const QString& keyColumn, Wrap wrap, const std::function<QString(const SectionRow&)>& fragment);
    // A section whose row is a value and its companion in brackets, rows wrapped when not empty.
    QString ValueAndBracketed(const char* value, const char* bracketed, const QString& table, const QString& keyValue,
                              const QString& separator, const QString& keyColumn);
    // Caption markup of the column in the table + " " + the value; empty for NULL.
    QString Labelled(const QString& table, const SectionRow& row, const char* column) const;
    // The nested table of a row, or empty when every list is empty; opened as the page's level opens
    // detail tables, or as later levels do (the production block of level 3.19).
    enum class Opening { OfLevel, Later };
    QString NestedTable(const QList<NestedRow>& rows, Opening opening = Opening::OfLevel) const;
    // A nested-table row captioned with the bold caption of its table.
    NestedRow TableRow(const QString& table, const QString& list) const { return {FormatCaption(table, {}), list}; }

    PageContext& m_ctx;
};

} // namespace tessik
