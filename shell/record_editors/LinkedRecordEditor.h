#pragma once
// The window shared by the production and resource editors: a master record with its ranked detail
// pages (grades, weights, the cited parts of its reference), its links to deposit groups, deposits and
// mines, the lookup combos, new record numbers, the five filters and the delete with its refusal. The
// two editors differ in a description (tables, control names, texts, fields) and in what the resource
// editor adds (its contained-in and added-to links).
#include <memory>
#include <QPushButton>
#include <QToolButton>
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Form.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/StatusBar.h"
#include "shell/core/EditorWindows.h"
#include "shell/record_editors/EditorCommon.h"
#include "shell/record_editors/LinkPages.h"
#include "shell/record_editors/RankedDetails.h"

namespace kolvik {

enum class FieldControl { Edit, ReadOnlyEdit, Combo, Check, ReadOnlyCheck };

// One data-aware control: its label, name, column and kind, at its place in its parent.
struct FieldDescription {
    const char* label;  // "" for none
    QString name;
    QString column;
    FieldControl control;
    int x, y, width;
};

// A ranked detail page: a ranked list (grades, weights) or the cited parts of the record's reference.
struct DetailPageDescription {
    const char* sheet;
    const char* caption;
    QString table;  // "Prodgrad": dbcgProdgrad, dnProdgrad, buRenumberProdgrad, sbUpProdgrad
    int rows;
    bool citations;
    QList<FieldDescription> fields;
};

// A combo's lookup: the combo, its data table, lookup table and column.
struct ComboLookup {
    const char* combo;
    const char* dataTable;
    const char* lookupTable;
    const char* column;
};

// A filter by linked entity: its pick list, the dialog caption and the link table it selects from.
struct LinkFilter {
    QStringList pickList;
    QString caption;
    QString linkTable;
    QString linkedKey;
};

struct LinkedRecordDescription {
    const RecordSide& side;
    const LinkSide& links;
    EditorCommand command;
    QString instance;       // fmProduction
    QString title;          // VNX Kolvik -- Production
    QString recordName;     // Prodmain: dbeProdmainREFNO
    QString navigatorName;  // dnProduction
    QString masterPanel;    // paProdmain
    QString pageControl;    // pcProductionDetail
    QList<ControlText> texts;
    QStringList filterItems;
    QString goToCaption;
    QList<LinkFilter> linkFilters;  // by deposit, by deposit group, by mine
    QString pointedText;            // the refusal, one %1... per referrer of the side
    QString deleteQuestion;
    QList<FieldDescription> masterFields;
    QList<DetailPageDescription> pages;
    QList<ComboLookup> combos;  // in filling order
    bool typeAhead;             // the combos complete what is typed
    QList<std::pair<QString, bool>> newRecordFlags;
    QStringList detailTables;   // opened at show, posted and closed at close, in this order
    bool mineListOnForm;        // the mines' link list beside the links panel
    int masterHeight;           // of the record panel
};

// A page of grades or weights: RANK (read-only; named rankName when given), COMMODITY, the value and
// its units, five rows.
DetailPageDescription rankedPage(const char* sheet, const char* caption, const QString& table, const char* valueLabel,
                                 const QString& valueColumn, const QString& unitsColumn, const QString& rankName = {});
// The page of the record's reference and the cited parts of it ("Prodrefx").
DetailPageDescription citationPage(const char* sheet, const QString& table);
// The filters by deposit, deposit group and mine over the link tables of the prefix ("prod"), with
// the number of links as HITS; the mines' list has the name third, where the letter tabs search.
QList<LinkFilter> linkFilters(const QString& tablePrefix, const QString& keyColumn, const QString& captionWord);

class LinkedRecordEditor : public vandra::ui::Form {
    Q_OBJECT
public:
    LinkedRecordEditor(const LinkedRecordDescription& description, QWidget* parent = nullptr);
    ~LinkedRecordEditor() override;

    vandra::ui::DBNavigator* dnMaster;
    QPushButton* buInsert;
    QPushButton* buDelete;
    QPushButton* buQuery;
    QPushButton* buReport;
    vandra::ui::ComboBox* cbFilter;
    QPushButton* buClose;
    vandra::ui::Panel* paLinks;
    vandra::ui::Panel* paMaster;
    vandra::ui::PageControl* pcDetail;
    vandra::ui::DBEdit* dbeREFNO;
    QPushButton* buReference;
    vandra::ui::StatusBar* stbStatus;

    LinkPages& links() { return *m_links; }
    RankedDetails& ranks() { return *m_ranks; }
    vandra::data::Table& master() const;

    // Controls by name: a page's navigator, renumber, up and down buttons by its table ("Prodgrad"),
    // a combo, a page by its sheet name.
    vandra::ui::DBNavigator* navigator(const QString& table) const;
    QPushButton* renumberButton(const QString& table) const;
    QToolButton* upButton(const QString& table) const;
    QToolButton* downButton(const QString& table) const;
    vandra::ui::DBComboBox* combo(const QString& name) const;
    vandra::ui::TabSheet* page(const QString& sheet) const;

    // Handlers shared by both editors.
    void buCloseClick() { close(); }
    void buInsertClick();
    void buDeleteClick();
    void cbFilterClick();
    void buReferenceClick();
    void buLinkDpgroupClick() { m_links->Link(LinkKind::Group); }
    void buLinkDepositClick() { m_links->Link(LinkKind::Deposit); }
    void buLinkMineClick() { m_links->Link(LinkKind::Mine); }
    void buUnlinkDpgroupClick() { m_links->Unlink(LinkKind::Group); }
    void buUnlinkDepositClick() { m_links->Unlink(LinkKind::Deposit); }
    void buUnlinkMineClick() { m_links->Unlink(LinkKind::Mine); }
    void pcDetailChange();
    // A detail page's handlers by its table ("Prodgrad").
    void detailNavigatorClick(const QString& table, vandra::ui::NavigateButton button);
    void detailEnter(const QString& table);
    void moveUp(const QString& table);
    void moveDown(const QString& table);
    void renumber(const QString& table);
    void detailPageShown(const QString& table);
    void comboExit(const QString& name);
    // The main navigator's click: the buttons that follow the record, then the link lists.
    void masterNavigatorClick();

    void UpdateReferenceButton();

protected:
    void FormShow() override;
    void FormClose(vandra::ui::CloseAction& action) override;
    // What follows the current record besides the lists: the reference button (and in the resource
    // editor its two link buttons).
    virtual void updateButtons() { UpdateReferenceButton(); }
    // Enables the editing buttons of the record panel (the resource editor's two link buttons).
    virtual void enableRecordButtons() {}

    const LinkedRecordDescription& m_description;

private:
    void createControls();
    void createPage(const DetailPageDescription& description);
    QWidget* createField(QWidget* parent, const FieldDescription& field, vandra::data::DataSource* source,
                         const QString& table, bool labelAbove);
    void FormCreate();
    void setAreasEnabled(bool hasRecords);
    void dropFilter();
    const DetailPageDescription& pageOf(const QString& table) const;
    vandra::data::Table& pageTable(const QString& table) const;
    const ComboLookup& lookupOf(const QString& combo) const;

    std::unique_ptr<RankedDetails> m_ranks;
    std::unique_ptr<LinkPages> m_links;
};

} // namespace kolvik
