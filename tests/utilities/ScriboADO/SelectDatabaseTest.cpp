// The chooser: the "vandra" data-link files of the program's folder, failed and aborted choices, the
// halt when there is none, and the login prompt of a server database.
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include "ScriboFixture.h"
#include "platform/datalink/DataLink.h"

namespace scribo::test {
namespace {

// Opening for writing creates the file, or empties an existing one, and the destructor closes it.
// The tests need just the name, so nothing is written.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// A data-link file naming an SQLite file that does not exist.
void writeBrokenLink(const QString& path)
{
    vandra::datalink::DataLink link;
    link.dataSource = QFileInfo(path).absolutePath() + "/missing.sqlite";
    vandra::datalink::writeDataLinkFile(path, link);
}

// A suite name of its own, so that these tests run on both kinds while the login tests run on
// PostgreSQL alone.
class ScriboChooser : public ScriboRun {};

TEST_P(ScriboChooser, ListsTheVandraLinksOfTheProgramsFolderAndConnectsTheChosenOne)
{
    // One file fits both the prefix and the extension, in another letter case; the next lacks the
    // prefix and the last has the wrong extension. Only the first may join vandra_test.udl in the
    // list.
    touch(db->folder() + "/VANDRA_other.UDL");
    touch(db->folder() + "/other.udl");
    touch(db->folder() + "/vandra_notes.txt");
    select([](TfmSelectDB& f) {
        EXPECT_EQ(f.windowTitle(), "Vandra - Select Database");
        QStringList names;
        for (int i = 0; i < f.lbAlias->count(); ++i)
            names << f.lbAlias->item(i)->text();
        EXPECT_EQ(names, (QStringList{"VANDRA_other.UDL", "vandra_test.udl"}));
        EXPECT_EQ(f.lbAlias->currentRow(), 0);
        // Row 0 is the empty file made above, so the test moves to row 1, the link that can
        // connect.
        f.lbAlias->setCurrentRow(1);
        return pressSelect(f);
    });
    EXPECT_TRUE(dm->Database1.isOpen());
    EXPECT_TRUE(dm->tabledoc.Active());
}

TEST_P(ScriboChooser, AFailedConnectionShowsTheErrorAndKeepsTheChooserOpen)
{
    // The name sorts before vandra_test.udl, so the chooser opens with the broken link current and
    // the working one at row 1.
    writeBrokenLink(db->folder() + "/vandra_broken.udl");
    expectChooser([](TfmSelectDB& f) {
        EXPECT_EQ(f.lbAlias->currentItem()->text(), "vandra_broken.udl");
        f.buSelect->click();
        EXPECT_TRUE(f.isVisible());
        f.lbAlias->setCurrentRow(1);
        return pressSelect(f);
    });
    // Scripted after the chooser because the error appears while the chooser is already open.
    dialogs->expectApplicationError("missing.sqlite");
    fm->buSelectDBClick();
    EXPECT_TRUE(dm->tabledoc.Active());
}

TEST_P(ScriboChooser, AbortLeavesNoDatabaseOpen)
{
    // A first successful choice gives the abort an open database to close; without it the final
    // checks would hold trivially.
    select();
    ASSERT_TRUE(dm->Database1.isOpen());
    select([](TfmSelectDB& f) {
        f.buAbort->click();
        return ModalResult::None;
    });
    EXPECT_FALSE(dm->Database1.isOpen());
    EXPECT_FALSE(dm->tabledoc.Active());
}

TEST_P(ScriboChooser, HaltsTheProgramWhenTheFolderHasNoVandraLinks)
{
    QTemporaryDir empty;
    // A data-link file without the prefix, which shows that the extension alone does not count.
    touch(empty.path() + "/other.udl");
    fm->SetLinkFolder(empty.path());
    dialogs->expectModal("fmSelectDB");
    dialogs->expectMessage(MessageKind::Plain, "No Vandra databases were found\nHalting the program!");
    fm->buSelectDBClick();
    // The halt is seen as a closed window; the test process itself carries on.
    EXPECT_FALSE(fm->isVisible());
    EXPECT_FALSE(dm->Database1.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScriboChooser, ::testing::Values(Kind::SQLite, Kind::PostgreSQL), kindParamName);

// Sets an environment variable (or removes it) for as long as it lives.
class ScopedVariable {
public:
    // The old value is saved before set changes it. The name is kept as a pointer, so it must
    // outlive the object, as a string literal does.
    ScopedVariable(const char* name, const std::optional<QByteArray>& value)
        : m_name(name), m_previous(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        set(value);
    }
    ~ScopedVariable() { set(m_previous); }

private:
    void set(const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }
    const char* m_name;
    // Empty when the variable was not set, so that the destructor removes it again instead of
    // leaving it set to an empty value.
    std::optional<QByteArray> m_previous;
};

// A server database whose password libpq cannot find by itself: no PGPASSWORD, no password file.
class ScriboLogin : public ScriboRun {
protected:
    void SetUp() override
    {
        ScriboRun::SetUp();
        // Read before the next line removes the variable, since the tests must type the real
        // password at the prompt.
        password = qgetenv("PGPASSWORD");
        noPassword = std::make_unique<ScopedVariable>("PGPASSWORD", std::nullopt);
        // Naming a file that does not exist keeps libpq from reading the user's default password
        // file.
        noFile = std::make_unique<ScopedVariable>("PGPASSFILE", db->folder().toUtf8() + "/no-such-pgpass");
    }
    void TearDown() override
    {
        // The environment is restored first, so the base teardown runs under the same settings as
        // the base setup.
        noFile.reset();
        noPassword.reset();
        ScriboRun::TearDown();
    }
    QString prompt() const
    {
        const vandra::datalink::DataLink link = vandra::datalink::readDataLinkFile(db->linkFile());
        return "Password of " + link.userId + " for " + link.displayName() + ":";
    }
    QByteArray password;
    std::unique_ptr<ScopedVariable> noPassword;
    std::unique_ptr<ScopedVariable> noFile;
};

TEST_P(ScriboLogin, AsksForThePasswordAndConnectsWithoutKeepingIt)
{
    expectChooser();
    // The prefix makes this differ from the real password whatever that is; the refusal must lead
    // to a second, identical prompt.
    dialogs->expectPassword(prompt(), "wrong-" + QString::fromUtf8(password));
    dialogs->expectPassword(prompt(), QString::fromUtf8(password));
    fm->buSelectDBClick();
    EXPECT_TRUE(dm->tabledoc.Active());
    EXPECT_FALSE(qEnvironmentVariableIsSet("PGPASSWORD"));
    EXPECT_FALSE(dm->Database1.connectionString().contains(QString::fromUtf8(password)));
    EXPECT_FALSE(fm->Label1->text().contains(QString::fromUtf8(password)));
}

TEST_P(ScriboLogin, CancellingThePromptKeepsTheChooserOpenWithNothingConnected)
{
    expectChooser([](TfmSelectDB& f) {
        // The prompt opens inside this click and is cancelled; the chooser must survive that, and
        // Abort then ends it.
        f.buSelect->click();
        EXPECT_TRUE(f.isVisible());
        f.buAbort->click();
        return ModalResult::None;
    });
    dialogs->expectPassword(prompt(), std::nullopt);
    fm->buSelectDBClick();
    EXPECT_FALSE(dm->Database1.isOpen());
    EXPECT_FALSE(qEnvironmentVariableIsSet("PGPASSWORD"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScriboLogin, ::testing::Values(Kind::PostgreSQL), kindParamName);

} // namespace
} // namespace scribo::test
