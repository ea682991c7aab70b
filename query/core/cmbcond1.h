#pragma once
// The combination window: builds a new condition for the current slot of the record selection window
// from the conditions of other slots: AND or OR of any number, NOT of one, or one of the two mixed forms
// of two. Key rows are matched on their first JoinDepth keys, which the user may lower when the
// conditions share a table deeper than the entity's master.
#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include "platform/ui/Form.h"
#include "platform/ui/RadioGroup.h"
#include "query/core/combine.h"

namespace tessik {

class TdmGlobalC;
class TdmQuery;
class TfmJoinDepth;
class TfmSelectRecords;

class TfmCombineConditions : public vandra::ui::Form {
    Q_OBJECT
public:
    TfmCombineConditions(TfmSelectRecords& owner, TdmGlobalC& global, TdmQuery& query);

    // The outcome of a showing: "OK" when a combination was made, with its texts and path lists
    // (JoinDepth entries each, all keys of the complemented condition for NOT); the key rows are in
    // the owner's CombinedKeys.
    QString CombineResult;
    QString ShortText;
    QString LongText;
    QStringList CombinedCaptions;
    QStringList CombinedKeyFields;
    QStringList CombinedTables;
    int JoinDepth = 0;
    // The ticked slots' names ("Q02"), in slot order.
    QStringList SelectedConditions;

    void clbSelectConditionsClickCheck();
    void rbAllClick();
    void rbAnyClick();
    void rbNotClick();
    void rbBooleanClick();
    void rgBooleanClick();
    void laJoinDepthClick();
    void buNextClick();
    void buCancelClick();

    QLabel* laStep1;
    QListWidget* clbSelectConditions;
    QRadioButton* rbAll;
    QRadioButton* rbAny;
    QRadioButton* rbNot;
    QRadioButton* rbBoolean;
    vandra::ui::RadioGroup* rgBoolean;
    QLabel* laJoinDepth;
    QPushButton* buNext;
    QPushButton* buCancel;
    TfmJoinDepth* fmJoinDepth = nullptr;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearResult();
    void clearOperations();
    void ComputeJoinDepth();
    QList<const TCondition*> selected() const;
    void Combine(CombineOperation operation, const QString& shortText, const QString& longText);
    void CombineNot();

    TfmSelectRecords& m_owner;
    TdmGlobalC& m_global;
    TdmQuery& m_query;
    QButtonGroup* m_operations;
};

// "Q02" gives 2.
int SlotOfName(const QString& name);
// "Condition No.2".
QString ConditionNumber(const QString& name);

} // namespace tessik
