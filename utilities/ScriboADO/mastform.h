#pragma once
// The documentation editor's window "Vandra -- Scriba": the tables of tabledoc filtered by type or
// group, the current table's columns from columndoc, and the compiler's part of each to edit.
#include <memory>
#include <QString>
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace vandra::ui {
class ComboBox;
class DBCheckBox;
class DBMemo;
class DBNavigator;
class RadioGroup;
} // namespace vandra::ui

namespace scribo {

class DocPanel;
class TdmGlobal;

class TfmMaster : public vandra::ui::Form {
    Q_OBJECT
public:
    explicit TfmMaster(TdmGlobal& global, QWidget* parent = nullptr);
    ~TfmMaster() override;

    // Handlers.
    void buSelectDBClick();
    void buResetClick();
    void buExitClick();
    void rgSelectTableTypeClick();
    void cbDBGroupsClick();
    void dnTabledocClick();
    void dnColumndocClick();
    void dbcbTableUsedClick();
    void dbcbFieldUsedClick();
    void UpdateEditStates();

    // Where the chooser looks for data-link files: the program's own folder unless set otherwise.
    void SetLinkFolder(const QString& folder) { m_linkFolder = folder; }
    // How the program reaches its databases, shown in the version text.
    QString ConnectionMode = QStringLiteral("ADO");

    QPushButton* buSelectDB;
    QPushButton* buReset;
    QPushButton* buExit;
    vandra::ui::RadioGroup* rgSelectTableType;
    vandra::ui::ComboBox* cbDBGroups;
    vandra::ui::DBNavigator* dnTabledoc;
    vandra::ui::DBCheckBox* dbcbTableUsed;
    vandra::ui::DBMemo* dbmTableCompilerDescription;
    vandra::ui::DBCheckBox* dbcbTableOrdered;
    vandra::ui::DBNavigator* dnColumndoc;
    vandra::ui::DBCheckBox* dbcbFieldUsed;
    vandra::ui::DBMemo* dbmFieldCompilerDescription;
    QLabel* Label1;
    std::unique_ptr<DocPanel> tablePanel;
    std::unique_ptr<DocPanel> columnPanel;

protected:
    void FormCreate();
    void FormShow() override;
    void FormClose(vandra::ui::CloseAction& action) override;

private:
    // The filter of a choice of the type or group controls; "" for all tables.
    void applyFilter(const QString& filter);
    void showOrderedBox();

    TdmGlobal& m_global;
    QString m_linkFolder;
};

} // namespace scribo
