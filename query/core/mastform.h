#pragma once
// The query program's main window: the row of step buttons, the grid of selected records and the
// status bar. It holds the connection and query data modules; Reset All returns it to the state
// before a database was chosen.
#include <functional>
#include <memory>
#include <QLabel>
#include <QPushButton>
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Form.h"
#include "platform/ui/StatusBar.h"
#include "query/core/dmglob1.h"
#include "query/core/dmquery1.h"
#include "query/core/genout.h"
#include "query/core/prepout.h"
#include "query/core/selrec.h"

namespace tessik {

class TfmMaster : public vandra::ui::Form {
    Q_OBJECT
public:
    // Runs the create handler: the information window, then the data modules, or, for cancelled
    // initials, the refusal. Terminated() tells whether the program is to end.
    explicit TfmMaster(QWidget* parent = nullptr);
    ~TfmMaster() override;

    bool Terminated() const { return m_terminated; }

    void EnableSteps(bool enabled);
    QString AskUpgradeLevel();

    void buSelectDBClick();
    void buSelectRecordsClick();
    void buPrepareTemplateClick();
    void buGenerateOutputClick();
    void buResetAllClick();
    void buExitClick();
    // Shows the generator window through GenerateHTMLWindow; nothing while UpgradeLevel is empty.
    void buGenerateHTMLClick();
    // Installed by the program: the window lives in the page library, which builds on this one.
    static inline std::function<void(TfmMaster&)> GenerateHTMLWindow;

    QString DatabaseKind() const { return dmGlobalC ? dmGlobalC->DatabaseKind : QString(); }
    QString UpgradeLevel() const { return dmGlobalC ? dmGlobalC->UpgradeLevel : QString(); }
    // Set by the program block before the message loop runs; shown in the version label.
    QString ConnectionMode;

    std::unique_ptr<TdmGlobalC> dmGlobalC;
    std::unique_ptr<TdmQuery> dmQuery;
    // Made on the first Select Records, kept until Reset All.
    std::unique_ptr<TfmSelectRecords> fmSelectRecords;
    // Made on the first Prepare Template or Generate Output, kept until Reset All.
    std::unique_ptr<TfmPrepareOutput> fmPrepareOutput;
    std::unique_ptr<TfmGenerateOutput> fmGenerateOutput;

    QWidget* paTop;
    QLabel* laVersion;
    QPushButton* buExit;
    QWidget* paControl;
    QPushButton* buSelectDB;
    QPushButton* buSelectRecords;
    QPushButton* buPrepareTemplate;
    QPushButton* buGenerateOutput;
    QPushButton* buGenerateHTML;
    QPushButton* buResetAll;
    QWidget* paNavigator;
    vandra::ui::DBNavigator* dnQSummary;
    QPushButton* buDisplayPage;
    vandra::ui::DBGrid* dbdgQSummary;
    vandra::ui::StatusBar* stbMaster;

protected:
    void FormShow() override;
    // Closing the main window ends the run: it frees the data modules.
    void FormClose(vandra::ui::CloseAction& action) override;

private:
    void FormCreate();
    void FormDestroy();
    void createControls();
    void setCaptions();
    void createDataModules();
    void freeDataModules();
    void freeWindows();
    TfmPrepareOutput& templateWindow();
    void showSelectedPosition();
    bool selectDatabase();
    bool chooseEntity();

    bool m_terminated = false;
};

// The main window while it exists.
extern TfmMaster* fmMaster;

} // namespace tessik
