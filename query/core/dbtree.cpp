/*
 * Lets the user pick a table in a tree and columns in a grid, and leaves the choice in
 * CurrentSearchTable and SearchFields. Showing resets the last choice and builds or relabels the
 * tree. Making a node current filters the column dataset of TdmQuery to that table, and Next turns
 * the marked grid rows into search fields. Tree items, m_items and the search tree share one
 * position number, which leads from an item back to its table. Closing detaches the grid and takes
 * the filters off the datasets again, since they belong to TdmQuery and not to this window.
 */
#include "query/core/dbtree.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopeGuard>
#include "platform/ui/Cursors.h"
#include "platform/ui/Dialogs.h"
#include "query/core/TessikStrings.h"
#include "query/core/centre.h"
#include "query/core/dmquery1.h"
#include "query/core/globals.h"
#include "query/core/startinf.h"
#include "query/core/steps.h"

namespace tessik {

using vandra::ui::dialogs;
using vandra::ui::ModalResult;

namespace {

// Holds the single window of the run. It starts out null, and DBTreeFor, ExistingDBTree and
// FreeDBTree all work on this one pointer.
std::unique_ptr<TfmDBTree>& treeWindow()
{
    static std::unique_ptr<TfmDBTree> window;
    return window;
}

// Makes a string literal for a dataset filter. Inner quotes are doubled, so a'b becomes 'a''b' and
// cannot end the literal early.
QString quoted(const QString& value)
{
    return '\'' + QString(value).replace('\'', QStringLiteral("''")) + '\'';
}

} // namespace

TfmDBTree& DBTreeFor(const QString& caller, TdmQuery& query)
{
    std::unique_ptr<TfmDBTree>& window = treeWindow();
    // A change of caller destroys the previous window, so a reference or pointer obtained earlier
    // must not be used after this call.
    if (!window || window->Caller() != caller)
        window = std::make_unique<TfmDBTree>(query, caller);
    return *window;
}

TfmDBTree* ExistingDBTree()
{
    return treeWindow().get();
}

void FreeDBTree()
{
    treeWindow().reset();
}

TfmDBTree::TfmDBTree(TdmQuery& query, const QString& caller, QWidget* parent)
    : Form(parent), m_query(query), m_caller(caller)
{
    setObjectName(QStringLiteral("fmDBTree"));
    setWindowTitle(text(Str::TreeCaption));
    setBorderIcons({});
    setClientSize(452, 543);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setGeometry(0, 0, 452, 345);
    TreeView1->setHeaderHidden(true);
    DBGrid1 = new vandra::ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(0, 349, 452, 154);
    DBGrid1->setReadOnly(true);
    DBGrid1->setMultiSelect(true);
    // An item view receives its mouse events on the viewport, so the filter has to sit there and
    // not on the grid itself.
    DBGrid1->viewport()->installEventFilter(this);
    // Pairs the address of each button member with its caption; the loop below creates the buttons
    // through these addresses. The order must match lefts and widths.
    const std::pair<QPushButton**, Str> buttons[] = {{&buSelectByKeyValues, Str::TreeSelectByKeyValues},
                                                     {&buSelectMostRecent, Str::TreeSelectMostRecent},
                                                     {&buNext, Str::ButtonNext},
                                                     {&buCancel, Str::ButtonCancel}};
    const int lefts[] = {8, 128, 248, 348};
    const int widths[] = {115, 115, 92, 92};
    for (int i = 0; i < 4; ++i) {
        *buttons[i].first = new QPushButton(text(buttons[i].second), this);
        (*buttons[i].first)->setGeometry(lefts[i], 511, widths[i], 25);
    }
    buSelectByKeyValues->setObjectName(QStringLiteral("buSelectByKeyValues"));
    buSelectMostRecent->setObjectName(QStringLiteral("buSelectMostRecent"));
    buNext->setObjectName(QStringLiteral("buNext"));
    buCancel->setObjectName(QStringLiteral("buCancel"));
    connectHandler(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });
    connectHandler(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { TreeView1DblClick(); });
    // A press in the tree disables Next until the mouse is released over the grid, so the user has
    // to go to the columns after changing the table.
    connectHandler(TreeView1, &QTreeWidget::itemPressed, this, [this] { buNext->setEnabled(false); });
    connectHandler(buNext, &QPushButton::clicked, this, [this] { buNextClick(); });
    connectHandler(buSelectByKeyValues, &QPushButton::clicked, this, [this] { buSelectByKeyValuesClick(); });
    connectHandler(buSelectMostRecent, &QPushButton::clicked, this, [this] { buSelectMostRecentClick(); });
    connectHandler(buCancel, &QPushButton::clicked, this, [this] { buCancelClick(); });
}

bool TfmDBTree::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonRelease)
        vandra::ui::runHandler([this] { DBGrid1MouseUp(); });
    return Form::eventFilter(watched, event);
}

void TfmDBTree::FormShow()
{
    // A close by the frame or Escape leaves no earlier choice behind.
    CurrentSearchTable = TSearchTable();
    SearchFields.clear();
    m_isAgeTable = false;
    buNext->setEnabled(false);
    const bool selection = m_caller == SelectRecordsCaller;
    buSelectByKeyValues->setEnabled(selection);
    buSelectMostRecent->setEnabled(selection);
    // The items are built at the first showing and kept. Later showings only rewrite the labels,
    // and only when UseCaptions differs from the mode they were last written in.
    if (TreeView1->topLevelItemCount() == 0)
        buildTree();
    else if (int(UseCaptions) != m_labelMode)
        relabel(Steps{nullptr});
    // PreselectTable is cleared on both paths, so it counts for one showing only. A name that the
    // tree does not show falls back to the first node.
    if (!PreselectTable.isEmpty() && selectTable(PreselectTable)) {
        PreselectTable.clear();
        DBGrid1->setFocus();
    } else {
        PreselectTable.clear();
        TreeView1->collapseAll();
        // Going through null makes the next call a real change even when the first node was
        // current before. Without it no change signal would come, and the column filter that
        // FormClose removed would not be set again.
        TreeView1->setCurrentItem(nullptr);
        if (TreeView1->topLevelItemCount() > 0)
            TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
    }
}

void TfmDBTree::buildTree()
{
    showProgress(*this, text(Str::TreeBuilding));
    // The guard hides the progress display on every way out, an exception included.
    const auto hide = qScopeGuard([] { hideProgress(); });
    vandra::ui::SqlWaitCursor cursor;
    const SearchTree& tree = m_query.SearchTables();
    const Steps steps{runProgress()};
    // Each node is stepped twice, once while the items are made and once in relabel(): 40 nodes
    // give 80 steps. Nodes that are skipped below have already been counted.
    steps.start(text(Str::TreeBuilding), 2 * tree.count());
    TreeView1->clear();
    m_items.assign(size_t(tree.count()), nullptr);
    const bool full = m_caller == SelectRecordsCaller;
    for (int i = 0; i < tree.count(); ++i) {
        steps.step();
        if (!full && !tree.inMasterView(i))
            continue;
        const int parent = tree.node(i).parent;
        // A parent must come before its children in the search tree, because its item is looked up
        // in m_items while the loop is still filling it.
        auto* item = parent < 0 ? new QTreeWidgetItem(TreeView1) : new QTreeWidgetItem(m_items.at(size_t(parent)));
        // The position is stored in the item, where currentNode() reads it back.
        item->setData(0, Qt::UserRole, i);
        m_items[size_t(i)] = item;
    }
    relabel(steps);
    if (full)
        TreeView1->setFocus();
}

// Writes the labels without rebuilding, so the current and expanded items stay as they are.
// m_labelMode starts at -1, which matches neither caption mode.
void TfmDBTree::relabel(const Steps& steps)
{
    const SearchTree& tree = m_query.SearchTables();
    for (size_t i = 0; i < m_items.size(); ++i) {
        steps.step();
        if (m_items[i])
            m_items[i]->setText(0, tree.label(int(i), UseCaptions));
    }
    m_labelMode = int(UseCaptions);
}

bool TfmDBTree::selectTable(const QString& name)
{
    const int position = m_query.SearchTables().TableIndex(name);
    // There are two ways to get null: the name is unknown to the search tree, or its node was left
    // out for this caller. Before the tree is built m_items is empty and at() throws for a known
    // name.
    QTreeWidgetItem* item = position < 0 ? nullptr : m_items.at(size_t(position));
    if (!item)
        return false;
    TreeView1->setCurrentItem(item);
    return true;
}

int TfmDBTree::currentNode() const
{
    const QTreeWidgetItem* item = TreeView1->currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void TfmDBTree::showColumns(const QString& table)
{
    vandra::data::MemDataset& columndoc = m_query.cdsColumndoc;
    DBGrid1->setDataSource(&m_query.dsColumndoc);
    DBGrid1->setColumns({{UseCaptions ? QStringLiteral("ECAPTION") : QStringLiteral("FIELDNAME"), QStringLiteral("FIELD"), 200},
                         {QStringLiteral("FIELDTYPE"), {}, 100},
                         {QStringLiteral("TSEARCH"), {}, 100}});
    QString filter = QStringLiteral("(TABLENAME = %1)").arg(quoted(table));
    // Record selection hides the columns whose TSEARCH is 'None', except from a diagnostic user.
    // The other caller gets every column of the table.
    if (m_caller == SelectRecordsCaller && !IsDiagnosticUser())
        filter += QStringLiteral(" and (TSEARCH <> 'None')");
    columndoc.SetFilter(filter);
    columndoc.SetFiltered(true);
    columndoc.SetIndexFieldNames(QStringLiteral("FIELDORDER"));
    columndoc.Open();
    // Marks made for the previous table must not carry over to the rows of this one.
    DBGrid1->clearMarks();
}

void TfmDBTree::TreeView1Change()
{
    const int node = currentNode();
    if (node < 0)
        return;
    const TreeNode& at = m_query.SearchTables().node(node);
    // An empty table is refused before anything changes: the grid keeps the columns of the table
    // shown earlier, and m_isAgeTable still describes that table.
    if (at.recordCount == 0) {
        dialogs().warning(text(Str::TreeTableEmpty));
        return;
    }
    showColumns(at.table.TableName());
    m_isAgeTable = false;
    vandra::data::MemDataset& columndoc = m_query.cdsColumndoc;
    const int tsearch = columndoc.FieldByName(QStringLiteral("TSEARCH"))->Index();
    // One column with the search type Agesearch, in any letter case, makes the whole table an age
    // table, so the loop stops at the first.
    for (int row = 0; row < columndoc.RecordCount() && !m_isAgeTable; ++row)
        m_isAgeTable = columndoc.valueAt(row, tsearch).toString().compare(QLatin1String("Agesearch"), Qt::CaseInsensitive) == 0;
}

void TfmDBTree::TreeView1DblClick()
{
    const int node = currentNode();
    if (node < 0 || !IsDiagnosticUser())
        return;
    const TSearchTable& table = m_query.SearchTables().SearchTableAt(node);
    dialogs().showMessage(QStringLiteral("Name: %1\nCaption: %2\nParent: %3\nJunction: %4\nRanked: %5\nKeyFields: %6\nKeyCount: %7")
                              .arg(table.TableName(), table.DisplayCaption(), table.ParentTable(), table.JunctionTable(),
                                   table.RankedText(), table.KeyFieldsText())
                              .arg(table.KeyCount()));
}

void TfmDBTree::DBGrid1MouseUp()
{
    buNext->setEnabled(true);
}

// Works on the rows now in the grid, so the table has to be current first. Case is ignored, names
// without a row are passed over, and earlier marks are dropped.
void TfmDBTree::markColumns(const QStringList& fieldNames)
{
    DBGrid1->clearMarks();
    vandra::data::MemDataset& columndoc = m_query.cdsColumndoc;
    const int name = columndoc.FieldByName(QStringLiteral("FIELDNAME"))->Index();
    for (int row = 0; row < columndoc.RecordCount(); ++row) {
        if (fieldNames.contains(columndoc.valueAt(row, name).toString(), Qt::CaseInsensitive))
            DBGrid1->selectionModel()->select(DBGrid1->model()->index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// Sets the chosen table, with the display caption in place of its own caption.
void TfmDBTree::takeTable(int node)
{
    const TSearchTable& table = m_query.SearchTables().SearchTableAt(node);
    CurrentSearchTable = table;
    CurrentSearchTable.SetCaption(table.DisplayCaption());
}

void TfmDBTree::buNextClick()
{
    vandra::data::MemDataset& columndoc = m_query.cdsColumndoc;
    if (!columndoc.Active() || columndoc.IsEmpty())
        return;
    // The table comes from the grid's row, not from the tree. The two can differ, because an empty
    // table may be current in the tree while the grid still shows the one before.
    const int node = m_query.SearchTables().TableIndex(columndoc.FieldByName(QStringLiteral("TABLENAME"))->AsString());
    if (node < 0)
        return;
    QList<vandra::data::Bookmark> marks = DBGrid1->selectedBookmarks();
    // Without marks the current row counts as the choice.
    if (marks.isEmpty())
        marks.append(columndoc.GetBookmark());
    const bool selection = m_caller == SelectRecordsCaller;
    // 15 marks pass and 16 are refused with the window left open. An age table in record selection
    // is exempt, since it gives one field however many rows are marked.
    if (!(selection && m_isAgeTable) && marks.size() > MaxSearchFields) {
        dialogs().warning(text(Str::TreeTooManyColumns).arg(MaxSearchFields));
        return;
    }
    // The choice is written only after all checks, so a refused Next leaves it untouched.
    takeTable(node);
    SearchFields.clear();
    if (selection && m_isAgeTable) {
        TSearchField age;
        // An age search is told by its kind 'A' alone; field name and caption are not set.
        age.SetSearchKind(u'A');
        SearchFields.append(age);
    } else {
        // Reading the marked rows moves the dataset's current row, so the position is kept here
        // and restored after the loop.
        const vandra::data::Bookmark back = columndoc.GetBookmark();
        for (const vandra::data::Bookmark mark : std::as_const(marks)) {
            columndoc.GotoBookmark(mark);
            TSearchField field;
            field.SetFieldName(columndoc.FieldByName(QStringLiteral("FIELDNAME"))->AsString());
            const vandra::data::Field* caption = columndoc.FieldByName(QStringLiteral("ECAPTION"));
            // A column without a caption is shown under its field name.
            field.SetCaption(caption->IsNull() ? field.FieldName() : caption->AsString());
            // Only record selection derives a search kind from the column's type and search type;
            // for output columns it stays as TSearchField sets it up.
            if (selection)
                field.SetSearchKind(searchKindOf(columndoc.FieldByName(QStringLiteral("FIELDTYPE"))->AsString(),
                                                 columndoc.FieldByName(QStringLiteral("TSEARCH"))->AsString()));
            SearchFields.append(field);
        }
        columndoc.GotoBookmark(back);
    }
    setModalResult(ModalResult::Ok);
}

// Shortcut that bypasses tree and grid: it takes the table at position 0 with the entity key as
// its single field and closes with Ok. The kind tells the two buttons apart, 'K' for key values
// and 'R' for most recent.
void TfmDBTree::chooseEntityKey(QChar kind)
{
    if (m_query.SearchTables().count() == 0)
        return;
    takeTable(0);
    TSearchField key;
    key.SetFieldName(EntityKeyField);
    key.SetCaption(EntityKeyField);
    key.SetSearchKind(kind);
    SearchFields = {key};
    setModalResult(ModalResult::Ok);
}

void TfmDBTree::buSelectByKeyValuesClick()
{
    chooseEntityKey(u'K');
}

void TfmDBTree::buSelectMostRecentClick()
{
    chooseEntityKey(u'R');
}

void TfmDBTree::buCancelClick()
{
    // Only name and caption are emptied; the other parts of the table stay, so test the name to
    // detect a cancel.
    CurrentSearchTable.SetTableName({});
    CurrentSearchTable.SetCaption({});
    SearchFields.clear();
    setModalResult(ModalResult::Cancel);
}

void TfmDBTree::FormClose(vandra::ui::CloseAction&)
{
    // The grid is detached first, so it does not follow the dataset while the filter and index are
    // removed.
    DBGrid1->setDataSource(nullptr);
    for (vandra::data::MemDataset* copy : {&m_query.cdsEntities, &m_query.cdsTabledoc, &m_query.cdsColumndoc}) {
        copy->SetFiltered(false);
        copy->SetFilter({});
    }
    m_query.cdsColumndoc.SetIndexFieldNames({});
}

} // namespace tessik
