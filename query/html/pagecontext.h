#pragma once
// What every builder of a page set shares: the query program's data modules, the generator-wide
// values that the generator window sets, the captions read for the generation, the clock of the page
// footers and the notices collected while the pages are built.
#include <functional>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include "query/html/captionindex.h"

namespace vandra::data {
class Connection;
}

namespace tessik {

class PageStatements;
class TdmGlobalC;
class TdmQuery;

class PageContext {
public:
    PageContext(TdmGlobalC& global, TdmQuery& query);

    // Starts a generation: reads the captions of the metadata copies and how the database stores the
    // yes/no columns that the resource statement compares, and forgets the notices of the last one.
    void BeginGeneration();

    // An empty key column stands for the entity's key column.
    QString KeyColumn(const QString& keyColumn) const;
    // A caption of the page caption set (key "ALL").
    QString Caption(const char* fieldName) const;
    // A word of the pages: the caption at later levels, the program's fixed text at level 3.19.
    QString Word(const char* fieldName, const char* fixed319) const;
    // The condition that leaves contained and added estimates (resmain r) out of a resource block; an
    // estimate whose flags are NULL is neither.
    QString NestedEstimateExclusion() const;

    // References whose authors start above rank 1; one notice for the generation instead of a box per
    // page. AuthorRankNotice is empty when there were none.
    void NoteAuthorRank(int refno);
    QString AuthorRankNotice() const;
    // The references noted so far, forgotten here (a page thread's, to be noted by the generation).
    QList<int> TakeAuthorRanks();

    TdmGlobalC& global;
    TdmQuery& query;
    CaptionIndex captions;

    // The pages of a database of schema level 3.19: the fixed heading, words and markup of that level
    // and the columns it has. Set by the generator window of that level.
    bool Level319 = false;

    // Generator-wide values.
    QString TableBorder = QStringLiteral("\"0\"");  // with its quotation marks
    QStringList LinkedDepositNumbers, LinkedDepositLocations, LinkedDepositNames;
    QStringList LinkedMineNumbers;
    QStringList PageLines;
    QString PageSetTitle, PageHeading, PageSubHeading;
    QString PageSetDirectory, IndexDirectory, BaseHref;
    bool DisclaimerWanted = true;
    QString VersionCaption;  // the main window's version label, for the footers

    // The prepared statements of the generation that runs, if one runs (it attaches them itself).
    PageStatements* Statements = nullptr;
    // The connection of a page thread, which the builders of its context read instead of the
    // generation's own.
    vandra::data::Connection* ThreadDatabase = nullptr;
    vandra::data::Connection& Database() const;
    // The entity pages are written in batches of this many records, each batch on one of this many
    // threads (for a file database; one thread writes them all otherwise).
    qsizetype PageBatchSize = 256;
    int PageThreads = DefaultPageThreads();
    static int DefaultPageThreads();

    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };
    // The date and time of the page footers in the default locale's short date and long time formats;
    // the text is made once for each second of the clock.
    QString FooterTime(const QDateTime& now);

private:
    qint64 m_footerSecond = 0;
    int m_footerOffset = 0;
    QLocale m_footerLocale;
    QString m_footerTime;
    bool m_yesNoAsText = true;
    QList<int> m_authorRankRefs;
};

} // namespace tessik
