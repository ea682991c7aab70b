#pragma once
// A run of the shell in a fresh current folder: the initials answered through the scripted Dialogs,
// the main window created, the program-wide values put back afterwards.
#include <memory>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "TestDatabases.h"
#include "platform/data/Connection.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "schema/Builder.h"
#include "shell/core/ShellStrings.h"
#include "shell/core/globals.h"
#include "shell/core/mastform.h"
#include "shell/core/seldb.h"
#include "shell/core/startinf.h"
#include "shell/core/startup.h"
#include "shell/core/tabconfig.h"

namespace kolvik::test {

using vandra::ui::Form;
using vandra::ui::MessageKind;
using vandra::ui::ModalResult;
using vandra::ui::testing::ScriptedDialogs;

inline const QString InitialsPrompt = "Please enter your initials (up to 3 letters):";

class ShellRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousFolder = QDir::currentPath();
        ASSERT_TRUE(m_folder.isValid());
        useFolder(m_folder.path());
        ResetTermination();
        ProgramName.clear();
        EditingAllowed = false;
        dialogs = std::make_unique<ScriptedDialogs>();
    }
    void TearDown() override
    {
        master.reset();
        FinishRun();
        dialogs.reset();
        ProgramName.clear();
        ResetTermination();
        QDir::setCurrent(m_previousFolder);
    }

    static void useFolder(const QString& folder) { QDir::setCurrent(folder); }
    QString folder() const { return QDir::currentPath(); }

    // The initials prompt answered once; a test scripts what the main window's creation shows
    // between askInitials and createMaster.
    void askInitials(const std::optional<QString>& initials)
    {
        dialogs->expectInput(InitialsPrompt, initials);
        AskUserInitials();
    }
    void createMaster() { master = std::make_unique<TfmMaster>(); }
    void create(const std::optional<QString>& initials)
    {
        askInitials(initials);
        createMaster();
    }
    // A start in KolvikADO whose browse question gets this answer.
    void start(const QString& initials, ModalResult browseAnswer = ModalResult::No)
    {
        create(initials);
        ProgramName = QStringLiteral("KolvikADO");
        dialogs->expectMessage(MessageKind::Confirmation, text(Str::BrowseQuestion), browseAnswer);
        master->show();
    }

    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TfmMaster> master;

private:
    QTemporaryDir m_folder;
    QString m_previousFolder;
};

// A shell started in edit mode in the folder of a fresh database, which has been chosen.
class ShellWithDatabase : public ShellRun {
protected:
    void SetUp() override
    {
        ShellRun::SetUp();
        useFolder(db.folder());
        {
            vandra::data::Connection connection;
            connection.open(db.connectionString());
            vandra::schema::buildDatabase(connection, options);
        }
        start("abc");
        dialogs->expectModal("fmSelectDB", [](Form& form) {
            static_cast<TfmSelectDB&>(form).buSelect->click();
            return ModalResult::None;
        });
        master->miSelectDatabaseClick();
    }

    vandra::schema::BuildOptions options;
    vandra::test::TestDatabase db{vandra::test::Kind::SQLite};
};

} // namespace kolvik::test
