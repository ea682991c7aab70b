/*
 * Lets the user pick values from the first column of whatever statement the caller has put in the
 * shared FindBySQL query. The caller sets the statement, calls prepare and shows the form;
 * FormShow then forgets the last answer and opens the query. The search box and the letter tabs
 * only move the current row, and buSelectClick turns rows into text. FormClose closes the query,
 * so the answer lives in members that the caller reads afterwards.
 */
#include "query/core/selbysql.h"

#include "platform/data/Errors.h"
#include "query/core/TessikStrings.h"
#include "query/core/dmglob1.h"

namespace tessik {

using vandra::data::LocateOption;

TfmSelectBySQL::TfmSelectBySQL(TdmGlobalC& global, QWidget* parent) : Form(parent), m_global(global)
{
    setObjectName(QStringLiteral("fmSelectBySQL"));
    setWindowTitle(text(Str::SelectBySQLCaption));
    setBorderStyle(vandra::ui::BorderStyle::Dialog);
    setBorderIcons({});
    setClientSize(480, 420);
    buSelect = new QPushButton(text(Str::ButtonSelect), this);
    buSelect->setObjectName(QStringLiteral("buSelect"));
    buSelect->setGeometry(8, 8, 80, 25);
    laValue = new QLabel(text(Str::SearchLabel), this);
    laValue->setGeometry(100, 12, 50, 16);
    edValue = new QLineEdit(this);
    edValue->setObjectName(QStringLiteral("edValue"));
    edValue->setGeometry(152, 8, 220, 24);
    buCancel = new QPushButton(text(Str::ButtonCancel), this);
    buCancel->setObjectName(QStringLiteral("buCancel"));
    buCancel->setGeometry(392, 8, 80, 25);
    Rolodex = new vandra::ui::LetterTabs(this);
    Rolodex->setObjectName(QStringLiteral("Rolodex"));
    Rolodex->setGeometry(8, 40, 464, 44);
    DBGrid1 = new vandra::ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(8, 90, 464, 322);
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&m_global.dsFindBySQL);
    Rolodex->onLetter = [this](int index) { vandra::ui::runHandler([&] { RolodexChange(index); }); };
    DBGrid1->onDblClick = [this] { buSelectClick(); };
    connectHandler(edValue, &QLineEdit::textEdited, this, [this] { edValueChange(); });
    connectHandler(buSelect, &QPushButton::clicked, this, [this] { buSelectClick(); });
    connectHandler(buCancel, &QPushButton::clicked, this, [this] { buCancelClick(); });
}

// Leaves RolodexColumn, LocateField and LocateKind alone, so they keep the values of the previous
// use until the caller sets them. That matters when the letter tabs or the search box are switched
// on.
void TfmSelectBySQL::prepare(bool letterTabs, bool searchBox, bool multiSelect)
{
    Rolodex->setVisible(letterTabs);
    edValue->setEnabled(searchBox);
    laValue->setEnabled(searchBox);
    DBGrid1->setMultiSelect(multiSelect);
}

void TfmSelectBySQL::FormShow()
{
    // The form is reused, so the old answer goes first. After a cancel SelectedValues is then
    // empty, which the caller takes as nothing chosen.
    m_pickedTrue = false;
    m_selectedValues.clear();
    m_pickCount = 0;
    vandra::data::Query& values = m_global.FindBySQL;
    values.Open();
    buSelect->setEnabled(!values.IsEmpty());
    values.First();
    DBGrid1->clearMarks();
    Rolodex->setTabIndex(0);
    edValue->clear();
    buCancel->setFocus();
}

void TfmSelectBySQL::edValueChange()
{
    const QString typed = edValue->text();
    vandra::data::Query& values = m_global.FindBySQL;
    if (typed.isEmpty() || !values.Active())
        return;
    if (LocateKind == QLatin1String("K")) {
        bool whole = false;
        // A key is matched as a number, so text such as "12a" raises an error before the list is
        // searched.
        const qlonglong key = typed.toLongLong(&whole);
        if (!whole)
            throw vandra::data::DataError(QStringLiteral("'%1' is not a valid integer value").arg(typed));
        values.Locate(LocateField, key);
    } else {
        // Text matches on its beginning in either case: typing "gol" can find "Gold".
        values.Locate(LocateField, typed, LocateOption::CaseInsensitive | LocateOption::PartialKey);
    }
}

void TfmSelectBySQL::RolodexChange(int index)
{
    // The first row whose value comes after the letter, compared as the list is ordered (ignoring
    // case); past the end, the last row. A value that is the letter alone counts as before it.
    vandra::data::Query& values = m_global.FindBySQL;
    if (!values.Active() || values.IsEmpty())
        return;
    const QString letter(QChar(u'A' + index));
    int row = 0;
    // For the letter C and the rows Beta, C, Cobalt the loop passes the first two and stops at
    // Cobalt, row 2. It never tests the last row, so that row is the answer when nothing comes
    // after the letter.
    while (row < values.RecordCount() - 1
           && values.valueAt(row, RolodexColumn).toString().compare(letter, Qt::CaseInsensitive) <= 0)
        ++row;
    values.DisableControls();
    // valueAt counts rows from 0 but SetRecNo counts from 1.
    values.SetRecNo(row + 1);
    values.EnableControls();
}

void TfmSelectBySQL::buSelectClick()
{
    vandra::data::Query& values = m_global.FindBySQL;
    if (values.Active() && !values.IsEmpty()) {
        // Reads the record the query stands on at the time of the call, so the query must be moved
        // to the wanted row first.
        const auto valueText = [&values] { return values.Fields(0)->AsString().replace('\'', QStringLiteral("''")); };
        if (DBGrid1->multiSelect()) {
            QList<vandra::data::Bookmark> marks = DBGrid1->selectedBookmarks();
            // With no row marked, text in the search box makes the current row the choice, as the
            // search has moved there. With neither, the list of values stays empty.
            if (marks.isEmpty() && !edValue->text().isEmpty())
                marks.append(values.GetBookmark());
            // Reading the marked rows moves the query, so the row the user was on is kept and
            // restored after the loop.
            const vandra::data::Bookmark back = values.GetBookmark();
            QStringList chosen;
            for (const vandra::data::Bookmark mark : std::as_const(marks)) {
                values.GotoBookmark(mark);
                chosen.append('\'' + valueText() + '\'');
            }
            values.GotoBookmark(back);
            m_pickCount = int(chosen.size());
            // Marking O'Neil and Lee gives 'O''Neil','Lee' and a count of 2, ready for an in-list.
            m_selectedValues = chosen.join(',');
        } else {
            m_pickCount = 1;
            m_selectedValues = valueText();
            // A real yes/no or a 0/1 number reads as itself, a text as true when it is "T".
            m_pickedTrue = m_global.YesNoToBoolean(values.Fields(0)->Value());
        }
    }
    setModalResult(vandra::ui::ModalResult::Ok);
}

void TfmSelectBySQL::buCancelClick()
{
    setModalResult(vandra::ui::ModalResult::Cancel);
}

void TfmSelectBySQL::FormClose(vandra::ui::CloseAction&)
{
    m_global.FindBySQL.Close();
}

} // namespace tessik
