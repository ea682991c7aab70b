/*
 * Marks the gate as running for the lifetime of a Pass, so an exception frees it too.
 */
#include "platform/automation/CallGate.h"
#include "platform/automation/AutomationErrors.h"

namespace vandra::automation {

CallGate::Pass::Pass(CallGate& gate) : m_gate(gate)
{
    // Throwing here skips the destructor, which leaves the first call's mark in place.
    if (m_gate.m_running)
        throw BusyError(m_gate.m_busyText);
    m_gate.m_running = true;
}

CallGate::Pass::~Pass()
{
    m_gate.m_running = false;
}

} // namespace vandra::automation
