#pragma once
// The editors' single-choice use of the generic pick dialog fmSelectBySQL: the data module's FindBySQL
// takes the caller's query, the dialog shows it modally, and the choice is in SelectedNumber afterwards.
// The dialog's rolodex, Select button and Cancel caption are as the caller asks for this showing and
// as usual again when it closes.
#include <QString>
#include <QStringList>

namespace kolvik {

class TdmGlobal;

struct PickLayout {
    bool rolodex = true;
    bool select = true;        // false: a list to look at, closed with the Cancel button
    QString cancelCaption;     // empty: "Cancel"
};

// Throws std::logic_error when the dialog has not been created.
void pickBySQL(TdmGlobal& dm, const QStringList& sql, const QString& caption, const PickLayout& layout = {});

} // namespace kolvik
