#pragma once
// The mine editor: the mine's master row, its owners and operators as ranked lists, its reference with
// the cited parts, and its links to deposits, whose names and countries the header shows. It allocates
// new mine numbers, links and unlinks deposits, summarises what points at the mine and refuses to
// delete a mine that deposits, production or resource records still point to.
#include <memory>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Form.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/StatusBar.h"
#include "shell/record_editors/RankedDetails.h"

namespace vandra::data {
class DataSource;
}

namespace kolvik {

class TfmMine : public vandra::ui::Form {
    Q_OBJECT
public:
    explicit TfmMine(QWidget* parent = nullptr);
    ~TfmMine() override;

    // Tool bar.
    vandra::ui::Panel* paTop;
    vandra::ui::DBNavigator* dnMine;
    QPushButton* buInsert;
    QPushButton* buDelete;
    QPushButton* buQuery;
    QPushButton* buReport;
    vandra::ui::ComboBox* cbFilter;
    QToolButton* sbLinks;
    QPushButton* buClose;
    // Header.
    vandra::ui::Panel* paNames;
    vandra::ui::Panel* paDPNAMES;
    QLineEdit* edCOUNTRY;
    QLineEdit* edMINENAME;
    QLineEdit* edDPNAMES;
    QPushButton* buLinkDeposit;
    QPushButton* buUnlinkDeposit;
    // Master panel.
    vandra::ui::Panel* paMine;
    vandra::ui::DBEdit* dbeMineMINENAME;
    // Pages, each with its table's navigator, rank buttons and panel grid.
    vandra::ui::PageControl* pcMineDetail;
    vandra::ui::TabSheet* tsMineowner;
    vandra::ui::TabSheet* tsMineoper;
    vandra::ui::TabSheet* tsMineref;
    vandra::ui::DBEdit* dbeMineREFNO;
    QPushButton* buReference;
    vandra::ui::StatusBar* stbMines;

    // A page's navigator, renumber, up and down buttons by the table's name ("Mineowner").
    vandra::ui::DBNavigator* navigator(const QString& table) const;
    QPushButton* renumberButton(const QString& table) const;
    QToolButton* upButton(const QString& table) const;
    QToolButton* downButton(const QString& table) const;

    // Handlers.
    void buCloseClick() { close(); }
    void dnMineClick();
    void buInsertClick();
    void buDeleteClick();
    void cbFilterClick();
    void buLinkDepositClick();
    void buUnlinkDepositClick();
    void sbLinksClick();
    void buReferenceClick();
    void dbeMineMINENAMEExit();
    void pcMineDetailChange();
    void tsMineownerShow() { showPage(QStringLiteral("Mineowner")); }
    void tsMineoperShow() { showPage(QStringLiteral("Mineoper")); }
    void tsMinerefShow() { showPage(QStringLiteral("Minerefx")); }
    void dnMineownerClick(vandra::ui::NavigateButton button);
    void dnMineoperClick(vandra::ui::NavigateButton button);
    void dnMinerefxClick(vandra::ui::NavigateButton button);
    void dbeMineownerOWNEREnter();
    void dbeMineoperOPERATOREnter();
    void dbeMinerefxCHAPTEREnter();
    void sbUpMineownerClick();
    void sbDownMineownerClick();
    void buRenumberMineownerClick();
    void sbUpMineoperClick();
    void sbDownMineoperClick();
    void buRenumberMineoperClick();
    void sbUpMinerefxClick();
    void sbDownMinerefxClick();
    void buRenumberMinerefxClick();

    void UpdateHeader();
    void UpdateReferenceButton();
    QString ReadDepositNames(int depno);
    QString ReadDepositCountries(int depno);
    // The phrase of one link table ("dpmine", "prodmine", "resmine") for its count.
    QString LinkedRecordsText(const QString& linkTable, int count);

    RankedDetails& ranks() { return *m_ranks; }

protected:
    void FormShow() override;
    void FormClose(vandra::ui::CloseAction& action) override;

private:
    void createControls();
    void createPages();
    void FormCreate();
    void setAreasEnabled(bool hasMines);
    void showPage(const QString& table);
    void dropDepositFilter();
    QString readFirstRanked(vandra::data::Table& table, const QString& column, int depno);
    // Shows the generic picker over the SQL; mineno, when not 0, is its MINENO parameter.
    void pickFromSql(const QStringList& sql, const QString& caption, int mineno = 0);
    void reopenLinks();

    std::unique_ptr<RankedDetails> m_ranks;
    // The deposit master of dpname and dpctry, given back when the window closes.
    struct Remastered {
        vandra::data::Table* table;
        vandra::data::DataSource* source;
        QString fields;
    };
    QList<Remastered> m_remastered;
};

extern TfmMine* fmMine;

} // namespace kolvik
