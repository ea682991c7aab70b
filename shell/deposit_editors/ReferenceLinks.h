#pragma once
// The Link/Unlink buttons of the editors' rows that may name a reference (a dating, a deposit type, a
// sample) or a dated object: the reference-link family's click, and UpdateLinkButtons, which sets the
// captions and hints of the active page's buttons from its current row (Radiometric Age, Deposit Type,
// Sample Data; nothing on other pages), and the References page's Link and Unlink. installReferenceLinks
// connects the buttons and sets the frame's onUpdateLinkButtons.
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
void UpdateLinkButtons(TfmEditorFrame& fm);
// The References page: a reference chosen in fmSelectRef is linked to the record at once ("This record is
// already linked!" when the pair exists; any other failure of the post is its own error, the new row
// cancelled); Unlink deletes the current link row at once, or says that none is linked.
void linkReference(const TfmEditorFrame& fm);
void unlinkReference(const TfmEditorFrame& fm);
void installReferenceLinks(TfmEditorFrame& fm);

extern const QString linkCaption;  // "Link"
extern const QString linkReferenceHint;
extern const QString unlinkReferenceHint;

} // namespace kolvik
