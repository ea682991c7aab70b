#pragma once
// The database tree window: the entity's tables as a tree, the columns of the current table in a grid,
// and the user's choice of a table and its columns with the search kind of each. For record selection
// it shows the whole tree with two shortcut buttons; for the output-column editor, the master table
// and its direct details with every column.
#include <memory>
#include <vector>
#include <QList>
#include <QPushButton>
#include <QTreeWidget>
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "query/core/tkclasses.h"

namespace tessik {

class TdmQuery;
struct Steps;

inline const QString SelectRecordsCaller = QStringLiteral("fmSelectRecords");
inline const QString BuildOutputColumnCaller = QStringLiteral("fmBuildOutputColumn");

class TfmDBTree : public vandra::ui::Form {
    Q_OBJECT
public:
    static constexpr int MaxSearchFields = 15;

    TfmDBTree(TdmQuery& query, const QString& caller, QWidget* parent = nullptr);

    const QString& Caller() const { return m_caller; }

    // Set by the caller before showing.
    bool UseCaptions = true;
    QString PreselectTable;

    // The choice, after the window closed: the table (empty name after Cancel) and its search fields
    // (none: nothing chosen).
    TSearchTable CurrentSearchTable;
    QList<TSearchField> SearchFields;
    int SearchFieldCount() const { return int(SearchFields.size()); }

    // Makes the node of a table current; false when the tree does not show it.
    bool selectTable(const QString& name);
    // The grid's marks: the rows of these column names of the current table.
    void markColumns(const QStringList& fieldNames);

    void TreeView1Change();
    void TreeView1DblClick();
    void DBGrid1MouseUp();
    void buNextClick();
    void buSelectByKeyValuesClick();
    void buSelectMostRecentClick();
    void buCancelClick();

    QTreeWidget* TreeView1;
    vandra::ui::DBGrid* DBGrid1;
    QPushButton* buSelectByKeyValues;
    QPushButton* buSelectMostRecent;
    QPushButton* buNext;
    QPushButton* buCancel;

protected:
    void FormShow() override;
    void FormClose(vandra::ui::CloseAction& action) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTree();
    void relabel(const Steps& steps);
    void showColumns(const QString& table);
    int currentNode() const;
    void takeTable(int node);
    void chooseEntityKey(QChar kind);

    TdmQuery& m_query;
    QString m_caller;
    bool m_isAgeTable = false;
    int m_labelMode = -1;
    std::vector<QTreeWidgetItem*> m_items;  // by tree position; null for a node this caller does not see
};

// The tree window of the run, as its last caller opened it: made for the caller when there is none or
// when it was made for the other caller. Reset All and the end of the run free it (FreeDBTree).
TfmDBTree& DBTreeFor(const QString& caller, TdmQuery& query);
// The tree window of the run, or null when none was made since the last FreeDBTree.
TfmDBTree* ExistingDBTree();
void FreeDBTree();

} // namespace tessik
