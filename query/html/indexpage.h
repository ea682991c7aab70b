#pragma once
// The first half of every generation: the index page (database version, description and the table of
// selected records linking each record to its page) and the text index (one tab-delimited line per
// selected record).
#include <QStringList>
#include "query/html/pagesetinputs.h"

class QWidget;

namespace vandra::data {
class MemDataset;
}

namespace tessik {

class PageContext;

// The header row of a table of selected records: the key's caption, then those of COUNTRY, LOCATION,
// ALLNAMES and COMMODITIES.
QString SelectedRecordsHeaderRow(const PageContext& context);
// The four value cells of a selected record (row of cdsSelected), "&nbsp;" for NULL.
QString SelectedRecordCells(vandra::data::MemDataset& records, int row);

class IndexPage {
public:
    // progressOwner: the window the progress window is shown over; none shows no progress.
    IndexPage(PageContext& context, const QWidget* progressOwner) : m_ctx(context), m_owner(progressOwner) {}

    // Writes the index page with the description's lines, then the text index. Throws
    // std::runtime_error naming a file that cannot be written.
    void WriteIndexPage(const QStringList& description, const IndexFiles& files);
    // Appends the heading and the table of selected records to PageLines.
    void WriteSelectedRecordsTable();
    void WriteTextIndex(const QString& path);

private:
    PageContext& m_ctx;
    const QWidget* m_owner;
};

} // namespace tessik
