/*
 * Holds and serves the state that the builders of a generation share. BeginGeneration has to run
 * first: it fills the captions and settles the form of the yes/no flags that
 * NestedEstimateExclusion depends on. Author rank references then pile up until they are taken or
 * the next generation clears them. The footer text and the references change without a lock, so
 * one context must not be used by two threads at once.
 */
#include "query/html/pagecontext.h"

#include <algorithm>
#include <thread>

#include "query/core/dmglob1.h"
#include "query/core/dmquery1.h"
#include "query/core/globals.h"

namespace tessik {

PageContext::PageContext(TdmGlobalC& global, TdmQuery& query) : global(global), query(query) {}

void PageContext::BeginGeneration()
{
    captions.Build(query.cdsTabledoc, query.cdsColumndoc);
    // The form of the flags is read from the catalogue, as the data layer reads every yes/no column.
    m_yesNoAsText = true;
    for (const vandra::data::ColumnInfo& column : global.Database().columns(QStringLiteral("resmain"))) {
        // CONTAINED decides for both flags of the resource condition; ADDEDTO is taken to be
        // stored alike. If the column is not found, the text form stays.
        if (column.name.compare(QLatin1String("CONTAINED"), Qt::CaseInsensitive) == 0)
            m_yesNoAsText = column.type != vandra::data::ColumnType::Boolean || column.booleanAsText;
    }
    m_authorRankRefs.clear();
}

vandra::data::Connection& PageContext::Database() const
{
    return ThreadDatabase ? *ThreadDatabase : global.Database();
}

// hardware_concurrency may return 0 when the number is unknown; the lower bound turns that into
// one thread. Eight hardware threads give 4.
int PageContext::DefaultPageThreads()
{
    // Beyond four threads the pages wait on the creation of their files in the one folder.
    return int(std::clamp(std::thread::hardware_concurrency(), 1U, 4U));
}

QString PageContext::KeyColumn(const QString& keyColumn) const
{
    return keyColumn.isEmpty() ? EntityKeyField : keyColumn;
}

QString PageContext::Caption(const char* fieldName) const
{
    return query.PageCaption(QString::fromLatin1(fieldName));
}

QString PageContext::Word(const char* fieldName, const char* fixed319) const
{
    return Level319 ? QString::fromLatin1(fixed319) : Caption(fieldName);
}

QString PageContext::FooterTime(const QDateTime& now)
{
    const QLocale locale;
    const qint64 second = now.toSecsSinceEpoch();
    const int offset = now.offsetFromUtc();
    // The second alone does not settle the text: the same instant reads an hour later when the
    // offset goes from 3600 to 7200, and the default locale may change between calls. An empty
    // text means that none has been made yet.
    if (m_footerTime.isEmpty() || second != m_footerSecond || offset != m_footerOffset || locale != m_footerLocale) {
        m_footerTime = locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                       + locale.toString(now.time(), QLocale::LongFormat);
        m_footerSecond = second;
        m_footerOffset = offset;
        m_footerLocale = locale;
    }
    return m_footerTime;
}

QString PageContext::NestedEstimateExclusion() const
{
    // Without coalesce, a NULL flag beside a false one would make the whole condition NULL, and
    // SQL would drop an estimate that should stay.
    if (m_yesNoAsText)
        return QStringLiteral("  not ((coalesce(r.CONTAINED, 'F') = 'T') or (coalesce(r.ADDEDTO, 'F') = 'T'))");
    return QStringLiteral("  not ((coalesce(r.CONTAINED, 0) <> 0) or (coalesce(r.ADDEDTO, 0) <> 0))");
}

// Each reference is kept once, in the order first noted, which is also its order in the notice.
void PageContext::NoteAuthorRank(int refno)
{
    if (!m_authorRankRefs.contains(refno))
        m_authorRankRefs.append(refno);
}

QList<int> PageContext::TakeAuthorRanks()
{
    return std::exchange(m_authorRankRefs, {});
}

QString PageContext::AuthorRankNotice() const
{
    if (m_authorRankRefs.isEmpty())
        return {};
    QStringList numbers;
    for (const int refno : m_authorRankRefs)
        numbers.append(QString::number(refno));
    const bool one = numbers.size() == 1;
    // References 12 and 40 give "REFNO = 12, 40" and "These records'"; a single one gives "This
    // record's".
    return QStringLiteral("Table \"authors\" with REFNO = %1 has a minimum\n"
                          "RANK value greater than 1. You should renumber\n"
                          "the \"authors\" table with Kolvik. %2\n"
                          "references will be incomplete.")
        .arg(numbers.join(QStringLiteral(", ")),
             one ? QStringLiteral("This record's") : QStringLiteral("These records'"));
}

} // namespace tessik
