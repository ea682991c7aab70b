#pragma once
// The production editor: production records with their grades, weights, cited parts of their
// reference, and their links to deposit groups, deposits and mines.
#include "shell/record_editors/LinkedRecordEditor.h"

namespace kolvik {

class TfmProduction : public LinkedRecordEditor {
    Q_OBJECT
public:
    explicit TfmProduction(QWidget* parent = nullptr);
    ~TfmProduction() override;

    void dnProductionClick() { masterNavigatorClick(); }
};

extern TfmProduction* fmProduction;

} // namespace kolvik
