// The reference editor's source panels: one per source type, built from its description, of which the
// current reference's is in front; the preview combo, the orphan questions, entering a panel and the
// three Link/Unlink buttons.
#include "platform/data/Errors.h"
#include "platform/data/Table.h"
#include "platform/ui/Dialogs.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/core/pickers/seljourn.h"
#include "shell/core/pickers/selnews.h"
#include "shell/core/pickers/selsvol.h"
#include "shell/record_editors/EditorCommon.h"
#include "shell/record_editors/ReferenceEditor.h"

namespace kolvik {

using vandra::data::Table;
using vandra::ui::ModalResult;

namespace {

// The placeholder takes the label of the source type whose row was found.
const QString orphanQuestion =
    QStringLiteral("This reference source detail record (%1)\nis an orphan.  Do you wish to delete it?");
// Asked only after the user has declined to delete the row.
const QString adoptQuestion = QStringLiteral("Do you wish to make it the source detail record for this reference?");

// "ds" + the table with its first letter in upper case.
vandra::data::DataSource& sourceOf(const QString& table)
{
    // For example "symsrc" gives "dsSymsrc". The name must exist in dmGlobal, so a new source
    // table needs a data source named by this pattern.
    return dmGlobal->dataSource("ds" + table.left(1).toUpper() + table.mid(1));
}

QString dataSourceTitle(const QString& label)
{
    // Short hint before the bar, longer one after it, as in the editor's other hints.
    return "Delete|Delete " + label + " Data";
}

// The code a reference's type is compared as: an empty one is "P".
QString comparedCode(const QString& code)
{
    // Both codes of a comparison go through this, so an empty type equals "P" whichever side it is
    // on.
    return code.isEmpty() ? QStringLiteral("P") : code;
}

} // namespace

// Builds the panels from sourceTypes() and then picks out, by object name, the controls that the
// rest of the class uses as members. The work relies on that list staying in place and unchanged,
// since handlers and pointers refer to its entries.
void TfmReferences::createSourcePanels(QWidget* area)
{
    using namespace vandra::ui;
    using vandra::data::DataSource;
    for (const SourceType& type : sourceTypes()) {
        auto* panel = new Panel(area);
        panel->setObjectName(type.panel());
        // All panels cover the same rectangle and start hidden; ShowSourcePanel makes one of them
        // visible.
        panel->setGeometry(0, 0, area->width(), area->height());
        panel->setFrameShape(QFrame::Panel);
        panel->setVisible(false);
        // The entry is captured by reference and used long after this loop, so it must live at
        // least as long as the form.
        panel->onEnter = [this, &type] { sourcePanelEnter(type); };
        DataSource& source = sourceOf(type.table);
        int y = 8;
        for (const SourceFieldDescription& field : type.fields) {
            const QString column = QString::fromLatin1(field.column);
            auto* caption = new QLabel(QString::fromUtf8(field.label), panel);
            caption->setObjectName("la" + type.label + column);
            caption->setGeometry(8, y, 150, 20);
            QWidget* control = nullptr;
            if (field.kind == SourceField::Combo) {
                auto* combo = new DBComboBox(panel);
                // Named by the column alone, unlike the edits and check boxes, because the combos
                // are looked up below as "cbACTIVITY" and so on. A combo column may therefore
                // occur in only one source type.
                combo->setObjectName("cb" + column);
                combo->setSorted(true);
                combo->setDataSource(&source);
                combo->setDataField(column);
                control = combo;
            } else if (field.kind == SourceField::Check) {
                auto* check = new DBCheckBox(QString(), panel);
                check->setObjectName("dbck" + type.label + column);
                check->setDataSource(&source);
                check->setDataField(column);
                control = check;
            } else {
                auto* edit = new DBEdit(panel);
                edit->setObjectName("de" + type.label + column);
                edit->setDataSource(&source);
                edit->setDataField(column);
                edit->setReadOnly(field.kind == SourceField::ReadOnly);
                edit->setMaxLength(field.maxLength);
                // Remembers the edit whose text tells whether a link exists. A type with a Link
                // button must have its linked column among its edits, because setLinkCaption reads
                // this entry for it.
                if (column == type.linkedColumn)
                    m_linkedEdits.insert(type.code, edit);
                control = edit;
            }
            // Rows are 24 apart: y is 8, 32, 56 and so on, and a sixth row ends at 128 + 21 = 149.
            control->setGeometry(160, y, 400, 21);
            y += 24;
        }
        auto* navigator = new DBNavigator(panel);
        navigator->setObjectName(type.navigator());
        // There is no Insert button, because sourcePanelEnter creates the source row when the
        // panel is entered.
        navigator->setVisibleButtons({NavigateButton::Delete, NavigateButton::Post});
        navigator->setGeometry(580, 8, 50, 25);
        navigator->setDataSource(&source);
        setNavigatorHints(*navigator, dataSourceTitle(type.label));
        if (!type.linkButton.isEmpty()) {
            auto* button = new QPushButton(panel);
            button->setObjectName(type.linkButton);
            button->setGeometry(580, 40, 75, 25);
        }
        // Appended in the order of sourceTypes(), which sourcePanel depends on to find a panel by
        // index.
        sourcePanels << panel;
    }
    // Added after the loop, when the panel exists. The extra row stands at y 160, so the fields
    // built from the description must end above it; up to six of them do.
    if (Panel* panel = sourcePanel(QStringLiteral("SA"))) {
        // The volume an article appears in: its year and title, and its author list.
        auto* in = new QLabel(QStringLiteral("In:"), panel);
        in->setObjectName(QStringLiteral("laSYMSRCIn"));
        in->setGeometry(8, 160, 40, 20);
        const struct { const char* name; const char* source; const char* field; int x; int width; } volume[] = {
            {"deQGetSVolPUBYEAR", "dsQGetSVol", "pubyear", 60, 50},
            {"deSYMSRCAUTHORS", "dsSymsrc", "AUTHORS", 115, 250},
            {"deQGetSVolTITLE", "dsQGetSVol", "title", 370, 400},
        };
        for (const auto& v : volume) {
            auto* edit = new DBEdit(panel);
            edit->setObjectName(QString::fromLatin1(v.name));
            edit->setGeometry(v.x, 160, v.width, 21);
            // Read-only, since the year and title belong to another reference, the volume, and are
            // only shown here.
            edit->setReadOnly(true);
            edit->setDataSource(&dmGlobal->dataSource(QString::fromLatin1(v.source)));
            edit->setDataField(QString::fromLatin1(v.field));
        }
    }
    // Found by name once all panels are built; they are descendants of this form, so the search
    // reaches them. The names come from the type descriptions and must agree with those used here
    // before the handlers are connected.
    buLinkJournal = findChild<QPushButton*>(QStringLiteral("buLinkJournal"));
    buLinkNewsname = findChild<QPushButton*>(QStringLiteral("buLinkNewsname"));
    buLinkSymposiumREFNO = findChild<QPushButton*>(QStringLiteral("buLinkSymposiumREFNO"));
    connectHandler(buLinkJournal, &QPushButton::clicked, this, [this] { buLinkJournalClick(); });
    connectHandler(buLinkNewsname, &QPushButton::clicked, this, [this] { buLinkNewsnameClick(); });
    connectHandler(buLinkSymposiumREFNO, &QPushButton::clicked, this, [this] { buLinkSymposiumREFNOClick(); });
    cbACTIVITY = findChild<DBComboBox*>(QStringLiteral("cbACTIVITY"));
    cbDATATYPE = findChild<DBComboBox*>(QStringLiteral("cbDATATYPE"));
    cbFORMATOS = findChild<DBComboBox*>(QStringLiteral("cbFORMATOS"));
    cbFORMATSW = findChild<DBComboBox*>(QStringLiteral("cbFORMATSW"));
    cbMEDIUM = findChild<DBComboBox*>(QStringLiteral("cbMEDIUM"));
}

vandra::ui::Panel* TfmReferences::sourcePanel(const QString& code) const
{
    // sourceType returns a pointer into the list, so subtracting the list's start gives the index:
    // the third entry gives 2, and the third panel is returned. An unknown code gives nullptr.
    const SourceType* type = sourceType(code);
    return type ? sourcePanels.value(int(type - sourceTypes().constData())) : nullptr;
}

QPushButton* TfmReferences::linkButton(const SourceType& type) const
{
    return type.linkButton.isEmpty() ? nullptr : findChild<QPushButton*>(type.linkButton);
}

void TfmReferences::setLinkCaption(const SourceType& type)
{
    // Types without a Link button have nothing to update and end here, before the linked edit is
    // looked up.
    QPushButton* button = linkButton(type);
    if (!button)
        return;
    button->setEnabled(EditingAllowed);
    // The caption is more than a label: toggleLink reads it to decide whether to link or unlink,
    // so it must be set again whenever the linked value or the shown row changes.
    button->setText(m_linkedEdits.value(type.code)->text().isEmpty() ? QStringLiteral("Link") : QStringLiteral("Unlink"));
}

void TfmReferences::ShowSourcePanel(const QString& code)
{
    const SourceType* type = sourceType(code);
    if (!type)
        return;  // none of the eight: the panel in front stays, and nothing is asked
    vandra::ui::Panel* panel = sourcePanel(type->code);
    // The chosen panel is shown and the others hidden in one pass, so there is no need to know
    // which one was in front before.
    for (vandra::ui::Panel* other : std::as_const(sourcePanels))
        other->setVisible(other == panel);
    panel->raise();
    m_front = panel;
    setLinkCaption(*type);
    // Comes last, so that the row in question is already visible behind the dialog.
    CheckOrphanSource(*type, code);
}

// A source row of another type than the reference's: delete it, make it the reference's, or keep it.
// An empty stored type is the journal article's, so that a reference's own journal row is no orphan.
void TfmReferences::CheckOrphanSource(const SourceType& type, const QString& shownCode)
{
    Table& rows = dmGlobal->table(type.table);
    // Without an open table and a row that carries a REFNO there is no source record to ask about.
    if (!rows.Active() || rows.IsEmpty() || rows.FieldByName(QStringLiteral("REFNO"))->IsNull())
        return;
    Table& reference = *dmGlobal->refmain;
    const QString stored = reference.FieldByName(QStringLiteral("SRCTP"))->AsString();
    // With "P" stored, previewing "NP" asks only if the reference has a newspaper row as well. An
    // empty stored type with "P" shown counts as equal and passes silently.
    if (comparedCode(stored) == comparedCode(shownCode))
        return;
    vandra::ui::Dialogs& ask = vandra::ui::dialogs();
    if (ask.message({vandra::ui::MessageKind::Warning, orphanQuestion.arg(type.label), vandra::ui::Buttons::YesNo})
        == ModalResult::Yes) {
        // Once the row is gone there is nothing left to adopt, so the second question is skipped.
        rows.Delete();
        return;
    }
    if (ask.message({vandra::ui::MessageKind::Warning, adoptQuestion, vandra::ui::Buttons::YesNo}) == ModalResult::Yes) {
        // Adopting changes only the type on the reference; a source row of its former type stays
        // and will be asked about when that type is previewed.
        reference.Edit();
        reference.FieldByName(QStringLiteral("SRCTP"))->SetAsString(type.code);
        reference.Post();
    }
}

void TfmReferences::cbPreviewChange()
{
    const int index = cbPreview->itemIndex();
    // The index is -1 when nothing is selected, and the list of codes is empty before FormShow and
    // after FormClose.
    if (index < 0 || index >= m_sourceTypeCodes.size())
        return;
    // Previewing does not change the reference's type by itself; that takes the adopt question or
    // entering the panel.
    ShowSourcePanel(m_sourceTypeCodes.at(index));
}

// Entering a panel makes the reference of that type without asking, and gives it its source row; both
// are written together or not at all. Nothing happens while there is no reference.
void TfmReferences::sourcePanelEnter(const SourceType& type)
{
    Table& reference = *dmGlobal->refmain;
    if (!reference.Active() || reference.IsEmpty())
        return;
    const int refno = reference.FieldByName(QStringLiteral("REFNO"))->AsInteger();
    Table& rows = dmGlobal->table(type.table);
    vandra::data::Transaction transaction(dmGlobal->Database1);
    try {
        reference.Edit();
        reference.FieldByName(QStringLiteral("SRCTP"))->SetAsString(type.code);
        reference.Post();
        // An existing source row is kept as it is, so entering the panel again does not add a
        // second one.
        if (rows.IsEmpty()) {
            rows.Append();
            rows.FieldByName(QStringLiteral("REFNO"))->SetAsInteger(refno);
            // PUBTAG exists as a yes/no column only for this table here, and starts as False
            // instead of null.
            if (type.table == QLatin1String("mapsrc"))
                rows.FieldByName(QStringLiteral("PUBTAG"))->SetAsBoolean(false);
            rows.Post();
        }
        transaction.commit();
    } catch (...) {
        transaction.rollback();
        // After the rollback both datasets may still hold unposted edits or rows that no longer
        // exist. Each one is brought back to browsing and reread, the source row before its
        // reference, and the error is passed on.
        for (Table* table : {&rows, &reference}) {
            if (table->State() != vandra::data::DatasetState::Browse)
                table->Cancel();
            table->Refresh();
        }
        throw;
    }
}

// Unlink clears the columns and posts; Link asks the picker and, when something was chosen, stores it.
void TfmReferences::toggleLink(const SourceType& type, const std::function<std::optional<QVariantList>()>& pick,
                               const QStringList& columns)
{
    Table& rows = dmGlobal->table(type.table);
    if (!rows.Active() || rows.IsEmpty()) {
        // Clicking the button enters its panel, which gives the reference its source row first.
        vandra::ui::dialogs().error(QStringLiteral("This reference has no %1 record to link.").arg(type.label));
        return;
    }
    QPushButton* button = linkButton(type);
    std::optional<QVariantList> values;
    // Compared with the text set by setLinkCaption; changing the wording there without changing it
    // here would turn every click into an unlink.
    if (button->text() == QLatin1String("Link")) {
        values = pick();
        // Nothing was chosen, and as the row is not yet in edit mode there is nothing to cancel.
        if (!values)
            return;
    } else {
        // One null per column, so the loop below serves both directions. Unlinking a journal
        // stores null in JOURNAL and ISSN.
        values = QVariantList();
        for (int i = 0; i < columns.size(); ++i)
            *values << QVariant();
    }
    rows.Edit();
    // Values and columns are matched by position, so a picker must return at least as many values
    // as there are columns, in the same order.
    for (int i = 0; i < columns.size(); ++i)
        rows.FieldByName(columns.at(i))->SetValue(values->at(i));
    rows.Post();
    // Runs after the post, so the caption follows the value now in the edit: a new link turns it
    // into "Unlink".
    setLinkCaption(type);
}

namespace {

template <typename Picker>
Picker& picker(Picker* dialog, const char* name)
{
    // Gives a readable error instead of using a null picker. The check runs before showModal,
    // because the result is its argument.
    if (!dialog)
        throw vandra::data::DataError(QStringLiteral("The picker %1 is not open").arg(QString::fromLatin1(name)));
    return *dialog;
}

// A missing text is stored as null, not as an empty string, the same value that unlinking leaves.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

void TfmReferences::buLinkJournalClick()
{
    toggleLink(*sourceType(QStringLiteral("P")), [] () -> std::optional<QVariantList> {
        vandra::ui::dialogs().showModal(picker(fmSelectJournal, "fmSelectJournal"));
        // An empty name means that no journal was chosen. The ISSN may be missing, so only JOURNAL
        // decides.
        if (SelectedJournal.JOURNAL.isEmpty())
            return std::nullopt;
        return QVariantList{SelectedJournal.JOURNAL, textOrNull(SelectedJournal.ISSN)};
    }, {QStringLiteral("JOURNAL"), QStringLiteral("ISSN")});
}

void TfmReferences::buLinkNewsnameClick()
{
    toggleLink(*sourceType(QStringLiteral("NP")), [] () -> std::optional<QVariantList> {
        vandra::ui::dialogs().showModal(picker(fmSelectNewsname, "fmSelectNewsname"));
        if (SelectedNewsname.isEmpty())
            return std::nullopt;
        // A single value for the single column NEWSNAME; the name itself is stored, not a key.
        return QVariantList{SelectedNewsname};
    }, {QStringLiteral("NEWSNAME")});
}

void TfmReferences::buLinkSymposiumREFNOClick()
{
    toggleLink(*sourceType(QStringLiteral("SA")), [] () -> std::optional<QVariantList> {
        vandra::ui::dialogs().showModal(picker(fmSelectSvol, "fmSelectSvol"));
        // A number of 0 stands for no choice. Otherwise the volume's reference number goes into
        // SYMPREFNO of the article's source row.
        if (SelectedSvolRefNo == 0)
            return std::nullopt;
        return QVariantList{SelectedSvolRefNo};
    }, {QStringLiteral("SYMPREFNO")});
}

} // namespace kolvik
