#pragma once
// The deposit and deposit-group editors as the automation server drives them: an AutomatedEditor over
// the editor window that exists at the time of the call (fmDeposit, fmDepGroup). The editors know
// nothing of the server; this is the one place that ties the two together.
#include <functional>
#include "shell/KolvikADO/automation/AutomationServer.h"

namespace kolvik {

class TfmEditorFrame;

class EditorAdapter : public AutomatedEditor {
public:
    // Gives the editor window while it exists, else nullptr.
    using FrameLocator = std::function<TfmEditorFrame*()>;

    explicit EditorAdapter(FrameLocator frame);

    // The server's locator: this adapter while the window exists.
    EditorLocator locator();

    bool Busy() const override;
    bool InsertRecord() override;
    void DeleteRecord() override;
    void RefreshRecord() override;
    bool FilterActive() const override;
    void RemoveFilter() override;
    void LongitudeExit() override;
    void LatitudeExit() override;
    void AppendDetailRecord(vandra::data::Table& table, vandra::data::Table& master, const QString& keyColumn) override;
    void StampDigitizedPosition(int key, int rank, int epsg) override;

private:
    // The window; the server asks only through locator(), so it exists during a call.
    TfmEditorFrame& editor() const;

    FrameLocator m_frame;
};

// The adapters of the two editors and the server's locators over them.
class EditorAdapters {
public:
    EditorAdapters();

    AutomationServer::Editors locators();

private:
    EditorAdapter m_deposit;
    EditorAdapter m_group;
};

} // namespace kolvik
