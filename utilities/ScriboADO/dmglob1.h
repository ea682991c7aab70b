#pragma once
// The documentation editor's data module: the connection and the two metadata tables, tabledoc and
// columndoc (the detail of tabledoc by TABLENAME), with their posting rules. Lives as long as the program.
#include <QObject>
#include "platform/data/Connection.h"
#include "platform/data/DataSource.h"
#include "platform/data/Table.h"

namespace scribo {

class TdmGlobal : public QObject {
    Q_OBJECT
public:
    explicit TdmGlobal(QObject* parent = nullptr);
    ~TdmGlobal() override;

    // Opens tabledoc and columndoc with their controls held still. A database without them (or without
    // a column the editor shows) is refused with a message that says so, and the connection is closed.
    void OpenTables();

    // Posting rules, run only for a modified row: empty texts of the listed columns become NULL. No
    // revision stamp is written.
    void tabledocBeforePost(vandra::data::Dataset& dataset);
    void columndocBeforePost(vandra::data::Dataset& dataset);

    vandra::data::Connection Database1;
    vandra::data::Table tabledoc;
    vandra::data::Table columndoc;
    vandra::data::DataSource dsTabledoc;
    vandra::data::DataSource dsColumndoc;
};

} // namespace scribo
