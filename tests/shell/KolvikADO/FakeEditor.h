#pragma once
// A stand-in for the deposit or group editor that the automation server drives: the handlers done plainly
// on the data module's tables, each written to a log, with switches to cancel the insert, to report a
// dialog of its own, to run something inside the insert (as its modal question would) and to fail inside
// one handler after it has begun to edit.
#include <functional>
#include <QStringList>
#include "shell/KolvikADO/automation/AutomatedEditor.h"
#include "shell/KolvikADO/automation/EditorServer.h"

namespace kolvik {

class TdmGlobal;

namespace test {

class FakeEditor : public AutomatedEditor {
public:
    FakeEditor(TdmGlobal& dm, const ServerSide& side) : m_dm(dm), m_side(side) {}

    bool busy = false;
    bool cancelInsert = false;
    std::function<void()> duringInsert;
    QString failIn;  // the handler that throws once it has changed something
    QStringList log;

    bool Busy() const override { return busy; }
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
    vandra::data::Table& master() const;
    void failHere(const QString& handler) const;
    // The degrees and hemisphere letter of one axis from its decimal value, as the exit handlers do.
    void splitDecimal(const QString& decimal, const QString& degrees, const QString& letter, const QString& letters);

    TdmGlobal& m_dm;
    const ServerSide& m_side;
};

} // namespace test
} // namespace kolvik
