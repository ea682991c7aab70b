/*
 * Puts the kolvik globals in place for one session at a time: the data module is connected before
 * it is published, the standard tab lists are built before they are copied, and the picker is made
 * last.
 */
#include "EditorSession.h"

#include "shell/core/globals.h"
#include "shell/core/tabconfig.h"

namespace vandra::bench {

EditorSession::EditorSession(const QString& connection)
{
    m_dm.Connect(connection);
    kolvik::dmGlobal = &m_dm;
    kolvik::BuildStandardTabLists();
    kolvik::UserDepositTabs = kolvik::DepositTabCaptions;
    kolvik::UserGroupTabs = kolvik::GroupTabCaptions;
    kolvik::EditingAllowed = true;
    kolvik::ProgramName = QStringLiteral("KolvikADO");
    kolvik::fmStartInfo = &m_startInfo;
    m_picker.emplace();  // reads the data module
}

// This body runs before the members are destroyed, so neither pointer is left on an object that is
// gone.
EditorSession::~EditorSession()
{
    kolvik::fmStartInfo = nullptr;
    kolvik::dmGlobal = nullptr;
}

} // namespace vandra::bench
