/*
 * Builds the standard page lists of the two editors and replaces them, for the current user, with
 * the choice stored in a small text file. BuildStandardTabLists has to run before LoadUserTabs,
 * which takes the standard captions both as the fallback and as the contents of a new file. Lines
 * are composed by tabConfigLines and taken apart by parseTabConfig, so a change to the layout must
 * be made in both. The lists are shared globals without locking.
 */
#include "shell/core/tabconfig.h"

#include <QFileInfo>
#include "platform/text/CommaText.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "shell/core/ShellStrings.h"

namespace kolvik {

QStringList DepositTabCaptions;
QStringList DepositTabSheets;
QStringList GroupTabCaptions;
QStringList GroupTabSheets;
QStringList UserDepositTabs;
QStringList UserGroupTabs;

namespace {

// The deposit editor's sheets; the group editor's are the same under Dp -> Dg, with tsDghostnm
// after tsDgtstruc.
const QStringList& depositSheets()
{
    static const QStringList names{
        "tsDpname",    "tsDpctry",    "tsDpcom",      "tsDpmnrlgy",  "tsDpctryrx",    "tsDphostrx",  "tsDpagets",
        "tsDpref",     "tsDpmetsig",  "tsDpminstl",   "tsDpcfeat",   "tsDpaltsig",    "tsDpignrx",   "tsDptstruc",
        "tsDpradage",  "tsDpdeptyp",  "tsDpstatus",   "tsDptecset",  "tsDpshape",     "tsDpcomment", "tsDpxlink",
        "tsDpnts",     "tsDpdigitized", "tsDpgeosig", "tsDpprogress", "tsDpsample"};
    return names;
}

// Derived from the deposit names so that the two lists cannot drift apart: "tsDpname" loses its
// first four characters and becomes "tsDgname". With the one extra sheet, 26 names give 27.
QStringList groupSheets()
{
    QStringList names;
    for (const QString& name : depositSheets()) {
        names << QStringLiteral("tsDg") + name.mid(4);
        if (name == QLatin1String("tsDptstruc"))
            names << QStringLiteral("tsDghostnm");
    }
    return names;
}

bool containsIgnoringCase(const QStringList& list, const QString& item)
{
    return list.contains(item, Qt::CaseInsensitive);
}

} // namespace

// Captions and sheets are matched by position, so the caption texts must keep the order of the
// sheet names above.
void BuildStandardTabLists()
{
    DepositTabCaptions = vandra::text::parseCommaText(text(Str::DepositTabCaptions));
    DepositTabSheets = depositSheets();
    GroupTabCaptions = vandra::text::parseCommaText(text(Str::GroupTabCaptions));
    GroupTabSheets = groupSheets();
}

void ClearTabLists()
{
    for (QStringList* list : {&DepositTabCaptions, &DepositTabSheets, &GroupTabCaptions, &GroupTabSheets,
                              &UserDepositTabs, &UserGroupTabs})
        list->clear();
}

QString fileNameInitials(const QString& initials)
{
    QString name = initials;
    for (QChar& c : name) {
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_')
            c = u'_';
    }
    return name;
}

// Initials that differ in case alone share a file: "AB" and "ab" both give "Kolvik.ab".
QString TabConfigFile(const QString& folder, const QString& initials)
{
    return folder + QStringLiteral("/Kolvik.") + fileNameInitials(initials).toLower();
}

QStringList tabConfigLines(const UserTabs& tabs)
{
    return QStringList{QString::fromLatin1(DepositsSection)} + tabs.deposit + QStringList{QString::fromLatin1(GroupsSection)}
           + tabs.group;
}

std::optional<UserTabs> parseTabConfig(const QStringList& lines)
{
    // The deposit part ends at the first groups line from the second line on; the group part follows
    // the first groups line anywhere, the first line included.
    const QString groupsLine = QString::fromLatin1(GroupsSection);
    // With the lines D, a, b, G, c, where D and G are the section lines, depositEnd is 3: the
    // deposit part is the two lines from index 1, the group part starts at index 4.
    const qsizetype depositEnd = lines.indexOf(groupsLine, 1);
    if (depositEnd < 0)
        return std::nullopt;
    return UserTabs{lines.mid(1, depositEnd - 1), lines.mid(lines.indexOf(groupsLine) + 1)};
}

void writeTabConfig(const QString& path, const UserTabs& tabs)
{
    vandra::text::writeTextLines(path, tabConfigLines(tabs), vandra::text::LineEnd::CrLf);
}

void LoadUserTabs(const QString& folder, const QString& initials)
{
    const UserTabs standard{DepositTabCaptions, GroupTabCaptions};
    // Set before the file is touched, so that both early returns below leave usable lists.
    UserDepositTabs = standard.deposit;
    UserGroupTabs = standard.group;
    const QString path = TabConfigFile(folder, initials);
    std::optional<UserTabs> tabs;
    try {
        // A new file is written and then read back like an existing one, so both cases go through
        // the same parser. An existing file is not rewritten.
        if (!QFileInfo::exists(path))
            writeTabConfig(path, standard);
        tabs = parseTabConfig(vandra::text::readTextLines(path));
    } catch (const std::exception& error) {
        vandra::ui::dialogs().warning(text(Str::TabConfigurationUnreadable).arg(QString::fromUtf8(error.what())));
        return;
    }
    if (!tabs) {
        vandra::ui::dialogs().warning(text(Str::TabConfigurationMalformed).arg(path));
        return;
    }
    UserDepositTabs = tabs->deposit;
    UserGroupTabs = tabs->group;
}

// Tests membership alone: a reordered, shortened or empty user list still counts as standard.
bool UserTabsAreStandard()
{
    for (const QString& caption : UserDepositTabs)
        if (!containsIgnoringCase(DepositTabCaptions, caption))
            return false;
    for (const QString& caption : UserGroupTabs)
        if (!containsIgnoringCase(GroupTabCaptions, caption))
            return false;
    return true;
}

} // namespace kolvik
