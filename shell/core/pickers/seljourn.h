#pragma once
// The journal picker over the journal table, where the user may also enter a new journal.
#include "shell/core/pickers/PickDialog.h"

namespace kolvik {

struct JournalChoice {
    QString JOURNAL;  // empty: nothing chosen
    QString ISSN;     // empty when NULL
};
extern JournalChoice SelectedJournal;

class TfmSelectJournal : public TfmPickDialog {
    Q_OBJECT
public:
    explicit TfmSelectJournal(QWidget* parent = nullptr);
    ~TfmSelectJournal() override;

protected:
    QString searchField() const override { return QStringLiteral("JOURNAL"); }
    void clearSelection() override { SelectedJournal = {}; }
    void StoreSelection() override;
};

extern TfmSelectJournal* fmSelectJournal;

} // namespace kolvik
