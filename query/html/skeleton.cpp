/*
 * Builds the lines around a page's own content: the head with its heading, the two-column table
 * rows, the closing lines and the style sheet. WritePageHeader opens the body and WritePageFooter
 * closes it, so the content has to be appended to the shared PageLines between the two calls. A
 * table row is made in halves, a caption line that opens it and a value line that ends it. Level
 * 3.19 differs in its headings, the version rows and one blank in the detail table tag.
 */
#include "query/html/skeleton.h"

#include <QDir>
#include "platform/text/TextFile.h"
#include "query/html/pagecontext.h"
#include "query/html/pagetext.h"
#include "query/html/sectionkit.h"

namespace tessik {

// Leaves the table row open, so a ValueCellLine has to follow it. The caption goes in unescaped
// because it is markup already.
QString CaptionCellLine(const QString& captionMarkup)
{
    return QStringLiteral("<tr><td class=\"righttop\">") + captionMarkup + QStringLiteral("</td>");
}

// Adds the bold tags and the colon itself, so the caption is passed without them; entities such as
// "&nbsp;" in it survive.
QString FixedCaptionCellLine(const QString& caption)
{
    return QStringLiteral("<tr><td class=\"righttop\"><b>") + caption + QStringLiteral(":</b></td>");
}

QString ValueCellLine(const QString& value)
{
    return QStringLiteral("<td class=\"lefttop\">") + value + QStringLiteral("</td></tr>");
}

// A complete row, split over two lines like the caption and value rows; the non-breaking blanks
// give its cells content and so a line's height.
QStringList SpacerRowLines()
{
    return {QStringLiteral("<tr><td class=\"righttop\">&nbsp;</td>"), QStringLiteral("<td class=\"lefttop\">&nbsp;</td></tr>")};
}

QString DetailTableOpening(const QString& tableBorder, bool level319)
{
    // The two forms differ by the single blank after "cellpadding=", which browsers ignore but a
    // textual comparison of pages does not.
    return QStringLiteral("<table border=") + tableBorder
           + (level319 ? QStringLiteral(" cellspacing=\"2\" cellpadding=\"2\">") : QStringLiteral(" cellspacing=\"2\" cellpadding= \"2\">"));
}

void PageSkeleton::WritePageHeader(const QString& title)
{
    // The pages of level 3.19 carry a fixed heading.
    const QString heading = m_ctx.Level319 ? QStringLiteral("ZELVORIA") : EscapeHtml(m_ctx.PageHeading);
    const QString subHeading = m_ctx.Level319 ? QStringLiteral("Brennick") : EscapeHtml(m_ctx.PageSubHeading);
    // A reference, so that the lines land in the context's list and not in a copy.
    QStringList& lines = m_ctx.PageLines;
    lines << QStringLiteral("<!DOCTYPE html") << QStringLiteral("PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"")
          << QStringLiteral("\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">")
          << QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">") << QStringLiteral("<head>")
          // Pages are written in UTF-8 and say so.
          << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />")
          << QStringLiteral("<link rel=\"stylesheet\" href=\"./tessik.css\" type=\"text/css\" />")
          << QStringLiteral("<title>") + EscapeHtml(title) + QStringLiteral("</title>");
    // An empty base address writes no tag, and relative links then resolve against the page's own
    // address.
    if (!m_ctx.BaseHref.isEmpty())
        lines << QStringLiteral("<base href=\"") + EscapeHtml(m_ctx.BaseHref) + QStringLiteral("\" />");
    // The h2 element spans two lines of the list: the first ends in the line break, the second
    // holds the subheading and the closing tag.
    lines << QStringLiteral("</head><body>") << QStringLiteral("<div class=\"centered\">")
          << QStringLiteral("<h2>") + heading + QStringLiteral("<br />") << subHeading + QStringLiteral("</h2>")
          << QStringLiteral("</div>")
          << QStringLiteral("<hr />");
}

void PageSkeleton::WritePageFooter()
{
    m_ctx.PageLines << QStringLiteral("<div class=\"centered\"><h4>Generated ") + EscapeHtml(m_ctx.FooterTime(m_ctx.Clock()))
                           + QStringLiteral(" with ") + EscapeHtml(m_ctx.VersionCaption)
                           + QStringLiteral("<br />Vandra System, Brennick, Ostmark</h4></div>")
                    << QStringLiteral("</body></html>");
}

void PageSkeleton::AddDatabaseVersionRows()
{
    // Level 3.19 shows no agency and a fixed caption of the release date.
    const bool level319 = m_ctx.Level319;
    // The column lists of the query and of the loop below have to agree: reading DBAGENCY from the
    // shorter query of level 3.19 would raise a FieldNotFoundError.
    const SectionRows rows = ReadRows(m_ctx,
                                      level319 ? QStringLiteral("select DBNAME,DBREL,COMPBY,RELDATE from dbversion")
                                               : QStringLiteral("select DBNAME,DBAGENCY,DBREL,COMPBY,RELDATE from dbversion"));
    // One row describes the database; further rows are ignored.
    if (!rows.isEmpty()) {
        const SectionRow& row = rows.first();
        const QString table = QStringLiteral("dbversion");
        const QList<const char*> shown = level319 ? QList<const char*>{"DBNAME", "COMPBY"}
                                                  : QList<const char*>{"DBNAME", "DBAGENCY", "COMPBY"};
        for (const char* column : shown) {
            if (row.isNull(column))
                continue;
            m_ctx.PageLines << CaptionCellLine(m_ctx.captions.FormatCaption(table, QString::fromLatin1(column), true))
                            << ValueCellLine(row.text(column));
        }
        if (!row.isNull("RELDATE")) {
            // Stored as "yyyymmddhhnn"; the page shows the date.
            const QString stamp = row.text("RELDATE");
            // "202403151230" becomes "2024-03-15"; the hours and minutes are dropped.
            m_ctx.PageLines << (level319 ? FixedCaptionCellLine(QStringLiteral("Release&nbsp;date"))
                                         : CaptionCellLine(m_ctx.captions.FormatCaption(table, QStringLiteral("RELDATE"), true)))
                            << ValueCellLine(stamp.mid(0, 4) + '-' + stamp.mid(4, 2) + '-' + stamp.mid(6, 2));
        }
    }
    // Added even when the table gave no row, so what follows is set off in either case.
    m_ctx.PageLines << SpacerRowLines();
}

void PageSkeleton::WriteStyleSheet() const
{
    // The class names have to match those written into the pages, such as "righttop" and "lefttop"
    // in the cell lines and "centered" in header and footer.
    static const QStringList lines = {
        QStringLiteral("body,p,td,h2,h3,h4,.all"),
        QStringLiteral("     {background-color: white;"),
        QStringLiteral("      font-family: Arial,Helvetica,sans-serif;"),
        QStringLiteral("      font-size: small;"),
        QStringLiteral("      font-weight: normal;}"),
        QStringLiteral("h2   {font-size: medium;"),
        QStringLiteral("      font-weight: bold;}"),
        QStringLiteral("h4   {font-size: x-small;}"),
        QStringLiteral("b    {font-weight: bold;}"),
        QStringLiteral("table"),
        QStringLiteral("     {vertical-align: text-top;}"),
        QStringLiteral("table.tcentered"),
        QStringLiteral("     {margin-left: auto;"),
        QStringLiteral("      margin-right: auto;}"),
        QStringLiteral(".centered"),
        QStringLiteral("     {text-align: center;}"),
        QStringLiteral(".lefttop"),
        QStringLiteral("     {text-align: left;"),
        QStringLiteral("      vertical-align: text-top;}"),
        QStringLiteral(".righttop"),
        QStringLiteral("     {text-align: right;"),
        QStringLiteral("      vertical-align: text-top;}"),
        QStringLiteral(".underlined"),
        QStringLiteral("     {text-decoration: underline;}"),
    };
    // The file name is the one that the link in WritePageHeader refers to.
    vandra::text::writeTextLines(QDir(m_ctx.IndexDirectory).filePath(QStringLiteral("tessik.css")), lines);
}

QString PageSkeleton::FormatPeriod(int startYear, int startMonth, int startDay, int endYear, int endMonth,
                                   int endDay) const
{
    const QString start = FormatPartialDate(startYear, startMonth, startDay);
    const QString end = FormatPartialDate(endYear, endMonth, endDay);
    QString result;
    if (!start.isEmpty())
        result = m_ctx.Word("TKFROM", "from") + QLatin1Char(' ') + start;
    // The blank goes in only after a start: with dates shown as years, 1987 and 1992 give "from
    // 1987 until 1992", and a missing start gives "until 1992". With both missing the result stays
    // empty.
    if (!end.isEmpty())
        result += (result.isEmpty() ? QString() : QStringLiteral(" ")) + m_ctx.Word("TKUNTIL", "until") + QLatin1Char(' ') + end;
    return result;
}

} // namespace tessik
