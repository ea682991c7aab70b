// The generator window: its defaults, Generate with the browser question, Reset, a refused input, and
// the main window's Generate HTML opening it.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "PageFixture.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "query/core/globals.h"
#include "query/html/browser.h"
#include "query/html/genhtml.h"

namespace tessik::test {
namespace {

using vandra::ui::MessageKind;
using vandra::ui::ModalResult;
using vandra::ui::testing::ScriptedDialogs;

// The tests drive the generator window through its own widgets and click handlers, against the
// small database the page fixture builds. Questions and errors are announced to ScriptedDialogs
// before the click that raises them, and each carries the answer to give. Pages offered to the
// browser end up in a recorder, so a test can check the address without starting one. Files are
// written below a temporary directory that belongs to the fixture.
const QString BrowserQuestion = "Output generated successfully.  Should\nyour default browser display it now?";

class RecordingBrowser : public Browser {
public:
    void open(const QUrl& url) override { opened << url; }
    QList<QUrl> opened;
};

// PageTest::SetUp has to run first, because the window is built from the global and query objects
// it creates. EntityCode is set before the window is constructed.
class GenerateWindowTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        EntityCode = "DP";
        window = std::make_unique<TfmGenerateHTML320>(*global, *query, "Version 1");
    }
    void TearDown() override
    {
        // The window was built from *global and *query, so it goes before PageTest::TearDown
        // destroys them.
        window.reset();
        EntityCode.clear();
        PageTest::TearDown();
    }
    // Fills the texts of the full page set and leaves the headings and check boxes at their
    // defaults. The name "Set 1" is deliberate: the tests look for the folder "set1", in small
    // letters and without the blank.
    void fillCompleteSet()
    {
        window->edFullHTMLTitle->setText("Title");
        window->deFullHTMLRoot->setText(root.path());
        window->edFullHTMLNewDir->setText("Set 1");
        window->meFullHTMLDescription->setPlainText("About the set");
    }

    QTemporaryDir root;
    // Declared before scopedBrowser, which takes it by reference: members are built in this order
    // and destroyed in reverse, so the recorder outlives its user.
    RecordingBrowser recorder;
    ScopedBrowser scopedBrowser{recorder};
    std::unique_ptr<TfmGenerateHTML320> window;
};

TEST_P(GenerateWindowTest, StartsWithItsDefaults)
{
    EXPECT_EQ(window->windowTitle(), "VNX -- Generate HTML Output (3.20/3.21)");
    EXPECT_EQ(window->deFullHTMLRoot->text(), DefaultPageSetRoot());
    EXPECT_EQ(window->edFullHeading->text(), "ZELVORIA");
    EXPECT_EQ(window->edTOCOnlySubHeading->text(), "Brennick");
    EXPECT_EQ(window->edFullHTMLTitle->maxLength(), 40);
    EXPECT_TRUE(window->ckbFullHTMLLinkedPages->isChecked());
    EXPECT_FALSE(window->ckbTableBorders->isChecked());
    EXPECT_TRUE(window->ckbDisclaimer->isChecked());
    // The index address starts empty, although Reset can later put the default root here.
    EXPECT_TRUE(window->deTOCOnlyURL->text().isEmpty());
}

TEST_P(GenerateWindowTest, GenerateWritesTheSetAndOffersTheIndexPage)
{
    fillCompleteSet();
    window->ckbTableBorders->setChecked(true);
    window->ckbDisclaimer->setChecked(false);
    ScriptedDialogs dialogs;
    dialogs.expectMessage(MessageKind::Confirmation, BrowserQuestion, ModalResult::Yes);
    window->buGenerateClick();
    const QString folder = root.filePath("set1");
    // The exact list also fails on a surplus file. The fixture's row with DEPNO 1 gives dp1.html,
    // and QDir::Name fixes the order for the comparison.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), QStringList({"dp1.html", "index.html", "index.txt", "tessik.css"}));
    // The quotes are part of the value, as in the border attribute of the expected tables.
    EXPECT_EQ(window->context().TableBorder, "\"1\"");
    EXPECT_FALSE(window->context().DisclaimerWanted);
    // Stops the test here on a wrong count, since first() must not be called on an empty list.
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened.first(), QUrl::fromLocalFile(folder + "/index.html"));

    // The same name again is refused; No to the browser question opens nothing.
    dialogs.expectMessage(MessageKind::Error, "This directory already exists!");
    // The name field still holds "Set 1", whose folder the first click created.
    window->buGenerateClick();
    window->edFullHTMLNewDir->setText("set2");
    dialogs.expectMessage(MessageKind::Confirmation, BrowserQuestion, ModalResult::No);
    window->buGenerateClick();
    // Still the one page from the first click: neither the refused run nor the answer No added
    // another.
    EXPECT_EQ(recorder.opened.size(), 1);
}

TEST_P(GenerateWindowTest, IndexOnlyOpensTheNamedIndexPage)
{
    // Page 1 of the tab control selects the index-only output, which is what makes FullPageSet()
    // false below.
    window->pcHTMLOutput->setActivePageIndex(1);
    window->edTOCOnlyTitle->setText("Index");
    window->deTOCOnlyURL->setText("https://example.org/set");
    window->deTOCOnlyDestinationPath->setText(root.path());
    // Given without an extension; the page opened is toc.html, directly in the destination folder.
    window->edTOCOnlyFilename->setText("toc");
    window->meTOCOnlyDescription->setPlainText("About");
    ScriptedDialogs dialogs;
    dialogs.expectMessage(MessageKind::Confirmation, BrowserQuestion, ModalResult::Yes);
    window->buGenerateClick();
    EXPECT_FALSE(window->FullPageSet());
    EXPECT_EQ(window->context().BaseHref, "https://example.org/set/");
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened.first(), QUrl::fromLocalFile(root.path() + "/toc.html"));
}

TEST_P(GenerateWindowTest, ResetClearsTheTextsAfterAsking)
{
    fillCompleteSet();
    window->edTOCOnlyFilename->setText("toc");
    // The scheme is in capitals to show that a web address is recognised whatever its case.
    window->deTOCOnlyURL->setText("HTTP://example.org/set");
    window->edFullHeading->setText("Other");
    ScriptedDialogs dialogs;
    dialogs.expectMessage(MessageKind::Confirmation, "Are you sure?", ModalResult::No);
    window->buResetClick();
    // After No the texts must be untouched; one field stands for the rest.
    EXPECT_EQ(window->edFullHTMLTitle->text(), "Title");
    dialogs.expectMessage(MessageKind::Confirmation, "Are you sure?", ModalResult::Yes);
    window->buResetClick();
    EXPECT_EQ(window->edFullHTMLTitle->text(), "");
    EXPECT_EQ(window->edFullHTMLNewDir->text(), "");
    EXPECT_EQ(window->meFullHTMLDescription->toPlainText(), "");
    EXPECT_EQ(window->edTOCOnlyFilename->text(), "");
    // The root is not emptied like the titles but returns to its default, replacing the temporary
    // path set above.
    EXPECT_EQ(window->deFullHTMLRoot->text(), DefaultPageSetRoot());
    EXPECT_EQ(window->deTOCOnlyDestinationPath->text(), DefaultPageSetRoot());
    // A web address survives Reset, and so does the changed heading below.
    EXPECT_EQ(window->deTOCOnlyURL->text(), "HTTP://example.org/set");
    EXPECT_EQ(window->edFullHeading->text(), "Other");
    // A plain path is treated differently from the web address: Reset replaces "/srv/set" with the
    // default root.
    window->deTOCOnlyURL->setText("/srv/set");
    dialogs.expectMessage(MessageKind::Confirmation, "Are you sure?", ModalResult::Yes);
    window->buResetClick();
    EXPECT_EQ(window->deTOCOnlyURL->text(), DefaultPageSetRoot());
}

TEST_P(GenerateWindowTest, RefusedInputWritesNothing)
{
    fillCompleteSet();
    // Everything else is complete, so the missing sub-heading is the only ground for refusal.
    window->edFullSubHeading->clear();
    ScriptedDialogs dialogs;
    dialogs.expectMessage(MessageKind::Error, "You must enter a valid sub-heading for the HTML pages.");
    window->buGenerateClick();
    // Not even the folder of the set may exist, so the check has to come before anything is
    // created.
    EXPECT_TRUE(QDir(root.path()).isEmpty());
    EXPECT_TRUE(recorder.opened.isEmpty());
}

TESSIK_PAGE_VARIANTS(GenerateWindowTest);

// A suite of its own, so that it can be instantiated for level 3.19 alone while it reuses the
// fixture's window, recorder and fillCompleteSet().
class GenerateWindow319Test : public GenerateWindowTest {};

TEST_P(GenerateWindow319Test, HasNoHeadingsAndWritesThatLevelsPages)
{
    // Replaces the window SetUp built; the pointer's type stays that of the 3.20 window, so its
    // members are used for both.
    window = std::make_unique<TfmGenerateHTML319>(*global, *query, "Version 1");
    EXPECT_EQ(window->objectName(), "fmGenerateHTML319");
    EXPECT_EQ(window->windowTitle(), "VNX -- Generate HTML Output (3.19)");
    // Widgets this window does not have are null pointers, so code shared by both windows must not
    // touch them unchecked. fillCompleteSet() uses only widgets that both have.
    EXPECT_EQ(window->edFullHeading, nullptr);
    EXPECT_EQ(window->edTOCOnlySubHeading, nullptr);
    EXPECT_EQ(window->ckbDisclaimer, nullptr);
    fillCompleteSet();
    ScriptedDialogs dialogs;
    dialogs.expectMessage(MessageKind::Confirmation, BrowserQuestion, ModalResult::No);
    window->buGenerateClick();
    EXPECT_TRUE(window->context().Level319);
    // With no check box to ask, the disclaimer counts as wanted.
    EXPECT_TRUE(window->context().DisclaimerWanted);
    // The lambda runs at once and returns the file's bytes. It uses EXPECT_TRUE because a fatal
    // assertion needs a function returning void.
    const QString index = QString::fromUtf8([&] {
        QFile file(root.filePath("set1/index.html"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }());
    EXPECT_TRUE(index.contains("<b>Description:</b>"));
    EXPECT_TRUE(index.contains("<b>DEPNO</b>"));
}

INSTANTIATE_TEST_SUITE_P(Windows319, GenerateWindow319Test,
                         ::testing::Values(PageVariant{Kind::SQLite, SchemaLevel::Level319}), pageVariantName);

} // namespace
} // namespace tessik::test
