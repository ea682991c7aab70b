// The user's tab configuration file at start-up, and the customise dialog that rewrites it.
#include <QFile>
#include <QtTest/QTest>
#include "ShellFixture.h"
#include "platform/text/TextFile.h"
#include "shell/core/customiz.h"

namespace kolvik::test {
namespace {

// Opened without the Text flag, so the line ends on disk are those of the given bytes. A failed
// assertion leaves this helper only; the calling test goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct FileCase {
    const char* name;
    QByteArray content;
    MessageKind warning;        // Plain: none
    const char* warningText;    // a text the warning holds
    QStringList deposit;        // expected user lists; {"*"} for the standard list
    QStringList group;
};

// A marker and not a caption: the standard lists are empty without a main window, so a case names
// them by "*" and the test looks them up after createMaster.
const QStringList Standard{"*"};

class TabConfigFile : public ShellRun, public ::testing::WithParamInterface<FileCase> {};

TEST_P(TabConfigFile, IsReadOrReplacedByTheStandardListsWithoutBeingChanged)
{
    const FileCase& c = GetParam();
    const QString path = folder() + "/Kolvik.abc";
    writeBytes(path, c.content);
    // The initials are lower-cased for the file name, so "aBc" reads Kolvik.abc.
    askInitials(QStringLiteral("aBc"));
    // warningText picks the message: "standard" means that some caption is not a standard one,
    // anything else that the file cannot be divided into its two parts; that message carries the
    // path.
    if (c.warning == MessageKind::Warning) {
        const QString expected = QString::fromUtf8(c.warningText) == "standard"
                                     ? text(Str::TabConfigurationWarning)
                                     : text(Str::TabConfigurationMalformed).arg(path);
        dialogs->expectMessage(MessageKind::Warning, expected);
    }
    createMaster();
    EXPECT_EQ(UserDepositTabs, c.deposit == Standard ? DepositTabCaptions : c.deposit);
    EXPECT_EQ(UserGroupTabs, c.group == Standard ? GroupTabCaptions : c.group);
    // Neither a malformed file nor one with LF line ends is rewritten at start-up.
    EXPECT_EQ(readBytes(path), c.content);
}

// The two warnings have different effects. An unknown caption, and even a blank line, is kept in
// the user's list and only reported, whereas a file without a groups line from the second line on
// is dropped as a whole for both standard lists. A last line without a line end still counts, as
// "Comments" in LfLineEnds does.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabConfigFile,
    ::testing::Values(
        FileCase{"Chosen", "[Deposits Module]\r\nComments\r\nNames\r\n[Deposit Groups Module]\r\nHost Names\r\n",
                 MessageKind::Plain, "", {"Comments", "Names"}, {"Host Names"}},
        FileCase{"LfLineEnds", "[Deposits Module]\nNames\n[Deposit Groups Module]\nNames\nComments",
                 MessageKind::Plain, "", {"Names"}, {"Names", "Comments"}},
        FileCase{"EmptyDepositPart", "[Deposits Module]\r\n[Deposit Groups Module]\r\nNames\r\n", MessageKind::Plain,
                 "", {}, {"Names"}},
        // a caption in another case is standard to the check, though no editor page will match it
        FileCase{"OtherCase", "[Deposits Module]\r\nnames\r\n[Deposit Groups Module]\r\n", MessageKind::Plain, "",
                 {"names"}, {}},
        FileCase{"Unknown", "[Deposits Module]\r\nNames\r\nGold\r\n\r\n[Deposit Groups Module]\r\n",
                 MessageKind::Warning, "standard", {"Names", "Gold", ""}, {}},
        FileCase{"Empty", "", MessageKind::Warning, "malformed", Standard, Standard},
        FileCase{"Truncated", "[Deposits Module]\r\nNames\r\nCommo", MessageKind::Warning, "malformed", Standard,
                 Standard},
        // the first line is dropped whatever it holds
        FileCase{"NoDepositsLine", "Names\r\n[Deposit Groups Module]\r\nNames\r\n", MessageKind::Plain, "", {},
                 {"Names"}},
        FileCase{"OtherFirstLine", "Kolvik\r\nComments\r\n[Deposit Groups Module]\r\n", MessageKind::Plain, "",
                 {"Comments"}, {}},
        // the deposit part ends at the groups line from the second line on; the group part follows the first
        FileCase{"GroupsLineFirstAndLater",
                 "[Deposit Groups Module]\r\nNames\r\n[Deposit Groups Module]\r\nComments\r\n", MessageKind::Warning,
                 "standard", {"Names"}, {"Names", "[Deposit Groups Module]", "Comments"}},
        FileCase{"GroupsLineFirst", "[Deposit Groups Module]\r\nNames\r\n", MessageKind::Warning, "malformed",
                 Standard, Standard}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST_F(ShellRun, AFileThatCannotBeReadLeavesTheStandardTabs)
{
    // A folder makes the read fail whatever rights the user running the test has, which taking
    // away read permission would not.
    ASSERT_TRUE(QDir(folder()).mkdir("Kolvik.abc"));  // in the file's place
    askInitials(QStringLiteral("abc"));
    const QString error = "Cannot read " + folder() + "/Kolvik.abc: file to open is a directory";
    dialogs->expectMessage(MessageKind::Warning, text(Str::TabConfigurationUnreadable).arg(error));
    createMaster();
    EXPECT_EQ(UserDepositTabs, DepositTabCaptions);
    EXPECT_EQ(UserGroupTabs, GroupTabCaptions);
}

// The customise dialog, driven once it is active; the choice is saved or cancelled by the result.
class Customize : public ShellRun {
protected:
    // Starting the shell writes Kolvik.abc with the standard lists, so each test begins with that
    // file in place and the same lists in memory.
    void SetUp() override
    {
        ShellRun::SetUp();
        start(QStringLiteral("abc"));
    }
    void customize(const std::function<ModalResult(TfmCustomize&)>& act)
    {
        // The handler has to be registered before the click, because the click opens the dialog
        // and the handler runs inside that call. The cast relies on "fmCustomize" being the name
        // of a TfmCustomize, and what act returns is handed on as the dialog's result.
        dialogs->expectModal("fmCustomize", [act](Form& form) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
            return act(static_cast<TfmCustomize&>(form));
        });
        master->miCustomizeTabPagesClick();
    }
    static QStringList items(const QListWidget& list)
    {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i)
            texts << list.item(i)->text();
        return texts;
    }
    static void select(QListWidget& list, const QList<int>& rows)
    {
        list.clearSelection();
        for (int row : rows)
            list.item(row)->setSelected(true);
    }
};

TEST_F(Customize, AddRemoveAndClearMoveCaptionsBetweenTheSets)
{
    UserDepositTabs = {"Names", "Gold"};
    customize([&](TfmCustomize& f) {
        EXPECT_EQ(f.windowTitle(), "VNX Kolvik -- Customize Tab Pages");
        EXPECT_EQ(items(*f.dp.lbCustomSet), QStringList({"Names", "Gold"}));
        // Of the 26 standard captions only "Names" is in the custom set; "Gold" is not a standard
        // one and takes nothing away, so 25 are left.
        EXPECT_EQ(f.dp.lbCompleteSet->count(), 25);
        EXPECT_EQ(f.dp.lbCompleteSet->item(0)->text(), "Country/Province");
        // Selected in the order 3, 1 but added in list order.
        select(*f.dp.lbCompleteSet, {3, 1});  // Country Rocks and Commodities
        f.dp.buAdd->click();
        EXPECT_EQ(items(*f.dp.lbCustomSet), QStringList({"Names", "Gold", "Commodities", "Country Rocks"}));
        EXPECT_EQ(f.dp.lbCompleteSet->count(), 23);
        select(*f.dp.lbCustomSet, {0, 2});
        f.dp.buRemove->click();
        EXPECT_EQ(items(*f.dp.lbCustomSet), QStringList({"Gold", "Country Rocks"}));
        EXPECT_EQ(items(*f.dp.lbCompleteSet).mid(23), QStringList({"Names", "Commodities"}));  // at the end
        // After Clear the complete set is the standard list in its own order, so captions that
        // Remove put at the end are back in place and "Gold" is in neither set.
        f.dp.buClear->click();
        EXPECT_TRUE(items(*f.dp.lbCustomSet).isEmpty());
        EXPECT_EQ(items(*f.dp.lbCompleteSet), DepositTabCaptions);
        f.dp.buAddAll->click();
        EXPECT_EQ(items(*f.dp.lbCustomSet), DepositTabCaptions);
        EXPECT_EQ(f.dp.lbCompleteSet->count(), 0);
        f.buCancel->click();
        return ModalResult::Cancel;
    });
    // Cancel leaves the lists in memory alone, and the file still has the 55 lines written at the
    // start: two headings, 26 and 27 captions.
    EXPECT_EQ(UserDepositTabs, QStringList({"Names", "Gold"}));
    EXPECT_EQ(vandra::text::readTextLines(folder() + "/Kolvik.abc").size(), 55);
}

TEST_F(Customize, UpAndDownMoveOneSelectedCaptionWithinTheSet)
{
    UserGroupTabs = {"Names", "Comments", "Host Names"};
    customize([&](TfmCustomize& f) {
        QListWidget& custom = *f.dg.lbCustomSet;
        f.dg.sbUp->click();  // nothing selected
        select(custom, {0});
        f.dg.sbUp->click();  // the first
        select(custom, {0, 1});
        f.dg.sbDown->click();  // two selected
        select(custom, {2});
        f.dg.sbDown->click();  // the last
        // None of the four clicks changed the order: a move needs exactly one selected caption
        // with a neighbour on that side.
        EXPECT_EQ(items(custom), UserGroupTabs);
        // Row 2 is still selected, so "Host Names" moves to row 1. The selection goes with the
        // caption, so a further click would move the same one.
        f.dg.sbUp->click();
        EXPECT_EQ(items(custom), QStringList({"Names", "Host Names", "Comments"}));
        EXPECT_TRUE(custom.item(1)->isSelected());
        select(custom, {0});
        f.dg.sbDown->click();
        EXPECT_EQ(items(custom), QStringList({"Host Names", "Names", "Comments"}));
        f.dg.buClear->click();
        f.dg.buAdd->click();  // nothing selected: nothing added
        EXPECT_EQ(custom.count(), 0);
        // Starts at 7 to show that the function overwrites the index with -1 when no row is
        // selected.
        int index = 7;
        EXPECT_FALSE(TfmCustomize::SingleSelectedIndex(custom, index));
        EXPECT_EQ(index, -1);
        return ModalResult::Cancel;
    });
}

TEST_F(Customize, SaveReplacesTheListsAndWritesTheFileIntoTheFolderCurrentWhenActivated)
{
    customize([&](TfmCustomize& f) {
        f.dp.buClear->click();
        select(*f.dg.lbCustomSet, {0});
        f.dg.buRemove->click();
        f.buSave->click();
        return ModalResult::Ok;
    });
    EXPECT_TRUE(UserDepositTabs.isEmpty());
    EXPECT_EQ(UserGroupTabs, GroupTabCaptions.mid(1));
    // An empty part keeps its heading, which the reader needs to divide the file, so the two
    // headings stand next to each other. One of the 27 group captions was removed, which leaves 26
    // below them.
    const QByteArray bytes = readBytes(folder() + "/Kolvik.abc");
    EXPECT_TRUE(bytes.startsWith("[Deposits Module]\r\n[Deposit Groups Module]\r\nCountry/Province\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 2 + 26);
}

} // namespace
} // namespace kolvik::test
