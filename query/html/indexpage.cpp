/*
 * Turns the selected records into two files. WriteIndexPage gathers the HTML in the context's
 * PageLines, which it clears first; the skeleton and the table writer append to that list in page
 * order, and it is written out before the text index is begun. The text index collects its lines
 * in a list of its own. Both loops read rows by position from the same dataset and take the record
 * number from its column 0, so that the links of the page and the URLs of the text index name the
 * same files.
 */
#include "query/html/indexpage.h"

#include "platform/data/MemDataset.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/TextFile.h"
#include "query/core/dmquery1.h"
#include "query/core/globals.h"
#include "query/core/outputcell.h"
#include "query/html/pagecontext.h"
#include "query/html/pageprogress.h"
#include "query/html/pagetext.h"
#include "query/html/skeleton.h"

namespace tessik {

using vandra::data::MemDataset;

namespace {

// The selected records' columns that the index page and the text index show, in their order.
const char* const RecordColumns[] = {"COUNTRY", "LOCATION", "ALLNAMES", "COMMODITIES"};
// The headings and the values of the text index are both made from this list, so an entry added
// here must be a field of the selected dataset.
const char* const TextIndexColumns[] = {"COUNTRY", "LOCATION", "ALLNAMES", "COMMODITIES", "DEPCLAN", "DBNAME", "COMPBY", "RELDATE"};

MemDataset& selected(const PageContext& context)
{
    return *context.query.cdsSelected();
}

QString headerCell(const QString& caption)
{
    return QStringLiteral("<td class=\"centered\"><b>") + caption + QStringLiteral("</b></td>");
}

// NULL gives an empty cell rather than a coordinate of 0. The pattern's width pads on the left:
// with a point as decimal separator, 5.25 under "%10.6f" gives two spaces and then 5.250000.
QString fixed(const QVariant& value, const char* pattern)
{
    return value.isNull() ? QString()
                          : vandra::text::format(QString::fromLatin1(pattern), {value.toDouble()}, vandra::text::Separator::Locale);
}

} // namespace

QString SelectedRecordsHeaderRow(const PageContext& context)
{
    QString row = QStringLiteral("<tr>");
    if (context.Level319) {
        // Level 3.19 heads the columns with the names of the selection's first five fields.
        MemDataset& records = selected(context);
        // These five headings stand over the link cell and the four RecordColumns cells. They fit
        // only if the selection has at least five fields and begins with the key and those four
        // columns in the same order.
        for (int field = 0; field < 5; ++field)
            row += headerCell(records.Fields(field)->FieldName());
        return row + QStringLiteral("</tr>");
    }
    // An entity code other than DP is treated as a deposit group.
    const bool deposits = EntityCode == QLatin1String("DP");
    row += headerCell(context.query.PageCaption(deposits ? QStringLiteral("DEPNO") : QStringLiteral("DGNO"),
                                                deposits ? QStringLiteral("DP") : QStringLiteral("DG")));
    for (const char* column : RecordColumns)
        row += headerCell(context.Caption(column));
    return row + QStringLiteral("</tr>");
}

// The columns are found by name, so the cells keep the order of RecordColumns wherever the fields
// stand in the dataset. Values are escaped because database text may hold characters such as < or
// &. An empty string that is not NULL gives an empty cell without the "&nbsp;".
QString SelectedRecordCells(MemDataset& records, int row)
{
    QString cells;
    for (const char* column : RecordColumns) {
        const QVariant value = records.valueAt(row, records.FieldByName(QString::fromLatin1(column))->Index());
        cells += value.isNull() ? QStringLiteral("<td>&nbsp;</td>")
                                : QStringLiteral("<td>") + EscapeHtml(value.toString()) + QStringLiteral("</td>");
    }
    return cells;
}

void IndexPage::WriteIndexPage(const QStringList& description, const IndexFiles& files)
{
    {
        // The inner block ends this object's life, and so hides its progress window, before
        // WriteTextIndex shows one with its own text and maximum.
        PageProgress progress(m_owner);
        progress.show(QStringLiteral("Generating index page..."), 0);
        PageSkeleton skeleton(m_ctx);
        QStringList& lines = m_ctx.PageLines;
        lines.clear();
        skeleton.WritePageHeader(m_ctx.PageSetTitle);
        lines << QStringLiteral("<table border=\"0\" cellpadding=\"2\" cellspacing=\"2\">");
        skeleton.AddDatabaseVersionRows();
        if (!description.isEmpty()) {
            // The description is the user's own markup for the page set, written as typed.
            lines << QStringLiteral("<tr><td class=\"righttop\"><b>") + m_ctx.Word("DESCRIPTION", "Description:")
                         + QStringLiteral("</b></td>");
            // The opening and closing cell markup is put on a copy, since the description is
            // const. With a single line, first and last are the same string, which gets both ends.
            // The check for an empty list above is what allows first() and last() here.
            QStringList memo = description;
            memo.first().prepend(QStringLiteral("<td class=\"lefttop\">"));
            memo.last().append(QStringLiteral("</td></tr>"));
            lines << memo;
        }
        lines << QStringLiteral("</table>") << QStringLiteral("<hr />");
        WriteSelectedRecordsTable();
        skeleton.WritePageFooter();
        // A failure to write the page throws here, so the text index is then not started.
        vandra::text::writeTextLines(files.page, lines);
    }
    WriteTextIndex(files.text);
}

void IndexPage::WriteSelectedRecordsTable()
{
    MemDataset& records = selected(m_ctx);
    PageProgress progress(m_owner);
    progress.show(QStringLiteral("Generating index page..."), records.RecordCount());
    QStringList& lines = m_ctx.PageLines;
    const QString heading =
        m_ctx.Level319 ? QStringLiteral("Selected ") + EntityGroup + QStringLiteral(" Records")
                       : m_ctx.query.PageCaption(QStringLiteral("SELECTED"), EntityCode == QLatin1String("DP") ? QStringLiteral("DP")
                                                                                                               : QStringLiteral("DG"));
    lines << QStringLiteral("<div class=\"centered\"><h2>") + heading + QStringLiteral("</h2></div>")
          << QStringLiteral("<table border=\"1\" cellspacing=\"2\" cellpadding=\"2\" class=\"tcentered\">")
          << SelectedRecordsHeaderRow(m_ctx);
    const QString prefix = EntityCode.toLower();
    const vandra::data::ControlsHeld held(records);
    for (int row = 0; row < records.RecordCount(); ++row) {
        const QString n = QString::number(records.valueAt(row, 0).toLongLong());
        // Record 12 of entity DP gets an anchor named dp12 that links to dp12.html. The name lets
        // other pages jump to this row, and the href must match the file name of the entity page.
        QString line = QStringLiteral("<tr><td class=\"centered\"><a name=\"") + prefix + n + QStringLiteral("\" href=\"") + prefix
                       + n + QStringLiteral(".html\">") + n + QStringLiteral("</a></td>");
        lines << line + SelectedRecordCells(records, row) + QStringLiteral("</tr>");
        progress.step();
    }
    lines << QStringLiteral("</table>");
}

// Each line has 13 cells: the key, longitude, latitude, the eight TextIndexColumns, the URL and
// the title. Header and rows are put together separately, so a change to the order or number of
// cells must be made in both.
void IndexPage::WriteTextIndex(const QString& path)
{
    MemDataset& records = selected(m_ctx);
    PageProgress progress(m_owner);
    progress.show(QStringLiteral("Generating text index..."), records.RecordCount());

    QStringList header{EntityKeyField, QStringLiteral("LONGITUDE"), QStringLiteral("LATITUDE")};
    for (const char* column : TextIndexColumns)
        header << QString::fromLatin1(column);
    header << QStringLiteral("URL") << QStringLiteral("TITLE");
    for (QString& cell : header)
        cell = OutputCell(cell);
    QStringList lines{header.join(QLatin1Char('\t'))};

    const QString urlPrefix =
        !m_ctx.BaseHref.isEmpty() && !m_ctx.BaseHref.left(7).toLower().startsWith(QLatin1String("file://"))
            ? m_ctx.BaseHref
            : m_ctx.PageSetDirectory;
    const QString pagePrefix = EntityCode.toLower();
    const int longitude = records.FieldByName(QStringLiteral("LONGDD"))->Index();
    const int latitude = records.FieldByName(QStringLiteral("LATDD"))->Index();
    QList<int> fields;
    // Field positions are looked up once here, so that the loop does not search by name for every
    // cell of every row.
    for (const char* column : TextIndexColumns)
        fields << records.FieldByName(QString::fromLatin1(column))->Index();
    const QString title = OutputCell(m_ctx.PageSetTitle);
    const vandra::data::ControlsHeld held(records);
    for (int row = 0; row < records.RecordCount(); ++row) {
        const QString n = QString::number(records.valueAt(row, 0).toLongLong());
        // A NULL coordinate still takes up its cell, which keeps the later columns in line with
        // the header.
        QStringList cells{n, fixed(records.valueAt(row, longitude), "%10.6f"), fixed(records.valueAt(row, latitude), "%9.6f")};
        for (const int field : fields)
            cells << OutputCell(records.valueAt(row, field).toString());
        cells << OutputCell(urlPrefix + pagePrefix + n + QStringLiteral(".html")) << title;
        lines << cells.join(QLatin1Char('\t'));
        progress.step();
    }
    vandra::text::writeTextLines(path, lines);
}

} // namespace tessik
