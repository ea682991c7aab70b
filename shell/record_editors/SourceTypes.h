#pragma once
// The eight reference source types, each with its source table and its panel in the reference editor:
// one description from which the editor builds the panels, their navigators, the preview combo and the
// orphan check.
#include <QList>
#include <QString>

namespace kolvik {

enum class SourceField {
    Edit,      // a data-aware edit
    ReadOnly,  // a read-only data-aware edit
    Combo,     // a lookup combo (the digital-data panel: list from the lookup table of that name)
    Check,     // a yes/no check box stored as "True"/"False"
};

struct SourceFieldDescription {
    const char* label;
    const char* column;
    SourceField kind = SourceField::Edit;
    int maxLength = 0;  // 0: the column's width
};

struct SourceType {
    QString code;         // "V"
    QString previewItem;  // "Book or volume reference"
    QString table;        // volsrc
    QString label;        // "VOLSRC": the table as the orphan question names it
    QList<SourceFieldDescription> fields;
    QString linkButton;   // buLinkJournal; empty for the types without one
    QString linkedColumn; // the column the Link button fills and whose text decides its caption

    QString panel() const { return "pa" + label; }      // paVOLSRC
    QString navigator() const { return "dn" + label; }  // dnVOLSRC
};

// In the preview combo's order, which is also its alphabetical order.
const QList<SourceType>& sourceTypes();
// The type of a code; an empty code is "P". Nullptr for a code that is none of the eight.
const SourceType* sourceType(const QString& code);
// "V,F,P,M,NP,R,SA,SV".
QStringList sourceTypeCodes();

} // namespace kolvik
