#pragma once
// The links of a production or resource record to deposit groups, deposits and mines: the three link
// pages (list grid and navigator, the current link's share and initials, the sub-total, Link and
// Unlink), the three read-only lists of link texts ("40.0% name / name") above the record, and the
// warning for a record without any link. One component for both editors, driven by a per-editor
// description of tables, control names and texts.
//
// A link is added and removed through the link table itself, so the posting rules stamp it; the list
// query is then read again. The list shows every link, also one whose group or deposit has no name of
// rank 1 (with an empty name), so that every link can be unlinked.
#include <array>
#include <QPushButton>
#include <QStringList>
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/PageControl.h"

namespace vandra::data {
class Query;
class Table;
}

namespace kolvik {

class TdmGlobal;

enum class LinkKind { Group, Deposit, Mine };

// What one editor's link machinery names and says.
struct LinkSide {
    QString keyColumn;      // PRODNO, RESNO
    QString masterTable;    // prodmain, resmain
    QString listPrefix;     // "Prodlink": FindProdlinkDG, dbgFindProdlinkDG, laSubTotalProdlinkDG
    QStringList linkTables;  // groups, deposits, mines
    QStringList navigators;  // dnProddg, dnProddp, dnFindProdlinkMN
    QString notLinked;       // "This production record (%d) is not linked!"
    QStringList alreadyLinked;  // per kind
    QStringList nothingToUnlink;  // per kind
    QStringList linkHints;        // per kind
    QStringList unlinkHints;      // per kind
    QStringList proportionHints;  // per kind
};

const LinkSide& productionLinks();
const LinkSide& resourceLinks();

class LinkPages {
public:
    // Adds the three link pages to pages and the three lists to listParents (groups, deposits, mines:
    // the panel or form each list sits on, at the given positions); closeButton gets the focus after
    // the lists are rebuilt.
    LinkPages(TdmGlobal& dm, const LinkSide& side, vandra::ui::PageControl& pages,
              const std::array<QWidget*, 3>& listParents, QWidget& closeButton);

    const LinkSide& side() const { return m_side; }

    // Controls by kind.
    vandra::ui::TabSheet* sheet(LinkKind kind) const { return m_pages[int(kind)].sheet; }
    vandra::ui::ComboBox* names(LinkKind kind) const { return m_pages[int(kind)].names; }
    vandra::ui::DBEdit* proportionEdit(LinkKind kind) const { return m_pages[int(kind)].proportion; }
    vandra::ui::DBEdit* whoEdit(LinkKind kind) const { return m_pages[int(kind)].who; }
    vandra::ui::DBEdit* subTotalEdit(LinkKind kind) const { return m_pages[int(kind)].subTotal; }
    QPushButton* linkButton(LinkKind kind) const { return m_pages[int(kind)].link; }
    QPushButton* unlinkButton(LinkKind kind) const { return m_pages[int(kind)].unlink; }
    bool isLinkPage(const QWidget* page) const;

    vandra::data::Table& linkTable(LinkKind kind) const;
    vandra::data::Query& listQuery(LinkKind kind) const;
    vandra::data::Query& subTotalQuery(LinkKind kind) const;

    // With the editor: open the link table, the list and the sub-total of each kind;
    // post pending link edits and close them again (the list's own SQL given back).
    void Open();
    void Close();

    int CountLinks(const QString& linkTable);
    void WarnIfNotLinked();
    void RefreshLinkCombos(bool warn);
    void RefreshLinkQuery(LinkKind kind, int key);
    void AfterLinkEdit(int key, LinkKind kind);

    void Link(LinkKind kind);    // buLinkDpgroupClick, buLinkDepositClick, buLinkMineClick
    void Unlink(LinkKind kind);  // buUnlinkDpgroupClick ...
    void ShareExit(LinkKind kind);  // leaving the share or initials edit
    void PageShown(LinkKind kind);  // tsLinkDGShow ...

private:
    struct Page {
        vandra::ui::TabSheet* sheet = nullptr;
        vandra::ui::ComboBox* names = nullptr;
        vandra::ui::DBEdit* proportion = nullptr;
        vandra::ui::DBEdit* who = nullptr;
        vandra::ui::DBEdit* subTotal = nullptr;
        QPushButton* link = nullptr;
        QPushButton* unlink = nullptr;
        QString listSql;  // the data module's list SQL, given back on close
    };
    void createPage(LinkKind kind, vandra::ui::PageControl& pages);
    void showPicker(const QStringList& sql, LinkKind kind, int key = 0);
    QString linkText(LinkKind kind, const QVariant& linked, const QVariant& proportion);
    int recordKey() const;

    TdmGlobal& m_dm;
    const LinkSide& m_side;
    QWidget& m_closeButton;
    std::array<Page, 3> m_pages;
};

} // namespace kolvik
