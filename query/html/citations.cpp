/*
 * Turns reference numbers into page text. The list query gives one row per rank 1 author, and each
 * row becomes a table whose author line and source line are fetched by further queries on the same
 * number. The source type code picks the builder of the source line; the builders read the first
 * row of their table, join the values that are present and pass the result through the same
 * tidying. The short citation puts the same pieces on one line and returns it, whereas the list is
 * appended to the page lines of the shared context.
 */
#include "query/html/citations.h"

#include <algorithm>

#include "query/html/pagecontext.h"
#include "query/html/pagetext.h"

namespace tessik {
namespace {

// ", " + text when the text is present.
QString comma(const QString& text)
{
    return text.isEmpty() ? QString() : QStringLiteral(", ") + text;
}

} // namespace

void Citations::WriteReferenceList(const QStringList& refnos)
{
    QList<qlonglong> numbers;
    for (const QString& refno : refnos)
        numbers.append(SqlKey(refno).toLongLong());
    // References whose first author is above rank 1 are noted in the order of their numbers.
    QList<int> lateAuthors;
    for (const QString& refno : refnos) {
        const SectionRows authors = authorRows(refno);
        // The authors come sorted by rank, so the first row holds the lowest one. With ranks 2 and
        // 3 the reference is noted here and the list query below, which asks for rank 1, does not
        // return it. A reference without authors is missing from the list too but is not noted.
        if (!authors.isEmpty() && authors.first().integer("RANK") > 1)
            lateAuthors.append(SqlKey(refno).toInt());
    }
    // Sorted as numbers, so 9 comes before 10, which a sort of the texts would reverse.
    std::sort(lateAuthors.begin(), lateAuthors.end());
    for (const int refno : lateAuthors)
        m_ctx.NoteAuthorRank(refno);
    // The rank condition also keeps a reference with several authors from getting a table for each
    // of them; the full author line is read later, per reference.
    const KeyedSelect list{QStringLiteral("select r.REFNO,a.LASTNAME,a.FIRSTNAME,r.TITLE,r.PUBYEAR,r.SRCTP from authors a inner join "
                                          "refmain r on a.REFNO = r.REFNO"),
                           QStringLiteral("r.REFNO"), QStringLiteral("a.RANK = 1"),
                           QStringLiteral("a.LASTNAME,a.FIRSTNAME,r.PUBYEAR"), true};
    for (const SectionRow& row : KeyedRows(m_ctx, list, PageBatch::References, numbers))
        WriteReferenceEntry(row);
}

void Citations::WriteReferenceEntry(const SectionRow& listRow)
{
    const QString refno = listRow.decimal("REFNO");
    const QString sourceType = listRow.value("SRCTP").toString();
    QString authors = FormatAuthors(refno);
    // The editor mark goes before the year, giving "Last, First (Editor(s)), 1998" with the
    // default word.
    if (sourceType == QLatin1String("SV"))
        authors += QStringLiteral(" (") + m_ctx.Word("EDITORS", "Editor(s)") + QLatin1Char(')');
    if (!listRow.isNull("PUBYEAR"))
        authors += QStringLiteral(", ") + listRow.decimal("PUBYEAR");
    // Level 3.19 aligns the author and title rows as the detail row.
    const QString opening = m_ctx.Level319 ? QStringLiteral("<tr><td class=\"lefttop\">") : QStringLiteral("<tr><td>");
    const auto cell = [&](const QString& text) { return opening + text + QStringLiteral("</td></tr>"); };
    QStringList& lines = m_ctx.PageLines;
    // An empty author line is replaced by a non-breaking space so that the first row still has
    // content; empty title and detail rows are left out instead.
    lines << QStringLiteral("<table border=") + m_ctx.TableBorder + QStringLiteral(" cellspacing=\"0\" cellpadding=\"0\">")
          << cell(authors.isEmpty() ? QStringLiteral("&nbsp;") : authors);
    if (const QString title = listRow.text("TITLE"); !title.isEmpty())
        lines << cell(title);
    // The detail cell is aligned to the top left at every level, so it does not use the opening
    // chosen above.
    if (const QString detail = SourceDetail(sourceType, refno); !detail.isEmpty())
        lines << QStringLiteral("<tr><td class=\"lefttop\">") + detail + QStringLiteral("</td></tr>");
    lines << QStringLiteral("</table>") << QStringLiteral("<br />");
}

QString Citations::FormatAuthors(const QString& refno)
{
    QString line;
    // Relies on the rank order of the rows for the order of the names. A null first name leaves
    // the last name alone, as in "Last, First; Last".
    for (const SectionRow& row : authorRows(refno)) {
        if (!line.isEmpty())
            line += QStringLiteral("; ");
        line += row.text("LASTNAME");
        if (!row.isNull("FIRSTNAME"))
            line += QStringLiteral(", ") + row.text("FIRSTNAME");
    }
    return line;
}

QString Citations::FormatShortCitation(const QString& refno)
{
    // Reads the reference itself without joining its authors, so one that the list leaves out for
    // want of a rank 1 author can still be cited here.
    const SectionRows rows =
        ReadRows(m_ctx, QStringLiteral("select REFNO,TITLE,PUBYEAR,SRCTP from refmain where REFNO = ?"), {SqlKey(refno)});
    if (rows.isEmpty())
        return {};
    const SectionRow& row = rows.first();
    const QString sourceType = row.value("SRCTP").toString();
    QString authors = FormatAuthors(refno);
    if (sourceType == QLatin1String("SV"))
        authors += QStringLiteral(" (Editor(s))");
    if (!row.isNull("PUBYEAR"))
        authors += QStringLiteral(", ") + row.decimal("PUBYEAR");
    // The order is authors with year, then the title after a colon, then the source details after
    // a semicolon.
    Parts citation;
    citation.add(authors).joined(QStringLiteral(": "), row.text("TITLE")).joined(QStringLiteral("; "), SourceDetail(sourceType, refno));
    return citation.text();
}

QString Citations::SourceDetail(const QString& sourceType, const QString& refno)
{
    using Builder = QString (Citations::*)(const QString&);
    static const std::pair<const char*, Builder> builders[] = {
        {"F", &Citations::FormatFileSource},       {"M", &Citations::FormatMapSource},
        {"NP", &Citations::FormatNewspaperSource}, {"P", &Citations::FormatPaperSource},
        {"R", &Citations::FormatReportSource},     {"SA", &Citations::FormatSymposiumArticleSource},
        {"SV", &Citations::FormatSymposiumVolumeSource}, {"V", &Citations::FormatVolumeSource},
    };
    // The code is compared exactly, case included; a null or unknown type matches no entry and
    // gives an empty text.
    for (const auto& [type, builder] : builders) {
        if (sourceType == QLatin1String(type))
            return (this->*builder)(refno);
    }
    return {};
}

QString Citations::tidy(const QString& text) const
{
    return CleanSourceText(text, !m_ctx.Level319);
}

SectionRows Citations::authorRows(const QString& refno)
{
    // The order by rank is needed by both users: the list check takes the first row as the lowest
    // rank, and the author line prints the rows as they come.
    return rowsOf(QStringLiteral("select RANK,LASTNAME,FIRSTNAME from authors"), QStringLiteral("REFNO"), refno,
                  QStringLiteral("RANK"));
}

SectionRows Citations::stuff(const QString& select, const QString& refno)
{
    return rowsOf(select, QStringLiteral("REFNO"), refno);
}

SectionRows Citations::rowsOf(const QString& select, const QString& key, const QString& refno, const QString& order)
{
    // The empty third member is the extra condition, which the list query uses for its rank test;
    // here the key alone selects the rows.
    return KeyedRows(m_ctx, {select, key, {}, order}, PageBatch::References, {SqlKey(refno).toLongLong()});
}

QString Citations::org(const SectionRow& row) const
{
    const QString publisher = row.text("PUBLISHER");
    const QString society = row.text("SOCIETY");
    // With one of the two empty, plain concatenation yields the other without a stray comma; with
    // both empty the result is empty.
    if (publisher.isEmpty() || society.isEmpty())
        return society + publisher;
    return society + QStringLiteral(", ") + publisher;
}

QString Citations::extent(const SectionRow& row) const
{
    // 120 pages and 2 maps give "120 p., 2 maps" with the default word. When the page count is
    // null the text starts with the comma of the next count, and the callers pass it on to the
    // tidying.
    QString text = row.isNull("NUMPAGES") ? QString() : row.decimal("NUMPAGES") + QStringLiteral(" p.");
    if (!row.isNull("NUMMAPS"))
        text += QStringLiteral(", ") + row.decimal("NUMMAPS") + QLatin1Char(' ') + m_ctx.Word("MAPS", "maps");
    if (!row.isNull("NUMDISKS"))
        text += QStringLiteral(", ") + row.decimal("NUMDISKS") + QLatin1Char(' ') + m_ctx.Word("DISKS", "disks");
    return text;
}

QString Citations::FormatFileSource(const QString& refno)
{
    const SectionRows rows = stuff(QStringLiteral("select ORGORPUB,SERIESNO,MEDIUM from filsrc"), refno);
    if (rows.isEmpty())
        return {};
    // The series number and the medium bring their own comma, so an empty one leaves no gap.
    const SectionRow& row = rows.first();
    return tidy(row.text("ORGORPUB") + comma(row.text("SERIESNO")) + comma(row.text("MEDIUM")));
}

QString Citations::FormatMapSource(const QString& refno)
{
    const SectionRows rows = stuff(QStringLiteral("select ORG,MAPREFNO,SCALE from mapsrc"), refno);
    if (rows.isEmpty())
        return {};
    const SectionRow& row = rows.first();
    const QString number = row.text("MAPREFNO");
    const QString scale = row.decimal("SCALE");
    QString text = row.text("ORG");
    // With both values present the text gains, for number 12 and scale 50000, ", 12, Scale
    // 1:50000" in the default wording.
    if (!number.isEmpty() && !scale.isEmpty())
        text += QStringLiteral(", ") + number + QStringLiteral(", ") + m_ctx.Word("TKSCALE", "Scale") + QStringLiteral(" 1:") + scale;
    else if (!number.isEmpty())
        text += QStringLiteral(", ") + number;
    else if (!scale.isEmpty())
        text += QStringLiteral(", ") + m_ctx.Word("TKSCALE", "Scale") + QLatin1Char(' ') + scale;
    return tidy(text);
}

QString Citations::FormatNewspaperSource(const QString& refno)
{
    const SectionRows rows = stuff(QStringLiteral("select ISSUEDATE,STARTPAGE,NEWSNAME from newsrc"), refno);
    if (rows.isEmpty())
        return {};
    const SectionRow& row = rows.first();
    QString text = row.text("NEWSNAME");
    // The word for the issue follows the date, giving "Name, date issue, p. 4" when all three
    // values are present.
    if (!row.isNull("ISSUEDATE"))
        text += QStringLiteral(", ") + row.text("ISSUEDATE") + QLatin1Char(' ') + m_ctx.Word("ISSUE", "issue");
    if (!row.isNull("STARTPAGE"))
        text += QStringLiteral(", p. ") + row.text("STARTPAGE");
    return tidy(text);
}

QString Citations::FormatPaperSource(const QString& refno)
{
    const SectionRows rows = stuff(QStringLiteral("select JOURNAL,VOLUME,STARTPAGE,ENDPAGE from papsrc"), refno);
    if (rows.isEmpty())
        return {};
    const SectionRow& row = rows.first();
    QString text = row.text("JOURNAL");
    // Volume and pages are tested one by one, so volume 12 with a start page 3 and no end page
    // gives "Journal, Volume 12, p. 3".
    if (!row.isNull("VOLUME"))
        text += QStringLiteral(", ") + m_ctx.Word("VOLUME", "Volume") + QLatin1Char(' ') + row.text("VOLUME");
    if (!row.isNull("STARTPAGE"))
        text += QStringLiteral(", p. ") + row.text("STARTPAGE");
    if (!row.isNull("ENDPAGE"))
        text += QStringLiteral(" -  ") + row.text("ENDPAGE");
    return tidy(text);
}

QString Citations::FormatReportSource(const QString& refno)
{
    // The report and symposium volume tables are read with the same column list, so one function
    // serves both; they differ in the table name and in whether the publication code gets its
    // caption.
    return reportDetail(QStringLiteral("repsrc"), refno, true);
}

QString Citations::FormatSymposiumVolumeSource(const QString& refno)
{
    return reportDetail(QStringLiteral("svolsrc"), refno, false);
}

QString Citations::reportDetail(const QString& table, const QString& refno, bool captionedCode)
{
    // The table name becomes part of the SQL text, because a bound value cannot stand for a table.
    // Both callers pass a literal, and a new caller must do the same.
    const SectionRows rows = stuff(QStringLiteral("select SUBTITLE,PUBLISHER,SOCIETY,PUBCODE,NUMPAGES,NUMMAPS,NUMDISKS from ") + table, refno);
    if (rows.isEmpty())
        return {};
    const SectionRow& row = rows.first();
    // The period is added unconditionally, so without any counts this is a lone "." and never
    // empty.
    const QString size = extent(row) + QLatin1Char('.');
    Parts text;
    text.add(row.text("SUBTITLE")).joined(QStringLiteral(", "), org(row));
    if (!row.isNull("PUBCODE"))
        text.joined(QStringLiteral(", "), captionedCode ? m_ctx.Word("PUBLICATIONCODE", "Publication code") + QLatin1Char(' ') + row.text("PUBCODE")
                                                        : row.text("PUBCODE"));
    text.joined(QStringLiteral(", "), size);
    return tidy(text.text());
}

QString Citations::FormatVolumeSource(const QString& refno)
{
    // Unlike the other builders this one goes on without a row, so a volume reference has a detail
    // text even when nothing is stored about it.
    const SectionRows rows = stuff(QStringLiteral("select PUBLISHER,SOCIETY,NUMPAGES,NUMMAPS,NUMDISKS from volsrc"), refno);
    // Without a row, or without counts, the extent is a lone period.
    QString size = rows.isEmpty() ? QString() : extent(rows.first());
    if (size.isEmpty())
        size = QStringLiteral(".");
    const QString owner = rows.isEmpty() ? QString() : org(rows.first());
    // The comma is written only after an owner; otherwise the size stands alone.
    return tidy(owner.isEmpty() ? size : owner + QStringLiteral(", ") + size);
}

QString Citations::FormatSymposiumArticleSource(const QString& refno)
{
    // The title read is that of the symposium volume, not of the article, since refmain is joined
    // through svolsrc. Both are inner joins: an article whose volume has no svolsrc row yields
    // nothing. The key is qualified because REFNO occurs in all three tables.
    const SectionRows rows = rowsOf(
        QStringLiteral("select symsrc.CHAPTER,symsrc.SECTN,refmain.TITLE,symsrc.SYMPREFNO,symsrc.STARTPAGE,symsrc.ENDPAGE "
                       "from (symsrc inner join svolsrc on svolsrc.REFNO = symsrc.SYMPREFNO) inner join refmain on "
                       "refmain.REFNO = svolsrc.REFNO"),
        QStringLiteral("symsrc.REFNO"), refno);
    if (rows.isEmpty())
        return {};
    const SectionRow& row = rows.first();
    const QString chapter = row.text("CHAPTER");
    const QString section = row.isNull("SECTN") ? QString() : m_ctx.Word("TKSECTION", "Section") + QLatin1Char(' ') + row.text("SECTN");
    const QString part = chapter.isEmpty() || section.isEmpty() ? chapter + section : chapter + QStringLiteral(", ") + section;
    // A volume without a title is named by the general word; a titled one is introduced by the
    // word for "In" in italics.
    QString volume = row.isNull("TITLE") ? m_ctx.Word("SYMPOSIUMVOLUME", "Symposium Volume")
                                         : QStringLiteral("<i>") + m_ctx.Word("TKIN", "In") + QStringLiteral("</i> ") + row.text("TITLE");
    QString details;
    if (!row.isNull("SYMPREFNO")) {
        const QString volumeNumber = row.decimal("SYMPREFNO");
        // The editors are the authors stored under the volume's own number, so the same author
        // line serves for them.
        volume += QStringLiteral(", ") + m_ctx.Word("EDITEDBY", "Edited by") + QLatin1Char(' ') + FormatAuthors(volumeNumber);
        details = FormatSymposiumVolumeSource(volumeNumber);
        // The volume details end in a period, but pages may follow here: "2 maps." becomes "2
        // maps". Details that were only "." become empty, and then their comma is dropped as well.
        if (details.endsWith(QLatin1Char('.')))
            details.chop(1);
    }
    QString pages = row.isNull("STARTPAGE") ? QString() : QStringLiteral("p. ") + row.text("STARTPAGE");
    if (!row.isNull("ENDPAGE"))
        pages += QStringLiteral(" - ") + row.text("ENDPAGE");
    // The joins are made also after an empty start; the tidying removes a leading ", ".
    return tidy(part + comma(volume) + comma(details) + comma(pages));
}

} // namespace tessik
