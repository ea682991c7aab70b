/*
 * Runs the dialog in which the user puts together one output column from the fields of a single
 * table. Fields arrive through the database tree form, takeFields copies them into the editor, and
 * the user then orders them and gives them enclosers, separators, a prefix and a suffix. The field
 * list, the encloser list, m_fieldNames and m_fieldCaptions run in parallel, so an index means the
 * same field in all four. Nothing reaches PendingColumn until buNextClick has checked the input,
 * and PendingColumn must be set by then.
 */
#include "query/core/bldcolumn.h"

#include "platform/text/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "query/core/TessikStrings.h"
#include "query/core/buttongroups.h"
#include "query/core/centre.h"
#include "query/core/dbtree.h"
#include "query/core/dmquery1.h"
#include "query/core/tkclasses.h"

namespace tessik {

using vandra::ui::dialogs;
using vandra::ui::ModalResult;

// Apart from the empty entry, each one is three characters long: opening sign, space, closing
// sign. PreviewColumn picks the signs by position, so a new entry must keep this form.
const QStringList& OutputEnclosers()
{
    static const QStringList enclosers{QString(), QStringLiteral("' '"), QStringLiteral("\" \""), QStringLiteral("( )"),
                                       QStringLiteral("[ ]"), QStringLiteral("{ }"), QStringLiteral("< >")};
    return enclosers;
}

namespace {

QLabel* label(Str caption, QWidget* parent, QRect geometry)
{
    auto* created = new QLabel(text(caption), parent);
    created->setGeometry(geometry);
    return created;
}

// Creates a control that its Qt parent owns and deletes; the object name makes it findable by that
// name.
template <typename Control>
Control* control(const char* name, QWidget* parent, QRect geometry)
{
    auto* created = new Control(parent);
    created->setObjectName(QString::fromLatin1(name));
    created->setGeometry(geometry);
    return created;
}

QPushButton* button(const char* name, Str caption, QWidget* parent, QRect geometry)
{
    auto* created = control<QPushButton>(name, parent, geometry);
    created->setText(text(caption));
    return created;
}

} // namespace

// Builds the controls at fixed positions and then connects them. Column data is not loaded here,
// because FormShow clears the editor at each showing.
TfmBuildOutputColumn::TfmBuildOutputColumn(TdmQuery& query, QWidget* parent) : Form(parent), m_query(query)
{
    setObjectName(QStringLiteral("fmBuildOutputColumn"));
    setWindowTitle(text(Str::BuildColumnCaption));
    setBorderStyle(vandra::ui::BorderStyle::Dialog);
    setClientSize(600, 560);

    gbHeading = new QGroupBox(text(Str::HeadingGroup), this);
    gbHeading->setGeometry(8, 8, 584, 110);
    laHeading = label(Str::HeadingLabel, gbHeading, {8, 24, 80, 20});
    edHeading = control<QLineEdit>("edHeading", gbHeading, {90, 22, 486, 24});
    laPrefix = label(Str::PrefixLabel, gbHeading, {8, 52, 80, 20});
    edPrefix = control<QLineEdit>("edPrefix", gbHeading, {90, 50, 486, 24});
    laSuffix = label(Str::SuffixLabel, gbHeading, {8, 80, 80, 20});
    edSuffix = control<QLineEdit>("edSuffix", gbHeading, {90, 78, 486, 24});

    gbStyle = new QGroupBox(text(Str::StyleGroup), this);
    gbStyle->setGeometry(8, 124, 584, 110);
    rbSingle = control<QRadioButton>("rbSingle", gbStyle, {8, 22, 568, 20});
    rbSingle->setText(text(Str::StyleSingleText));
    rbRepeated = control<QRadioButton>("rbRepeated", gbStyle, {8, 44, 568, 20});
    rbRepeated->setText(text(Str::StyleRepeatedText));
    rbConcatenated = control<QRadioButton>("rbConcatenated", gbStyle, {8, 66, 568, 20});
    rbConcatenated->setText(text(Str::StyleConcatenatedText));
    // The group makes the styles exclusive and lets uncheckAll clear them together.
    m_styles = new QButtonGroup(this);
    for (QRadioButton* style : {rbSingle, rbRepeated, rbConcatenated})
        m_styles->addButton(style);
    laConcatenationSeparator = label(Str::ConcatSeparatorLabel, gbStyle, {28, 88, 160, 18});
    edConcatenationSeparator = control<QLineEdit>("edConcatenationSeparator", gbStyle, {190, 86, 120, 22});

    laTable = label(Str::SourceTableLabel, this, {8, 246, 90, 20});
    edTable = control<QLineEdit>("edTable", this, {100, 244, 300, 24});
    // Read-only because the table changes only through the tree form, which keeps the text in step
    // with m_columnTable.
    edTable->setReadOnly(true);
    buSelectTableAndFields = button("buSelectTableAndFields", Str::SelectTableAndFields, this, {408, 242, 184, 28});

    laFields = label(Str::FieldsLabel, this, {8, 276, 200, 18});
    lbFields = control<QListWidget>("lbFields", this, {8, 296, 220, 130});
    // Several fields can be selected at once, which is why the move buttons go through
    // SingleSelectedIndex.
    lbFields->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbEnclosers = control<QListWidget>("lbEnclosers", this, {232, 296, 60, 130});
    cbEnclosers = control<QComboBox>("cbEnclosers", this, {232, 430, 60, 24});
    // The empty entry comes first, so index 0 means no encloser.
    cbEnclosers->addItems(OutputEnclosers());
    sbUp = control<QToolButton>("sbUp", this, {296, 296, 24, 24});
    sbUp->setText(QStringLiteral("^"));
    sbDown = control<QToolButton>("sbDown", this, {296, 324, 24, 24});
    sbDown->setText(QStringLiteral("v"));
    buAddField = button("buAddField", Str::AddField, this, {8, 430, 106, 26});
    buRemoveField = button("buRemoveField", Str::RemoveField, this, {120, 430, 106, 26});

    laSeparators = label(Str::SeparatorsLabel, this, {330, 276, 262, 18});
    meSeparators = control<QPlainTextEdit>("meSeparators", this, {330, 296, 262, 130});
    vandra::ui::setHint(meSeparators, text(Str::SeparatorsHint));

    laPreview = label(Str::PreviewLabel, this, {8, 466, 120, 18});
    edSampleOutput = control<QLineEdit>("edSampleOutput", this, {8, 486, 550, 24});
    edSampleOutput->setReadOnly(true);
    sbRefreshSampleOutput = control<QToolButton>("sbRefreshSampleOutput", this, {562, 486, 30, 24});
    sbRefreshSampleOutput->setText(QStringLiteral("GO"));
    vandra::ui::setHint(sbRefreshSampleOutput, text(Str::PreviewHint));

    buReset = button("buReset", Str::ResetColumn, this, {8, 524, 90, 28});
    buNext = button("buNext", Str::ButtonNext, this, {404, 524, 90, 28});
    buCancel = button("buCancel", Str::ButtonCancel, this, {502, 524, 90, 28});
    // Cancel needs no handler: it just ends the dialog, and PendingColumn stays untouched.
    setButtonModalResult(buCancel, ModalResult::Cancel);

    connectHandler(buSelectTableAndFields, &QPushButton::clicked, this, [this] { buSelectTableAndFieldsClick(); });
    connectHandler(buAddField, &QPushButton::clicked, this, [this] { buAddFieldClick(); });
    connectHandler(buRemoveField, &QPushButton::clicked, this, [this] { buRemoveFieldClick(); });
    connectHandler(lbFields, &QListWidget::itemPressed, this, [this] { lbFieldsMouseDown(); });
    connectHandler(lbEnclosers, &QListWidget::itemPressed, this, [this] { lbEnclosersMouseDown(); });
    // The activated signal fires on a user's choice only, so resetting the box to index 0 in code
    // does not alter a field's encloser.
    connectHandler(cbEnclosers, &QComboBox::activated, this, [this] { cbEnclosersChange(); });
    connectHandler(sbUp, &QToolButton::clicked, this, [this] { sbUpClick(); });
    connectHandler(sbDown, &QToolButton::clicked, this, [this] { sbDownClick(); });
    // A change of style toggles two buttons, the one going off and the one coming on, so the
    // handler may run twice; it only reads the final state.
    for (QRadioButton* style : {rbSingle, rbRepeated, rbConcatenated})
        connectHandler(style, &QRadioButton::toggled, this, [this] { rbConcatenatedClick(); });
    connectHandler(sbRefreshSampleOutput, &QToolButton::clicked, this, [this] { sbRefreshSampleOutputClick(); });
    connectHandler(buReset, &QPushButton::clicked, this, [this] { buResetClick(); });
    connectHandler(buNext, &QPushButton::clicked, this, [this] { buNextClick(); });
}

TfmBuildOutputColumn::~TfmBuildOutputColumn() = default;

void TfmBuildOutputColumn::FormShow()
{
    buSelectTableAndFields->setEnabled(true);
    ResetColumnEditor();
}

// Returns the editor to its empty state, both when the form is shown and on the reset button. The
// styles stay disabled until a table is chosen, because the table decides which of them are
// allowed.
void TfmBuildOutputColumn::ResetColumnEditor()
{
    for (QLineEdit* edit : {edHeading, edPrefix, edSuffix, edConcatenationSeparator, edTable, edSampleOutput})
        edit->clear();
    meSeparators->clear();
    lbFields->clear();
    lbEnclosers->clear();
    m_fieldNames.clear();
    m_fieldCaptions.clear();
    m_keyFields.clear();
    m_columnTable.clear();
    m_columnTableCaption.clear();
    uncheckAll(*m_styles);
    for (QRadioButton* style : {rbSingle, rbRepeated, rbConcatenated})
        style->setEnabled(false);
    // Hidden directly, since unchecking sends no toggled signal when no style was checked, as on
    // the first showing.
    laConcatenationSeparator->hide();
    edConcatenationSeparator->hide();
    cbEnclosers->setCurrentIndex(0);
}

// Appends to all four parallel lists at once, which keeps their indexes aligned. UseCaptions
// affects just the displayed text; name and caption are both stored either way.
void TfmBuildOutputColumn::addField(const QString& name, const QString& caption)
{
    m_fieldNames.append(name);
    m_fieldCaptions.append(caption);
    lbFields->addItem(UseCaptions ? caption : name);
    lbEnclosers->addItem(QString());
}

// Copies the choice made in the tree form into the editor. With replace set, the table, its keys
// and its allowed styles are taken over and the old fields dropped; otherwise new fields are added
// to those present. The tree is dereferenced unchecked, so it must exist, as it does after the
// callers have shown it.
void TfmBuildOutputColumn::takeFields(bool replace)
{
    const TfmDBTree& tree = *ExistingDBTree();
    if (replace) {
        const TSearchTable& table = tree.CurrentSearchTable;
        m_keyFields = table.KeyFields();
        m_columnTable = table.TableName();
        m_columnTableCaption = table.Caption();
        edTable->setText(UseCaptions ? table.DisplayCaption() : table.TableName());
        // A table whose parent is "[none]" may only use the single style. One with a parent is a
        // detail table and may use repeated or concatenated, starting with repeated.
        const bool detail = table.ParentTable() != QLatin1String("[none]");
        uncheckAll(*m_styles);
        rbSingle->setEnabled(!detail);
        rbRepeated->setEnabled(detail);
        rbConcatenated->setEnabled(detail);
        edConcatenationSeparator->setEnabled(detail);
        (detail ? rbRepeated : rbSingle)->setChecked(true);
        if (!detail)
            edConcatenationSeparator->clear();
        // The separators go along with the fields, since they belong to the gaps between the old
        // ones.
        m_fieldNames.clear();
        m_fieldCaptions.clear();
        lbFields->clear();
        lbEnclosers->clear();
        meSeparators->clear();
    }
    for (const TSearchField& field : tree.SearchFields) {
        // When adding, a field already in the column is skipped, whatever the case of its name.
        // When replacing, the lists are empty and the whole selection is taken.
        if (!replace && m_fieldNames.contains(field.FieldName(), Qt::CaseInsensitive))
            continue;
        addField(field.FieldName(), field.Caption());
    }
}

// Lets the user choose a table and its fields from scratch, replacing the current column's fields.
void TfmBuildOutputColumn::buSelectTableAndFieldsClick()
{
    TfmDBTree& tree = DBTreeFor(BuildOutputColumnCaller, m_query);
    CenterOver(tree, *this);
    tree.UseCaptions = UseCaptions;
    dialogs().showModal(tree);
    // With no field chosen, the editor keeps what it had.
    if (tree.SearchFieldCount() == 0)
        return;
    takeFields(true);
}

void TfmBuildOutputColumn::buAddFieldClick()
{
    const TfmDBTree* existing = ExistingDBTree();
    // Adding needs fields to add to and a tree that was last set up for this form. Otherwise the
    // click becomes a full selection of table and fields.
    if (m_fieldNames.isEmpty() || !existing || existing->Caller() != BuildOutputColumnCaller) {
        buSelectTableAndFieldsClick();
        return;
    }
    TfmDBTree& tree = DBTreeFor(BuildOutputColumnCaller, m_query);
    CenterOver(tree, *this);
    tree.UseCaptions = UseCaptions;
    // Opens the tree at the column's own table, the only one whose fields can be added.
    tree.PreselectTable = m_columnTable;
    dialogs().showModal(tree);
    if (tree.SearchFieldCount() == 0)
        return;
    // A column reads from one table, so fields of another are refused with a message and the
    // present ones stay.
    if (tree.CurrentSearchTable.TableName().compare(m_columnTable, Qt::CaseInsensitive) != 0) {
        dialogs().showMessage(text(Str::AddOtherTable));
        return;
    }
    takeFields(false);
}

void TfmBuildOutputColumn::buRemoveFieldClick()
{
    const int at = lbFields->currentRow();
    // A list can have a current row that is not selected, so both are checked before anything is
    // removed.
    if (at < 0 || !lbFields->item(at)->isSelected())
        return;
    // takeItem hands the item over to the caller, hence the delete. The same index is then removed
    // from the two string lists to keep all four aligned.
    delete lbFields->takeItem(at);
    delete lbEnclosers->takeItem(at);
    m_fieldNames.removeAt(at);
    m_fieldCaptions.removeAt(at);
}

// Moves the encloser list to the same row. Setting the row in code does not send itemPressed, so
// this handler and its counterpart do not call each other in a loop.
void TfmBuildOutputColumn::lbFieldsMouseDown()
{
    lbEnclosers->setCurrentRow(lbFields->currentRow());
}

void TfmBuildOutputColumn::lbEnclosersMouseDown()
{
    lbFields->setCurrentRow(lbEnclosers->currentRow());
}

// Gives the chosen encloser to the current field if it is selected; otherwise the choice has no
// effect on the column.
void TfmBuildOutputColumn::cbEnclosersChange()
{
    const int at = lbFields->currentRow();
    if (at >= 0 && lbFields->item(at)->isSelected())
        lbEnclosers->item(at)->setText(cbEnclosers->currentText());
}

// Returns the row of the selected field, or -1 if none or several are selected, so that a move has
// one clear subject.
int TfmBuildOutputColumn::SingleSelectedIndex() const
{
    const QList<QListWidgetItem*> selected = lbFields->selectedItems();
    return selected.size() == 1 ? lbFields->row(selected.first()) : -1;
}

// Moves a field within all four lists. The target index counts after the removal: in A, B, C,
// moving 2 to 1 takes out C and inserts it before B, giving A, C, B.
void TfmBuildOutputColumn::moveField(int from, int to)
{
    lbFields->insertItem(to, lbFields->takeItem(from));
    lbEnclosers->insertItem(to, lbEnclosers->takeItem(from));
    m_fieldNames.move(from, to);
    m_fieldCaptions.move(from, to);
    // Leaves the moved field as the single selected one, so that another click on the button moves
    // it further.
    lbFields->clearSelection();
    lbFields->setCurrentRow(to);
    lbEnclosers->setCurrentRow(to);
}

void TfmBuildOutputColumn::sbUpClick()
{
    const int at = SingleSelectedIndex();
    if (lbFields->count() >= 2 && at > 0)
        moveField(at, at - 1);
}

void TfmBuildOutputColumn::sbDownClick()
{
    const int at = SingleSelectedIndex();
    // The last row cannot move down: of three fields, only rows 0 and 1 pass. A result of -1 is
    // ruled out as well.
    if (lbFields->count() >= 2 && at >= 0 && at < lbFields->count() - 1)
        moveField(at, at + 1);
}

// Shows the concatenation separator only for the style that uses it. Its text is kept while
// hidden.
void TfmBuildOutputColumn::rbConcatenatedClick()
{
    const bool concatenated = rbConcatenated->isChecked();
    laConcatenationSeparator->setVisible(concatenated);
    edConcatenationSeparator->setVisible(concatenated);
}

// Returns at least one separator for each gap between fields, filling up with "|". Three fields
// need two, so a single line "," becomes "," and "|". The filled list is written back so that the
// user sees it; surplus lines are kept, and with no fields nothing is added.
QStringList TfmBuildOutputColumn::paddedSeparators()
{
    QStringList lines = vandra::text::splitLines(meSeparators->toPlainText());
    const qsizetype wanted = m_fieldNames.size() - 1;
    if (lines.size() < wanted) {
        while (lines.size() < wanted)
            lines.append(QStringLiteral("|"));
        meSeparators->setPlainText(lines.join('\n'));
    }
    return lines;
}

void TfmBuildOutputColumn::PreviewColumn()
{
    if (m_fieldNames.isEmpty()) {
        dialogs().showMessage(text(Str::NoFieldsToPreview));
        return;
    }
    // The padding happens before the preview is composed, so the separators on screen match those
    // shown in it.
    const QStringList separators = paddedSeparators();
    QString preview = edPrefix->text();
    for (int i = 0; i < lbFields->count(); ++i) {
        const QString encloser = lbEnclosers->item(i)->text();
        // The first and third characters of the encloser go around the bracketed field: "( )" and
        // a field F give "([F])". An empty encloser yields two empty strings.
        preview += encloser.left(1) + '[' + lbFields->item(i)->text() + ']' + encloser.mid(2, 1);
        // Each field is followed by its separator, the last one by the suffix. Prefix "a", fields
        // F and G, separator "-" and suffix "z" give "a[F]-[G]z".
        preview += i < lbFields->count() - 1 ? separators.value(i) : edSuffix->text();
    }
    // Two copies joined by the separator, followed by dots, stand for the values of several
    // records in one cell.
    if (rbConcatenated->isChecked())
        preview = preview + edConcatenationSeparator->text() + preview + QStringLiteral(" ...");
    // Underscores appear as blanks in the preview alone; the column itself receives the texts as
    // typed.
    edSampleOutput->setText(preview.replace('_', ' '));
}

void TfmBuildOutputColumn::sbRefreshSampleOutputClick()
{
    PreviewColumn();
}

void TfmBuildOutputColumn::buResetClick()
{
    ResetColumnEditor();
}

// Collects warnings the user may override and changes nothing. It counts the separators as they
// stand in the editor, so it has to run before paddedSeparators fills them up; after a preview
// they are already filled.
QStringList TfmBuildOutputColumn::ValidateColumn() const
{
    QStringList warnings;
    if (edHeading->text().isEmpty())
        warnings.append(text(Str::NoHeading));
    if (rbConcatenated->isChecked() && edConcatenationSeparator->text().isEmpty())
        warnings.append(text(Str::NoConcatSeparator));
    if (vandra::text::splitLines(meSeparators->toPlainText()).size() < m_fieldNames.size() - 1)
        warnings.append(text(Str::TooFewSeparators));
    return warnings;
}

void TfmBuildOutputColumn::buNextClick()
{
    // Unlike the warnings below, a column without fields cannot be confirmed.
    if (m_fieldNames.isEmpty()) {
        dialogs().error(text(Str::NoFieldsSelected));
        return;
    }
    const QStringList warnings = ValidateColumn();
    // OK accepts the warnings and goes on; any other answer returns to the editor with the input
    // intact.
    if (!warnings.isEmpty()
        && dialogs().message({vandra::ui::MessageKind::Warning,
                              warnings.join(QStringLiteral("\n\n")) + QStringLiteral("\n\n") + text(Str::ProceedOrRetry),
                              vandra::ui::Buttons::OkRetry, {}})
               != ModalResult::Ok)
        return;
    if (!PendingColumn)
        throw ModelError(QStringLiteral("No output column is being built."));
    TOutputColumn& column = *PendingColumn;
    column.SetHeading(edHeading->text());
    column.SetSourceTable(m_columnTable, m_query.cdsTabledoc);
    column.SetTableCaption(m_columnTableCaption);
    // Repeated is the fallback when neither of the other two buttons is checked.
    column.SetStyle(text(rbSingle->isChecked()         ? Str::StyleSingle
                         : rbConcatenated->isChecked() ? Str::StyleConcatenated
                                                       : Str::StyleRepeated));
    // For the other styles the column's separator is not touched here.
    if (rbConcatenated->isChecked())
        column.SetConcatSeparator(edConcatenationSeparator->text());
    QStringList enclosers;
    // Read in list order, so that each encloser lines up with the field name at the same index.
    for (int i = 0; i < lbEnclosers->count(); ++i)
        enclosers.append(lbEnclosers->item(i)->text());
    column.SetEnclosers(enclosers);
    column.SetFieldNames(m_fieldNames);
    column.SetFieldCaptions(m_fieldCaptions);
    column.SetPrefix(edPrefix->text());
    // Padded here too, because the user may have accepted the warning about too few separators.
    QStringList separators = paddedSeparators();
    column.SetSeparators(separators);
    column.SetSuffix(edSuffix->text());
    // Set last, so the dialog ends with OK only after the column has received everything.
    setModalResult(ModalResult::Ok);
}

} // namespace tessik
