#pragma once
// The reference editor: one reference at a time with its master row (refmain), its ranked authors, its
// usage flags (refx) and the source details of its type in one of eight source panels. It allocates new
// reference numbers, refuses to delete a reference that other records still cite, and finds a
// reference by number or by title or first author.
#include <memory>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"
#include "platform/ui/StatusBar.h"
#include "shell/record_editors/RankedDetails.h"
#include "shell/record_editors/SourceTypes.h"

namespace kolvik {

class TfmReferences : public vandra::ui::Form {
    Q_OBJECT
public:
    explicit TfmReferences(QWidget* parent = nullptr);
    ~TfmReferences() override;

    // Tool bar.
    vandra::ui::Panel* paTop;
    vandra::ui::DBNavigator* dnRefmain;
    QPushButton* buInsert;
    QPushButton* buDelete;
    QPushButton* buQuery;
    QPushButton* buReport;
    vandra::ui::ComboBox* cbFilter;
    QPushButton* buClose;
    // Master panel.
    vandra::ui::Panel* paMaster;
    vandra::ui::DBEdit* deREFNO;
    vandra::ui::DBEdit* dePUBYEAR;
    vandra::ui::DBMemo* dmTITLE;
    vandra::ui::DBEdit* deSRCTPLongDesc;
    vandra::ui::ComboBox* cbPreview;
    // Usage flags.
    vandra::ui::Panel* paRefx;
    vandra::ui::DBCheckBox* dbckDEPGROUP;
    vandra::ui::DBCheckBox* dbckDEPOSIT;
    vandra::ui::DBCheckBox* dbckMINE;
    vandra::ui::DBCheckBox* dbckPRODUCTION;
    vandra::ui::DBCheckBox* dbckRESOURCES;
    vandra::ui::DBCheckBox* dbckASSAYS;
    QPushButton* buAddRefx;
    // Authors.
    vandra::ui::Panel* paAUTHORS;
    vandra::ui::DBGrid* dgAUTHORS;
    vandra::ui::DBNavigator* dnAuthors;
    QPushButton* buRenumber;
    QToolButton* sbUp;
    QToolButton* sbDown;
    // Source panels, in the order of sourceTypes(), with their Link buttons and digital-data combos.
    QList<vandra::ui::Panel*> sourcePanels;
    QPushButton* buLinkJournal;
    QPushButton* buLinkNewsname;
    QPushButton* buLinkSymposiumREFNO;
    vandra::ui::DBComboBox* cbACTIVITY;
    vandra::ui::DBComboBox* cbDATATYPE;
    vandra::ui::DBComboBox* cbFORMATOS;
    vandra::ui::DBComboBox* cbFORMATSW;
    vandra::ui::DBComboBox* cbMEDIUM;
    vandra::ui::StatusBar* stbReferences;

    // Handlers.
    void buCloseClick() { close(); }
    void dnRefmainClick();
    void paMasterExit();
    void buInsertClick();
    void buDeleteClick();
    void cbFilterClick();
    void paRefxExit();
    void buAddRefxClick();
    void dgAUTHORSEnter();
    void dgAUTHORSColEnter();
    void dnAuthorsClick(vandra::ui::NavigateButton button);
    void paAUTHORSExit();
    void sbUpClick();
    void sbDownClick();
    void buRenumberClick();
    void cbPreviewChange();
    void sourcePanelEnter(const SourceType& type);  // paVOLSRCEnter ... paSVOLSRCEnter
    void buLinkJournalClick();
    void buLinkNewsnameClick();
    void buLinkSymposiumREFNOClick();

    void ShowRefxChecks(bool visible);
    void AddRefxRecord(int refno);
    int GetMaxAuthorRank(int refno);
    void ShowSourcePanel(const QString& code);
    void CheckOrphanSource(const SourceType& type, const QString& shownCode);

    // The panel in front; nullptr before the first ShowSourcePanel.
    vandra::ui::Panel* frontPanel() const { return m_front; }
    vandra::ui::Panel* sourcePanel(const QString& code) const;
    QPushButton* linkButton(const SourceType& type) const;
    bool JustInserted() const { return m_justInserted; }
    int NextAuthorRank() const { return m_nextAuthorRank; }

protected:
    void FormShow() override;
    void FormClose(vandra::ui::CloseAction& action) override;

private:
    void createControls();
    void createSourcePanels(QWidget* area);
    void FormCreate();
    void setEditing(bool hasReferences);
    void showAnonymousAuthor();
    void afterMove();
    QString storedSourceType() const;
    void toggleLink(const SourceType& type, const std::function<std::optional<QVariantList>()>& pick,
                    const QStringList& columns);
    void setLinkCaption(const SourceType& type);

    std::unique_ptr<RankedDetails> m_ranks;
    QHash<QString, vandra::ui::DBEdit*> m_linkedEdits;  // by type code: the edit the Link button fills
    vandra::ui::Panel* m_front = nullptr;
    QStringList m_sourceTypeCodes;
    bool m_justInserted = false;
    int m_nextAuthorRank = 0;
};

extern TfmReferences* fmReferences;

} // namespace kolvik
