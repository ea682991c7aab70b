#pragma once
// What every page of a set shares: the opening lines up to the heading, the closing lines, the style
// sheet, the rows of the two-column content table, the database-version rows and the period format.
#include <QString>
#include <QStringList>

namespace tessik {

class PageContext;

// Lines of the content table's rows; captions are markup, values are already escaped markup.
QString CaptionCellLine(const QString& captionMarkup);
QString FixedCaptionCellLine(const QString& caption);  // "<b>" + caption + ":</b>"
QString ValueCellLine(const QString& value);
QStringList SpacerRowLines();
// The opening of a detail table: "<table border=" + border + " cellspacing=\"2\" cellpadding= \"2\">";
// level 3.19 writes most of them without the blank after "cellpadding=".
QString DetailTableOpening(const QString& tableBorder, bool level319);

class PageSkeleton {
public:
    explicit PageSkeleton(PageContext& context) : m_ctx(context) {}

    // Append to PageLines. Window texts (title, headings, base address) are escaped.
    void WritePageHeader(const QString& title);
    void WritePageFooter();
    void AddDatabaseVersionRows();
    // Saves "tessik.css" into IndexDirectory (which is the page-set folder for a complete set);
    // throws std::runtime_error naming the file when it cannot be written.
    void WriteStyleSheet() const;

    // "from <start> until <end>" with the words of the caption set; either half may be missing.
    QString FormatPeriod(int startYear, int startMonth, int startDay, int endYear, int endMonth, int endDay) const;

private:
    PageContext& m_ctx;
};

} // namespace tessik
