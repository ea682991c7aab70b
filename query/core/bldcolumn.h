#pragma once
// The output column editor: one column of a template, its heading, prefix and suffix, its table and
// fields chosen in the database tree, an encloser per field, the separators between fields and, for a
// detail table, whether each row fills a cell of its own or all rows are joined into one cell. Next
// fills the template window's pending column.
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include "platform/ui/Form.h"

namespace tessik {

class TdmQuery;
class TOutputColumn;

class TfmBuildOutputColumn : public vandra::ui::Form {
    Q_OBJECT
public:
    explicit TfmBuildOutputColumn(TdmQuery& query, QWidget* parent = nullptr);
    ~TfmBuildOutputColumn() override;

    // Set by the template window before each showing.
    bool UseCaptions = true;
    TOutputColumn* PendingColumn = nullptr;

    const QString& ColumnTable() const { return m_columnTable; }
    const QStringList& ColumnFieldNames() const { return m_fieldNames; }
    const QStringList& ColumnKeyFields() const { return m_keyFields; }

    void buSelectTableAndFieldsClick();
    void buAddFieldClick();
    void buRemoveFieldClick();
    void lbFieldsMouseDown();
    void lbEnclosersMouseDown();
    void cbEnclosersChange();
    void sbUpClick();
    void sbDownClick();
    void rbConcatenatedClick();
    void sbRefreshSampleOutputClick();
    void buResetClick();
    void buNextClick();

    QGroupBox* gbHeading;
    QLabel* laHeading;
    QLineEdit* edHeading;
    QLabel* laPrefix;
    QLineEdit* edPrefix;
    QLabel* laSuffix;
    QLineEdit* edSuffix;
    QGroupBox* gbStyle;
    QRadioButton* rbSingle;
    QRadioButton* rbRepeated;
    QRadioButton* rbConcatenated;
    QLabel* laConcatenationSeparator;
    QLineEdit* edConcatenationSeparator;
    QLabel* laTable;
    QLineEdit* edTable;
    QPushButton* buSelectTableAndFields;
    QLabel* laFields;
    QListWidget* lbFields;
    QListWidget* lbEnclosers;
    QComboBox* cbEnclosers;
    QPushButton* buAddField;
    QPushButton* buRemoveField;
    QToolButton* sbUp;
    QToolButton* sbDown;
    QLabel* laSeparators;
    QPlainTextEdit* meSeparators;
    QLabel* laPreview;
    QLineEdit* edSampleOutput;
    QToolButton* sbRefreshSampleOutput;
    QPushButton* buReset;
    QPushButton* buNext;
    QPushButton* buCancel;

protected:
    void FormShow() override;

private:
    void ResetColumnEditor();
    void takeFields(bool replace);
    void addField(const QString& name, const QString& caption);
    void PreviewColumn();
    // The separator lines, padded with "|" to one fewer than the fields.
    QStringList paddedSeparators();
    QStringList ValidateColumn() const;
    int SingleSelectedIndex() const;
    void moveField(int from, int to);

    TdmQuery& m_query;
    QString m_columnTable;
    QString m_columnTableCaption;
    QStringList m_fieldNames;
    QStringList m_fieldCaptions;
    QStringList m_keyFields;
    QButtonGroup* m_styles;
};

// The enclosers a field may take: none, then six texts of an opening mark, a blank and a closing mark.
const QStringList& OutputEnclosers();

} // namespace tessik
