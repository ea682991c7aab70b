#pragma once
// The generator window: a complete page set of the selected records, or only an index page that
// points at a page set published elsewhere, each from its own page of inputs.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include "platform/ui/Form.h"
#include "platform/ui/PageControl.h"
#include "query/core/DirectoryEdit.h"
#include "query/html/pagecontext.h"
#include "query/html/pagesetinputs.h"

namespace tessik {

// Levels 3.20 and later; TfmGenerateHTML319 is the window of level 3.19.
class TfmGenerateHTML320 : public vandra::ui::Form {
    Q_OBJECT
public:
    // versionCaption: the main window's version label, for the page footers.
    TfmGenerateHTML320(TdmGlobalC& global, TdmQuery& query, const QString& versionCaption, QWidget* parent = nullptr);
    ~TfmGenerateHTML320() override;

    void buGenerateClick();
    void buResetClick();
    void ResetFields();
    // The active page's inputs as the generation reads them.
    PageSetRequest ActiveRequest() const;

    const PageContext& context() const { return m_context; }
    bool FullPageSet() const { return m_fullPageSet; }

    QPushButton* buGenerate;
    QPushButton* buReset;
    QPushButton* buMainScreen;
    vandra::ui::PageControl* pcHTMLOutput;
    vandra::ui::TabSheet* tsFullHTML;
    vandra::ui::TabSheet* tsTOCOnly;
    QLineEdit* edFullHTMLTitle;
    TDirectoryEdit* deFullHTMLRoot;
    QLineEdit* edFullHTMLNewDir;
    // The heading inputs and the disclaimer box exist at levels 3.20 and later only (null at 3.19).
    QLineEdit* edFullHeading;
    QLineEdit* edFullSubHeading;
    QPlainTextEdit* meFullHTMLDescription;
    QCheckBox* ckbFullHTMLLinkedPages;
    QCheckBox* ckbTableBorders;
    QCheckBox* ckbDisclaimer;
    QLineEdit* edTOCOnlyTitle;
    TDirectoryEdit* deTOCOnlyURL;
    TDirectoryEdit* deTOCOnlyDestinationPath;
    QLineEdit* edTOCOnlyFilename;
    QLineEdit* edTOCOnlyHeading;
    QLineEdit* edTOCOnlySubHeading;
    QPlainTextEdit* meTOCOnlyDescription;

protected:
    TfmGenerateHTML320(TdmGlobalC& global, TdmQuery& query, const QString& versionCaption, bool level319, QWidget* parent);
    void FormShow() override;

private:
    void createControls();
    void FormCreate();
    void FormDestroy();

    PageContext m_context;
    bool m_level319;
    bool m_fullPageSet = true;
};

// The window of level 3.19: no heading inputs (the pages carry the fixed heading), no disclaimer box
// (the group and deposit pages always show it), the pages of that level.
class TfmGenerateHTML319 final : public TfmGenerateHTML320 {
    Q_OBJECT
public:
    TfmGenerateHTML319(TdmGlobalC& global, TdmQuery& query, const QString& versionCaption, QWidget* parent = nullptr)
        : TfmGenerateHTML320(global, query, versionCaption, true, parent)
    {
    }
};

class TfmMaster;

// The main window's Generate HTML: the window of the database's level over the main window, shown
// modally and freed.
void ShowGenerateHTML(TfmMaster& master);
// Makes ShowGenerateHTML the main window's Generate HTML; the program calls it once at start.
void InstallGenerateHTML();

// The folder that the window proposes for page sets: the current folder (the program's own folder
// is read-only in an installation), with a trailing "/".
QString DefaultPageSetRoot();

} // namespace tessik
