#pragma once
// The program-wide state the deposit editor reads, as the main window sets it in edit mode, over the
// data module connected to a database; undone when the session ends.
#include <optional>
#include "shell/core/dmglobal.h"
#include "shell/core/pickers/selbysql.h"
#include "shell/core/startinf.h"

namespace vandra::bench {

class EditorSession {
public:
    explicit EditorSession(const QString& connection);
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;
    kolvik::TdmGlobal& dm() { return m_dm; }

private:
    kolvik::TdmGlobal m_dm;
    kolvik::TfmStartInfo m_startInfo;
    std::optional<kolvik::TfmSelectBySQL> m_picker;
};

} // namespace vandra::bench
