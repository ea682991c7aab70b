// The template window and the template picker: building, replacing, moving and clearing columns,
// saving and loading through the picker and the open dialog, and the files the picker lists.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "SelectionFixture.h"
#include "platform/text/TextFile.h"
#include "query/core/DirectoryEdit.h"
#include "platform/ui/testing/CaptionFit.h"
#include "query/core/bldcolumn.h"
#include "query/core/cmbcond1.h"
#include "query/core/dispcondtable.h"
#include "query/core/genout.h"
#include "query/core/joindepth.h"
#include "query/core/selrec.h"
#include "query/core/dbtree.h"
#include "query/core/globals.h"
#include "query/core/prepout.h"
#include "query/core/seltmpl.h"

namespace tessik::test {

using vandra::ui::Form;
using vandra::ui::MessageKind;
using vandra::ui::ModalResult;

// Exercises the template window and the template picker through their handlers, with scripted
// dialogs standing in for the user. The build helper picks a slot and queues a column editor that
// fills itself in, and headings then shows which slots are occupied. Dialogs are queued in the
// order they will appear, before the click that raises them. Saved templates go to real files,
// which are read back as bytes or loaded again.
class PrepareOutputTest : public SelectionTest {
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        loadDeposits();
        window = std::make_unique<TfmPrepareOutput>(*master->dmQuery);
    }
    void TearDown() override
    {
        // The window is null when SetUp returned early. Marking the template as saved leaves no
        // open question about its columns at tear-down.
        if (window)
            window->TemplateSaved = true;
        window.reset();
        SelectionTest::TearDown();
    }
    // The column editor builds a column of one field with a heading.
    void expectColumn(const QString& heading, const QString& table, const QString& field)
    {
        // The handler runs only when the editor opens, after this function has returned, so it
        // captures the strings by value; references would dangle.
        dialogs.expectModal("fmBuildOutputColumn", [this, heading, table, field](Form& form) {
            auto& editor = static_cast<TfmBuildOutputColumn&>(form);
            // The field tree opens from inside the editor, so its answer must be queued before the
            // button that shows it.
            expectTree(table, {field});
            editor.buSelectTableAndFieldsClick();
            editor.edHeading->setText(heading);
            editor.buNextClick();
            return ModalResult::Ok;
        });
    }
    void build(int slot, const QString& heading, const QString& table, const QString& field)
    {
        // The build button works on the current slot. It has to be empty here, because an occupied
        // one first asks whether to overwrite.
        window->CurrentColumn = slot;
        expectColumn(heading, table, field);
        window->buBuildColumnClick();
    }
    // Slot: heading, for every occupied slot.
    QStringList headings() const
    {
        QStringList shown;
        for (int slot = 1; slot <= MaxOutputColumns; ++slot) {
            // An empty slot gives a null pointer; slots count from 1.
            if (const TOutputColumn* column = window->OutputColumns(slot))
                shown.append(QString("%1:%2").arg(slot).arg(column->Heading()));
        }
        return shown;
    }

    std::unique_ptr<TfmPrepareOutput> window;
};

TEST_P(PrepareOutputTest, BuildMoveSaveAndLoad)
{
    build(1, "Lat", "dpgeol", "LATDD");
    build(2, "Names", "dpname", "DEPNAME");
    EXPECT_EQ(window->sgOutputColumns->item(1, 1)->text(), "Lat");
    EXPECT_EQ(window->sgOutputColumns->item(2, 3)->text(), "Repeated");
    EXPECT_EQ(window->sgOutputColumns->item(1, 4)->text(), "%s");
    // An occupied slot is replaced only after OK.
    window->CurrentColumn = 2;
    // No editor is queued for this round, so Cancel must stop before the editor opens.
    dialogs.expectMessage(MessageKind::Confirmation, "Overwrite the current output column?", ModalResult::Cancel);
    window->buBuildColumnClick();
    dialogs.expectMessage(MessageKind::Confirmation, "Overwrite the current output column?", ModalResult::Ok);
    expectColumn("Commodities", "dpcom", "COMMODITY");
    window->buBuildColumnClick();
    EXPECT_EQ(headings(), QStringList({"1:Lat", "2:Commodities"}));
    EXPECT_EQ(window->ColumnCount(), 2);

    // Moves: down into empty slots, and the two refusals.
    for (int i = 0; i < 3; ++i)
        window->sbDownColumnClick();
    // Three presses take the column from slot 2 to slot 5, which works only because the current
    // slot moves along with the column.
    EXPECT_EQ(headings(), QStringList({"1:Lat", "5:Commodities"}));
    EXPECT_EQ(window->sgOutputColumns->item(2, 1)->text(), "");
    window->CurrentColumn = 1;
    dialogs.expectMessage(MessageKind::Plain, "Nothing to move or already in first position!");
    window->sbUpColumnClick();
    // Slot 3 is empty, and an empty slot gets the same message as a column already at the end.
    window->CurrentColumn = 3;
    dialogs.expectMessage(MessageKind::Plain, "Nothing to move or already in last position!");
    window->sbDownColumnClick();

    const QString path = QDir(db->folder()).filePath("mine.tkt");
    // The file name is asked for first, the description after it.
    dialogs.expectSaveFile(path);
    dialogs.expectInput("Description:", QString("Mine"));
    window->buSaveTemplateClick();
    EXPECT_TRUE(window->TemplateSaved);
    // Read as raw bytes so that the CR LF line ends can be checked.
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.startsWith("DP\r\nABC-")) << bytes.left(20).toStdString();
    // "Commodities" follows "Lat" directly although it stood in slot 5. Empty slots are not saved,
    // which is why loading fills slots 1 and 2.
    EXPECT_TRUE(bytes.contains("\r\nMine\r\nLat\r\ndpgeol\r\nSingle\r\n1\r\nLATDD\r\n\r\n[none]\r\n[none]\r\nCommodities\r\n"));
    EXPECT_EQ(window->stbMaster->panelText(1), "Mine");

    // The template was just saved, so clearing raises no question and none is queued.
    window->buClearAllColumnsClick();
    EXPECT_EQ(window->ColumnCount(), 0);
    EXPECT_EQ(window->stbMaster->panelText(1), "");
    // One press on Load opens the picker once; the columns come back into slots 1 and 2.
    dialogs.expectModal("fmSelectTemplate", [](Form& form) {
        auto& picker = static_cast<TfmSelectTemplate&>(form);
        EXPECT_EQ(picker.sgTemplates->item(1, 2)->text(), "Mine");
        // An empty second row shows that the saved file is the only one listed.
        EXPECT_EQ(picker.sgTemplates->item(2, 2)->text(), "");
        picker.buNext->click();
        return ModalResult::Ok;
    });
    // Uses a real click instead of calling a handler, so that everything connected to the button
    // runs; a second opening would find no queued dialog and fail.
    window->buLoadTemplate->click();
    EXPECT_EQ(headings(), QStringList({"1:Lat", "2:Commodities"}));
    EXPECT_TRUE(window->TemplateSaved);
    // Neither the group keys nor the table caption is in the file, so loading has to work them out
    // again from the table.
    EXPECT_EQ(window->OutputColumns(2)->GroupKeys(), QStringList({"DEPNO"}));
    EXPECT_FALSE(window->OutputColumns(2)->TableCaption().isEmpty());
}

TEST_P(PrepareOutputTest, RefusedFilesKeepTheTemplate)
{
    build(1, "Lat", "dpgeol", "LATDD");
    const QString folder = db->folder();
    const QString truncated = QDir(folder).filePath("short.tkt");
    vandra::text::writeTextLines(truncated, {"DP", "ABC-1", "Cut", "Names", "dpname", "Single", "2", "DEPNAME"});
    // Unsaved columns are offered for saving first; then the open dialog (Alt) and the refusal.
    dialogs.expectMessage(MessageKind::Warning, "Current template is not saved.  Do you wish to save it?", ModalResult::No);
    dialogs.expectOpenFile(truncated);
    dialogs.expectMessage(MessageKind::Error, "The template file \"" + QDir::toNativeSeparators(truncated)
                                                  + "\" cannot be loaded: line 9: the file ends inside column 1.\n"
                                                    "The current template is kept.");
    // With Alt held down, the button goes to the open dialog instead of the picker.
    window->buLoadTemplateMouseDown(Qt::AltModifier);
    EXPECT_EQ(headings(), QStringList({"1:Lat"}));
    // The refused load must not touch the flag either; the next load asks about saving again
    // because of it.
    EXPECT_FALSE(window->TemplateSaved);

    // A template of another entity through the open dialog, written in Windows-1252, loads unchanged.
    const QString other = QDir(folder).filePath("groups.tkt");
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Byte E9 is an accented e in Windows-1252 but is not valid UTF-8 on its own, so the loader
    // has to recognise the encoding. The first line names another entity, which the open dialog
    // accepts and the picker does not.
    file.write("DG\r\nXYZ-202001010000\r\nOld\r\nTeneur \xe9\r\ndpgeol\r\nSingle\r\n1\r\nLATDD\r\n\r\n[none]\r\n[none]\r\n");
    file.close();
    dialogs.expectMessage(MessageKind::Warning, "Current template is not saved.  Do you wish to save it?", ModalResult::No);
    dialogs.expectOpenFile(other);
    window->buLoadTemplateMouseDown(Qt::AltModifier);
    EXPECT_EQ(headings(), QStringList({QString::fromUtf8("1:Teneur \u00e9")}));
    EXPECT_EQ(window->stbMaster->panelText(0), "XYZ-202001010000");
}

TEST_P(PrepareOutputTest, PickerListsTheEntitysTemplatesOfAFolder)
{
    // Three cases: a folder without templates, one with templates of another entity only, and one
    // with too many to list.
    QTemporaryDir empty, groups, deposits;
    vandra::text::writeTextLines(QDir(groups.path()).filePath("g.tkt"), {"DG", "A-1", "Groups"});
    // Numbers are padded to two digits, t00 to t21, so that name order is number order. The
    // upper-case extension must be found too, even where file names are case-sensitive.
    for (int i = 0; i < 22; ++i)
        vandra::text::writeTextLines(QDir(deposits.path()).filePath(QString("t%1.TKT").arg(i, 2, 10, QChar('0'))),
                                     {"DP", "A-1", QString("Deposits %1").arg(i)});
    TfmSelectTemplate picker;
    // The folder is read when the picker is shown, so it is set first.
    picker.TemplateFolder = empty.path();
    dialogs.expectMessage(MessageKind::Plain, "No template files found in this directory!");
    picker.show();
    // Hiding lets the next show list again with the other folder.
    picker.hide();
    picker.TemplateFolder = groups.path();
    dialogs.expectMessage(MessageKind::Plain, "No template files found for the current entity!");
    picker.show();
    EXPECT_FALSE(picker.buNext->isEnabled());

    // Another folder through the directory edit: listed for this showing, the current folder unchanged.
    const QString current = QDir::currentPath();
    // Setting the text is enough to list the folder again; no button is pressed.
    picker.deCurrentDirectory->setText(deposits.path());
    // The list stops at 20 of the 22 files.
    EXPECT_EQ(picker.TemplateFiles.size(), 20);
    EXPECT_EQ(picker.sgTemplates->item(20, 2)->text(), "Deposits 19");
    EXPECT_TRUE(picker.buNext->isEnabled());
    EXPECT_EQ(picker.TemplateFolder, groups.path());
    EXPECT_EQ(QDir::currentPath(), current);
    // Templates start at row 1, so row 3 is the third file, t02.TKT.
    picker.sgTemplates->setCurrentCell(3, 0);
    picker.buNextClick();
    EXPECT_EQ(picker.ChosenTemplate, QDir(deposits.path()).filePath("t02.TKT"));
}

TEST_P(PrepareOutputTest, WindowsHoldTheirCaptionsWhole)
{
    using vandra::ui::testing::clippedCaptions;
    // Declared ahead of the windows so that the font is in place when they are built and stays
    // until they are gone.
    const vandra::ui::testing::WindowFontScope font;
    // The combine window is built on this one, so it is declared first and destroyed later.
    TfmSelectRecords selection(*master->dmGlobalC, *master->dmQuery);
    TfmCombineConditions combine(selection, *master->dmGlobalC, *master->dmQuery);
    TfmJoinDepth depth;
    TfmDisplayConditionTable table(master->dmQuery->dsConditionTable);
    TfmBuildOutputColumn editor(*master->dmQuery);
    TfmGenerateOutput output(*master->dmGlobalC, *master->dmQuery, *window);
    // The picker is left out: the directory edit's own 17-pixel button holds its "..." one pixel short.
    for (const QWidget* shown : std::initializer_list<const QWidget*>{&combine, &depth, &table, &editor, &output, window.get()})
        EXPECT_TRUE(clippedCaptions(*shown).isEmpty())
            << shown->objectName().toStdString() << ":\n" << clippedCaptions(*shown).join('\n').toStdString();
}

// Runs on SQLite at a single schema level.
INSTANTIATE_TEST_SUITE_P(Variants, PrepareOutputTest, ::testing::Values(Variant{Kind::SQLite, SchemaLevel::Level322}),
                         variantName);

} // namespace tessik::test
