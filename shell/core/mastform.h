#pragma once
// The shell's main window: the menus and speed buttons that open the editors, the chosen database's
// version record, and the start of the run (data module, tab lists, edit or browse mode).
#include <memory>
#include <QAction>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include "platform/ui/Form.h"
#include "shell/core/EditorWindows.h"

namespace kolvik {

class TdmGlobal;

class TfmMaster : public vandra::ui::Form {
    Q_OBJECT
public:
    explicit TfmMaster(QWidget* parent = nullptr);
    ~TfmMaster() override;

    // Whether the start was refused (the program must end without showing this window).
    bool Terminated() const { return m_terminated; }

    void EnableEditorCommands(bool enabled);
    void DisableEmptyEditors();
    void CheckTabConfiguration();
    // The menu item and speed button of one editor command.
    void setCommandEnabled(EditorCommand command, bool enabled);
    bool commandEnabled(EditorCommand command) const;
    QAction* menuItem(EditorCommand command) const { return m_menuItems.value(command); }
    QToolButton* speedButton(EditorCommand command) const { return m_speedButtons.value(command); }

    // Command handlers; each speed button runs its menu item's.
    void miSelectDatabaseClick();
    void miDepositGroupClick() { runEditor(EditorCommand::DepositGroup); }
    void miDepositClick() { runEditor(EditorCommand::Deposit); }
    void miMineClick() { runEditor(EditorCommand::Mine); }
    void miProductionClick() { runEditor(EditorCommand::Production); }
    void miResourceClick() { runEditor(EditorCommand::Resource); }
    void miReferencesClick() { runEditor(EditorCommand::References); }
    void miLookupTablesClick();
    void miCustomizeTabPagesClick();
    void miRefreshSummaryTablesClick();
    void miHintsClick() { SaveAllHints(); }
    void miAboutClick();
    void miExitClick() { close(); }
    void buExitClick() { close(); }
    void SaveAllHints();

    QMenuBar* MainMenu1;
    QMenu* miFile;
    QAction* miSelectDatabase;
    QAction* miExit;
    QMenu* miEdit;
    QAction* miDepositGroup;
    QAction* miDeposit;
    QAction* miMine;
    QAction* miProduction;
    QAction* miResource;
    QAction* miReferences;
    QAction* miLookupTables;
    QAction* miCustomizeTabPages;
    QMenu* miTools;
    QAction* miRefreshSummaryTables;
    QMenu* miHelp;
    QAction* miHints;
    QAction* miAbout;

    QFrame* paTop;
    QFrame* paLeft;
    QFrame* paCenter;
    QFrame* paRight;
    QToolButton* sbDepositGroup;
    QToolButton* sbDeposit;
    QToolButton* sbMine;
    QToolButton* sbProduction;
    QToolButton* sbResource;
    QToolButton* sbReferences;
    QToolButton* sbLookupTables;
    QPushButton* buExit;
    QLabel* laDbversionDBNAME;
    QPlainTextEdit* meDbversionDBTEXT;
    QLabel* laApplicationName;

protected:
    void FormShow() override;

private:
    void createControls();
    void FormCreate();
    void FormDestroy();
    void setCaptions();
    // Opens an editor with its pick dialogs, modally; the editor's close enables the command again.
    void runEditor(EditorCommand command);
    // Reads the version record and shows it; a database that has none readable is not accepted.
    void showDatabaseVersion();

    std::unique_ptr<TdmGlobal> m_dataModule;
    QHash<EditorCommand, QAction*> m_menuItems;
    QHash<EditorCommand, QToolButton*> m_speedButtons;
    bool m_terminated = false;
    bool m_modeFixed = false;
};

// The main window while it exists.
extern TfmMaster* fmMaster;

} // namespace kolvik
