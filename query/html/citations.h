#pragma once
// References on pages: the reference list of a record, one table per reference, the author line, the
// one-line citation that other sections append to their values, and the details of the eight source
// types.
#include <QStringList>
#include "query/html/sectionkit.h"

namespace tessik {

class Citations : public SectionBuilder {
public:
    using SectionBuilder::SectionBuilder;

    // Appends the tables of the references (at least one number), ordered by first author and year.
    // References whose authors start above rank 1 are left out and noted for the run's notice.
    void WriteReferenceList(const QStringList& refnos);
    // Appends the table of one reference from its row of the list query.
    void WriteReferenceEntry(const SectionRow& listRow);
    // "Last, First; Last, First"; empty without authors.
    QString FormatAuthors(const QString& refno);
    // Authors, year, title and source details on one line; empty when the reference does not exist.
    QString FormatShortCitation(const QString& refno);

    // Source details, tidied; "V" gives "." without counts.
    QString FormatFileSource(const QString& refno);
    QString FormatMapSource(const QString& refno);
    QString FormatNewspaperSource(const QString& refno);
    QString FormatPaperSource(const QString& refno);
    QString FormatReportSource(const QString& refno);
    QString FormatSymposiumArticleSource(const QString& refno);
    QString FormatSymposiumVolumeSource(const QString& refno);
    QString FormatVolumeSource(const QString& refno);

    // The details of a source type; empty for a type that is none of the eight.
    QString SourceDetail(const QString& sourceType, const QString& refno);

private:
    // The report and symposium-volume details; the publication code captioned or bare.
    QString reportDetail(const QString& table, const QString& refno, bool captionedCode);
    // The rows of "select ... from ..." (no where clause) for one reference, by its REFNO column.
    // The authors of a reference by rank.
    SectionRows authorRows(const QString& refno);
    SectionRows stuff(const QString& select, const QString& refno);
    // The same by the key expression given, ordered by the order column when one is given; inside a
    // generation, read for the whole batch of references.
    SectionRows rowsOf(const QString& select, const QString& key, const QString& refno, const QString& order = {});
    // CleanSourceText of the page's level.
    QString tidy(const QString& text) const;
    QString org(const SectionRow& row) const;
    QString extent(const SectionRow& row) const;
};

} // namespace tessik
