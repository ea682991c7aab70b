#pragma once
// The reference-link family: the Link/Unlink buttons of the rows that may name a reference (a dating, a
// deposit type, a sample), their captions and hints. installReferenceLinks creates the editor's handlers
// of the References, Deposit Type and Sample Data pages (ReferenceTabs), which also keep the active
// page's link buttons in step with its current row (UpdateLinkButtons).
#include <QString>

class QAbstractButton;

namespace vandra::data {
class Table;
}

namespace kolvik {

class TfmEditorFrame;

// Caption "Link": the row goes into edit and takes the reference chosen in fmSelectRef (a cancelled
// pick changes nothing); any other caption: the row's REFNO becomes NULL (its looked-up year and title
// follow). The caption and hint switch; the row stays in edit until posted.
void linkReferenceClick(TfmEditorFrame& fm, vandra::data::Table& table, QAbstractButton& button);
// "Unlink" with the unlink hint when linked, else "Link" with the link hint.
void showLinkButton(QAbstractButton& button, bool linked, const QString& linkHint, const QString& unlinkHint);
void installReferenceLinks(TfmEditorFrame& fm);

extern const QString linkCaption;  // "Link"
extern const QString linkReferenceHint;
extern const QString unlinkReferenceHint;

} // namespace kolvik
