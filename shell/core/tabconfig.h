#pragma once
// The editors' tab pages: the standard captions and sheet names of the deposit and deposit-group
// editors, and each user's choice of pages, kept in the file "Kolvik." + initials in the current folder.
#include <optional>
#include <QStringList>

namespace kolvik {

// Program-wide lists, filled while the main window is created and cleared when it goes; empty when
// the start was refused.
extern QStringList DepositTabCaptions;  // the 26 standard captions of the deposit editor's pages
extern QStringList DepositTabSheets;    // the names of those pages' sheets, index-parallel
extern QStringList GroupTabCaptions;    // the 27 standard captions of the deposit-group editor's pages
extern QStringList GroupTabSheets;
extern QStringList UserDepositTabs;     // the user's deposit pages in display order
extern QStringList UserGroupTabs;       // the user's deposit-group pages in display order

inline constexpr const char* DepositsSection = "[Deposits Module]";
inline constexpr const char* GroupsSection = "[Deposit Groups Module]";

void BuildStandardTabLists();
void ClearTabLists();

// The initials as they may stand in a file name: a character that is not a letter, digit, '-' or
// '_' becomes '_', so the name never leaves its folder.
QString fileNameInitials(const QString& initials);
// folder + "/Kolvik." + the file-name form of the initials in lower case.
QString TabConfigFile(const QString& folder, const QString& initials);

struct UserTabs {
    QStringList deposit;
    QStringList group;
};
// The file's lines: the deposits section line, the deposit captions, the groups section line, the
// group captions.
QStringList tabConfigLines(const UserTabs& tabs);
// The two lists of a file's lines. The first line is dropped whatever it holds; none when no later
// line is the groups section line (empty, truncated or foreign files).
std::optional<UserTabs> parseTabConfig(const QStringList& lines);
// Writes the lines, CR LF after each, replacing the file. Throws std::runtime_error naming the file.
void writeTabConfig(const QString& path, const UserTabs& tabs);

// Start-up: writes the file with the standard lists when it does not exist, then reads the user
// lists from it. A file that cannot be read or written, or is not a tab configuration, leaves the
// standard lists in use and the file as it was, and says so in a warning.
void LoadUserTabs(const QString& folder, const QString& initials);

// Whether every user caption is a standard one, ignoring case.
bool UserTabsAreStandard();

} // namespace kolvik
