#pragma once
// The extra-tables program's window "TessikADO -- Xtra Tables": Add Tables asks for a data-link file
// and (re)builds the derived tables of its database, telling each step in the status text.
#include <QString>
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace tessikplus {

class Tdm;

class TfmMaster : public vandra::ui::Form {
    Q_OBJECT
public:
    explicit TfmMaster(Tdm& dm, QWidget* parent = nullptr);

    void buAddTablesClick();
    void buExitClick();
    // The file dialog's initial folder: the program's own folder unless set otherwise.
    QString InitialFolder() const { return m_initialFolder; }

    QPushButton* buAddTables;
    QPushButton* buExit;
    QLabel* Panel2;

protected:
    void FormCreate();

private:
    void setStatus(const QString& text);

    Tdm& m_dm;
    QString m_initialFolder;
};

} // namespace tessikplus
