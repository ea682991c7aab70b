#pragma once
// The database chooser "Vandra - Select Database": the "vandra" data-link files of the program's folder.
// Select (also a double click) connects the data module; Abort leaves no database open. With no file
// to offer it says so and asks the program to end.
#include <QListWidget>
#include <QPushButton>
#include "platform/ui/Form.h"

namespace scribo {

class TdmGlobal;

class TfmSelectDB : public vandra::ui::Form {
    Q_OBJECT
public:
    // folder: where the data-link files are looked for (the program's own folder).
    TfmSelectDB(TdmGlobal& global, const QString& folder, QWidget* parent = nullptr);

    void buSelectClick();
    void buAbortClick();
    // Whether the chooser found no database and the program is to end.
    bool HaltRequested() const { return m_halt; }

    QListWidget* lbAlias;
    QPushButton* buSelect;
    QPushButton* buAbort;

protected:
    void FormShow() override;

private:
    TdmGlobal& m_global;
    QString m_folder;
    bool m_halt = false;
};

} // namespace scribo
