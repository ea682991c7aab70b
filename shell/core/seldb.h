#pragma once
// The database chooser: the data-link files of the current folder whose names begin with "vandra"
// in any case, or one chosen in the file dialog when there is none; Select (also Return) connects the
// data module, Abort leaves the choice as it was when the chosen database is still open.
#include <QListWidget>
#include <QPushButton>
#include "platform/ui/Form.h"

namespace kolvik {

// The chosen data-link file: the current folder + "/" + the listed name, or the file dialog's path;
// the current folder alone while the chooser is open and after an aborted choice, unless the chosen
// database was still open, which Abort keeps.
extern QString DataLinkFileName;

class TfmSelectDB : public vandra::ui::Form {
    Q_OBJECT
public:
    explicit TfmSelectDB(QWidget* parent = nullptr);

    void buSelectClick();
    void buAbortClick();

    QListWidget* lbAlias;
    QPushButton* buSelect;
    QPushButton* buAbort;

protected:
    void FormShow() override;
    // Only Select, Abort or the end of the program leave the chooser.
    void FormCloseQuery(bool& canClose) override;

private:
    QString m_folder;            // the current folder when the list was filled
    QString m_previousLinkFile;  // DataLinkFileName before the chooser was shown
};

} // namespace kolvik
