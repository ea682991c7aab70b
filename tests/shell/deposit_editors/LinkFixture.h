#pragma once
// A shown editor whose pick dialog is answered by value, keeping what the dialog showed: its caption,
// the first column of its rows, and which of its controls were visible.
#include <QAbstractItemModel>
#include <QAbstractButton>
#include "platform/data/Query.h"
#include "tests/shell/deposit_editors/EditorFixture.h"

namespace kolvik::test {

struct PickSeen {
    QString caption;
    QStringList rows;  // the first column of each row, in order
    bool rolodex = false;
    bool select = false;
    QString cancelCaption;
};

class LinkTest : public EditorTest {
protected:
    // The next pick dialog: the row whose first column is value, then Select; an empty value: Cancel.
    void pick(const QString& value, PickSeen* seen = nullptr)
    {
        script->expectModal("fmSelectBySQL", [value, seen](vandra::ui::Form& form) {
            auto& f = static_cast<TfmSelectBySQL&>(form);
            QAbstractItemModel* model = f.DBGrid1->model();
            if (seen) {
                *seen = PickSeen{f.windowTitle(), {}, f.Rolodex->isVisible(), f.buSelect->isVisible(),
                                 f.buCancel->text()};
                for (int row = 0; row < model->rowCount(); ++row)
                    seen->rows << model->index(row, 0).data().toString();
            }
            if (value.isEmpty()) {
                f.buCancel->click();
                return ModalResult::None;
            }
            for (int row = 0; row < model->rowCount(); ++row)
                if (model->index(row, 0).data().toString() == value)
                    dmGlobal->FindBySQL->SetRecNo(row + 1);
            f.buSelect->click();
            return ModalResult::None;
        });
    }
    void click(const QString& button) { static_cast<QAbstractButton&>(editor->control(button)).click(); }
};

} // namespace kolvik::test
