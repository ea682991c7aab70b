// Tab-delimited output: "From Template" and "From Summary" read back by a strict reader (CR LF line
// ends, one tab between cells, as many cells on every line as in the header), the values in the C
// locale, and the columns and files that are refused without leaving a file behind.
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include "SelectionFixture.h"
#include "platform/data/MemDataset.h"
#include "platform/text/TextFile.h"
#include "query/core/dmglob1.h"
#include "query/core/dmquery1.h"
#include "query/core/genout.h"
#include "query/core/globals.h"
#include "query/core/outputwriter.h"
#include "query/core/prepout.h"

namespace tessik::test {

using vandra::ui::MessageKind;

// Drives the output window against three selected deposits and checks the written file cell by
// cell. SetUp changes one record, loads the selection, then builds the template window and the
// output window that reads from it. A test loads a template, queues the dialogs it expects and
// only then clicks, because a dialog that is not queued fails the test. The readCells and rowOf
// helpers turn the file into rows by key. The default locale is shared by the whole process, so
// TearDown puts it back.
class GenerateOutputTest : public SelectionTest {
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so without
        // this check the lines below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Pins the decimal point, since the summary writes its coordinates with the default
        // locale.
        QLocale::setDefault(QLocale::c());
        // The value holds the output's own separators. Its tab, CR and LF must each become one
        // space, so "B\tI\r\nF" is expected back as "B I  F".
        writer.execute("update dpgeol set DEPCLAN = ? where DEPNO = 3", {QString("B\tI\r\nF")});
        loadDeposits();
        templates = std::make_unique<TfmPrepareOutput>(*master->dmQuery);
        output = std::make_unique<TfmGenerateOutput>(*master->dmGlobalC, *master->dmQuery, *templates);
        outputPath = QDir(db->folder()).filePath("out.txt");
    }
    void TearDown() override
    {
        // The output window was built on *templates, so it has to go first.
        output.reset();
        // SetUp may have returned before creating the window, hence the null check. The flag marks
        // the columns as saved, so there is nothing left to ask about when the window goes.
        if (templates)
            templates->TemplateSaved = true;
        templates.reset();
        QLocale::setDefault(QLocale::system());
        SelectionTest::TearDown();
    }
    // Loads a template of these template-file lines (after the header).
    void useTemplate(const QStringList& columnLines) { useTemplateIn(*templates, columnLines); }
    // Takes the window as a parameter because one test loads into the main window's own template
    // window instead of the fixture's.
    void useTemplateIn(TfmPrepareOutput& window, const QStringList& columnLines)
    {
        const QString path = QDir(db->folder()).filePath("t.tkt");
        vandra::text::writeTextLines(path, QStringList{"DP", "ABC-1", "Test"} + columnLines);
        // A fatal assertion leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(window.LoadTemplate(path));
    }
    // The file's lines split into cells; a failure when a line end is not CR LF or a line has another
    // number of cells than the header.
    QList<QStringList> readCells()
    {
        QFile file(outputPath);
        // This has to be EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.endsWith("\r\n"));
        QStringList lines = text.split("\r\n");
        // The closing CR LF makes split return an empty last piece: four lines give five pieces.
        // Dropping it keeps that piece from counting as a row.
        lines.removeLast();
        QList<QStringList> cells;
        for (const QString& line : std::as_const(lines)) {
            // After splitting at CR LF, a single CR or LF left in a line must come from a value
            // that was written without being cleaned.
            EXPECT_FALSE(line.contains('\r') || line.contains('\n')) << line.toStdString();
            cells.append(line.split('\t'));
            // The row is appended before the comparison, so the header is compared with itself and
            // each later row with the header.
            EXPECT_EQ(cells.last().size(), cells.first().size()) << line.toStdString();
        }
        return cells;
    }
    // The row of a key, without the key.
    static QStringList rowOf(const QList<QStringList>& cells, const QString& key)
    {
        for (const QStringList& row : cells) {
            // A split string has at least one piece, so first() is valid even for an empty line.
            if (row.first() == key)
                return row.mid(1);
        }
        // A one-cell marker instead of an empty list makes a failed comparison show that the key
        // was missing.
        return {"(no row)"};
    }
    // These three values close each data row, under the headings DBNAME, COMPBY and RELDATE.
    QStringList trailing() const { return {DatabaseName, CompiledBy, ReleaseDate}; }

    std::unique_ptr<TfmPrepareOutput> templates;
    std::unique_ptr<TfmGenerateOutput> output;
    QString outputPath;
};

TEST_P(GenerateOutputTest, FromTemplate)
{
    // Covers the three kinds of column. Single joins its two fields with "_-_", whose underscores
    // come out as spaces; Repeated spreads its values over several cells; Concatenated puts them
    // into one cell, each enclosed in "( )" and parted by ";_".
    useTemplate({"Where", "dpgeol", "Single", "2", "LATDD", "", "LLCOMPUTED", "", "[none]", "_-_", "[none]",
                 "Name%d", "dpname", "Repeated", "1", "DEPNAME", "", "[none]", "[none]",
                 "[none]", "dpcom", "Concatenated", ";_", "1", "COMMODITY", "( )", "[none]", "[none]",
                 "Tab\there", "dpgeol", "Single", "1", "depclan", "", "[none]", "[none]"});
    dialogs.expectSaveFile(outputPath);
    // The six counted columns are DEPNO, Where, the two name cells, the column without heading and
    // "Tab here". The three trailing columns are not counted, which is why the header has nine
    // cells.
    dialogs.expectMessage(MessageKind::Plain, "6 columns and 3 rows of data were generated.");
    output->buGenerateClick();
    const QList<QStringList> cells = readCells();
    ASSERT_EQ(cells.size(), 4);
    const QStringList header = cells.first();
    ASSERT_EQ(header.size(), 9);
    EXPECT_EQ(header.mid(0, 4), QStringList({"DEPNO", "Where", "Name%d 1", "Name%d 2"}));
    // A column without heading gets a made-up one, which it keeps.
    EXPECT_TRUE(QRegularExpression("^C[ 0-9]{5}5$").match(header.at(4)).hasMatch()) << header.at(4).toStdString();
    // Slot 3 sits at header cell 4 because the key takes cell 0, slot 1 takes cell 1 and the
    // repeated slot 2 takes cells 2 and 3.
    EXPECT_EQ(templates->OutputColumns(3)->Heading(), header.at(4));
    EXPECT_EQ(templates->sgOutputColumns->item(3, 1)->text(), header.at(4));
    // The tab in the heading becomes a space; left as it was, it would split the heading into two
    // cells.
    EXPECT_EQ(header.mid(5), QStringList({"Tab here", "DBNAME", "COMPBY", "RELDATE"}));
    EXPECT_EQ(rowOf(cells, "1"), QStringList({"66.1 - Yes", "Beta", "O'Brien", "(Cu)", "VMS"}) + trailing());
    // This deposit has one name, so its second name cell is written empty to keep the cells that
    // follow under their headings.
    EXPECT_EQ(rowOf(cells, "2"), QStringList({"-24.2 - No", "Zeta", "", "(Cu); (Mo)", ""}) + trailing());
    // A NULL first value leaves the separator before the second (LLCOMPUTED takes its default).
    EXPECT_EQ(rowOf(cells, "3"), QStringList({" - No", "Alpha", "A\\B", "(Fe)", "B I  F"}) + trailing());
    // The field takes the metadata's spelling.
    EXPECT_EQ(templates->OutputColumns(4)->FieldNames(), QStringList({"DEPCLAN"}));
    // The largest number of names on one deposit, two here, sets how many cells the repeated
    // column takes on each row.
    EXPECT_EQ(templates->OutputColumns(2)->MaxRepeat(), 2);
}

TEST_P(GenerateOutputTest, RefusalsWriteNothing)
{
    // No file dialog is queued, so this refusal has to come before the user is asked for a file
    // name.
    dialogs.expectMessage(MessageKind::Plain, "No output columns defined!");
    output->buGenerateClick();

    struct Case {
        QStringList lines;
        QString message;
    };
    // A column is named by its number, with the heading in parentheses when it has one. "[none]"
    // as heading therefore gives the bare "C01".
    const Case cases[] = {
        {{"Groups", "dggeol", "Single", "1", "DEPCLAN", "", "[none]", "[none]"},
         "The output column \"C01 (Groups)\" cannot be written: its table \"dggeol\" is not a table of the deposits."},
        {{"[none]", "dpgeol", "Single", "1", "NOPE", "", "[none]", "[none]"},
         "The output column \"C01\" cannot be written: the table \"dpgeol\" has no field \"NOPE\" in the metadata."},
    };
    for (const Case& c : cases) {
        useTemplate(c.lines);
        dialogs.expectSaveFile(outputPath);
        dialogs.expectMessage(MessageKind::Error, c.message + "\nNothing was written.");
        output->buGenerateClick();
        EXPECT_FALSE(QFile::exists(outputPath));
    }

    // A folder that cannot be written: the error, and no file reported as saved.
    useTemplate({"Where", "dpgeol", "Single", "1", "LATDD", "", "[none]", "[none]"});
    // The template file t.tkt was just written, so a path below it uses a file as a folder and
    // cannot be opened, whatever rights the user running the test has.
    const QString blocked = QDir(db->folder()).filePath("t.tkt/out.txt");
    // Opening the same path here fetches the system's own error text, which differs between
    // platforms and could not be written out in the expected message.
    QSaveFile probe(blocked);
    EXPECT_FALSE(probe.open(QIODevice::WriteOnly));
    dialogs.expectSaveFile(blocked);
    dialogs.expectMessage(MessageKind::Error, "The output file could not be written; no file was saved.\n\nThe file \""
                                                  + blocked + "\" cannot be written: " + probe.errorString());
    output->buGenerateClick();

    // No selected record.
    vandra::data::MemDataset none;
    none.SetFieldDefs({vandra::data::memField("DEPNO", vandra::data::ColumnType::Integer)});
    none.CreateDataSet();
    // Replaces the selection with an empty one. The template from above is still loaded, so the
    // message must be about the records and not about missing columns.
    master->dmQuery->FillSelected(none);
    dialogs.expectMessage(MessageKind::Plain, "No records selected for output!");
    output->buGenerateClick();
}

TEST_P(GenerateOutputTest, FromSummary)
{
    // No template is loaded: the summary has a fixed set of columns.
    dialogs.expectSaveFile(outputPath);
    dialogs.expectMessage(MessageKind::Plain, "The ASCII file saved as " + outputPath);
    output->buSummaryClick();
    const QList<QStringList> cells = readCells();
    ASSERT_EQ(cells.size(), 4);
    EXPECT_EQ(cells.first(), QStringList({"DEPNO", "LONGITUDE", "LATITUDE", "COUNTRY", "LOCATION", "ALLNAMES", "COMMODITIES",
                                          "DEPCLAN", "DBNAME", "COMPBY", "RELDATE"}));
    // Longitude is padded on the left to ten characters, so " 14.500000" lines up with
    // "-69.100000".
    EXPECT_EQ(rowOf(cells, "1").mid(0, 3), QStringList({" 14.500000", "66.100000", "Norway"}));
    EXPECT_EQ(rowOf(cells, "2").mid(0, 3), QStringList({"-69.100000", "-24.200000", "Chile"}));
    EXPECT_EQ(rowOf(cells, "2").at(6), "");
    // Missing coordinates give empty cells, not zeros.
    EXPECT_EQ(rowOf(cells, "3").mid(0, 2), QStringList({"", ""}));
    // DEPCLAN is cell 7 in the header but cell 6 here, because rowOf drops the key.
    EXPECT_EQ(rowOf(cells, "3").at(6), "B I  F");
    EXPECT_EQ(rowOf(cells, "3").at(7), DatabaseName);
    // After the output the selection stands on its first record.
    EXPECT_EQ(master->dmQuery->cdsSelected()->RecNo(), 1);

    // Files for people take the locale's decimal separator.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Each queued dialog answers once, so the second run needs its own pair; it writes over the
    // first file.
    dialogs.expectSaveFile(outputPath);
    dialogs.expectMessage(MessageKind::Plain, "The ASCII file saved as " + outputPath);
    output->buSummaryClick();
    EXPECT_EQ(rowOf(readCells(), "1").mid(0, 2), QStringList({" 14,500000", "66,100000"}));
}

TEST_P(GenerateOutputTest, MainWindowStepsAndResetAll)
{
    dialogs.expectModal("fmPrepareOutput");
    master->buPrepareTemplateClick();
    // The window outlives its modal showing, and the steps below work on that same object.
    ASSERT_NE(master->fmPrepareOutput, nullptr);
    useTemplateIn(*master->fmPrepareOutput, {"Where", "dpgeol", "Single", "1", "LATDD", "", "[none]", "[none]"});
    // Loading leaves the template marked as saved, so the flag is cleared by hand to make Reset
    // All ask its question.
    master->fmPrepareOutput->TemplateSaved = false;
    // The handler runs while the window is open, and the dialogs raised by the button inside it
    // are queued there, just before the click.
    dialogs.expectModal("fmGenerateOutput", [this](vandra::ui::Form& form) {
        dialogs.expectSaveFile(outputPath);
        dialogs.expectMessage(MessageKind::Plain, "2 columns and 3 rows of data were generated.");
        static_cast<TfmGenerateOutput&>(form).buGenerate->click();
        return vandra::ui::ModalResult::Ok;
    });
    master->buGenerateOutputClick();
    EXPECT_EQ(readCells().size(), 4);
    // Reset All offers the unsaved template for saving and frees both windows.
    dialogs.expectMessage(MessageKind::Warning, "Current template is not saved.  Do you wish to save it?",
                          vandra::ui::ModalResult::No);
    master->buResetAllClick();
    EXPECT_EQ(master->fmPrepareOutput, nullptr);
    EXPECT_EQ(master->fmGenerateOutput, nullptr);
}

TESSIK_ALL_VARIANTS(GenerateOutputTest);

TEST(OutputValues, TypesAndFormats)
{
    // This test has no fixture, so it sets the locale itself and restores it at the end.
    QLocale::setDefault(QLocale::c());
    // Only a declared yes/no reads as one; unknown types are text.
    const std::pair<const char*, char> types[] = {{"Number (Long)", 'I'}, {"Number (Integer)", 'I'}, {"Number (Single)", 'F'},
                                                  {"Number (Double)", 'F'}, {"Text", 'S'}, {"Yes/No", 'B'},
                                                  {"Memo", 'S'}, {"", 'S'}};
    for (const auto& [fieldType, letter] : types)
        EXPECT_EQ(OutputFieldType(fieldType), QChar(letter)) << fieldType;
    const TdmGlobalC global;
    struct Case {
        QVariant value;
        char type;
        const char* encloser;
        const char* text;
    };
    // Null and empty values give empty text without the encloser. Otherwise the encloser is split
    // at its space, so "[ ]" around 42 gives "[42]". The large number is rounded to 1234568 and
    // not written with an exponent.
    const Case cases[] = {
        {QVariant(), 'S', "( )", ""},           {QVariant(QString()), 'S', "( )", ""}, {"Au", 'S', "' '", "'Au'"},
        {1234567.8, 'F', "", "1234568"},        {0.125, 'F', "", "0.125"},          {-75.5, 'F', "", "-75.5"},
        {qlonglong(42), 'I', "[ ]", "[42]"},    {true, 'B', "", "Yes"},               {"T", 'B', "", "Yes"},
        {"F", 'B', "", "No"},                   {0, 'B', "", "No"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutputValue(c.value, QChar(c.type), c.encloser, global), c.text) << c.text;
    QLocale::setDefault(QLocale::system());
}

} // namespace tessik::test
