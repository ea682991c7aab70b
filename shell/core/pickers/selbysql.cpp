/*
 * Returns the first column of the chosen row, or of all marked rows, from a query whose columns
 * are not known here, so fields are reached by position. The base dialog clears the results before
 * activation; StoreSelection then fills them according to whether the grid allows multiple choice.
 */
#include "shell/core/pickers/selbysql.h"

#include "shell/core/pickers/PickSearch.h"

namespace kolvik {

int SelectedNumber = 0;
QString SelectedText;
TfmSelectBySQL* fmSelectBySQL = nullptr;

namespace {

const PickDialogTraits traits{"fmSelectBySQL", PickStr::BySQLCaption, "dsFindBySQL"};

QVariant firstColumn(const vandra::data::Dataset& dataset)
{
    return dataset.Fields(0)->Value();
}

} // namespace

TfmSelectBySQL::TfmSelectBySQL(QWidget* parent) : TfmPickDialog(traits, parent)
{
    fmSelectBySQL = this;
}

TfmSelectBySQL::~TfmSelectBySQL()
{
    if (fmSelectBySQL == this)
        fmSelectBySQL = nullptr;
}

// The third column has index 2. With a closed dataset or fewer than three columns the name is
// empty, which means there is no field to search.
QString TfmSelectBySQL::searchField() const
{
    const vandra::data::Dataset& dataset = pickDataset();
    return dataset.Active() && dataset.FieldCount() >= 3 ? dataset.Fields(2)->FieldName() : QString();
}

void TfmSelectBySQL::clearSelection()
{
    SelectedNumber = 0;
    SelectedText.clear();
}

// Marks from the previous showing are dropped before the dataset is opened again. Whether there
// are rows can be asked only after the base has opened it; without rows just Cancel stays usable.
void TfmSelectBySQL::activate()
{
    DBGrid1->clearMarks();
    TfmPickDialog::activate();
    const bool hasRows = hasCurrentRow();
    buSelect->setEnabled(hasRows);
    DBGrid1->setEnabled(hasRows);
    Rolodex->setEnabled(hasRows);
}

void TfmSelectBySQL::StoreSelection()
{
    vandra::data::Dataset& dataset = pickDataset();
    if (!DBGrid1->multiSelect()) {
        const QVariant value = firstColumn(dataset);
        // A first column such as "AB12" gives number 0 but keeps its text, so 0 alone does not
        // mean that nothing was chosen.
        SelectedNumber = wholeNumber(value);
        SelectedText = value.isNull() ? QString() : dataset.Fields(0)->AsString();
        return;
    }
    const QList<vandra::data::Bookmark> marked = DBGrid1->selectedBookmarks();
    // With no marks the results stay as cleared, the same as nothing chosen.
    if (marked.isEmpty())
        return;
    // Reading the marked rows moves the cursor, so the current row is remembered and restored
    // afterwards.
    const vandra::data::Bookmark current = dataset.GetBookmark();
    QStringList values;
    for (const vandra::data::Bookmark bookmark : marked) {
        dataset.GotoBookmark(bookmark);
        values << dataset.Fields(0)->AsString();
    }
    dataset.GotoBookmark(current);
    // Marked rows 12 and 15 give '12','15'.
    SelectedText = quotedSqlList(values);
}

} // namespace kolvik
