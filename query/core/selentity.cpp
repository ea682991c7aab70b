#include "query/core/selentity.h"

#include "query/core/dmglob1.h"
#include "query/core/globals.h"

namespace tessik {

TfmSelectEntity::TfmSelectEntity(TdmGlobalC& global, QWidget* parent) : Form(parent), m_global(global)
{
    setObjectName(QStringLiteral("fmSelectEntity"));
    setWindowTitle(QStringLiteral("Vandra -- Select Entity"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setClientSize(240, 170);
    setFixedSize(size());
    dbgEntity = new vandra::ui::DBGrid(this);
    dbgEntity->setGeometry(8, 8, 224, 120);
    dbgEntity->setReadOnly(true);
    buOK = new QPushButton(QStringLiteral("OK"), this);
    buOK->setGeometry(82, 137, 75, 25);
    connectHandler(buOK, &QPushButton::clicked, this, [this] { buOKClick(); });
}

void TfmSelectEntity::FormShow()
{
    dbgEntity->setDataSource(&m_global.dsFindBySQL);
    dbgEntity->setColumns({{QStringLiteral("TABLEGROUP"), QStringLiteral("ENTITY"), 180}});
}

void TfmSelectEntity::buOKClick()
{
    vandra::data::Query& entities = m_global.FindBySQL;
    ProgramValues& values = program();
    values.EntityCode = entities.FieldByName(QStringLiteral("ECAPTION"))->AsString();
    values.EntityTable = entities.FieldByName(QStringLiteral("TABLENAME"))->AsString();
    values.EntityGroup = entities.FieldByName(QStringLiteral("TABLEGROUP"))->AsString();
    values.EntityKeyField = entities.FieldByName(QStringLiteral("EDATA"))->AsString();
    entities.Close();
    setModalResult(vandra::ui::ModalResult::Ok);
}

} // namespace tessik
