#pragma once
// One documentation panel of the editor's window, the table panel or the column panel: a navigator,
// the schema's documentation shown read-only and greyed, and the compiler's part (the USED box and the
// compiler's description), enabled as the current row's READONLY mark allows.
#include <QList>
#include <QRect>

class QLabel;
class QWidget;

namespace vandra::data {
class DataSource;
}
namespace vandra::ui {
class DBCheckBox;
class DBMemo;
class DBNavigator;
class Panel;
} // namespace vandra::ui

namespace scribo {

struct ShownField {
    const char* caption;  // "Table Name:"
    const char* field;    // "TABLENAME"
    bool memo = false;
};

struct DocPanelDescription {
    const char* panelName;       // "paTabledoc"
    const char* navigatorName;   // "dnTabledoc"
    QList<ShownField> shown;
    const char* usedName;        // "dbcbTableUsed"
    const char* usedCaption;
    const char* descriptionName; // "dbmTableCompilerDescription"
};

class DocPanel {
public:
    DocPanel(QWidget* parent, vandra::data::DataSource* source, const DocPanelDescription& description,
             const QRect& geometry);

    // The USED box, the description's label and memo are enabled exactly when the current row is not
    // READONLY; the memo has the window colour when it is enabled and USED is ticked, else it is grey.
    void UpdateEditState();
    bool rowReadOnly() const;

    vandra::ui::Panel* panel;
    vandra::ui::DBNavigator* navigator;
    QList<QWidget*> shownControls;
    vandra::ui::DBCheckBox* used;
    QLabel* descriptionLabel;
    vandra::ui::DBMemo* description;

private:
    vandra::data::DataSource* m_source;
};

} // namespace scribo
