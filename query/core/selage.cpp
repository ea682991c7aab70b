/*
 * Turns two typed ages, a region choice and a within-or-overlap choice into one filter text.
 * showDialog opens the age lookup held by TdmQuery, binds the grid and the navigator to it and
 * resets the inputs; the two age buttons then copy a bound from the current lookup row into an
 * edit. The answer is made from the edits and not from the grid, so a typed age counts as much as
 * a copied one. The region list is not filled here: the caller sets it before showing.
 */
#include "query/core/selage.h"

#include "platform/ui/Dialogs.h"
#include "query/core/TessikStrings.h"
#include "query/core/dmquery1.h"
#include "query/core/typednumber.h"

namespace tessik {

namespace {

QRadioButton* radio(Str caption, const char* name, QWidget* parent, int top)
{
    auto* button = new QRadioButton(text(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(10, top, 330, 20);
    return button;
}

QLineEdit* ageEdit(Str caption, const char* name, QWidget* parent, int left)
{
    auto* label = new QLabel(text(caption), parent);
    label->setGeometry(left, 20, 150, 16);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(left, 38, 150, 24);
    return edit;
}

} // namespace

TfmSelectAge::TfmSelectAge(TdmQuery& query, QWidget* parent)
    : TConditionDialog(QStringLiteral("fmSelectAge"), text(Str::AgeCaption), {700, 330}, {8, 8, 350, 104}, 296, parent),
      m_query(query)
{
    gbFindValues->setTitle(text(Str::AgeFeature));
    rbSelectAny = radio(Str::AgeAny, "rbSelectAny", gbFindValues, 20);
    rbSelectOne = radio(Str::AgeSelectOne, "rbSelectOne", gbFindValues, 44);
    cbCTRYHOST = new vandra::ui::ComboBox(gbFindValues, vandra::ui::ComboBox::Style::DropDownList);
    cbCTRYHOST->setObjectName(QStringLiteral("cbCTRYHOST"));
    cbCTRYHOST->setSorted(true);
    cbCTRYHOST->setGeometry(10, 70, 330, 24);
    gbRelationship = new QGroupBox(text(Str::AgeRelation), this);
    gbRelationship->setGeometry(8, 118, 350, 76);
    // Qt makes radio buttons under one parent exclude each other, so this pair needs a box of its
    // own. Inside gbFindValues, checking one of them would clear the choice between any region and
    // one region.
    rbWithin = radio(Str::AgeWithin, "rbWithin", gbRelationship, 22);
    rbOverHang = radio(Str::AgeOverhang, "rbOverHang", gbRelationship, 46);
    gbRange = new QGroupBox(text(Str::AgeRange), this);
    gbRange->setGeometry(8, 200, 350, 76);
    edStartAge = ageEdit(Str::AgeStartLabel, "edStartAge", gbRange, 10);
    edEndAge = ageEdit(Str::AgeEndLabel, "edEndAge", gbRange, 180);
    dbgAGECOMBO = new vandra::ui::DBGrid(this);
    dbgAGECOMBO->setObjectName(QStringLiteral("dbgAGECOMBO"));
    dbgAGECOMBO->setGeometry(366, 8, 326, 232);
    dbgAGECOMBO->setReadOnly(true);
    dnAGECOMBO = new vandra::ui::DBNavigator(this);
    dnAGECOMBO->setGeometry(366, 246, 120, 25);
    dnAGECOMBO->setVisibleButtons({vandra::ui::NavigateButton::First, vandra::ui::NavigateButton::Prior,
                                   vandra::ui::NavigateButton::Next, vandra::ui::NavigateButton::Last});
    buStartAge = new QPushButton(text(Str::AgeStartButton), this);
    buStartAge->setGeometry(496, 246, 90, 25);
    buEndAge = new QPushButton(text(Str::AgeEndButton), this);
    buEndAge->setGeometry(596, 246, 90, 25);
    connectHandler(buStartAge, &QPushButton::clicked, this, [this] { buStartAgeClick(); });
    connectHandler(buEndAge, &QPushButton::clicked, this, [this] { buEndAgeClick(); });
}

void TfmSelectAge::showDialog()
{
    m_query.cdsAgetsma.Open();
    dbgAGECOMBO->setDataSource(&m_query.dsAgetsma);
    // The two bounds get a width of 0; copyAge takes them from the dataset by field name, so it
    // does not depend on how the grid shows them.
    dbgAGECOMBO->setColumns({{QStringLiteral("AGECOMBO"), {}, 250}, {QStringLiteral("STARTMA"), {}, 0},
                             {QStringLiteral("ENDMA"), {}, 0}});
    dnAGECOMBO->setDataSource(&m_query.dsAgetsma);
    rbSelectAny->setChecked(true);
    rbWithin->setChecked(true);
    edStartAge->clear();
    edEndAge->clear();
}

// Reads the current record of the lookup, which the grid and the navigator move through their
// shared data source. An inactive or empty lookup leaves the edit as it was.
void TfmSelectAge::copyAge(const char* field, QLineEdit* edit)
{
    const vandra::data::MemDataset& ages = m_query.cdsAgetsma;
    if (ages.Active() && !ages.IsEmpty())
        edit->setText(typedForm(ages.FieldByName(QString::fromLatin1(field))->AsFloat()));
}

void TfmSelectAge::buStartAgeClick()
{
    copyAge("STARTMA", edStartAge);
}

void TfmSelectAge::buEndAgeClick()
{
    copyAge("ENDMA", edEndAge);
}

std::optional<QString> TfmSelectAge::answer()
{
    const std::optional<QString> start = canonicalNumber(edStartAge->text());
    if (!start) {
        vandra::ui::dialogs().warning(text(Str::AgeStartInvalid));
        return std::nullopt;
    }
    const std::optional<QString> end = canonicalNumber(edEndAge->text());
    if (!end) {
        vandra::ui::dialogs().warning(text(Str::AgeEndInvalid));
        return std::nullopt;
    }
    // Ages count back from the present, so the start must be strictly larger: 100 to 50 passes,
    // while 50 to 100 and 50 to 50 are refused.
    if (start->toDouble() <= end->toDouble()) {
        vandra::ui::dialogs().warning(text(Str::AgeOrder));
        return std::nullopt;
    }
    QString filter;
    // One region with nothing picked in the combo adds no test, just like any region. Quotes are
    // doubled so that a name cannot end the literal early.
    if (rbSelectOne->isChecked() && cbCTRYHOST->itemIndex() >= 0)
        filter = QStringLiteral("(CTRYHOST = '%1') and ").arg(cbCTRYHOST->text().replace('\'', QStringLiteral("''")));
    // For 100 to 50, within accepts a record of 90 to 60 and rejects 120 to 60, since both its
    // ages must fall between the bounds. Overlap accepts 120 to 60 too, but rejects 50 to 40,
    // which only touches the range at 50.
    if (rbWithin->isChecked())
        filter += QStringLiteral("((STARTMA >= %2) and (STARTMA <= %1) and (ENDMA >= %2) and (ENDMA <= %1))").arg(*start, *end);
    else
        filter += QStringLiteral("not ((STARTMA <= %2) or (ENDMA >= %1))").arg(*start, *end);
    return filter;
}

} // namespace tessik
