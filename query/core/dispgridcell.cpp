/*
 * Shows one condition at a time: its text in the wide memo below and its keys, tables and captions
 * in three lists above. showCondition() rewrites the title and all four memos at each call, so
 * nothing of the slot shown before remains.
 */
#include "query/core/dispgridcell.h"
#include <tuple>

#include "query/core/TessikStrings.h"
#include "query/core/tkclasses.h"

namespace tessik {

TfmDisplayGridCell::TfmDisplayGridCell(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("fmDisplayGridCell"));
    // Stays above other windows, with a title bar but no request for a close button.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setClientSize(480, 260);
    const std::tuple<QLabel**, QPlainTextEdit**, Str, const char*> lists[] = {
        {&Label2, &Memo2, Str::GridCellKeys, "Memo2"},
        {&Label3, &Memo3, Str::GridCellTables, "Memo3"},
        {&Label4, &Memo4, Str::GridCellCaptions, "Memo4"},
    };
    int left = 8;
    for (const auto& [label, memo, caption, name] : lists) {
        *label = new QLabel(text(caption), this);
        (*label)->setGeometry(left, 4, 150, 16);
        *memo = new QPlainTextEdit(this);
        (*memo)->setObjectName(QString::fromLatin1(name));
        (*memo)->setGeometry(left, 22, 150, 130);
        // Each column is 150 wide with a gap of 8, so the three start at 8, 166 and 324.
        left += 158;
    }
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 160, 464, 92);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TfmDisplayGridCell::showCondition(int slot, const QString& gridText, const TCondition* condition)
{
    setWindowTitle(text(Str::GridCellCondition) + ' ' + QString::number(slot));
    Memo1->setPlainText(gridText);
    // A null condition empties the three lists, while the grid text is shown either way.
    Memo2->setPlainText(condition ? condition->Keys().join('\n') : QString());
    Memo3->setPlainText(condition ? condition->Tables().join('\n') : QString());
    Memo4->setPlainText(condition ? condition->Captions().join('\n') : QString());
}

} // namespace tessik
