#pragma once
// Lets one automation call run at a time. Calls arrive on the main thread, but a call that opens a
// modal dialog runs an event loop in which the next call is delivered; the gate refuses that one with a
// BusyError instead of letting it act in the middle of the first. Objects that drive the same state share
// one gate.
#include <QString>

namespace vandra::automation {

class CallGate {
public:
    explicit CallGate(QString busyText) : m_busyText(std::move(busyText)) {}
    bool running() const { return m_running; }

    // Holds the gate for one call; throws BusyError when it is held already.
    class Pass {
    public:
        explicit Pass(CallGate& gate);
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

    private:
        CallGate& m_gate;
    };

private:
    QString m_busyText;
    bool m_running = false;
};

} // namespace vandra::automation
