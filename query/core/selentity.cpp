/*
 * Lets the user choose an entity and hands its code, table, group and key field to the rest of the
 * program through four shared variables. The form neither sets nor opens FindBySQL: the caller
 * must have the entity query open before showing. buOKClick copies the current row, closes the
 * query and ends the form.
 */
#include "query/core/selentity.h"

#include "platform/ui/DefaultButton.h"
#include "query/core/TessikStrings.h"
#include "query/core/dmglob1.h"
#include "query/core/globals.h"

namespace tessik {

TfmSelectEntity::TfmSelectEntity(TdmGlobalC& global, QWidget* parent) : Form(parent), m_global(global)
{
    setObjectName(QStringLiteral("fmSelectEntity"));
    setWindowTitle(text(Str::SelectEntityCaption));
    // The title bar has no close button, and OK is the one button here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setClientSize(240, 170);
    setFixedSize(size());
    dbgEntity = new vandra::ui::DBGrid(this);
    dbgEntity->setObjectName(QStringLiteral("dbgEntity"));
    dbgEntity->setGeometry(8, 8, 224, 120);
    dbgEntity->setReadOnly(true);
    // Tab leaves the grid for OK instead of going round its cells.
    dbgEntity->setTabKeyNavigation(false);
    buOK = new QPushButton(text(Str::SelectEntityOK), this);
    buOK->setObjectName(QStringLiteral("buOK"));
    buOK->setGeometry(82, 137, 75, 25);
    vandra::ui::setDefaultButton(buOK);
    connectHandler(buOK, &QPushButton::clicked, this, [this] { buOKClick(); });
}

void TfmSelectEntity::FormShow()
{
    dbgEntity->setDataSource(&m_global.dsFindBySQL);
    dbgEntity->setColumns({{QStringLiteral("TABLEGROUP"), text(Str::SelectEntityColumn), 180}});
}

void TfmSelectEntity::buOKClick()
{
    vandra::data::Query& entities = m_global.FindBySQL;
    // The query's column names differ from what they carry: ECAPTION gives the code that is
    // compared with "DG" when key lists are built, and EDATA the name of the key field.
    EntityCode = entities.FieldByName(QStringLiteral("ECAPTION"))->AsString();
    EntityTable = entities.FieldByName(QStringLiteral("TABLENAME"))->AsString();
    EntityGroup = entities.FieldByName(QStringLiteral("TABLEGROUP"))->AsString();
    EntityKeyField = entities.FieldByName(QStringLiteral("EDATA"))->AsString();
    // Closed only after the four values are copied, because they are read from its current row.
    entities.Close();
    setModalResult(vandra::ui::ModalResult::Ok);
}

} // namespace tessik
