// The generator's input checks: the directory-name rule, the base address of an index page only, and
// every refusal, after which nothing has been written.
#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include "platform/ui/testing/ScriptedDialogs.h"
#include "query/core/dmglob1.h"
#include "query/core/dmquery1.h"
#include "query/html/pagecontext.h"
#include "query/html/pagesetinputs.h"

namespace tessik::test {
namespace {

using vandra::ui::MessageKind;
using vandra::ui::ModalResult;
using vandra::ui::testing::ScriptedDialogs;

// One text serves three refusals: an empty name, a name with nothing left after cleaning such as
// "#!?", and a name that starts with 0, whether typed ("0abc") or left by the cleaning ("#0").
const QString InvalidDirectory = "You must enter a valid directory name for the HTML pages.";

// Each test has its own temporary root and a context over modules that have loaded nothing, so the
// checks run without a database. The context is built from global and query and must stay declared
// after them, as members are initialised in declaration order.
class PageSetInputsTest : public ::testing::Test {
protected:
    // A request that passes every check, so that a test which spoils one field meets the refusal
    // of that field alone.
    PageSetRequest complete(const QString& name = "pages") const
    {
        PageSetRequest request;
        request.title = "Title";
        request.location = root.path();
        request.description = {"About"};
        request.heading = "heading";
        request.subHeading = "Sub";
        request.target = name;
        return request;
    }
    // For an index page alone two fields change their role: location holds the address of the
    // existing page set, and target the folder that receives the index files.
    PageSetRequest indexOnly(const QString& address) const
    {
        PageSetRequest request = complete();
        request.fullPageSet = false;
        request.location = address;
        request.target = root.path();
        request.indexFileName = "toc";
        return request;
    }
    // Folders are listed as well as files, so an empty list also proves that no page folder was
    // made.
    QStringList written() const { return QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    QTemporaryDir root;
    TdmGlobalC global;
    TdmQuery query;
    PageContext ctx{global, query};
};

TEST(DirectoryName, KeepsLowerCaseLettersDigitsAndUnderscores)
{
    // Letters outside a to z are dropped, not transliterated: "Übersicht" loses its first letter.
    // An underscore counts as a kept character, so "_0" stays whole while "#0" shrinks to "0".
    const std::pair<const char*, const char*> cases[] = {
        {"My Set #1", "myset1"}, {"Übersicht", "bersicht"}, {"2008 set", "2008set"}, {"_0", "_0"}, {"#0", "0"}, {"!! ", ""},
    };
    for (const auto& [name, cleaned] : cases)
        EXPECT_EQ(CleanDirectoryName(QString::fromUtf8(name)), cleaned) << name;
}

TEST(IndexBaseHref, WebAddressesStayAsTypedLocalPathsBecomeFileUrls)
{
    // The scheme is recognised in either case and the address keeps its capitals. A closing slash
    // is added only where it is absent, because a browser resolves relative links against the part
    // of the base up to its last slash.
    EXPECT_EQ(IndexBaseHref("HTTP://Example.org/set"), "HTTP://Example.org/set/");
    EXPECT_EQ(IndexBaseHref("https://example.org/set/"), "https://example.org/set/");
    // The blank in a local path has to be percent-encoded to make a valid file URL.
    EXPECT_EQ(IndexBaseHref("/srv/web/set 1"), "file:///srv/web/set%201/");
}

TEST_F(PageSetInputsTest, CompleteSetCreatesTheCleanedFolderOnce)
{
    // A root typed with or without its closing slash must give the same folder, with no doubled
    // slash in the path.
    for (const QString& location : {root.path(), root.path() + "/"}) {
        ScriptedDialogs dialogs;
        PageSetRequest request = complete("My Set #1");
        request.location = location;
        request.title = "   ";  // blanks count as a title
        ASSERT_TRUE(ValidateAndPrepare(ctx, request));
        EXPECT_EQ(ctx.PageSetDirectory, root.path() + "/myset1/");
        EXPECT_EQ(ctx.IndexDirectory, ctx.PageSetDirectory);
        EXPECT_EQ(ctx.BaseHref, "");
        EXPECT_EQ(ctx.PageHeading, "HEADING");
        EXPECT_EQ(ctx.PageSetTitle, "   ");
        EXPECT_TRUE(QDir(ctx.PageSetDirectory).exists());
        // Without an index file name in the request, a complete set calls its index files
        // index.html and index.txt.
        const IndexFiles files = IndexFileNames(ctx, request);
        EXPECT_EQ(files.page, root.path() + "/myset1/index.html");
        EXPECT_EQ(files.text, root.path() + "/myset1/index.txt");
        // The second Generate of the same name is refused.
        dialogs.expectMessage(MessageKind::Error, "This directory already exists!");
        EXPECT_FALSE(ValidateAndPrepare(ctx, request));
        // The next pass uses the same cleaned name, myset1, and would be refused if this folder
        // were still there.
        QDir(ctx.PageSetDirectory).removeRecursively();
    }
}

TEST_F(PageSetInputsTest, IndexOnlySetsTheBaseAddressAndTheIndexFolder)
{
    ScriptedDialogs dialogs;
    PageSetRequest request = indexOnly("http://example.org/set1");
    ASSERT_TRUE(ValidateAndPrepare(ctx, request));
    EXPECT_EQ(ctx.BaseHref, "http://example.org/set1/");
    // In this mode the page set directory is the address itself, from which the links are made,
    // while the index files go to a local folder.
    EXPECT_EQ(ctx.PageSetDirectory, "http://example.org/set1/");
    EXPECT_EQ(ctx.IndexDirectory, root.path() + "/");
    EXPECT_EQ(IndexFileNames(ctx, request).text, root.path() + "/toc.txt");

    request = indexOnly("/srv/web/set1");
    ASSERT_TRUE(ValidateAndPrepare(ctx, request));
    EXPECT_EQ(ctx.BaseHref, "file:///srv/web/set1/");
    // A local path becomes a file URL in the base address only; the page set directory keeps it as
    // a plain path.
    EXPECT_EQ(ctx.PageSetDirectory, "/srv/web/set1/");
    EXPECT_TRUE(written().isEmpty());
}

TEST_F(PageSetInputsTest, RefusalsWriteNothing)
{
    // Each case changes one accepted request and names the exact message expected. The label is
    // there to tell the cases apart when one fails.
    struct Case {
        const char* what;
        std::function<void(PageSetRequest&)> change;
        QString message;
    };
    // The index-only cases replace the whole request, since their fields have other meanings. The
    // missing root shows that the parents of the page folder are not created along with it.
    const Case cases[] = {
        {"no title", [](PageSetRequest& r) { r.title.clear(); }, "You must enter a title for the HTML pages."},
        {"no directory name", [](PageSetRequest& r) { r.target.clear(); }, InvalidDirectory},
        {"no heading", [](PageSetRequest& r) { r.heading.clear(); }, "You must enter a valid heading for the HTML pages."},
        {"no sub-heading", [](PageSetRequest& r) { r.subHeading.clear(); }, "You must enter a valid sub-heading for the HTML pages."},
        {"name of punctuation", [](PageSetRequest& r) { r.target = "#!?"; }, InvalidDirectory},
        {"name starting with 0", [](PageSetRequest& r) { r.target = "0abc"; }, InvalidDirectory},
        {"name cleaning to 0", [](PageSetRequest& r) { r.target = "#0"; }, InvalidDirectory},
        {"no root", [](PageSetRequest& r) { r.location.clear(); }, "You must enter the root directory of the HTML pages."},
        {"missing root", [this](PageSetRequest& r) { r.location = root.filePath("missing"); },
         "The directory \"" + root.filePath("missing") + "/pages\" cannot be created."},
        {"index only into a missing folder",
         [this](PageSetRequest& r) { r = indexOnly("http://example.org/"); r.target = root.filePath("missing"); },
         "The directory \"" + root.filePath("missing") + "\" does not exist."},
        {"index only without address",
         [this](PageSetRequest& r) { r = indexOnly(""); }, "You must enter the URL or full path of the HTML page set."},
        {"index only without file name",
         [this](PageSetRequest& r) { r = indexOnly("http://example.org/"); r.indexFileName.clear(); },
         "You must enter a valid file name for the HTML index page."},
        {"index only with a path as file name",
         [this](PageSetRequest& r) { r = indexOnly("http://example.org/"); r.indexFileName = "../toc"; },
         "You must enter a valid file name for the HTML index page."},
    };
    // All cases share one root, so a folder left behind by one of them would fail the following
    // ones as well.
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        PageSetRequest request = complete();
        c.change(request);
        dialogs.expectMessage(MessageKind::Error, c.message);
        EXPECT_FALSE(ValidateAndPrepare(ctx, request)) << c.what;
        EXPECT_TRUE(written().isEmpty()) << c.what;
    }
}

TEST_F(PageSetInputsTest, MissingDescriptionIsAskedAbout)
{
    ScriptedDialogs dialogs;
    PageSetRequest request = complete();
    request.description.clear();
    // The text must match the dialog's to the letter, line break included.
    const QString question = "You did not enter a description for the output.\nDo you wish to continue without a description?";
    dialogs.expectMessage(MessageKind::Warning, question, ModalResult::No);
    EXPECT_FALSE(ValidateAndPrepare(ctx, request));
    EXPECT_TRUE(written().isEmpty());
    // The same request is tried again: after a No nothing may remain that would make this second
    // try fail as an existing directory.
    dialogs.expectMessage(MessageKind::Warning, question, ModalResult::Yes);
    EXPECT_TRUE(ValidateAndPrepare(ctx, request));
    EXPECT_EQ(written(), QStringList{"pages"});
}

} // namespace
} // namespace tessik::test
