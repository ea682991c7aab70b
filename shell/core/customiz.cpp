/*
 * Lets the user build two ordered lists of tab captions, one per dialog page, out of fixed
 * standard lists. Activation loads both pages from the shared caption lists; the buttons then move
 * captions between a page's two list boxes or reorder the right-hand one. The list boxes
 * themselves hold the working state, so the user's lists stay as they were until Save reads the
 * right-hand boxes back, stores them in the globals and writes the configuration file. Both pages
 * run the same page code and differ only in the lists passed to it.
 */
#include "shell/core/customiz.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include "shell/core/ShellStrings.h"
#include "shell/core/globals.h"
#include "shell/core/tabconfig.h"

namespace kolvik {

using vandra::ui::ModalResult;

QString TabConfigFolder;

namespace {

// The list box's own exact-match search, which ignores case.
bool holds(const QListWidget& list, const QString& item)
{
    return !list.findItems(item, Qt::MatchFixedString).isEmpty();
}

QStringList items(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

// Walks the list by row, so the result is ascending whatever order the user clicked in. deleteRows
// and SingleSelectedIndex depend on that order.
QList<int> selectedRows(const QListWidget& list)
{
    QList<int> rows;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->isSelected())
            rows << i;
    return rows;
}

// Expects ascending rows and deletes from the bottom up, so the rows still to go keep their
// numbers. With rows 1 and 3, row 3 goes first and row 1 is unaffected; the other way round, old
// row 3 would have become row 2. takeItem gives up ownership, hence the delete.
void deleteRows(QListWidget& list, const QList<int>& rows)
{
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        delete list.takeItem(*row);
}

// The target row counts after the item has been taken out: moving row 0 of A, B, C to 1 leaves B,
// C and then gives B, A, C. Selecting the moved item alone lets a repeated click on the arrow
// carry it further.
void moveRow(QListWidget& list, int from, int to)
{
    QListWidgetItem* item = list.takeItem(from);
    list.insertItem(to, item);
    list.clearSelection();
    list.setCurrentItem(item);
    item->setSelected(true);
}

} // namespace

// The custom set must be filled first, because the complete set shows only what is not in it.
// Standard A, B, C with user C, A gives C, A on the right and B on the left. A user caption
// outside the standard list is still kept on the right.
void CustomizePage::fill(const QStringList& standard, const QStringList& user)
{
    lbCustomSet->clear();
    lbCustomSet->addItems(user);
    lbCompleteSet->clear();
    for (const QString& caption : standard)
        if (!holds(*lbCustomSet, caption))
            lbCompleteSet->addItem(caption);
}

// Captions go to the end of the custom set in row order. One that is already there is not added
// twice but still leaves the left list. Deleting waits until the loop is over, so the collected
// rows stay valid.
void CustomizePage::add()
{
    const QList<int> rows = selectedRows(*lbCompleteSet);
    for (int row : rows) {
        const QString caption = lbCompleteSet->item(row)->text();
        if (!holds(*lbCustomSet, caption))
            lbCustomSet->addItem(caption);
    }
    deleteRows(*lbCompleteSet, rows);
}

void CustomizePage::addAll()
{
    for (const QString& caption : items(*lbCompleteSet))
        if (!holds(*lbCustomSet, caption))
            lbCustomSet->addItem(caption);
    lbCompleteSet->clear();
}

// Captions return to the end of the left list, not to their standard position; the next fill puts
// them back in standard order.
void CustomizePage::remove()
{
    const QList<int> rows = selectedRows(*lbCustomSet);
    for (int row : rows) {
        const QString caption = lbCustomSet->item(row)->text();
        if (!holds(*lbCompleteSet, caption))
            lbCompleteSet->addItem(caption);
    }
    deleteRows(*lbCustomSet, rows);
}

// Reloads the left list from the standard captions instead of moving items back, which restores
// their order and drops user captions that are not standard.
void CustomizePage::clear(const QStringList& standard)
{
    lbCustomSet->clear();
    lbCompleteSet->clear();
    lbCompleteSet->addItems(standard);
}

// Does nothing unless exactly one row is selected and it is not the first; down() likewise stops
// at the last row.
void CustomizePage::up()
{
    int index = -1;
    if (TfmCustomize::SingleSelectedIndex(*lbCustomSet, index) && index > 0)
        moveRow(*lbCustomSet, index, index - 1);
}

void CustomizePage::down()
{
    int index = -1;
    if (TfmCustomize::SingleSelectedIndex(*lbCustomSet, index) && index < lbCustomSet->count() - 1)
        moveRow(*lbCustomSet, index, index + 1);
}

QStringList CustomizePage::customSet() const
{
    return items(*lbCustomSet);
}

TfmCustomize::TfmCustomize(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("fmCustomize"));
    setClientSize(460, 380);
    pcPages = new vandra::ui::PageControl(this);
    pcPages->setObjectName(QStringLiteral("pcPages"));
    pcPages->setGeometry(8, 8, 444, 324);
    dp = createPage(QStringLiteral("Dp"));
    dg = createPage(QStringLiteral("Dg"));
    buSave = new QPushButton(this);
    buSave->setObjectName(QStringLiteral("buSave"));
    buSave->setGeometry(140, 344, 75, 25);
    buCancel = new QPushButton(this);
    buCancel->setObjectName(QStringLiteral("buCancel"));
    buCancel->setGeometry(245, 344, 75, 25);
    // Cancel gets a modal result but no click handler, so it leaves the globals and the file
    // alone.
    setButtonModalResult(buSave, ModalResult::Ok);
    setButtonModalResult(buCancel, ModalResult::Cancel);
    connectHandler(buSave, &QPushButton::clicked, this, [this] { buSaveClick(); });

    connectHandler(dp.buAdd, &QPushButton::clicked, this, [this] { buDpAddClick(); });
    connectHandler(dp.buAddAll, &QPushButton::clicked, this, [this] { buDpAddAllClick(); });
    connectHandler(dp.buRemove, &QPushButton::clicked, this, [this] { buDpRemoveClick(); });
    connectHandler(dp.buClear, &QPushButton::clicked, this, [this] { buDpClearClick(); });
    connectHandler(dp.sbUp, &QToolButton::clicked, this, [this] { sbDpUpClick(); });
    connectHandler(dp.sbDown, &QToolButton::clicked, this, [this] { sbDpDownClick(); });
    connectHandler(dg.buAdd, &QPushButton::clicked, this, [this] { buDgAddClick(); });
    connectHandler(dg.buAddAll, &QPushButton::clicked, this, [this] { buDgAddAllClick(); });
    connectHandler(dg.buRemove, &QPushButton::clicked, this, [this] { buDgRemoveClick(); });
    connectHandler(dg.buClear, &QPushButton::clicked, this, [this] { buDgClearClick(); });
    connectHandler(dg.sbUp, &QToolButton::clicked, this, [this] { sbDgUpClick(); });
    connectHandler(dg.sbDown, &QToolButton::clicked, this, [this] { sbDgDownClick(); });
    // Comes last because it writes texts into widgets created above.
    FormCreate();
}

// The side becomes part of each object name: "Dp" yields lbDpCompleteSet. The widgets are Qt
// children of the sheet, so the returned struct holds plain pointers and can be copied freely.
CustomizePage TfmCustomize::createPage(const QString& side)
{
    CustomizePage page{};
    page.sheet = pcPages->addSheet(new vandra::ui::TabSheet);
    page.sheet->setObjectName(QStringLiteral("ts%1Module").arg(side));
    auto named = [&](auto* widget, const char* kind, const char* role, const QRect& geometry) {
        widget->setObjectName(QString::fromLatin1(kind) + side + QString::fromLatin1(role));
        widget->setGeometry(geometry);
        return widget;
    };
    QWidget* s = page.sheet;
    page.laCompleteSet = named(new QLabel(s), "la", "CompleteSet", {8, 8, 170, 16});
    page.laCustomSet = named(new QLabel(s), "la", "CustomSet", {254, 8, 170, 16});
    page.lbCompleteSet = named(new QListWidget(s), "lb", "CompleteSet", {8, 28, 170, 250});
    page.lbCustomSet = named(new QListWidget(s), "lb", "CustomSet", {254, 28, 150, 250});
    page.buAddAll = named(new QPushButton(s), "bu", "AddAll", {184, 40, 64, 25});
    page.buAdd = named(new QPushButton(s), "bu", "Add", {184, 72, 64, 25});
    page.buRemove = named(new QPushButton(s), "bu", "Remove", {184, 104, 64, 25});
    page.buClear = named(new QPushButton(s), "bu", "Clear", {184, 136, 64, 25});
    page.sbUp = named(new QToolButton(s), "sb", "Up", {410, 100, 25, 25});
    page.sbDown = named(new QToolButton(s), "sb", "Down", {410, 132, 25, 25});
    page.sbUp->setArrowType(Qt::UpArrow);
    page.sbDown->setArrowType(Qt::DownArrow);
    // Several rows can be selected for adding or removing, which is why the arrows have to check
    // for a single one.
    for (QListWidget* list : {page.lbCompleteSet, page.lbCustomSet})
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return page;
}

void TfmCustomize::FormCreate()
{
    setWindowTitle(text(Str::CustomizeCaption));
    buSave->setText(text(Str::CustomizeSave));
    buCancel->setText(text(Str::CustomizeCancel));
    dp.sheet->setCaption(text(Str::CustomizeDepositPage));
    dg.sheet->setCaption(text(Str::CustomizeGroupPage));
    for (CustomizePage* page : {&dp, &dg}) {
        page->laCompleteSet->setText(text(Str::CustomizeCompleteSet));
        page->laCustomSet->setText(text(Str::CustomizeCustomSet));
        page->buAddAll->setText(text(Str::CustomizeAddAll));
        page->buAdd->setText(text(Str::CustomizeAdd));
        page->buRemove->setText(text(Str::CustomizeRemove));
        page->buClear->setText(text(Str::CustomizeClearAll));
    }
    // Subtracting the form's own centre turns the screen centre into a top-left corner: (959, 519)
    // less (229, 189) puts a 460 by 380 form at (730, 330).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfmCustomize::FormActivate()
{
    // Fixed here so that a later change of the process's current folder does not move the file
    // Save writes.
    TabConfigFolder = QDir::currentPath();
    dp.fill(DepositTabCaptions, UserDepositTabs);
    dg.fill(GroupTabCaptions, UserGroupTabs);
}

bool TfmCustomize::SingleSelectedIndex(const QListWidget& listBox, int& index)
{
    index = -1;
    if (listBox.count() < 2)
        return false;
    // With rows 1 and 3 of four selected, index becomes 3 and the result is false.
    const QList<int> rows = selectedRows(listBox);
    if (!rows.isEmpty())
        index = rows.back();
    return rows.size() == 1;
}

void TfmCustomize::buDpClearClick()
{
    dp.clear(DepositTabCaptions);
}

void TfmCustomize::buDgClearClick()
{
    dg.clear(GroupTabCaptions);
}

void TfmCustomize::buSaveClick()
{
    // The globals take the new sets before the file is written, and the file receives those same
    // lists, deposit tabs first.
    UserDepositTabs = dp.customSet();
    UserGroupTabs = dg.customSet();
    writeTabConfig(TabConfigFile(TabConfigFolder, UserInitials), {UserDepositTabs, UserGroupTabs});
}

} // namespace kolvik
