/*
 * Shows a list of tables and turns the row the user picks into a join depth. The list is public
 * and gets no items here, so it has to be filled from outside. The depth is read with Depth() once
 * the window has closed.
 */
#include "query/core/joindepth.h"

#include <QFontDatabase>
#include "query/core/TessikStrings.h"

namespace tessik {

using vandra::ui::ModalResult;

TfmJoinDepth::TfmJoinDepth(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("fmJoinDepth"));
    setWindowTitle(text(Str::JoinDepthCaption));
    setBorderStyle(vandra::ui::BorderStyle::Dialog);
    setClientSize(420, 300);
    meJoinMessage = new QPlainTextEdit(text(Str::JoinDepthMessage), this);
    meJoinMessage->setObjectName(QStringLiteral("meJoinMessage"));
    meJoinMessage->setReadOnly(true);
    meJoinMessage->setGeometry(8, 8, 404, 90);
    lbJoinTables = new QListWidget(this);
    lbJoinTables->setObjectName(QStringLiteral("lbJoinTables"));
    lbJoinTables->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lbJoinTables->setGeometry(8, 104, 404, 150);
    buNext = new QPushButton(text(Str::ButtonNext), this);
    buNext->setObjectName(QStringLiteral("buNext"));
    buNext->setGeometry(224, 264, 90, 28);
    buCancel = new QPushButton(text(Str::ButtonCancel), this);
    buCancel->setObjectName(QStringLiteral("buCancel"));
    buCancel->setGeometry(322, 264, 90, 28);
    connectHandler(lbJoinTables, &QListWidget::itemClicked, this, [this] { lbJoinTablesClick(); });
    connectHandler(buNext, &QPushButton::clicked, this, [this] { buNextClick(); });
    connectHandler(buCancel, &QPushButton::clicked, this, [this] { buCancelClick(); });
}

// Clears the result of an earlier showing; Next stays disabled until a row is clicked.
void TfmJoinDepth::FormShow()
{
    m_depth = 1;
    buNext->setEnabled(false);
}

void TfmJoinDepth::lbJoinTablesClick()
{
    buNext->setEnabled(lbJoinTables->currentRow() >= 0);
}

void TfmJoinDepth::buNextClick()
{
    // Rows count from 0 and depths from 1, so row 2 gives depth 3. With no current row, -1 is
    // raised to 0 and the depth is 1.
    m_depth = std::max(lbJoinTables->currentRow(), 0) + 1;
    setModalResult(ModalResult::Ok);
}

void TfmJoinDepth::buCancelClick()
{
    // Choosing the first row also gives 1, so only the modal result tells a cancel apart.
    m_depth = 1;
    setModalResult(ModalResult::Cancel);
}

} // namespace tessik
