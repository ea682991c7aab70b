/*
 * Asks how many ranked rows of each record to search and holds the answer in m_maxRank. FormShow
 * resets the choice, and each button sets the result before it ends the dialog, so MaxRank is to
 * be read after the dialog has closed.
 */
#include "query/core/ordtable.h"

#include "query/core/TessikStrings.h"

namespace tessik {

TfmOrdered::TfmOrdered(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("fmOrdered"));
    setWindowTitle(text(Str::OrderedCaption));
    setBorderStyle(vandra::ui::BorderStyle::Dialog);
    setBorderIcons({});
    setClientSize(300, 200);
    laOrdered = new QLabel(text(Str::OrderedLabel), this);
    laOrdered->setGeometry(8, 8, 284, 18);
    rgRecords = new vandra::ui::RadioGroup(text(Str::OrderedGroup), this);
    rgRecords->setObjectName(QStringLiteral("rgRecords"));
    rgRecords->setGeometry(8, 32, 284, 124);
    rgRecords->setItems(text(Str::OrderedItems).split('\n'));
    buNext = new QPushButton(text(Str::ButtonNext), this);
    buNext->setGeometry(62, 166, 80, 25);
    buCancel = new QPushButton(text(Str::ButtonCancel), this);
    buCancel->setGeometry(158, 166, 80, 25);
    connectHandler(buNext, &QPushButton::clicked, this, [this] { buNextClick(); });
    connectHandler(buCancel, &QPushButton::clicked, this, [this] { buCancelClick(); });
}

void TfmOrdered::FormShow()
{
    // Starts each showing from the fourth item, whatever was chosen before.
    m_maxRank = AllRanks;
    rgRecords->setItemIndex(3);
}

void TfmOrdered::buNextClick()
{
    const int item = rgRecords->itemIndex();
    // Items 0, 1 and 2 give ranks 1, 2 and 3; item 3, or no item (-1), gives AllRanks.
    m_maxRank = item >= 0 && item < 3 ? item + 1 : AllRanks;
    setModalResult(vandra::ui::ModalResult::Ok);
}

void TfmOrdered::buCancelClick()
{
    m_maxRank = AllRanks;
    setModalResult(vandra::ui::ModalResult::Cancel);
}

} // namespace tessik
