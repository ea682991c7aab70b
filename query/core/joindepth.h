#pragma once
// Asks for the deepest table at which conditions on tables joined by more than one key are matched.
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include "platform/ui/Form.h"

namespace tessik {

class TfmJoinDepth : public vandra::ui::Form {
    Q_OBJECT
public:
    explicit TfmJoinDepth(QWidget* parent = nullptr);

    // The chosen item's position + 1; 1 after Cancel.
    int Depth() const { return m_depth; }

    void lbJoinTablesClick();
    void buNextClick();
    void buCancelClick();

    QPlainTextEdit* meJoinMessage;
    QListWidget* lbJoinTables;
    QPushButton* buNext;
    QPushButton* buCancel;

protected:
    void FormShow() override;

private:
    int m_depth = 1;
};

} // namespace tessik
