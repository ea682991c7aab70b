/*
 * Generates a complete page set unattended, times it, and then times the bare writing of the same
 * pages. pageSet() sets the query program's globals, loads the summary and runs the generator
 * while YesDialogs takes the place of the screen. pageWriting() then reads the finished files back
 * and writes them again, which shows how much of the total goes into file output.
 * addCaptionTable() prepares a database that lacks captions, so it has to run before the
 * generation.
 */
#include "PageSetBenchmark.h"

#include <cstdio>
#include <stdexcept>
#include <vector>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include "platform/data/Connection.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "query/core/dmglob1.h"
#include "query/core/dmquery1.h"
#include "query/core/globals.h"
#include "query/html/pagecontext.h"
#include "query/html/pageset.h"
#include "schema/Builder.h"
#include "schema/CaptionTable.h"
#include "schema/Ddl.h"

namespace vandra::bench {
namespace {

// Answers every question Yes and lets no other dialog open: a generation that wants to say more than
// its two questions fails the benchmark.
class YesDialogs : public ui::Dialogs {
public:
    ui::ModalResult message(const ui::Message& message) override
    {
        // The text of any other message goes into the exception, so the failure tells what the
        // generator reported.
        if (message.kind != ui::MessageKind::Confirmation)
            throw std::runtime_error("the generation said: " + message.text.toStdString());
        return ui::ModalResult::Yes;
    }
    std::optional<QString> inputQuery(const QString&, const QString&, const QString&) override { return refuse(); }
    std::optional<QString> passwordQuery(const QString&, const QString&) override { return refuse(); }
    std::optional<QString> selectFolder(const QString&, const QString&, bool) override { return refuse(); }
    // refuse() does not return, so no result is needed here.
    ui::ModalResult showModal(ui::Form&) override { refuse(); }
    void applicationError(const QString& text) override { throw std::runtime_error(text.toStdString()); }

protected:
    std::optional<QString> chooseFile(FileMode, const ui::FileRequest&) override { return refuse(); }

private:
    // The return type is there so that the overrides can write "return refuse()"; no value is ever
    // made.
    [[noreturn]] static std::optional<QString> refuse() { throw std::runtime_error("the generation opened a dialog"); }
};

// The page writing alone: the pages' lines, read back, written again as the generator writes each page,
// into a scratch folder beside the set; returns the milliseconds of the writing.
qint64 pageWriting(const QDir& folder, const QStringList& pages)
{
    // All pages are read before the clock starts, so only writing is timed.
    std::vector<QStringList> lines;
    lines.reserve(std::size_t(pages.size()));
    for (const QString& page : pages) {
        QFile file(folder.filePath(page));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + file.fileName().toStdString());
        // Lines end in CR LF, so "a", "b" and their line ends split into "a", "b" and an empty
        // piece. Left in, that piece would be written as an extra line.
        QStringList pageLines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
        pageLines.removeLast();  // after the last line's end
        lines.push_back(std::move(pageLines));
    }
    // The scratch folder has the same parent as the set, so the rewriting normally goes to the
    // same disk. QTemporaryDir deletes it with its contents on return.
    QTemporaryDir scratch(folder.absolutePath() + QStringLiteral("-rewrite-XXXXXX"));
    if (!scratch.isValid())
        throw std::runtime_error("cannot make a scratch folder beside " + folder.absolutePath().toStdString());
    QElapsedTimer timer;
    timer.start();
    for (qsizetype i = 0; i < pages.size(); ++i)
        text::writeTextLinesInPlace(scratch.filePath(pages[i]), lines[std::size_t(i)]);
    return timer.elapsed();
}

} // namespace

void addCaptionTable(const QString& path)
{
    data::Connection connection;
    connection.openSqliteFile(path);
    // A table that is already there is left as it is, so a second call changes nothing.
    if (connection.scalar("SELECT count(*) FROM sqlite_master WHERE name = 'tk_captions'").toInt() > 0)
        return;
    // Used for both the columns and the rows, which have to fit each other.
    const auto level = schema::SchemaLevel::Level321;
    // The check above looks only for the table, so one committed without its rows would pass for
    // complete at the next call. Table and rows therefore share a transaction.
    data::Transaction transaction(connection);
    for (const QString& statement : schema::createStatements({schema::captionTable()}, {}, data::DatabaseKind::File, level))
        connection.execute(statement);
    schema::insertRows(connection, schema::captionRows(), level);
    transaction.commit();
}

void pageSet(const QString& connection, const QString& root, const QString& target)
{
    tessik::TdmGlobalC global;
    global.OpenDatabase(connection);
    global.UpgradeLevel = QStringLiteral("3.21");
    tessik::EntityCode = QStringLiteral("DP");
    tessik::EntityKeyField = QStringLiteral("DEPNO");
    tessik::DatabaseName = QStringLiteral("Synthetic Vandra");
    tessik::TdmQuery query;
    query.LoadSummaryAndMetadata("DP", global, nullptr);
    // Built on global and query, so it follows the load and is destroyed before both.
    tessik::PageContext context(global, query);
    context.VersionCaption = QStringLiteral("Version 3.21");

    tessik::PageSetRequest request;
    request.title = QStringLiteral("Synthetic deposits");
    request.location = root;
    request.description = {QStringLiteral("Every deposit of the synthetic database.")};
    request.heading = QStringLiteral("Vandra");
    request.subHeading = QStringLiteral("Deposits");
    request.target = target;

    YesDialogs answers;
    // In force until the function returns; the answers are declared first so that they outlive it.
    const ui::ScopedDialogs scoped(answers);
    QElapsedTimer timer;
    timer.start();
    if (!tessik::GeneratePageSet(context, request, true, nullptr))
        throw std::runtime_error("the page set was refused");
    const qint64 ms = timer.elapsed();
    const QDir folder(QDir(root).filePath(target));
    // Takes the pages lying directly in the folder, not those in subfolders. The same list gives
    // the page count and the files to rewrite.
    const QStringList pages = folder.entryList({"*.html"}, QDir::Files);
    // The third figure is the rewriting time, measured after the generation's total was taken and
    // not part of it.
    std::printf("%lld %lld %lld\n", static_cast<long long>(ms), static_cast<long long>(pages.size()),
                static_cast<long long>(pageWriting(folder, pages)));
}

} // namespace vandra::bench
