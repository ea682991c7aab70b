/*
 * Builds the controls of a documentation panel from a description and keeps their enabled state in
 * step with the current row. The constructor binds the data controls to one shared source, so row
 * values pass through that binding and no code here copies them. Nothing here listens for row
 * changes: the owner has to call UpdateEditState after a move or a tick, and that call reads the
 * READONLY mark afresh.
 */
#include "utilities/ScriboADO/DocPanel.h"

#include <QLabel>
#include "platform/data/DataSource.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Panel.h"

namespace scribo {

using vandra::ui::NavigateButton;

namespace {

// Geometry inside a panel: shown fields on the left (single lines, then memos beside them), the
// compiler's part on the right.
constexpr int kLabelX = 8, kLabelWidth = 150, kEditX = 160, kEditWidth = 200, kRowHeight = 26, kFirstRow = 52;
constexpr int kMemoX = 372, kMemoWidth = 196, kCompilerX = 580, kCompilerWidth = 192;
// Goes to setMaxLength, so it limits the text of the description and is no pixel measure like the
// constants above.
constexpr int kCompilerDescriptionWidth = 200;

QLabel* addLabel(QWidget* parent, const QString& caption, const QRect& geometry)
{
    auto* label = new QLabel(caption, parent);
    label->setGeometry(geometry);
    return label;
}

} // namespace

// The controls are children of the panel and the panel is a child of parent, so Qt deletes them;
// the pointers kept here own nothing.
DocPanel::DocPanel(QWidget* parent, vandra::data::DataSource* source, const DocPanelDescription& d,
                   const QRect& geometry)
    : m_source(source)
{
    panel = new vandra::ui::Panel(parent);
    panel->setObjectName(QLatin1String(d.panelName));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(geometry);
    const int height = geometry.height();

    navigator = new vandra::ui::DBNavigator(panel);
    navigator->setObjectName(QLatin1String(d.navigatorName));
    navigator->setVisibleButtons({NavigateButton::First, NavigateButton::Prior, NavigateButton::Next,
                                  NavigateButton::Last, NavigateButton::Post, NavigateButton::Cancel});
    navigator->setDataSource(source);
    navigator->setGeometry(kLabelX, 12, 240, 25);

    int row = 0;
    for (const ShownField& field : d.shown) {
        QWidget* control = nullptr;
        if (field.memo) {
            addLabel(panel, QLatin1String(field.caption), QRect(kMemoX, 12, kMemoWidth, 18));
            auto* memo = new vandra::ui::DBMemo(panel);
            memo->setDataSource(source);
            memo->setDataField(QLatin1String(field.field));
            memo->setReadOnly(true);
            // With a panel 200 high the memo is 156 high and ends at 188, 12 above the lower edge.
            // The position is fixed, so a second memo field would cover the first.
            memo->setGeometry(kMemoX, 32, kMemoWidth, height - 44);
            control = memo;
        } else {
            // Only single-line fields advance row, so a memo leaves no gap: the third line lands
            // at 52 + 2 * 26 = 104.
            const int y = kFirstRow + row++ * kRowHeight;
            addLabel(panel, QLatin1String(field.caption), QRect(kLabelX, y, kLabelWidth, 21));
            auto* edit = new vandra::ui::DBEdit(panel);
            edit->setDataSource(source);
            edit->setDataField(QLatin1String(field.field));
            edit->setReadOnly(true);
            edit->setGeometry(kEditX, y, kEditWidth, 21);
            control = edit;
        }
        control->setObjectName(QStringLiteral("dbe") + QLatin1String(field.field));
        control->setFocusPolicy(Qt::NoFocus);
        vandra::ui::showGreyed(*control, true);
        shownControls << control;
    }

    used = new vandra::ui::DBCheckBox(QLatin1String(d.usedCaption), panel);
    used->setObjectName(QLatin1String(d.usedName));
    used->setDataSource(source);
    used->setDataField(QStringLiteral("USED"));
    used->setGeometry(kCompilerX, 12, kCompilerWidth, 21);
    descriptionLabel = addLabel(panel, QStringLiteral("Compiler's Description:"), QRect(kCompilerX, 36, kCompilerWidth, 18));
    description = new vandra::ui::DBMemo(panel);
    description->setObjectName(QLatin1String(d.descriptionName));
    description->setDataSource(source);
    description->setDataField(QStringLiteral("COMPDESC"));
    description->setMaxLength(kCompilerDescriptionWidth);
    // In a panel 200 high this ends at 56 + 104 = 160, which leaves a strip of 40 below the memo
    // for a further control.
    description->setGeometry(kCompilerX, 56, kCompilerWidth, height - 96);
}

bool DocPanel::rowReadOnly() const
{
    const vandra::data::Dataset* dataset = m_source->DataSet();
    // The tests run left to right, so the field is read only when there is a row. With no dataset,
    // a closed one or an empty one the answer is false.
    return dataset && dataset->Active() && !dataset->IsEmpty() && dataset->FieldByName(QStringLiteral("READONLY"))->AsBoolean();
}

void DocPanel::UpdateEditState()
{
    const bool editable = !rowReadOnly();
    used->setEnabled(editable);
    descriptionLabel->setEnabled(editable);
    description->setEnabled(editable);
    // Greying is separate from enabling: on an editable row with USED unticked the memo is enabled
    // and still grey.
    vandra::ui::showGreyed(*description, !(editable && used->isChecked()));
}

} // namespace scribo
