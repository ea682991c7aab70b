#pragma once
// The template picker: the template files (*.tkt) of a folder that were made for the current entity,
// with their creation stamp and description. Another folder chosen with the directory edit is listed
// for this showing only; the process's current folder never changes.
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include "platform/ui/Form.h"

namespace tessik {

class TDirectoryEdit;

class TfmSelectTemplate : public vandra::ui::Form {
    Q_OBJECT
public:
    static constexpr int TemplateRows = 20;

    explicit TfmSelectTemplate(QWidget* parent = nullptr);

    // Empty until the first showing, then the folder whose templates are listed.
    QString TemplateFolder;
    // The listed files' full paths, by grid row 1, 2, ...
    QStringList TemplateFiles;
    // The chosen file after Next; empty when none.
    QString ChosenTemplate;

    void deCurrentDirectoryChange();
    void buNextClick();

    QTableWidget* sgTemplates;
    TDirectoryEdit* deCurrentDirectory;
    QPushButton* buNext;
    QPushButton* buCancel;

protected:
    void FormShow() override;

private:
    void listTemplates(const QString& folder);
};

} // namespace tessik
