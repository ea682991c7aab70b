/*
 * Lets the user tick conditions of other slots, pick an operation and turn their key rows into one
 * new key set. Showing the window resets it; each change of ticks rebuilds SelectedConditions and
 * drops the chosen operation. Choosing AND, OR or a mixed form settles JoinDepth and the path
 * lists, which Combine later relies on, while NOT skips that step and fills them itself. Next runs
 * the combination, leaves the rows in the owner's CombinedKeys and the texts here, and sets
 * CombineResult last.
 */
#include "query/core/cmbcond1.h"

#include <QEvent>
#include "platform/data/Errors.h"
#include "platform/data/MemDataset.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Dialogs.h"
#include "query/core/TessikStrings.h"
#include "query/core/buttongroups.h"
#include "query/core/centre.h"
#include "query/core/dmglob1.h"
#include "query/core/dmquery1.h"
#include "query/core/joindepth.h"
#include "query/core/selrec.h"
#include "query/core/sqlnames.h"

namespace tessik {

using vandra::ui::dialogs;
using vandra::ui::ModalResult;

// Reads the two characters after the first one, so "Q12" gives 12. Text that is not a number gives
// 0.
int SlotOfName(const QString& name)
{
    return name.mid(1, 2).toInt();
}

QString ConditionNumber(const QString& name)
{
    return text(Str::GridCellCondition) + QString::number(SlotOfName(name));
}

TfmCombineConditions::TfmCombineConditions(TfmSelectRecords& owner, TdmGlobalC& global, TdmQuery& query)
    : Form(&owner), m_owner(owner), m_global(global), m_query(query)
{
    setObjectName(QStringLiteral("fmCombineConditions"));
    setWindowTitle(text(Str::CombineCaption));
    setBorderStyle(vandra::ui::BorderStyle::Dialog);
    setClientSize(520, 420);
    laStep1 = new QLabel(text(Str::CombineStep1), this);
    QFont bold = laStep1->font();
    bold.setBold(true);
    laStep1->setFont(bold);
    laStep1->setGeometry(8, 8, 504, 18);
    clbSelectConditions = new QListWidget(this);
    clbSelectConditions->setObjectName(QStringLiteral("clbSelectConditions"));
    clbSelectConditions->setFlow(QListView::TopToBottom);
    clbSelectConditions->setWrapping(true);
    clbSelectConditions->setGeometry(8, 30, 504, 110);

    m_operations = new QButtonGroup(this);
    // The names array below runs parallel to this one, so a new operation must go in at the same
    // place in both.
    const std::pair<QRadioButton**, Str> operations[] = {
        {&rbAll, Str::CombineAll}, {&rbAny, Str::CombineAny}, {&rbNot, Str::CombineNot}, {&rbBoolean, Str::CombineBoolean}};
    const char* names[] = {"rbAll", "rbAny", "rbNot", "rbBoolean"};
    int top = 148;
    for (size_t i = 0; i < std::size(operations); ++i) {
        *operations[i].first = new QRadioButton(text(operations[i].second), this);
        (*operations[i].first)->setObjectName(QString::fromLatin1(names[i]));
        (*operations[i].first)->setGeometry(8, top, 504, 20);
        m_operations->addButton(*operations[i].first);
        top += 24;
    }
    rgBoolean = new vandra::ui::RadioGroup(QString(), this);
    rgBoolean->setObjectName(QStringLiteral("rgBoolean"));
    rgBoolean->setItems(text(Str::CombineBooleanItems).split('\n'));
    rgBoolean->setGeometry(28, 246, 484, 90);
    laJoinDepth = new QLabel(this);
    laJoinDepth->setObjectName(QStringLiteral("laJoinDepth"));
    laJoinDepth->setFont(bold);
    laJoinDepth->setGeometry(8, 346, 300, 18);
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release instead.
    laJoinDepth->installEventFilter(this);
    buNext = new QPushButton(text(Str::ButtonNext), this);
    buNext->setObjectName(QStringLiteral("buNext"));
    buNext->setGeometry(324, 382, 90, 28);
    buCancel = new QPushButton(text(Str::ButtonCancel), this);
    buCancel->setObjectName(QStringLiteral("buCancel"));
    buCancel->setGeometry(422, 382, 90, 28);

    connectHandler(clbSelectConditions, &QListWidget::itemChanged, this, [this] { clbSelectConditionsClickCheck(); });
    connectHandler(rbAll, &QRadioButton::clicked, this, [this] { rbAllClick(); });
    connectHandler(rbAny, &QRadioButton::clicked, this, [this] { rbAnyClick(); });
    connectHandler(rbNot, &QRadioButton::clicked, this, [this] { rbNotClick(); });
    connectHandler(rbBoolean, &QRadioButton::clicked, this, [this] { rbBooleanClick(); });
    // The radio group takes a callback rather than a signal, so the handler is wrapped in
    // runHandler by hand here, as in eventFilter.
    rgBoolean->onClick = [this] { vandra::ui::runHandler([this] { rgBooleanClick(); }); };
    connectHandler(buNext, &QPushButton::clicked, this, [this] { buNextClick(); });
    connectHandler(buCancel, &QPushButton::clicked, this, [this] { buCancelClick(); });
}

bool TfmCombineConditions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == laJoinDepth && event->type() == QEvent::MouseButtonRelease)
        vandra::ui::runHandler([this] { laJoinDepthClick(); });
    return Form::eventFilter(watched, event);
}

// Leaves JoinDepth, SelectedConditions and the owner's CombinedKeys alone; callers reset those
// themselves where they need to.
void TfmCombineConditions::clearResult()
{
    CombineResult.clear();
    ShortText.clear();
    LongText.clear();
    CombinedCaptions.clear();
    CombinedKeyFields.clear();
    CombinedTables.clear();
}

void TfmCombineConditions::clearOperations()
{
    uncheckAll(*m_operations);
    rgBoolean->hide();
    laJoinDepth->hide();
}

void TfmCombineConditions::FormShow()
{
    clearResult();
    SelectedConditions.clear();
    JoinDepth = 0;
    m_owner.CombinedKeys.reset();
    // Setting flags and check states on items already in the list emits itemChanged, which would
    // run the tick handler for half-built rows.
    const QSignalBlocker block(clbSelectConditions);
    clbSelectConditions->clear();
    for (int slot = 1; slot <= TfmSelectRecords::SlotCount; ++slot) {
        // The current slot receives the result, so it cannot be an operand; empty slots have
        // nothing to combine.
        if (slot == m_owner.CurrentSlot || !m_owner.Conditions(slot))
            continue;
        // Padding to two digits gives "Q03" for slot 3, the form SlotOfName reads back, and makes
        // text order the same as slot order.
        auto* item = new QListWidgetItem(QStringLiteral("Q%1").arg(slot, 2, 10, QLatin1Char('0')), clbSelectConditions);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    buNext->setEnabled(false);
    for (QAbstractButton* button : m_operations->buttons())
        button->setEnabled(false);
    clearOperations();
}

// Looks the ticked names up again at each call, in the order of SelectedConditions, and throws if
// a slot has become empty. Callers may therefore use the pointers without a null check.
QList<const TCondition*> TfmCombineConditions::selected() const
{
    QList<const TCondition*> conditions;
    for (const QString& name : SelectedConditions) {
        const TCondition* condition = m_owner.Conditions(SlotOfName(name));
        if (!condition)
            throw vandra::data::DataError(QStringLiteral("The slot %1 holds no condition.").arg(name));
        conditions.append(condition);
    }
    return conditions;
}

void TfmCombineConditions::clbSelectConditionsClickCheck()
{
    SelectedConditions.clear();
    for (int i = 0; i < clbSelectConditions->count(); ++i) {
        if (clbSelectConditions->item(i)->checkState() == Qt::Checked)
            SelectedConditions.append(clbSelectConditions->item(i)->text());
    }
    SelectedConditions.sort();
    // JoinDepth and the path lists were worked out for the previous ticks, so the operation has to
    // be chosen again before Next is available.
    clearOperations();
    buNext->setEnabled(false);
    const qsizetype ticked = SelectedConditions.size();
    // One tick allows only NOT; two allow AND, OR and the mixed forms; three or more allow AND and
    // OR.
    rbNot->setEnabled(ticked == 1);
    rbAll->setEnabled(ticked >= 2);
    rbAny->setEnabled(ticked >= 2);
    rbBoolean->setEnabled(ticked == 2);
}

void TfmCombineConditions::rbAllClick()
{
    rgBoolean->hide();
    // Throws when the conditions share no key, in which case the line that enables Next is not
    // reached.
    ComputeJoinDepth();
    buNext->setEnabled(true);
}

// OR needs the same preparation as AND; buNextClick tells them apart by the checked button.
void TfmCombineConditions::rbAnyClick()
{
    rbAllClick();
}

// NOT works on all keys of its single condition, so there is no shared depth to compute or show.
void TfmCombineConditions::rbNotClick()
{
    laJoinDepth->hide();
    rgBoolean->hide();
    buNext->setEnabled(true);
}

// Offers the forms with the two slot names filled in. Next is not enabled here but in
// rgBooleanClick, once a form is picked.
void TfmCombineConditions::rbBooleanClick()
{
    ComputeJoinDepth();
    if (SelectedConditions.size() != 2)
        return;
    // The lines of this text must stand in the order of the switch in buNextClick, which goes by
    // index: AND, OR, first without second, second without first.
    QStringList forms = text(Str::CombineBooleanForms).split('\n');
    for (QString& form : forms)
        form = form.arg(SelectedConditions.at(0), SelectedConditions.at(1));
    rgBoolean->setItems(forms);
    rgBoolean->show();
}

void TfmCombineConditions::rgBooleanClick()
{
    buNext->setEnabled(true);
}

// Starts again from the deepest shared level, so a depth lowered from 3 to 1 can be raised again
// by clicking the label.
void TfmCombineConditions::laJoinDepthClick()
{
    ComputeJoinDepth();
}

// Sets JoinDepth and the three path lists for the ticked conditions, asking the user when they
// share more than one level. The old lists are cleared and the label hidden before anything can
// throw, so a failure leaves no stale path behind.
void TfmCombineConditions::ComputeJoinDepth()
{
    CombinedCaptions.clear();
    CombinedKeyFields.clear();
    CombinedTables.clear();
    laJoinDepth->hide();
    laJoinDepth->clear();
    const QList<const TCondition*> conditions = selected();
    // Bounded by the shortest path as well as the fewest keys, so no list is read past its end.
    JoinDepth = SharedJoinDepth(conditions);
    if (JoinDepth < 1)
        throw vandra::data::DataError(QStringLiteral("The selected conditions share no key to combine them on."));
    const TCondition& first = *conditions.first();
    // With a single shared level there is nothing to choose, so the depth window is not shown.
    if (JoinDepth < 2) {
        CombinedCaptions.append(first.CaptionAt(0));
        CombinedTables.append(first.TableAt(0));
    } else {
        // Created at the first need and kept as a child of this window, so its list must be
        // emptied before each use.
        if (!fmJoinDepth)
            fmJoinDepth = new TfmJoinDepth(this);
        fmJoinDepth->lbJoinTables->clear();
        for (int i = 0; i < JoinDepth; ++i) {
            fmJoinDepth->lbJoinTables->addItem(first.CaptionAt(i) + QStringLiteral(" (table: ") + first.TableAt(i) + ')');
            CombinedCaptions.append(first.CaptionAt(i));
            CombinedTables.append(first.TableAt(i));
        }
        CenterOver(*fmJoinDepth, *this);
        dialogs().showModal(*fmJoinDepth);
        // Keeps the answer within the shared levels: with 3 shared, 0 becomes 1 and 5 becomes 3.
        // The check above ensures the upper bound is at least 1, as std::clamp requires.
        JoinDepth = std::clamp(fmJoinDepth->Depth(), 1, JoinDepth);
    }
    // The keys of the shared table are the leading keys of every ticked condition.
    CombinedKeyFields = first.Keys().mid(0, JoinDepth);
    // Drops the levels below the chosen one, so all three lists end with JoinDepth entries.
    CombinedCaptions = CombinedCaptions.mid(0, JoinDepth);
    CombinedTables = CombinedTables.mid(0, JoinDepth);
    laJoinDepth->setText(text(Str::JoinDepthLabel) + QString::number(JoinDepth));
    laJoinDepth->show();
}

void TfmCombineConditions::buNextClick()
{
    // The mixed forms count as chosen only when one of them is selected, not merely when their
    // button is checked.
    const bool boolean = rbBoolean->isChecked() && rgBoolean->itemIndex() >= 0;
    if (!rbAll->isChecked() && !rbAny->isChecked() && !rbNot->isChecked() && !boolean) {
        // Answering Yes goes on without a combination: the window closes with Ok but CombineResult
        // stays empty, so callers must test CombineResult and not just the modal result.
        const ModalResult answer = dialogs().message({vandra::ui::MessageKind::Warning, text(Str::NoOperation),
                                                      vandra::ui::Buttons::YesNo, {}});
        if (answer != ModalResult::Yes) {
            buCancelClick();
            return;
        }
    }
    // For Q02 and Q05 with AND this gives "Q02 AND Q05", or the same with condition numbers when
    // numbered is set.
    const auto joined = [this](const QString& joint, bool numbered) {
        QStringList parts;
        for (const QString& name : std::as_const(SelectedConditions))
            parts.append(numbered ? ConditionNumber(name) : name);
        return parts.join(joint);
    };
    if (rbNot->isChecked()) {
        CombineNot();
    } else if (rbAll->isChecked()) {
        Combine(CombineOperation::And, joined(QStringLiteral(" AND "), false), joined(QStringLiteral(" AND "), true));
    } else if (rbAny->isChecked()) {
        Combine(CombineOperation::Or, joined(QStringLiteral(" OR "), false), joined(QStringLiteral(" OR "), true));
    } else if (boolean && SelectedConditions.size() == 2) {
        const QString a = SelectedConditions.at(0), b = SelectedConditions.at(1);
        const QString na = ConditionNumber(a), nb = ConditionNumber(b);
        // The first ticked slot is operand 0 in Combine, so texts and rows agree: for Q02 and Q05,
        // case 2 keeps the rows of Q02 not in Q05, case 3 those of Q05 not in Q02.
        switch (rgBoolean->itemIndex()) {
        case 0:
            Combine(CombineOperation::And, a + QStringLiteral(" AND ") + b, na + QStringLiteral(" AND ") + nb);
            break;
        case 1:
            Combine(CombineOperation::Or, a + QStringLiteral(" OR ") + b, na + QStringLiteral(" OR ") + nb);
            break;
        case 2:
            Combine(CombineOperation::AndNot, a + QStringLiteral(" AND (NOT ") + b + ')',
                    na + QStringLiteral(" AND (NOT ") + nb + ')');
            break;
        case 3:
            Combine(CombineOperation::NotAnd, QStringLiteral("(NOT ") + a + QStringLiteral(") AND ") + b,
                    QStringLiteral("(NOT ") + na + QStringLiteral(") AND ") + nb);
            break;
        }
    }
    // Not reached if a combination throws, so a failed one sets no modal result.
    setModalResult(ModalResult::Ok);
}

void TfmCombineConditions::buCancelClick()
{
    clearResult();
    m_owner.CombinedKeys.reset();
    setModalResult(ModalResult::Cancel);
}

// Needs JoinDepth and CombinedKeyFields from ComputeJoinDepth for the same ticks, as the rows are
// JoinDepth values wide and the key set gets one field per name. At depth 1 the rows (1, 10) and
// (1, 20) both become (1) and are kept once.
void TfmCombineConditions::Combine(CombineOperation operation, const QString& shortText, const QString& longText)
{
    QList<vandra::data::MemDataset*> operands;
    for (const TCondition* condition : selected())
        operands.append(&condition->KeyTable());
    const KeyRows rows = CombineKeySets(operation, operands, JoinDepth);
    auto keys = std::make_unique<vandra::data::MemDataset>();
    keys->setObjectName(QStringLiteral("CombinedKeys"));
    FillKeySet(*keys, CombinedKeyFields, rows);
    // Ownership passes to the record selection window, and only after the set has been filled.
    m_owner.CombinedKeys = std::move(keys);
    ShortText = shortText;
    LongText = longText;
    CombineResult = QStringLiteral("OK");
}

// Replaces the condition's rows by the other key rows of its last table: with 1, 2, 3, 4 in the
// table and 2, 4 in the condition, 1 and 3 remain.
void TfmCombineConditions::CombineNot()
{
    const QList<const TCondition*> conditions = selected();
    if (conditions.size() != 1)
        return;
    // Fetched again because ComplementKeys takes a condition it may change, while selected() hands
    // out const pointers. It cannot be null, as selected() would have thrown.
    TCondition& condition = *m_owner.Conditions(SlotOfName(SelectedConditions.first()));
    vandra::ui::SqlWaitCursor cursor;
    SqlNames names(m_global.Database());
    // FindBySQL only lends its connection here; its own statement and rows are not touched.
    const KeyRows rows = ComplementKeys(condition, m_query.SearchTables(), names, m_global.FindBySQL);
    auto keys = std::make_unique<vandra::data::MemDataset>();
    keys->setObjectName(QStringLiteral("CombinedKeys"));
    FillKeySet(*keys, condition.Keys(), rows);
    m_owner.CombinedKeys = std::move(keys);
    const QString name = SelectedConditions.first();
    ShortText = QStringLiteral("NOT ") + name;
    LongText = QStringLiteral("NOT ") + ConditionNumber(name);
    // No depth was agreed for NOT, so the whole path of the condition is taken over and JoinDepth
    // follows from its keys: three keys give 3.
    CombinedCaptions = condition.Captions();
    CombinedKeyFields = condition.Keys();
    CombinedTables = condition.Tables();
    JoinDepth = int(CombinedKeyFields.size());
    CombineResult = QStringLiteral("OK");
}

} // namespace tessik
