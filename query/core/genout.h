#pragma once
// The output window: writes the selected records as a tab-delimited text file, from the current
// template or from the summary columns.
#include <optional>
#include <QPushButton>
#include "platform/ui/Form.h"

namespace tessik {

class TdmGlobalC;
class TdmQuery;
class TfmPrepareOutput;

class TfmGenerateOutput : public vandra::ui::Form {
    Q_OBJECT
public:
    TfmGenerateOutput(TdmGlobalC& global, TdmQuery& query, TfmPrepareOutput& templates, QWidget* parent = nullptr);

    // Header cells of the last "From Template": the key column and every heading cell.
    int OutputColumnsWritten = 0;

    void buGenerateClick();
    void buSummaryClick();
    void buMainScreenClick();

    QPushButton* buGenerate;
    QPushButton* buSummary;
    QPushButton* buMainScreen;

private:
    // The file name, after the checks; none when nothing is to be written.
    std::optional<QString> CheckOutputReady();
    std::optional<QString> askFileName();

    TdmGlobalC& m_global;
    TdmQuery& m_query;
    TfmPrepareOutput& m_templates;
};

} // namespace tessik
